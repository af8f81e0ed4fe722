#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == 0x3000; }

// One quad for glyph and rim: grown by the rim on every side, its coordinates carrying the rim's
// palette slot and width for the UI shader (GlUiRenderer), which lays the fill over the rim.
void DrawOutlinedGlyph(UiDrawContext& context, const ImFont& font, float px, ImVec2 pos, ImWchar wc, ImU32 fill,
                       float rim, int slot) {
    const ImFontGlyph* glyph = font.FindGlyph(wc);
    if (!glyph || !glyph->Visible || font.FontSize <= 0.0f) return;
    const float scale = px / font.FontSize;
    const ImVec2 at{std::floor(pos.x), std::floor(pos.y)};
    constexpr float reach = static_cast<float>(GlUiRenderer::kRimReach);
    // The atlas knows the distance only so far out: a wider rim would fill the whole quad.
    rim = std::min(rim, (reach - 1.0f) * scale);
    const float grownTexels = std::min(rim / scale, reach) + 1.0f;
    const float grown = grownTexels * scale;
    const ImVec2 texel = font.ContainerAtlas->TexUvScale;
    const float slotCode = 2.0f + static_cast<float>(slot);
    const float widthCode = std::clamp(std::round(rim * 4.0f), 1.0f, 255.0f);
    ImDrawList& list = context.list();
    list.PrimReserve(6, 4);
    list.PrimRectUV({at.x + glyph->X0 * scale - grown, at.y + glyph->Y0 * scale - grown},
                    {at.x + glyph->X1 * scale + grown, at.y + glyph->Y1 * scale + grown},
                    {glyph->U0 - grownTexels * texel.x + slotCode, glyph->V0 - grownTexels * texel.y + widthCode},
                    {glyph->U1 + grownTexels * texel.x + slotCode, glyph->V1 + grownTexels * texel.y + widthCode},
                    fill);
}

}  // namespace

void Text::Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) {
    drawnLines_ = 0;
    if (text.empty()) return;
    const Color tintColor = tint();
    const float alpha = inheritedAlpha();
    if (color.a * tintColor.a * alpha <= 0.0f) return;

    UiFonts& fonts = context.fonts();
    const float pixelScale = std::abs(frame.scale.y);
    auto glyphs = TextLayout::Parse(text, richText, color, fontSize);

    // Sizes in screen pixels from here on.
    float shrink = 1.0f;
    std::vector<TextLine> lines;
    auto advance = [&](const TextGlyph& g) {
        const float px = g.size * pixelScale * shrink;
        if (g.sprite >= 0) return px;
        float scale = 1.0f;
        ImFont* font = fonts.Pick(px, scale);
        return font->GetCharAdvance(
                   static_cast<ImWchar>(g.codepoint <= 0xFFFF ? g.codepoint : TextLayout::kReplacement)) *
               scale;
    };
    const float maxWidth = wordWrap ? rect.width() : 0.0f;
    for (int attempt = 0; attempt < 12; ++attempt) {
        lines = TextLayout::BreakLines(glyphs, advance, maxWidth, lineSpacing, fontSize * pixelScale * shrink,
                                       pixelScale * shrink);
        if (!autoSize) break;
        float height = 0.0f;
        float widest = 0.0f;
        for (const auto& l : lines) {
            height += l.height;
            widest = std::max(widest, l.width);
        }
        if ((height <= rect.height() && widest <= rect.width()) || fontSize * shrink <= minFontSize) break;
        shrink = std::max(shrink * 0.9f, minFontSize / std::max(fontSize, 1e-3f));
    }
    drawnFontSize_ = fontSize * shrink;
    drawnLines_ = static_cast<int>(lines.size());

    float total = 0.0f;
    for (const auto& l : lines) total += l.height;
    // ImGui coordinates: y down from the top of the screen.
    const ImVec2 topLeft = context.ToIm({rect.min.x, rect.max.y});
    float y = topLeft.y;
    if (alignV == TextAlignV::Middle) y += (rect.height() - total) * 0.5f;
    if (alignV == TextAlignV::Bottom) y += rect.height() - total;

    ImDrawList& list = context.list();
    ++context.drawnGraphics;
    const float rim = outlineColor.a > 0.0f ? std::max(outlineWidth, 0.0f) * pixelScale : 0.0f;
    for (const auto& line : lines) {
        float x = topLeft.x;
        if (alignH == TextAlignH::Center) x += (rect.width() - line.width) * 0.5f;
        if (alignH == TextAlignH::Right) x += rect.width() - line.width;
        float tallest = 0.0f;
        for (size_t k = line.begin; k < line.end; ++k)
            tallest = std::max(tallest, glyphs[k].size * pixelScale * shrink);
        // Spacing goes above the glyphs so the first line still starts at the top edge visually balanced.
        const float lineBottom = y + line.height - (line.height - tallest) * 0.5f;
        for (size_t k = line.begin; k < line.end; ++k) {
            const TextGlyph& g = glyphs[k];
            const float px = g.size * pixelScale * shrink;
            const float adv = advance(g);
            Color c = g.color * tintColor;
            c.a *= alpha;
            const ImVec2 pos{x, lineBottom - px};
            if (g.sprite >= 0) {
                const UiSprite sprite =
                    g.sprite < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(g.sprite)] : UiSprite{};
                Color sc = sprite.color * tintColor;
                sc.a *= alpha;
                const float inset = px * 0.1f;
                const ImVec2 a{pos.x + inset, pos.y + inset};
                const ImVec2 b{pos.x + px - inset, pos.y + px - inset};
                const ImU32 col = UiDrawContext::ToU32(sc);
                if (sprite.textureId) {
                    list.AddImageRounded(context.Texture(sprite.textureId), a, b,
                                         {sprite.uvTopLeft.x, sprite.uvTopLeft.y},
                                         {sprite.uvBottomRight.x, sprite.uvBottomRight.y}, col,
                                         sprite.round ? (b.x - a.x) * 0.5f : 0.0f);
                } else if (sprite.round) {
                    list.AddCircleFilled({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, (b.x - a.x) * 0.5f, col);
                } else {
                    list.AddRectFilled(a, b, col);
                }
            } else if (!IsBlank(g.codepoint)) {
                if (!fonts.HasGlyph(g.codepoint)) fonts.NoteMissing(g.codepoint);
                float scale = 1.0f;
                ImFont* font = fonts.Pick(px, scale);
                const ImWchar wc = static_cast<ImWchar>(g.codepoint <= 0xFFFF ? g.codepoint : TextLayout::kReplacement);
                if (rim > 0.0f) {
                    Color oc = outlineColor * tintColor;
                    oc.a = outlineColor.a;
                    DrawOutlinedGlyph(context, *font, px, pos, wc, UiDrawContext::ToU32(c), rim,
                                      context.RimSlot(oc, GlUiRenderer::kRimColours));
                } else {
                    font->RenderChar(&list, px, pos, UiDrawContext::ToU32(c), wc);
                }
            }
            x += adv;
        }
        y += line.height;
    }
}

}  // namespace engine
