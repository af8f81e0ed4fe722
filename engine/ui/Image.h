// Image: a coloured or textured rectangle (or ellipse), optionally rounded, outlined or partly filled
// (progress bars, fill gauges). Drawn by the UiSystem; a raycast target by default.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
// Where a partial fill starts: the left or bottom edge, or the right or top edge.
enum class FillOrigin { Start, End };
enum class ImageShape { Rectangle, Ellipse };

class Image : public Graphic {
public:
    // A GL texture name; 0 draws plain colour.
    uint32_t textureId = 0;
    // Texture coordinates at the rectangle's top-left and bottom-right corners (GL textures loaded
    // top row first use the defaults; a render target drawn bottom-up uses (0, 1) and (1, 0)).
    glm::vec2 uvTopLeft{0.0f, 0.0f};
    glm::vec2 uvBottomRight{1.0f, 1.0f};

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.0f;  // 0..1, used by Filled

    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 0.0f;  // reference pixels
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // reference pixels

    // The part of `rect` a Filled image covers (the whole rect for Simple), and its texture coordinates.
    UiRect FilledRect(const UiRect& rect, glm::vec2* uvTopLeftOut = nullptr,
                      glm::vec2* uvBottomRightOut = nullptr) const;

    bool OpaqueArea(const UiRect& rect, const UiFrame& frame, UiRect& area) const override;
    bool PaintedArea(const UiRect& rect, const UiFrame& frame, UiRect& area) const override;
    void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) override;
};

}  // namespace engine
