/*
 * Expands a 64-bit seed into four 32-bit state words; floats and integers are both drawn from
 * next, so they share one sequence.
 */
#include "platform/core/random.h"

namespace platform {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    // The mixing is one-to-one and x differs between the calls, so a and b cannot both be 0; an
    // all-zero state would make next return 0 forever.
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

static uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::value() {
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

int Random::range(int min, int max) {
    // An empty or reversed range takes no draw, so the sequence does not move.
    if (max <= min)
        return min;
    uint32_t span = static_cast<uint32_t>(max - min);
    // range(3, 7) has span 4, so a draw of 10 gives 3 + 10 % 4 = 5.
    return min + static_cast<int>(next() % span);
}

}  // namespace platform
