#include "game/analytics/AdjustConstants.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/flow/GameContent.h"

namespace game {
namespace {

// An empty optional means the file was not read yet, which differs from a table that was read and
// holds nothing.
std::optional<std::map<std::string, std::string, std::less<>>>& Tokens() {
    static std::optional<std::map<std::string, std::string, std::less<>>> tokens;
    return tokens;
}

bool WellFormed(const std::string& token) {
    return token.size() == 6 && std::all_of(token.begin(), token.end(),
                                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

const std::map<std::string, std::string, std::less<>>& Loaded() {
    auto& tokens = Tokens();
    if (tokens) return *tokens;
    // Filled before the file is read, so a missing or broken file leaves an empty table that
    // counts as loaded: the warning comes once and the file is not tried again for each event.
    tokens.emplace();
    const auto path = GameContent::Directory() / "settings" / "analytics_settings.json";
    engine::json::Json json;
    std::string error;
    if (!engine::json::ReadFile(path, json, &error) || !json.contains("eventTokens") ||
        !json["eventTokens"].is_object()) {
        engine::Log::Warning("Attribution: no event tokens in {}; attribution events are not sent", path.string());
        return *tokens;
    }
    const auto& names = AdjustConstants::Names();
    for (auto it = json["eventTokens"].begin(); it != json["eventTokens"].end(); ++it) {
        // Only names reach the log: tokens are settings.
        if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
            engine::Log::Warning("Attribution: {} is not an attribution event; its token is skipped", it.key());
            continue;
        }
        if (!it.value().is_string() || !WellFormed(it.value().get<std::string>())) {
            engine::Log::Warning("Attribution: the token of {} is not six lower-case letters and digits; skipped",
                                 it.key());
            continue;
        }
        (*tokens)[it.key()] = it.value().get<std::string>();
    }
    return *tokens;
}

}  // namespace

const std::vector<std::string>& AdjustConstants::Names() {
    static const std::vector<std::string> names = {
        "banner_shown",
        "banner_click",
        "fs_shown",
        "fs_click",
        "iv_shown",
        "rv_shown",
        "rv_click",
        "native_shown",
        "native_click",
        "openad_shown",
        "openad_click",
        "IV_shown_3",
        "IV_shown_5",
        "IV_shown_7",
        "IV_shown_10",
        "iv3",
        "iv5",
        "iv7",
        "iv10",
        "rv1",
        "rv2",
        "rv3",
        "rv4",
        "rv5",
        "rv6",
        "rv8",
        "rv10",
        "nv10",
        "nv20",
        "nv30",
        "iv_add_rv7",
        "iv_add_rv8",
        "iv_add_rv9",
        "iv_add_rv10",
        "rv_and_iv8_and_ecpm5",
        "rv_and_iv8_and_ecpm8",
        "rv_and_iv8_and_ecpm10",
        "rv_and_iv8_and_ecpm15",
        "play15min",
        "play30min",
        "play45min",
        "second_stay",
        "level_complete",
        "level5_complete",
        "level8_complete",
        "level11_complete",
        "install_18",
        "second_stay_18",
        "install_18_popup",
        "second_stay_18_popup",
        "playtime_18",
        "opentimes_18",
    };
    return names;
}

std::string AdjustConstants::Token(std::string_view name) {
    const auto& tokens = Loaded();
    auto it = tokens.find(name);
    return it == tokens.end() ? std::string{} : it->second;
}

std::string AdjustConstants::NameOf(std::string_view token) {
    if (token.empty()) return {};
    // The map is sorted by name, so if two events share a token, the name that sorts first is
    // returned.
    for (const auto& [name, value] : Loaded())
        if (value == token) return name;
    return {};
}

void AdjustConstants::Reset() { Tokens().reset(); }

}  // namespace game
