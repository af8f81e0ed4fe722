// StateDigest: a 64-bit fingerprint of everything a headless run could diverge on: every live
// object's name, activity and world pose, the frame count, game time and the random stream.
// Two runs from the same seed and inputs must print the same digest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class StateDigest {
public:
    void Add(std::string_view text);
    void Add(uint64_t value);
    void Add(double value);
    void Add(float value);
    uint64_t Value() const { return hash_; }
    std::string Hex() const;

    // Digest of the runtime's loaded scenes, clocks and the global random stream.
    static StateDigest Of(Runtime& runtime);

private:
    uint64_t hash_ = 1469598103934665603ULL;  // FNV-1a offset basis
};

}  // namespace engine
