#include "game/presentation/ModalPanel.h"

#include "engine/ui/RectTransform.h"
#include "game/presentation/PanelBuilder.h"

namespace game {

namespace {
// Far past any screen in canvas units, so the dim reaches every edge from a sheet placed anywhere.
constexpr float kReach = 20000.0f;
}  // namespace

ModalPanel& ModalPanel::Add(engine::GameObject& panel) {
    engine::GameObject& dim = PanelBuilder::Fill("ModalDim", panel, -kReach);
    PanelBuilder::AddImage(dim, engine::Color(0.0f, 0.0f, 0.0f, 0.45f)).raycastTarget = true;
    // Under the sheet and its parts.
    dim.transform().SetSiblingIndex(0);
    auto& modal = panel.AddComponent<ModalPanel>();
    modal.dim = engine::Ref<engine::GameObject>(dim);
    return modal;
}

void ModalPanel::OnEnable() {
    if (engine::GameObject* d = dim.Get()) d->SetActive(true);
}

void ModalPanel::Lift() {
    if (engine::GameObject* d = dim.Get()) d->SetActive(false);
}

}  // namespace game
