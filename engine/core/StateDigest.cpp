/*
 * Folds a runtime's state into one 64-bit FNV-1a hash, byte by byte. The Add overloads for text
 * and numbers end in the same xor-then-multiply step on hash_, so the result depends on the order
 * of calls as well as the values. Of feeds a fixed sequence from a Runtime.
 */
#include "engine/core/StateDigest.h"

#include <cstring>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace engine {

void StateDigest::Add(std::string_view text) {
    for (unsigned char c : text) {
        hash_ ^= c;
        hash_ *= 1099511628211ULL;
    }
    // The length closes each text, so "ab" then "c" hashes differently from "a" then "bc".
    Add(static_cast<uint64_t>(text.size()));
}

void StateDigest::Add(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        // Shifting takes the low byte first on any machine, whatever its byte order.
        hash_ ^= (value >> (i * 8)) & 0xffu;
        hash_ *= 1099511628211ULL;
    }
}

void StateDigest::Add(double value) {
    uint64_t bits = 0;
    // Hashes the exact bits, so 0.0 and -0.0 differ.
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
}

void StateDigest::Add(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(static_cast<uint64_t>(bits));
}

std::string StateDigest::Hex() const { return fmt::format("{:016x}", hash_); }

StateDigest StateDigest::Of(Runtime& runtime) {
    StateDigest d;
    d.Add(static_cast<uint64_t>(runtime.time().frameCount));
    d.Add(runtime.time().time);
    d.Add(Random::Stream().State());
    for (Scene* scene : runtime.scenes().LoadedScenes()) {
        d.Add(scene->name());
        for (GameObject* go : scene->AllObjects()) {
            d.Add(go->name());
            d.Add(static_cast<uint64_t>(go->activeSelf()));
            const glm::vec3 p = go->transform().position();
            const glm::quat q = go->transform().rotation();
            d.Add(p.x);
            d.Add(p.y);
            d.Add(p.z);
            d.Add(q.w);
            d.Add(q.x);
            d.Add(q.y);
            d.Add(q.z);
        }
    }
    return d;
}

}  // namespace engine
