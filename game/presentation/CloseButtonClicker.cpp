#include "game/presentation/CloseButtonClicker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/presentation/UISounds.h"

namespace game {

void CloseButtonClicker::Awake() {
    if (auto* b = gameObject().GetComponent<engine::Button>())
        b->onClick.AddListener([] { UISounds::OnClickClosePanel(); });
}

}  // namespace game
