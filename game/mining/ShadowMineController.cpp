/*
 * Makes a UI image fully clear and stretches its rectangle over its parent, taking the image
 * already set or else one found on the same object.
 */
#include "game/mining/ShadowMineController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ShadowMineController::FillTransparent() {
    engine::Image* image = rawImage.Get();
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    rawImage = engine::Ref<engine::Image>(image);
    image->color = engine::Color::Clear();
    image->raycastTarget = false;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0.0f);
    // Zero offsets do the sizing; the canvas size read above goes only into the log, as 0 by 0
    // without a canvas.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->Stretch(0, 0, 0, 0);
    engine::Log::Info("width = {0}, height = {1}", static_cast<int>(size.x), static_cast<int>(size.y));
}

}  // namespace game
