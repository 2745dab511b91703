#pragma once

#include <cstdint>

namespace platform {

// Uniform random numbers from a seed (xoshiro128**), the same sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // In [0, 1].
    float value();
    // Floats: in [min, max]. Integers: in [min, max) (max itself never comes).
    float range(float min, float max);
    int range(int min, int max);

private:
    uint32_t s_[4];
};

}  // namespace platform
