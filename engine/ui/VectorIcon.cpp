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
    const float size = std::min(rect.width(), rect.height());
    if (size <= 1.0f) return;
    const ImVec2 centre = context.ToIm({(rect.min.x + rect.max.x) * 0.5f, (rect.min.y + rect.max.y) * 0.5f});
    const float s = size * 0.5f;
    const float w = std::max(1.5f, size * stroke);
    // Points in icon units: x right, y down, -1..1 across the icon.
    auto at = [&](float x, float y) { return ImVec2(centre.x + x * s, centre.y + y * s); };
    auto line = [&](float x0, float y0, float x1, float y1) { list.AddLine(at(x0, y0), at(x1, y1), col, w); };
    auto cross = [&] {
        line(0.25f, -0.3f, 0.85f, 0.3f);
        line(0.25f, 0.3f, 0.85f, -0.3f);
    };
    Color dc =
        detail.a > 0.0f ? detail * Color(1.0f, 1.0f, 1.0f, c.a) : Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a);
    if (detail.a > 0.0f) dc.a = detail.a * c.a;
    const ImU32 dcol = UiDrawContext::ToU32(dc);
    auto dline = [&](float x0, float y0, float x1, float y1, float width) {
        list.AddLine(at(x0, y0), at(x1, y1), dcol, width);
    };
    auto poly = [&](std::initializer_list<ImVec2> points, ImU32 fill) {
        list.AddConvexPolyFilled(points.begin(), static_cast<int>(points.size()), fill);
    };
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
                const float a = 6.2831853f * static_cast<float>(i) / teeth;
                const float ca = std::cos(a), sa = std::sin(a);
                list.AddLine(at(ca * 0.45f, sa * 0.45f), at(ca * 0.82f, sa * 0.82f), col, w * 1.8f);
            }
            list.AddCircle(centre, s * 0.5f, col, 24, w * 1.4f);
            list.AddCircleFilled(centre, s * 0.18f, col, 16);
            break;
        }
        case IconShape::Cross:
            line(-0.55f, -0.55f, 0.55f, 0.55f);
            line(-0.55f, 0.55f, 0.55f, -0.55f);
            break;
        case IconShape::Tick:
            line(-0.6f, 0.0f, -0.15f, 0.45f);
            line(-0.15f, 0.45f, 0.65f, -0.45f);
            break;
        case IconShape::Globe:
            list.AddCircle(centre, s * 0.75f, col, 28, w);
            for (int i = 0; i <= 24; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
                list.PathLineTo(at(std::cos(a) * 0.32f, std::sin(a) * 0.75f));
            }
            list.PathStroke(col, 0, w);
            line(-0.75f, 0.0f, 0.75f, 0.0f);
            break;
        case IconShape::Pick:
            // A wooden haft across, and the curved steel head at its top.
            dline(-0.55f, 0.75f, 0.35f, -0.35f, w * 1.6f);
            list.PathArcTo(at(0.25f, 0.45f), s * 1.0f, -2.55f, -1.0f, 16);
            list.PathStroke(col, 0, w * 2.2f);
            break;
        case IconShape::Tank:
            // An upright tank with its valve on top and a band round its middle.
            list.AddRectFilled(at(-0.45f, -0.5f), at(0.45f, 0.8f), col, s * 0.35f);
            list.AddRectFilled(at(-0.15f, -0.78f), at(0.15f, -0.5f), dcol, s * 0.05f);
            dline(-0.45f, 0.15f, 0.45f, 0.15f, w);
            break;
        case IconShape::Oil:
            // A drop: a round bottom drawn up to a point, with a highlight.
            list.AddCircleFilled(at(0.0f, 0.3f), s * 0.5f, col, 24);
            poly({at(0.0f, -0.8f), at(0.44f, 0.08f), at(-0.44f, 0.08f)}, col);
            list.AddCircleFilled(at(-0.18f, 0.32f), s * 0.12f, UiDrawContext::ToU32(Color(1, 1, 1, 0.55f * c.a)), 12);
            break;
        case IconShape::Gem:
            // A cut stone: crown over pavilion, the facets drawn in.
            poly({at(-0.75f, -0.2f), at(-0.4f, -0.6f), at(0.4f, -0.6f), at(0.75f, -0.2f), at(0.0f, 0.75f)}, col);
            dline(-0.75f, -0.2f, 0.75f, -0.2f, w * 0.7f);
            dline(-0.25f, -0.2f, 0.0f, 0.75f, w * 0.7f);
            dline(0.25f, -0.2f, 0.0f, 0.75f, w * 0.7f);
            dline(-0.4f, -0.6f, -0.25f, -0.2f, w * 0.7f);
            dline(0.4f, -0.6f, 0.25f, -0.2f, w * 0.7f);
            break;
        case IconShape::Coin:
            list.AddCircleFilled(centre, s * 0.8f, col, 32);
            list.AddCircle(centre, s * 0.6f, dcol, 32, w * 0.8f);
            dline(0.0f, -0.35f, 0.0f, 0.35f, w * 1.4f);
            break;
        case IconShape::TeleportStone:
            // A glowing stone with a swirl of travel round it.
            poly({at(0.0f, -0.7f), at(0.45f, -0.15f), at(0.3f, 0.55f), at(-0.3f, 0.55f), at(-0.45f, -0.15f)}, col);
            list.PathArcTo(centre, s * 0.85f, 0.4f, 2.6f, 16);
            list.PathStroke(dcol, 0, w);
            list.PathArcTo(centre, s * 0.85f, 3.55f, 5.75f, 16);
            list.PathStroke(dcol, 0, w);
            break;
        case IconShape::Power:
            // A lightning bolt.
            poly({at(0.15f, -0.85f), at(-0.45f, 0.1f), at(0.05f, 0.1f)}, col);
            poly({at(-0.05f, -0.1f), at(0.45f, -0.1f), at(-0.15f, 0.85f)}, col);
            poly({at(0.15f, -0.85f), at(0.05f, 0.1f), at(-0.05f, -0.1f), at(0.13f, -0.4f)}, col);
            break;
        case IconShape::Speed:
            // Two chevrons forward and the lines of the wind behind them.
            for (const float dx : {-0.2f, 0.25f}) {
                line(dx - 0.25f, -0.5f, dx + 0.2f, 0.0f);
                line(dx + 0.2f, 0.0f, dx - 0.25f, 0.5f);
            }
            dline(-0.9f, -0.2f, -0.6f, -0.2f, w * 0.8f);
            dline(-0.9f, 0.2f, -0.6f, 0.2f, w * 0.8f);
            break;
        case IconShape::Video:
            // A film camera: the body with a play mark, the lens to its right.
            list.AddRectFilled(at(-0.8f, -0.45f), at(0.35f, 0.45f), col, s * 0.15f);
            poly({at(0.35f, -0.1f), at(0.8f, -0.4f), at(0.8f, 0.4f), at(0.35f, 0.1f)}, col);
            poly({at(-0.38f, -0.25f), at(0.05f, 0.0f), at(-0.38f, 0.25f)}, dcol);
            break;
        case IconShape::IdleStation:
            // A pump jack: the walking beam on its post, the horse head down to the well.
            dline(-0.55f, 0.75f, 0.75f, 0.75f, w * 1.2f);
            poly({at(-0.1f, -0.15f), at(0.1f, -0.15f), at(0.35f, 0.75f), at(-0.35f, 0.75f)}, dcol);
            line(-0.75f, -0.05f, 0.6f, -0.45f);
            poly({at(0.55f, -0.6f), at(0.85f, -0.55f), at(0.8f, 0.0f), at(0.6f, -0.2f)}, col);
            dline(0.75f, -0.1f, 0.75f, 0.75f, w * 0.6f);
            list.AddCircleFilled(at(-0.65f, 0.35f), s * 0.2f, col, 16);
            break;
        case IconShape::Hand:
            // A fist with the index finger pointing down, in its colour with a dark rim to read on
            // any ground.
            for (int pass = 0; pass < 2; ++pass) {
                const ImU32 c2 = pass == 0 ? dcol : col;
                const float g = pass == 0 ? 0.07f : 0.0f;
                list.AddRectFilled(at(-0.45f - g, -0.75f - g), at(0.45f + g, 0.05f + g), c2, s * (0.22f + g));
                list.AddRectFilled(at(-0.13f - g, -0.1f), at(0.13f + g, 0.85f + g), c2, s * (0.13f + g));
                list.AddRectFilled(at(0.35f - g, -0.55f - g), at(0.62f + g, -0.05f + g), c2, s * (0.12f + g));
            }
            dline(-0.3f, -0.35f, 0.25f, -0.35f, w * 0.6f);
            dline(-0.3f, -0.15f, 0.25f, -0.15f, w * 0.6f);
            break;
    }
}

}  // namespace engine
