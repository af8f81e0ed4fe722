// UiDrawContext: what a graphic draws into during one UI pass: the Dear ImGui draw list, the font
// atlas and the conversion from the UI's y-up pixels to ImGui's y-down ones. Made by the UiSystem per
// pass; internal to engine/ui (the only place that includes imgui.h).
#pragma once

#include <imgui.h>

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/UiFonts.h"

namespace engine {

class UiDrawContext {
public:
    UiDrawContext(ImDrawList& list, UiFonts& fonts, float screenHeight)
        : list_(list), fonts_(fonts), screenHeight_(screenHeight), atlasTexture_(fonts.atlas()->TexID) {}

    ImDrawList& list() { return list_; }
    UiFonts& fonts() { return fonts_; }
    ImVec2 ToIm(glm::vec2 p) const { return {p.x, screenHeight_ - p.y}; }
    static ImU32 ToU32(const Color& c) {
        auto ch = [](float v) { return static_cast<ImU32>((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f + 0.5f); };
        return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    }
    // A GL texture name as ImGui's texture id; 0 is the atlas (whose white pixel gives plain colour).
    ImTextureID Texture(uint32_t textureId) const {
        return textureId ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textureId)) : atlasTexture_;
    }

    // The slot of `colour` in this pass's rim palette (outlined text), shared with an equal colour;
    // when the palette is full, the nearest colour's.
    int RimSlot(const Color& colour, int capacity) {
        for (size_t i = 0; i < rims_.size(); ++i)
            if (rims_[i] == colour) return static_cast<int>(i);
        if (static_cast<int>(rims_.size()) < capacity) {
            rims_.push_back(colour);
            return static_cast<int>(rims_.size()) - 1;
        }
        int best = 0;
        float bestDistance = 1e9f;
        for (size_t i = 0; i < rims_.size(); ++i) {
            const Color& c = rims_[i];
            const float d = (c.r - colour.r) * (c.r - colour.r) + (c.g - colour.g) * (c.g - colour.g) +
                            (c.b - colour.b) * (c.b - colour.b) + (c.a - colour.a) * (c.a - colour.a);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    const std::vector<Color>& rims() const { return rims_; }

    int drawnGraphics = 0;

private:
    std::vector<Color> rims_;
    ImDrawList& list_;
    UiFonts& fonts_;
    float screenHeight_;
    ImTextureID atlasTexture_;
};

}  // namespace engine
