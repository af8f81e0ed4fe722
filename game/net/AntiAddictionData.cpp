/*
 * Reads and writes the preferences on each call and caches nothing; any stored flag other than
 * "true" reads as not verified.
 */
#include "game/net/AntiAddictionData.h"

#include "engine/store/Prefs.h"
#include "game/net/IdentityVerify.h"

namespace game {

bool AntiAddictionData::IsAuthentication() { return engine::Prefs::GetString(IsAuthenticationKey, "false") == "true"; }

void AntiAddictionData::SetIsAuthentication(bool value) {
    engine::Prefs::SetString(IsAuthenticationKey, value ? "true" : "false");
}

std::string AntiAddictionData::UserName() { return {}; }

std::string AntiAddictionData::UserIdentity() { return engine::Prefs::GetString(IdentityKey, ""); }

void AntiAddictionData::SetUserIdentity(const std::string& idNumber) {
    // A number that yields no birth date stores an empty string, which reads back like no identity
    // at all.
    engine::Prefs::SetString(IdentityKey, IdentityVerify::BirthDate(idNumber).value_or(""));
    engine::Prefs::DeleteKey(UserNameKey);
}

}  // namespace game
