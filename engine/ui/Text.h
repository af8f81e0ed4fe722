// Text: a UTF-8 label drawn with the UI font atlas (Chinese through the CJK font), wrapped to its
// rectangle, aligned, with simple rich-text tags and inline sprites (see TextLayout). Drawn by the
// UiSystem. Not a raycast target by default, so labels never swallow presses meant for what is below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// An inline picture for <sprite index=N>: a texture region, or a plain colour disc when textureId is 0.
struct UiSprite {
    uint32_t textureId = 0;
    glm::vec2 uvTopLeft{0.0f, 0.0f};
    glm::vec2 uvBottomRight{1.0f, 1.0f};
    Color color = Color::White();
    bool round = true;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  // reference pixels
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1.1f;
    // A rim drawn round every glyph (reference pixels wide), so a label reads on any ground; off at 0.
    Color outlineColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    float outlineWidth = 0.0f;
    // Shrink (down to minFontSize) until the text fits its rectangle.
    bool autoSize = false;
    float minFontSize = 12.0f;
    std::vector<UiSprite> sprites;

    // The font size of the last pass after auto-sizing, in reference pixels.
    float drawnFontSize() const { return drawnFontSize_; }
    int drawnLineCount() const { return drawnLines_; }

    void Draw(UiDrawContext& context, const UiRect& rect, const UiFrame& frame) override;

private:
    float drawnFontSize_ = 0.0f;
    int drawnLines_ = 0;
};

}  // namespace engine
