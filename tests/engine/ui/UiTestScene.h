// Small builders for UI test scenes: a canvas, rectangles, images and buttons under it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

// pixelSized makes one canvas unit equal one screen pixel; false keeps the canvas's default scale
// mode, which the scaling tests rely on.
inline Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0, bool pixelSized = true) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    if (pixelSized) canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    return canvas;
}

inline RectTransform& MakeRect(Transform& parent, const std::string& name, glm::vec2 anchoredPosition, glm::vec2 size,
                               glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = anchoredPosition;
    rt.sizeDelta = size;
    return rt;
}

// Anchoring at (0, 0) with the default centre pivot measures center from the parent's bottom-left:
// (150, 750) with size 150 starts at (75, 675).
inline Image& MakeImage(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    return MakeRect(parent, name, center, size, {0, 0}).gameObject().AddComponent<Image>();
}

// The Button goes on the same object as its Image, so both share one rect.
inline Button& MakeButton(Transform& parent, const std::string& name, glm::vec2 center, glm::vec2 size) {
    Image& image = MakeImage(parent, name, center, size);
    return image.gameObject().AddComponent<Button>();
}

}  // namespace engine::uitest
