#include "game/economy/OilCheckMark.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/economy/OilPumpTrigger.h"
#include "game/flow/Helper.h"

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
    text = Helper::ToShortView(std::floor(p->GetNewValue() * p->MaxCountOil()));
    if (p->GetNewValue() == 0.0) OnNullPump();
    p->OnOilIsNull.Add([self](OilPumpTrigger*) {
        if (OilCheckMark* m = self.Get()) m->OnNullPump();
    });
    if (p->IsBought()) {
        OnBuyPump();
    } else {
        p->OnBuyPump.Add([self] {
            if (OilCheckMark* m = self.Get()) m->OnBuyPump();
        });
    }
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
    engine::Tweens::DelayedCall(0.5f, [self] {
        OilCheckMark* m = self.Get();
        if (!m) return;
        if (m->textCount) m->textCount->SetActive(true);
        engine::Tweens::ScaleAxis(m->transform(), engine::TweenAxis::X, 1.0f, 0.25f);
    }, true, this);
}

}  // namespace game
