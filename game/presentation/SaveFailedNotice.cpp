#include "game/presentation/SaveFailedNotice.h"

#include "engine/ui/RectTransform.h"
#include "game/flow/SaveDataManager.h"
#include "game/presentation/PanelKit.h"

namespace game {

void SaveFailedNotice::LateUpdate() {
    const bool failing = SaveDataManager::SavesFailing();
    if (failing && !card) MakeCard();
    engine::GameObject* c = card.Get();
    if (c && c->activeSelf() != failing) c->SetActive(failing);
}

void SaveFailedNotice::MakeCard() {
    // Below the counters, top left.
    engine::GameObject& made =
        PanelKit::Node("SaveFailedNotice", gameObject(), {0, 1}, {0, 1}, {40, -400}, {640, 120}, {0, 1});
    PanelKit::AddImage(made, engine::Color(0.85f, 0.2f, 0.15f, 0.92f), 24).raycastTarget = false;
    engine::GameObject& label = PanelKit::Node("Label", made, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.GetComponent<engine::RectTransform>()->Stretch(20, 10, 20, 10);
    PanelKit::AddLabel(label, "saveFailedNotice", 34).raycastTarget = false;
    card = engine::Ref<engine::GameObject>(made);
}

}  // namespace game
