// AntiAddictionData: what the anti-addiction check keeps between runs, in the preferences store.
// Only what later runs need: whether a verification succeeded and the holder's birth date (under
// the identity key); the name and the number themselves are never stored. The flag and the birth
// date are sealed together with the device's key: an edit of either in the store, or a record
// from before seals (or from another device), fails its seal and reads as no verification, so the
// player is asked to verify again.
#pragma once

#include <string>

namespace game {

class AntiAddictionData {
public:
    static constexpr const char* IsAuthenticationKey = "AntiAddictionData_IsAuthenticationKey";
    static constexpr const char* UserNameKey = "AntiAddictionData_UserNameKey";
    static constexpr const char* IdentityKey = "AntiAddictionData_IdentityKey";
    static constexpr const char* SealKey = "AntiAddictionData_Seal";

    static bool IsAuthentication();
    static void SetIsAuthentication(bool value);
    // Always empty: the name is not kept.
    static std::string UserName();
    // The stored birth date "yyyyMMdd", which the full-age test reads; empty when none.
    static std::string UserIdentity();
    // Keeps the birth date of a verified number (never the number) and clears any stored name.
    static void SetUserIdentity(const std::string& idNumber);
    // Whether the stored flag and birth date are as this device sealed them.
    static bool SealHolds();

private:
    static std::string SealedText();
    static void Reseal();
};

}  // namespace game
