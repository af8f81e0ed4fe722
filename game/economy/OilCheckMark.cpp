#include "game/economy/OilCheckMark.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/Helper.h"
#include "game/movement/PlayerController.h"

namespace game {

void OilCheckMark::Start() {
    OilPumpTrigger* p = pump.Get();
    if (!p) return;
    engine::Ref<OilCheckMark> self(this);
    p->OnChangeCounOil.Add([self](double count) {
        if (OilCheckMark* m = self.Get()) m->OnChangeCount(count);
    });
    if (textCount) textCount->SetActive(false);
    if (!p->isShowCounterBeforeBuy) gameObject().SetActive(false);
    // The count event reports later changes, so the first text is worked out here. A pump whose
    // count is still negative reads as full.
    text = Helper::ToShortView(std::floor(p->GetNewValue() * p->MaxCountOil()));
    // The pump raises its empty event once, possibly before this subscription, so a dry pump is
    // checked for directly.
    if (p->GetNewValue() == 0.0) OnNullPump();
    p->OnOilIsNull.Add([self](OilPumpTrigger*) {
        if (OilCheckMark* m = self.Get()) m->OnNullPump();
    });
    // A pump already bought will not raise OnBuyPump again, so the reveal is run by hand.
    if (p->IsBought()) {
        OnBuyPump();
    } else {
        p->OnBuyPump.Add([self] {
            if (OilCheckMark* m = self.Get()) m->OnBuyPump();
        });
    }
}

void OilCheckMark::LateUpdate() {
    engine::Text* label = screenText.Get();
    if (!label) return;
    // Only the labels of the miner's own floor: the others are behind rock.
    const glm::vec3 at = transform().position();
    bool show = TextShown() && std::abs(at.y - PlayerController::Position().y) < 3.5f;
    auto* render = engine::Runtime::Current().FindModule<engine::RenderSystem>();
    engine::ScreenPoint point;
    if (show && render) {
        point = render->WorldToScreen(at + glm::vec3(0.0f, 0.35f, 0.0f));
        show = !point.behind;
    }
    label->gameObject().SetActive(show && render);
    if (!show || !render) return;
    label->text = text;
    float scale = 1.0f;
    if (auto* canvas = label->gameObject().GetComponentInParent<engine::Canvas>();
        canvas && canvas->scaleFactor() > 0.0f)
        scale = canvas->scaleFactor();
    if (auto* rect = label->gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = point.pixel / scale;
}

// The screen label is a separate object and would stay visible without this.
void OilCheckMark::OnDisable() {
    if (engine::Text* label = screenText.Get()) label->gameObject().SetActive(false);
}

void OilCheckMark::OnChangeCount(double count) { text = Helper::ToShortView(std::floor(count)); }

void OilCheckMark::OnNullPump() {
    if (greenBackground) greenBackground->SetActive(false);
    if (redBackground) redBackground->SetActive(true);
}

void OilCheckMark::OnBuyPump() {
    gameObject().SetActive(true);
    glm::vec3 s = transform().localScale();
    transform().SetLocalScale({0.0f, s.y, s.z});
    engine::Ref<OilCheckMark> self(this);
    engine::Tweens::DelayedCall(
        0.5f,
        [self] {
            OilCheckMark* m = self.Get();
            if (!m) return;
            if (m->textCount) m->textCount->SetActive(true);
            engine::Tweens::ScaleAxis(m->transform(), engine::TweenAxis::X, 1.0f, 0.25f);
        },
        true, this);
}

}  // namespace game
