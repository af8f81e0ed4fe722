// HostValue: what a call across the phone-host bridge carries: nothing, a flag, a number, a text,
// a list of whole numbers (a Java long[], a vibration pattern) or a handle on a host object. Plain
// values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A live object on the host side, named by its class and an id the host hands out.
struct HostObject {
    std::string className;
    uint64_t id = 0;
    bool operator==(const HostObject&) const = default;
};

using HostNumbers = std::vector<int64_t>;
using HostValue = std::variant<std::monostate, bool, int64_t, double, std::string, HostObject, HostNumbers>;
using HostArgs = std::vector<HostValue>;

inline bool IsEmpty(const HostValue& v) { return std::holds_alternative<std::monostate>(v); }
// A text or empty; numbers and flags are not texts.
inline std::string AsText(const HostValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace engine
