#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <imgui_internal.h>

namespace engine {
namespace {

void PathEllipse(ImDrawList& list, ImVec2 center, ImVec2 radius) {
    const float r = std::max(radius.x, radius.y);
    // Larger ellipses get more segments within fixed limits: a radius of 50 gives 25, a radius of
    // 10 is raised from 5 to 12, and a radius of 200 is cut from 100 to 64.
    const int segments = std::clamp(static_cast<int>(r * 0.5f), 12, 64);
    // The loop stops before the full turn, as repeating the first point would add a zero-length
    // edge; the fill or the closed stroke joins the ends.
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        list.PathLineTo({center.x + std::cos(a) * radius.x, center.y + std::sin(a) * radius.y});
    }
}

}  // namespace

// Rectangle and texture coordinates are cut by the same fraction, so a partial fill reveals the
// picture instead of squashing it. With default coordinates, a 200 wide image filled to 0.25 from
// the End keeps its right 50 units and shows u from 0.75 to 1. Either output pointer may be null.
UiRect Image::FilledRect(const UiRect& rect, glm::vec2* uvTopLeftOut, glm::vec2* uvBottomRightOut) const {
    UiRect out = rect;
    glm::vec2 uv0 = uvTopLeft;
    glm::vec2 uv1 = uvBottomRight;
    if (type == ImageType::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal) {
            const float w = rect.width() * f;
            if (fillOrigin == FillOrigin::Start) {
                out.max.x = rect.min.x + w;
                uv1.x = uv0.x + (uvBottomRight.x - uvTopLeft.x) * f;
            } else {
                out.min.x = rect.max.x - w;
                uv0.x = uv1.x - (uvBottomRight.x - uvTopLeft.x) * f;
            }
        } else {
            // y grows upwards on screen while v grows downwards in the texture.
            const float h = rect.height() * f;
            // Start keeps the bottom edge, which is the high end of v, so uv0.y moves here and
            // uv1.y moves in the other branch.
            if (fillOrigin == FillOrigin::Start) {
                out.max.y = rect.min.y + h;
                uv0.y = uv1.y - (uvBottomRight.y - uvTopLeft.y) * f;
            } else {
                out.min.y = rect.max.y - h;
                uv1.y = uv0.y + (uvBottomRight.y - uvTopLeft.y) * f;
            }
        }
    }
    if (uvTopLeftOut) *uvTopLeftOut = uv0;
    if (uvBottomRightOut) *uvBottomRightOut = uv1;
    return out;
}

bool Image::OpaqueArea(const UiRect& rect, const UiFrame& frame, UiRect& area) const {
    // Only plain colour is sure to cover: a texture may have clear parts.
    if (textureId || shape != ImageShape::Rectangle || drawColor().a < 1.0f) return false;
    area = FilledRect(rect);
    const float rounding =
        std::min(cornerRadius * std::abs(frame.scale.y), std::min(area.width(), area.height()) * 0.5f);
    // Rounded corners leave uncovered no more than 0.3 of the radius in from each side; a pixel more
    // for the antialiased edge.
    const float inset = rounding * 0.3f + 1.0f;
    area.min += glm::vec2(inset);
    area.max -= glm::vec2(inset);
    return area.width() > 0.0f && area.height() > 0.0f;
}

bool Image::PaintedArea(const UiRect& rect, const UiFrame& frame, UiRect& area) const {
    area = FilledRect(rect);
    // The outline is stroked across the edge, and every edge is antialiased a pixel out.
    const float out = std::max(outlineWidth, 0.0f) * std::abs(frame.scale.y) + 1.0f;
    area.min -= glm::vec2(out);
    area.max += glm::vec2(out);
    return true;
}

void Image::Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) {
    const Color c = drawColor();
    const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    if (c.a <= 0.0f && !outlined) return;
    glm::vec2 uv0;
    glm::vec2 uv1;
    const UiRect part = FilledRect(rect, &uv0, &uv1);
    if (part.width() <= 0.0f || part.height() <= 0.0f) return;
    ImDrawList& list = context.list();
    const ImVec2 topLeft = context.ToIm({part.min.x, part.max.y});
    const ImVec2 bottomRight = context.ToIm({part.max.x, part.min.y});
    const float pixelScale = std::abs(frame.scale.y);
    const float rounding = std::min(cornerRadius * pixelScale, std::min(part.width(), part.height()) * 0.5f);
    const ImU32 col = UiDrawContext::ToU32(c);
    ++context.drawnGraphics;

    if (shape == ImageShape::Ellipse) {
        const ImVec2 center{(topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f};
        const ImVec2 radius{part.width() * 0.5f, part.height() * 0.5f};
        if (c.a > 0.0f) {
            if (textureId) list.PushTextureID(context.Texture(textureId));
            const int first = list.VtxBuffer.Size;
            PathEllipse(list, center, radius);
            list.PathFillConvex(col);
            if (textureId) {
                // A filled path carries the atlas' white-pixel uv; map the texture over the bounding box.
                ImGui::ShadeVertsLinearUV(&list, first, list.VtxBuffer.Size, topLeft, bottomRight, {uv0.x, uv0.y},
                                          {uv1.x, uv1.y}, true);
                list.PopTextureID();
            }
        }
        if (outlined) {
            PathEllipse(list, center, radius);
            list.PathStroke(UiDrawContext::ToU32(outlineColor), ImDrawFlags_Closed, outlineWidth * pixelScale);
        }
        return;
    }

    if (c.a > 0.0f) {
        if (textureId) {
            list.AddImageRounded(context.Texture(textureId), topLeft, bottomRight, {uv0.x, uv0.y}, {uv1.x, uv1.y}, col,
                                 rounding);
        } else {
            list.AddRectFilled(topLeft, bottomRight, col, rounding);
        }
    }
    if (outlined)
        list.AddRect(topLeft, bottomRight, UiDrawContext::ToU32(outlineColor), rounding, 0, outlineWidth * pixelScale);
}

}  // namespace engine
