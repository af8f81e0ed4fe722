// EndPanel: the end-of-run screen with a win and a death text; hidden until one of them is shown,
// then faded in. A press goes back to the loader scene.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class EndPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> death;
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::CanvasGroup> canvas;

    void Awake() override;
    void OnWinPlayer();
    void OnDeathPlayer();
    void OnClickPanel();

private:
    void Show();
    engine::Tween fade_;
};

}  // namespace game
