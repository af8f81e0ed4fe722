// AntiAddictionHint: the minor's play-time notice, a modal screen whose only button quits the game.
// On the compliance canvas; shown by the anti-addiction check.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/net/ModalHold.h"

namespace game {

class AntiAddictionHint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::GameObject> imgText;
    engine::Ref<engine::Text> context;
    std::function<void()> ConfirmClickCllback;

    static constexpr const char* kNoticeText =
        "根据国家新闻出版署相关规定，未成年人仅可在法定节假日每日20时至21时进行游戏。"
        "现在不是可以游戏的时间，请注意休息。";

    void Show(std::function<void()> clickCallback);
    void Close();
    bool IsShown() const { return modal_.held(); }
    void OnConfirmClick();

private:
    ModalHold modal_;
};

}  // namespace game
