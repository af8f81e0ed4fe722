// TeleportPanel: the teleport button of the game screen, shown while the miner owns the teleport
// stone. A tap fades out, brings him back to the surface and fades in; the stone is kept. Set up
// by the panel controller; listens to the inventory and the event bus until destroyed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/presentation/IEnvironmentPanel.h"

#include <glm/glm.hpp>

namespace game {

class TeleportPanel : public engine::Behaviour, public IEnvironmentPanel {
public:
    engine::Ref<engine::Button> button;

    void InitPanel() override;
    void OnDestroy() override;

    void SetInteractable(bool value);
    void SetValue(bool value);
    void OnClickButton();

    bool IsTeleporting() const { return teleporting_; }

    // Where the teleport puts the miner: the surface by the spawn, clear ground.
    static constexpr glm::vec3 kSurfacePoint{0.0f, 0.2f, 0.0f};
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kFadeInSeconds = 2.0f;

private:
    void ArriveOnSurface();
    int interactableId_ = 0;
    bool teleporting_ = false;
};

}  // namespace game
