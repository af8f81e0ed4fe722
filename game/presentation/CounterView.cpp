/*
 * Feeds frame time to the counter a subclass supplies, then copies its text and icon scale into
 * whichever of the two widgets is set.
 */
#include "game/presentation/CounterView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void CounterView::Start() {
    // The counter pops the icon relative to this scale, so it is read before the first Draw
    // overwrites it.
    const glm::vec3 scale = image ? image->transform().localScale() : glm::vec3(1.0f);
    StartCounter(scale);
    Draw();
}

void CounterView::Update() {
    Counter().Update(engine::Time::deltaTime());
    Draw();
}

void CounterView::Draw() {
    CounterText& c = Counter();
    if (auto* t = textTMP.Get()) t->text = c.Text();
    if (auto* i = image.Get()) i->transform().SetLocalScale(c.IconScale());
}

}  // namespace game
