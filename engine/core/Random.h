// Random: the engine's seeded uniform generator (PCG32), so headless runs repeat from a seed.
// Static accessors use one process-wide stream; systems that need their own make an instance.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Rng {
public:
    explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [min, max) for integers; returns min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    float Range(float minInclusive, float maxInclusive);
    float Value();  // [0, 1]
    glm::vec3 InsideUnitSphere();
    uint64_t State() const { return state_; }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static glm::vec3 insideUnitSphere();
    static Rng& Stream();
};

}  // namespace engine
