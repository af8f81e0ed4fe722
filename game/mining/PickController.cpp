/*
 * Hangs the pick model under the chosen state's parent and gives it that state's local pose; if
 * either object is missing, only `select` changes.
 */
#include "game/mining/PickController.h"

namespace game {

void PickController::Apply(TypeAnim type, const PickState& state) {
    select = type;
    engine::GameObject* model = pick.Get();
    engine::GameObject* parent = state.parent.Get();
    if (!model || !parent) return;
    engine::Transform& t = model->transform();
    t.SetParent(&parent->transform(), engine::ParentMode::KeepLocal);
    t.SetLocalPosition(state.localPosition);
    t.SetLocalEulerAngles(state.localRotate);
}

}  // namespace game
