// UMenEvent: the analytics SDK's named events (each constant's value is its name) and the one
// call that sends them. Static; main loop. The sink is the desktop's event file or a test's
// recorder; with none installed an event is only logged.
#pragma once

#include <memory>
#include <string>

#include "game/analytics/IAnalyticsSink.h"

namespace game {

class UMenEvent {
public:
    static inline const std::string banner_load = "banner_load", banner_filled = "banner_filled",
                                    banner_show = "banner_show", banner_click = "banner_click",
                                    banner_close = "banner_close";
    static inline const std::string iv_load = "iv_load", iv_filled = "iv_filled", iv_show = "iv_show",
                                    iv_click = "iv_click", iv_close = "iv_close";
    static inline const std::string rv_load = "rv_load", rv_filled = "rv_filled", rv_show = "rv_show",
                                    rv_click = "rv_click", rv_close = "rv_close";
    static inline const std::string native_load = "native_load", native_filled = "native_filled",
                                    native_show = "native_show", native_click = "native_click",
                                    native_close = "native_close";
    // Rewarded placements of the publisher's template; this game sends none of them.
    static inline const std::string rv_show_addSoldier = "rv_show_addSoldier", rv_show_useSkill = "rv_show_useSkill",
                                    rv_show_revive = "rv_show_revive", rv_show_upgradeWeapon = "rv_show_upgradeWeapon",
                                    rv_show_multipleAward = "rv_show_multipleAward",
                                    rv_click_multipleAward = "rv_click_multipleAward",
                                    rv_click_upgradeWeapon = "rv_click_upgradeWeapon",
                                    rv_click_revive = "rv_click_revive", rv_click_useSkill = "rv_click_useSkill",
                                    rv_click_addSoldier = "rv_click_addSoldier";

    // Logs "UMEN Send Event" with the id, then sends it.
    static void SendEvent(const std::string& eventID);

    static void SetSink(std::shared_ptr<IAnalyticsSink> sink);
    static IAnalyticsSink* Sink();
};

}  // namespace game
