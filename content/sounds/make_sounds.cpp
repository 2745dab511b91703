// Synthesizes the game's short sound effects into this folder, so no recorded samples are
// needed. Rebuild them after a change with:
//   g++ -std=c++20 -O2 content/sounds/make_sounds.cpp -o /tmp/make_sounds && /tmp/make_sounds
//   content/sounds
// Output: 22050 Hz mono 16-bit PCM WAV; the same program always writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

struct Noise {
    std::uint32_t state = 22222;
    double next() {  // white noise in [-1, 1]
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 23) - 1.0;
    }
};

using Signal = std::vector<double>;

Signal render(double seconds, const std::function<double(double)>& at) {
    Signal s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = at(double(i) / kRate);
    return s;
}

// Scales to a peak, with a few milliseconds of fade at both ends so no clip starts or ends
// on a pop.
void finish(Signal& s, double peak) {
    std::size_t fade = std::min<std::size_t>(s.size() / 4, kRate / 1000);
    for (std::size_t i = 0; i < fade; ++i) {
        double k = double(i) / fade;
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
    double top = 0;
    for (double v : s)
        top = std::max(top, std::fabs(v));
    if (top > 0) {
        for (double& v : s)
            v *= peak / top;
    }
}

bool writeWav(const std::string& path, const Signal& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : s) {
        auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        u16(static_cast<std::uint16_t>(q));
    }
    return bool(out);
}

Signal swordClash() {
    // Struck steel: inharmonic partials ringing down at their own rates over a scrape of noise.
    const double partials[][3] = {{1180, 1.0, 7},   {2650, 0.8, 9},  {3920, 0.6, 12},
                                  {5340, 0.45, 15}, {7100, 0.3, 20}, {1730, 0.5, 10}};
    Noise noise;
    double lowpassed = 0;
    return [&] {
        Signal s = render(0.7, [&](double t) {
            double v = 0;
            for (const auto& p : partials)
                v += p[1] * std::exp(-p[2] * t) * std::sin(kTau * p[0] * t);
            lowpassed += 0.5 * (noise.next() - lowpassed);
            v += 1.6 * std::exp(-60 * t) * lowpassed;
            return v;
        });
        finish(s, 0.85);
        return s;
    }();
}

Signal arrow() {
    // A whoosh of filtered noise rising and falling in pitch, then the thud of the hit.
    Noise noise;
    double low = 0, band = 0;
    Signal s = render(0.5, [&](double t) {
        double sweep = 0.05 + 0.25 * std::sin(kTau * 0.9 * std::min(t, 0.38));
        low += sweep * (noise.next() - low);
        band += 0.3 * (low - band);
        double whoosh = (low - band) * std::sin(kTau * 0.5 * std::min(t / 0.38, 1.0) * 0.5) *
                        (t < 0.38 ? 1 : std::exp(-80 * (t - 0.38)));
        double hit = t >= 0.38 ? std::exp(-35 * (t - 0.38)) * std::sin(kTau * 140 * (t - 0.38)) : 0;
        double tick = t >= 0.38 ? std::exp(-400 * (t - 0.38)) * noise.next() : 0;
        return 2.5 * whoosh + 0.7 * hit + 0.4 * tick;
    });
    finish(s, 0.8);
    return s;
}

Signal coin() {
    // Two bright notes, B5 then E6, the second left ringing.
    auto tone = [](double f, double t) {
        return std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) +
               0.12 * std::sin(kTau * 3 * f * t);
    };
    Signal s = render(0.45, [&](double t) {
        if (t < 0.075)
            return tone(987.77, t) * std::min(1.0, t * 400);
        double u = t - 0.075;
        return tone(1318.51, u) * std::exp(-7 * u);
    });
    finish(s, 0.7);
    return s;
}

Signal click() {
    Noise noise;
    Signal s = render(0.03, [&](double t) {
        return std::exp(-220 * t) * (std::sin(kTau * 2100 * t) + 0.3 * noise.next());
    });
    finish(s, 0.6);
    return s;
}

Signal fanfare() {
    // A brass call: C5 E5 G5 and a held C6, each note a stack of harmonics with a soft attack
    // and the last one with a little vibrato.
    struct Note {
        double start, length, frequency;
    };
    const Note notes[] = {
        {0.0, 0.2, 523.25}, {0.2, 0.2, 659.25}, {0.4, 0.2, 783.99}, {0.6, 1.0, 1046.5}};
    Signal s = render(1.7, [&](double t) {
        double v = 0;
        for (const Note& n : notes) {
            double u = t - n.start;
            if (u < 0 || u > n.length + 0.1)
                continue;
            double env = std::min(1.0, u / 0.02) *
                         (u > n.length ? std::exp(-40 * (u - n.length)) : 1.0) *
                         (0.75 + 0.25 * std::exp(-8 * u));
            bool held = n.length > 0.5;
            double phase = kTau * n.frequency * u +
                           (held ? 0.004 * n.frequency * std::sin(kTau * 5.5 * u) * (u > 0.2) : 0);
            for (int h = 1; h <= 6; ++h)
                v += env * std::sin(h * phase) / (h * (h > 2 ? 1.5 : 1.0));
        }
        return v;
    });
    finish(s, 0.8);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    const std::pair<const char*, Signal (*)()> sounds[] = {{"sword_clash", swordClash},
                                                           {"arrow", arrow},
                                                           {"coin", coin},
                                                           {"click", click},
                                                           {"fanfare", fanfare}};
    for (const auto& [name, make] : sounds) {
        std::string path = dir + "/" + name + ".wav";
        if (!writeWav(path, make())) {
            std::fprintf(stderr,
                         "make_sounds: cannot write %s; check the folder exists and is writable\n",
                         path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
