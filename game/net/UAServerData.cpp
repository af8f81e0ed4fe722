#include "game/net/UAServerData.h"

#include "engine/core/Log.h"

namespace game {
namespace {

// Only true or false switches: any other value ("off", "no", 0) keeps the default, which is the
// safe side (checks on), rather than being read as false.
void ReadFlag(const engine::json::Json& j, const char* key, bool& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    engine::Log::Warning("serverData: {} is {}, not true or false; it stays {}", key,
                         engine::Log::Cut(engine::json::Dump(*it)), out ? "true" : "false");
}

}  // namespace

std::optional<UAServerData> UAServerData::FromAnswer(const engine::json::Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    const engine::json::Json* record = &answer;
    const auto code = answer.find("code");
    // The presence of "code" marks an envelope. {"code": 0, "data": {...}} is unwrapped, while a
    // code of "0" as text is refused. Without "code" the object itself is the record, and an empty
    // one yields all defaults.
    if (code != answer.end()) {
        if (!code->is_number_integer() || code->get<long long>() != 0) return std::nullopt;
        const auto data = answer.find("data");
        if (data == answer.end() || !data->is_object()) return std::nullopt;
        record = &*data;
    }
    UAServerData d;
    if (auto it = record->find("app"); it != record->end() && it->is_string()) d.app = it->get<std::string>();
    ReadFlag(*record, "authentication", d.authentication);
    ReadFlag(*record, "anti_addiction", d.anti_addiction);
    ReadFlag(*record, "half_screen_advert", d.half_screen_advert);
    ReadFlag(*record, "full_screen_advert", d.full_screen_advert);
    return d;
}

engine::json::Json UAServerData::ToJson() const {
    return engine::json::Json{{"app", app},
                              {"authentication", authentication},
                              {"anti_addiction", anti_addiction},
                              {"half_screen_advert", half_screen_advert},
                              {"full_screen_advert", full_screen_advert}};
}

}  // namespace game
