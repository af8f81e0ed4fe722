#include "game/presentation/LevelComplitePanel.h"

#include "engine/locale/Localization.h"
#include "game/presentation/UISounds.h"

namespace game {

void LevelComplitePanel::OnEnable() {
    if (engine::Text* t = title.Get()) t->text = engine::Localization::Text("levelCompleteTitle");
    if (engine::Text* t = hint.Get()) t->text = engine::Localization::Text("levelCompleteHint");
    UISounds::OnLevelComplete();
}

}  // namespace game
