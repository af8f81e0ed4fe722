// PlatformCfg: the phone host's configuration class "com.utility.cfg", read field by field through
// the host bridge (main loop). A field the host lacks reads empty. The key fields are settings:
// callers mask them before showing them and never log them.
#pragma once

#include <string>

namespace game {

class PlatformCfg {
public:
    static constexpr const char* cfgJava = "com.utility.cfg";

    std::string switchChannel() const { return Field("switchChannel"); }
    std::string topon_appid() const { return Field("appid"); }
    std::string topon_appKey() const { return Field("appKey"); }
    std::string mPlacementId_splash_all() const { return Field("mPlacementId_splash_all"); }
    std::string TopOn_Channel() const { return Field("TopOn_Channel"); }
    std::string ATMediation_App_id() const { return Field("ATMediation_App_id"); }
    std::string ATMediation_SlotId() const { return Field("ATMediation_SlotId"); }
    std::string ATMediation_AdSourceId() const { return Field("ATMediation_AdSourceId"); }
    std::string UM_Key() const { return Field("UM_Key"); }
    std::string Adjust_AppToken() const { return Field("Adjust_AppToken"); }
    bool enable_AntiAddiction() const;

private:
    static std::string Field(const char* name);
};

}  // namespace game
