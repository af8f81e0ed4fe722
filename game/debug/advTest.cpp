#include "game/debug/advTest.h"

#include "engine/input/Input.h"
#include "engine/ui/DebugGui.h"
#include "game/ads/AdvMsg.h"

namespace game {

void advTest::OnGUI() {
    if (!engine::DebugGui::Available()) return;
    const float width = static_cast<float>(engine::Input::GetScreenSize().x);
    engine::DebugGui::SetNextWindowPosition({0.0f, 0.0f});
    engine::DebugGui::SetNextWindowSize({width, kHeight + 20.0f});
    if (engine::DebugGui::BeginWindow("advTest"))
        if (engine::DebugGui::Button(kCaption, {width - 20.0f, kHeight})) OnPress();
    engine::DebugGui::EndWindow();
}

void advTest::OnPress() { AdvMsg::Instance()->ShowNativeAd(); }

}  // namespace game
