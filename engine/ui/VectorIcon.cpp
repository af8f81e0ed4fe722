/*
 * Turns one icon shape into ImGui draw-list commands inside a given rectangle. Draw first settles
 * what the shapes share: the colour, the centre, the half-size s and the stroke width w. The small
 * helpers at and line then map icon units to pixels, so the coordinates in the switch stay
 * independent of the icon's size. Each case adds its pieces to the list in paint order, and the On
 * and Off forms of a picture share a body and differ only in the last strokes.
 */
#include "engine/ui/VectorIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.h"

namespace engine {

void VectorIcon::Draw(UiDrawContext& context, const UiRect& rect, const UiFrame&) {
    const Color c = drawColor();
    if (c.a <= 0.0f) return;
    ImDrawList& list = context.list();
    const ImU32 col = UiDrawContext::ToU32(c);
    // The shorter side sets the scale, so the picture is not stretched: a 100 by 40 rectangle
    // gives size 40 and s 20.
    const float size = std::min(rect.width(), rect.height());
    if (size <= 1.0f) return;
    const ImVec2 centre = context.ToIm({(rect.min.x + rect.max.x) * 0.5f, (rect.min.y + rect.max.y) * 0.5f});
    const float s = size * 0.5f;
    // The floor keeps strokes visible on tiny icons: with a stroke of 0.09, size 100 gives 9,
    // while size 10 gives 0.9 and is raised to 1.5.
    const float w = std::max(1.5f, size * stroke);
    // Points in icon units: x right, y down, -1..1 across the icon.
    auto at = [&](float x, float y) { return ImVec2(centre.x + x * s, centre.y + y * s); };
    auto line = [&](float x0, float y0, float x1, float y1) { list.AddLine(at(x0, y0), at(x1, y1), col, w); };
    // Sits right of the speaker body, in the space the sound arcs take in the other form.
    auto cross = [&] {
        line(0.25f, -0.3f, 0.85f, 0.3f);
        line(0.25f, 0.3f, 0.85f, -0.3f);
    };
    // Counted after both early returns, so a transparent or tiny icon does not add to the figure.
    ++context.drawnGraphics;
    switch (shape) {
        case IconShape::Speaker:
        case IconShape::SpeakerOff: {
            const ImVec2 body[6] = {at(-0.8f, -0.25f), at(-0.45f, -0.25f), at(0.05f, -0.65f),
                                    at(0.05f, 0.65f),  at(-0.45f, 0.25f),  at(-0.8f, 0.25f)};
            list.AddConvexPolyFilled(body, 6, col);
            if (shape == IconShape::SpeakerOff) {
                cross();
            } else {
                // Angles are in radians with 0 pointing right, so each arc opens about 52 degrees
                // above and below the axis. PathStroke empties the path, which keeps the two arcs
                // from being joined.
                list.PathArcTo(at(0.05f, 0.0f), s * 0.4f, -0.9f, 0.9f, 10);
                list.PathStroke(col, 0, w);
                list.PathArcTo(at(0.05f, 0.0f), s * 0.72f, -0.9f, 0.9f, 14);
                list.PathStroke(col, 0, w);
            }
            break;
        }
        case IconShape::Vibration:
        case IconShape::VibrationOff: {
            list.AddRect(at(-0.32f, -0.7f), at(0.32f, 0.7f), col, s * 0.12f, 0, w);
            list.AddLine(at(-0.1f, 0.5f), at(0.1f, 0.5f), col, w);
            if (shape == IconShape::VibrationOff) {
                line(-0.85f, -0.85f, 0.85f, 0.85f);
            } else {
                // The sign mirrors one three-part zigzag to both sides of the phone: x 0.52
                // becomes -0.52 on the left.
                for (const float side : {-1.0f, 1.0f}) {
                    line(side * 0.52f, -0.35f, side * 0.68f, -0.12f);
                    line(side * 0.68f, -0.12f, side * 0.52f, 0.12f);
                    line(side * 0.52f, 0.12f, side * 0.68f, 0.35f);
                }
            }
            break;
        }
        case IconShape::Pause:
            list.AddRectFilled(at(-0.5f, -0.6f), at(-0.15f, 0.6f), col, s * 0.06f);
            list.AddRectFilled(at(0.15f, -0.6f), at(0.5f, 0.6f), col, s * 0.06f);
            break;
        case IconShape::Play: {
            list.AddTriangleFilled(at(-0.4f, -0.6f), at(0.6f, 0.0f), at(-0.4f, 0.6f), col);
            break;
        }
        case IconShape::Gear: {
            const int teeth = 8;
            for (int i = 0; i < teeth; ++i) {
                // Eight teeth stand 45 degrees apart; for i = 1 the tooth runs from about (0.32,
                // 0.32) to (0.58, 0.58).
                const float a = 6.2831853f * static_cast<float>(i) / teeth;
                const float ca = std::cos(a), sa = std::sin(a);
                list.AddLine(at(ca * 0.45f, sa * 0.45f), at(ca * 0.82f, sa * 0.82f), col, w * 1.8f);
            }
            // The ring is stroked around radius 0.5, so it covers the inner ends of the teeth at
            // 0.45.
            list.AddCircle(centre, s * 0.5f, col, 24, w * 1.4f);
            list.AddCircleFilled(centre, s * 0.18f, col, 16);
            break;
        }
        case IconShape::Cross:
            line(-0.55f, -0.55f, 0.55f, 0.55f);
            line(-0.55f, 0.55f, 0.55f, -0.55f);
            break;
        case IconShape::Tick:
            // Both strokes meet at (-0.15, 0.45), the low corner of the tick.
            line(-0.6f, 0.0f, -0.15f, 0.45f);
            line(-0.15f, 0.45f, 0.65f, -0.45f);
            break;
        case IconShape::Globe:
            list.AddCircle(centre, s * 0.75f, col, 28, w);
            // The count includes 24, so the last point falls back on the first and closes the
            // ellipse although the path is stroked as open.
            for (int i = 0; i <= 24; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
                list.PathLineTo(at(std::cos(a) * 0.32f, std::sin(a) * 0.75f));
            }
            list.PathStroke(col, 0, w);
            line(-0.75f, 0.0f, 0.75f, 0.0f);
            break;
    }
}

}  // namespace engine
