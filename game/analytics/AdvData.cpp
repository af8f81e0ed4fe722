/*
 * Holds no fields: the getters and setters go straight to the preferences store, so all AdvData
 * objects see the same counts and first time.
 */
#include "game/analytics/AdvData.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/flow/StoreKeys.h"

namespace game {

AdvData::AdvData(const engine::DateTime& now) {
    // Tests just for empty text, so a stored first time that cannot be parsed is left in place.
    if (engine::Prefs::GetString(StoreKeys::AdvDataFirstTime).empty())
        engine::Prefs::SetString(StoreKeys::AdvDataFirstTime, now.ToText());
}

engine::DateTime AdvData::FirstTime() const {
    const std::string text = engine::Prefs::GetString(StoreKeys::AdvDataFirstTime);
    if (auto parsed = engine::DateTime::Parse(text); !text.empty() && parsed) return *parsed;
    engine::Log::Error("--Err: AdvData FirsTime Err ");
    // The fallback is not stored, so the time elapsed since it comes out near zero on each call.
    return engine::WallClock::LocalNow();
}

int32_t AdvData::RvNum() const { return engine::Prefs::GetInt(StoreKeys::AdvRvNum, 0); }
void AdvData::SetRvNum(int32_t value) { engine::Prefs::SetInt(StoreKeys::AdvRvNum, value); }
int32_t AdvData::IvNum() const { return engine::Prefs::GetInt(StoreKeys::AdvIvNum, 0); }
void AdvData::SetIvNum(int32_t value) { engine::Prefs::SetInt(StoreKeys::AdvIvNum, value); }
int32_t AdvData::NvNum() const { return engine::Prefs::GetInt(StoreKeys::AdvNvNum, 0); }
void AdvData::SetNvNum(int32_t value) { engine::Prefs::SetInt(StoreKeys::AdvNvNum, value); }

}  // namespace game
