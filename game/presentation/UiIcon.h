// UiIcon: a picture an image can be switched to (a texture, or plain colour when the texture is 0).
#pragma once

#include <cstdint>

#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace game {

struct UiIcon {
    uint32_t textureId = 0;
    engine::Color color = engine::Color::White();
    void ApplyTo(engine::Image& image) const {
        image.textureId = textureId;
        image.color = color;
    }
};

}  // namespace game
