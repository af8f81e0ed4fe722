#include "game/net/AntiAddictionData.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/web/SealKey.h"
#include "game/net/IdentityVerify.h"

namespace game {

std::string AntiAddictionData::SealedText() {
    return std::string("AntiAddictionData|") + engine::Prefs::GetString(IsAuthenticationKey, "false") + "|" +
           engine::Prefs::GetString(IdentityKey, "");
}

void AntiAddictionData::Reseal() { engine::Prefs::SetString(SealKey, engine::SealKey::Seal(SealedText())); }

bool AntiAddictionData::SealHolds() {
    return engine::SealKey::Holds(SealedText(), engine::Prefs::GetString(SealKey, ""));
}

bool AntiAddictionData::IsAuthentication() {
    if (engine::Prefs::GetString(IsAuthenticationKey, "false") != "true") return false;
    if (SealHolds()) return true;
    engine::Log::Warning("AntiAddictionData: the stored verification fails its seal; the player verifies again");
    return false;
}

void AntiAddictionData::SetIsAuthentication(bool value) {
    engine::Prefs::SetString(IsAuthenticationKey, value ? "true" : "false");
    Reseal();
}

std::string AntiAddictionData::UserName() { return {}; }

// A birth date that fails the seal is no birth date: the full-age test then reads a minor.
std::string AntiAddictionData::UserIdentity() { return SealHolds() ? engine::Prefs::GetString(IdentityKey, "") : ""; }

void AntiAddictionData::SetUserIdentity(const std::string& idNumber) {
    engine::Prefs::SetString(IdentityKey, IdentityVerify::BirthDate(idNumber).value_or(""));
    engine::Prefs::DeleteKey(UserNameKey);
    Reseal();
}

}  // namespace game
