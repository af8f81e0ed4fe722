/*
 * On Start, adds the sound to the Button on its own object; without a Button it does nothing.
 */
#include "game/presentation/OkaySettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/presentation/UISounds.h"

namespace game {

void OkaySettingsButton::Start() {
    if (auto* b = gameObject().GetComponent<engine::Button>())
        b->onClick.AddListener([] { UISounds::OnClickOkaySettingsButton(); });
}

}  // namespace game
