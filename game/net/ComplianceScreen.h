// ComplianceScreen: the canvas of the market's compliance screens (real-name form, limit notice,
// age-rating notice) above every other UI. Built on the persistent scene the first time a check
// needs it, so it survives island loads; main loop only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/net/AgeAppropriateTips.h"
#include "game/net/AntiAddictionHint.h"
#include "game/net/UserInfoUI.h"

namespace game {

class ComplianceScreen : public engine::Behaviour {
public:
    static constexpr int kSortOrder = 1000;

    engine::Ref<UserInfoUI> userInfo;
    engine::Ref<AntiAddictionHint> hint;
    engine::Ref<AgeAppropriateTips> ageTips;

    // The screen, built on first use.
    static ComplianceScreen& Get();
    // The texts these screens draw, for the font atlas.
    static std::vector<std::string> Texts();
    // Asks the UI font atlas for the glyphs of texts written in code (and, for typed names, the
    // common characters).
    static void NeedGlyphs(const std::vector<std::string>& texts, bool commonChinese);
};

}  // namespace game
