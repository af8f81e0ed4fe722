// AntiAddictionData: what the anti-addiction check keeps between runs, in the preferences store.
// Only what later runs need: whether a verification succeeded and the holder's birth date (under
// the identity key); the name and the number themselves are never stored.
#pragma once

#include <string>

namespace game {

class AntiAddictionData {
public:
    static constexpr const char* IsAuthenticationKey = "AntiAddictionData_IsAuthenticationKey";
    static constexpr const char* UserNameKey = "AntiAddictionData_UserNameKey";
    static constexpr const char* IdentityKey = "AntiAddictionData_IdentityKey";

    static bool IsAuthentication();
    static void SetIsAuthentication(bool value);
    // Always empty: the name is not kept.
    static std::string UserName();
    // The stored birth date "yyyyMMdd", which the full-age test reads; empty when none.
    static std::string UserIdentity();
    // Keeps the birth date of a verified number (never the number) and clears any stored name.
    static void SetUserIdentity(const std::string& idNumber);
};

}  // namespace game
