// PlatformSetting: one distribution channel as packed with the game (content/settings/
// platform_settings.json). Its keys and tokens are settings: never logged or shown in the clear.
#pragma once

#include <string>

#include "game/ads/TopOnAdv.h"

namespace game {

enum class PrivacyPolicyType { PellumEnglish = 0, GPChinese = 1 };

struct PlatformSetting {
    std::string _name;
    std::string productName;
    std::string managerName;
    std::string ditchName;
    std::string umenKey;
    std::string packageName;
    std::string adjustAppToken;
    PrivacyPolicyType privacyPolicy = PrivacyPolicyType::GPChinese;
    TopOnAdv advInfo;

    const std::string& Title() const { return _name; }
};

}  // namespace game
