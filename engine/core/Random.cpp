/*
 * Implements a PCG32 generator whose draws all come from NextU32, plus static wrappers over one
 * shared stream. Equal seeds and an equal order of calls give equal sequences, so adding a draw
 * shifts all later results.
 */
#include "engine/core/Random.h"

namespace engine {

void Rng::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    NextU32();
}

uint32_t Rng::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns the left shift into 0 when rot is 0; shifting by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift keeps it unbiased enough for game use and identical everywhere.
    const uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

// Keeping 24 bits makes the integer exact in a float; the largest, 16777215, gives exactly 1.
float Rng::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Rng::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

glm::vec3 Rng::InsideUnitSphere() {
    // Rejects points in the cube's corners, so the number of draws varies.
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Rng& Random::Stream() {
    static Rng rng(0);
    return rng;
}

void Random::InitState(uint64_t seed) { Stream().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
float Random::value() { return Stream().Value(); }
glm::vec3 Random::insideUnitSphere() { return Stream().InsideUnitSphere(); }

}  // namespace engine
