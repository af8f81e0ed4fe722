// AdjustConstants: the attribution events by name and the token each carries. The tokens are
// settings (content/settings/analytics_settings.json), read on first use; an event without a
// well-formed token has the empty token, which the wrapper ignores.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class AdjustConstants {
public:
    // Every attribution event the game knows, by the name of its constant.
    static const std::vector<std::string>& Names();
    static std::string Token(std::string_view name);
    // The constant's name for a token; empty when no event carries it.
    static std::string NameOf(std::string_view token);
    // Forgets the loaded tokens (tests, or a new content directory).
    static void Reset();
};

}  // namespace game
