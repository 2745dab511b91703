/*
 * Checks clip loading and the mixer without sound hardware. Time moves in two ways: advance()
 * passes game time and ends or loops sources, while mix() fills a buffer whose samples can be
 * compared with computed values. Sources are handled by id and need a clip before play(). Clips
 * made of one constant value keep the sums simple, as every output sample must then be the same
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

std::shared_ptr<const AudioClip> constantClip(double seconds, float value) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->format = kMixFormat;
    // Samples are interleaved: frames times channels. The cast drops a fraction of a frame, so the
    // multiplication by channels comes after it and the total stays a whole number of frames.
    clip->samples.assign(
        static_cast<std::size_t>(seconds * kMixFormat.sampleRate) * kMixFormat.channels, value);
    return clip;
}

const std::filesystem::path kSounds = std::filesystem::path(REALM_SOURCE_DIR) / "content/sounds";

}  // namespace

TEST(AudioClip, GameClipsLoadInTheMixFormat) {
    AudioClipLibrary library(kSounds);
    for (const char* name : {"sword_clash", "arrow", "coin", "click", "fanfare"}) {
        SCOPED_TRACE(name);
        auto clip = library.get(name);
        EXPECT_EQ(clip->format, kMixFormat);
        EXPECT_GT(clip->seconds(), 0.02);
        EXPECT_LT(clip->seconds(), 2.0);
        float peak = 0;
        for (float v : clip->samples)
            peak = std::max(peak, std::fabs(v));
        // A peak above 0.5 rules out silent or very faint files, and one of at most 1 shows that
        // the samples are scaled to the range the mixer works in.
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        // Compares pointers, not contents: a second request must return the very same clip object.
        EXPECT_EQ(library.get(name), clip);  // read once, shared
    }
}

TEST(AudioClip, MissingOrBrokenFilesNameTheFile) {
    auto dir = std::filesystem::path(testing::TempDir()) / "realm_audio_clip_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the library reads it.
    std::ofstream(dir / "garbage.wav") << "this is not a wave file at all";
    {
        // A valid header that promises samples and holds none.
        std::ofstream out(dir / "empty.wav", std::ios::binary);
        const unsigned char header[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                          'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                          1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                                          0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
        // The stream closes at the end of this block, which must happen before the library is
        // asked for the clip.
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    AudioClipLibrary library(dir);
    for (const char* name : {"missing", "garbage", "empty", "../secrets"}) {
        SCOPED_TRACE(name);
        try {
            library.get(name);
            ADD_FAILURE() << "loaded a broken clip";
        } catch (const AudioClipError& e) {
            // The expected path has no extension, so it is found as the beginning of a longer file
            // name too. This holds for the name with ".." as well.
            EXPECT_NE(std::string(e.what()).find((dir / name).string()), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioMixer, HeadlessSourceEndsAfterItsClipOnTheGameClock) {
    AudioMixer mixer;
    AudioSourceId once = mixer.createSource();
    AudioSourceId looped = mixer.createSource();
    mixer.setClip(once, constantClip(0.5, 0.1f));
    mixer.setClip(looped, constantClip(0.5, 0.1f));
    mixer.setLoop(looped, true);
    mixer.play(once);
    mixer.play(looped);
    // 29 frames stay just short of the clip's 0.5 s, and the 30th reaches it. A source has to end
    // in that frame and not one later.
    for (int i = 0; i < 29; ++i)
        mixer.advance(1.0f / 60);  // 0.483 s
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.advance(1.0f / 60);  // 0.5 s: the clip has passed
    EXPECT_FALSE(mixer.isPlaying(once));
    mixer.advance(0.75f);
    EXPECT_TRUE(mixer.isPlaying(looped));
    EXPECT_NEAR(mixer.playbackTime(looped), 0.25, 1e-3);  // 1.25 s into a 0.5 s loop

    mixer.play(once);  // plays again from the start
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.stop(once);
    mixer.stop(looped);
    EXPECT_FALSE(mixer.isPlaying(once));
    EXPECT_FALSE(mixer.isPlaying(looped));

    LogCapture capture;
    // A source without a clip must refuse to start with a warning; it must not count as playing.
    AudioSourceId empty = mixer.createSource();
    mixer.play(empty);
    EXPECT_FALSE(mixer.isPlaying(empty));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "without a clip"));
}

TEST(AudioMixer, GlobalVolumeScalesEverySource) {
    AudioMixer mixer;
    AudioSourceId a = mixer.createSource();
    AudioSourceId b = mixer.createSource();
    mixer.setClip(a, constantClip(1, 0.5f));
    mixer.setClip(b, constantClip(1, 0.5f));
    mixer.setVolume(a, 0.5f);
    mixer.play(a);
    mixer.play(b);
    // Room for 64 frames of all channels; mix() is given the number of frames, not of floats.
    std::vector<float> out(64 * kMixFormat.channels);

    struct Case {
        // With global volume 1, a gives 0.5 * 0.5 = 0.25 and b gives 0.5, together 0.75. The
        // values 2 and -1 are limited to 1 and 0 first, so they expect 0.75 and silence.
        float global, expected;
    };
    // a: 0.5 * 0.5 * global, b: 0.5 * global; the sum is clamped to full scale.
    for (Case c : {Case{1, 0.75f}, Case{0.5f, 0.375f}, Case{0, 0}, Case{2, 0.75f}, Case{-1, 0}}) {
        SCOPED_TRACE(c.global);
        mixer.setGlobalVolume(c.global);
        EXPECT_EQ(mixer.globalVolume(), std::clamp(c.global, 0.0f, 1.0f));
        // Five rounds of 64 frames use only a small part of the one-second clips, so both sources
        // are still sounding in the last round.
        mixer.mix(out.data(), 64);
        for (float v : out)
            ASSERT_FLOAT_EQ(v, c.expected);
    }
    mixer.setGlobalVolume(1);
    mixer.setVolume(a, 1);
    mixer.setVolume(b, 1);
    auto loud = constantClip(1, 0.8f);
    mixer.setClip(a, loud);
    mixer.setClip(b, loud);
    mixer.play(a);
    mixer.play(b);
    // 0.8 + 0.8 would be 1.6, and the output must stop at exactly 1.
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out[0], 1.0f);
}

TEST(AudioMixer, DummyDriverStaysHeadless) {
    // Has to be set before openDevice() so that SDL picks its dummy driver. The last argument
    // replaces a value already present, and the setting stays for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    EXPECT_FALSE(mixer.openDevice());
    EXPECT_FALSE(mixer.hasDevice());
    AudioSourceId s = mixer.createSource();
    mixer.setClip(s, constantClip(0.1, 0.2f));
    mixer.play(s);
    // Without a device, advance() alone must end the source: 0.2 s is twice the clip's length.
    mixer.advance(0.2f);
    EXPECT_FALSE(mixer.isPlaying(s));
}
