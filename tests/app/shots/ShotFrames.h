// ShotFrames: window runs of the game for the screen tests, from the same input scripts as
// scripts/shots (scripts/shots.d/), and what can be measured on their last frames.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace shots {

struct Frame {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, [](void*) {}};
    glm::vec3 At(int x, int y) const;  // y from the top
    explicit operator bool() const { return pixels != nullptr; }
};

// One window run: the last frame, the run's exit code and its log (the data folder's deepisle.log).
struct Run {
    int exitCode = -1;
    Frame frame;
    std::string log;
};

class ShotFrames {
public:
    // A fresh folder for one test's runs, removed again unless DEEPISLE_KEEP_SHOTS is set.
    explicit ShotFrames(const std::string& test);
    ~ShotFrames();
    // The window build at `size` ("720x1280") for `frames` frames at 60 fps from seed 3, with the
    // input script scripts/shots.d/<input>[.<size>].txt when `input` is given, in the language of
    // `lang` ("en" or "zh"), plus `extra` arguments; on a fresh data folder, or on `data` when given;
    // started through `runner` when given (the services server: "deepisle-services --").
    Run Shot(const std::string& name, const std::string& size, int frames, const std::string& input,
             const std::string& lang = "en", const std::string& extra = "", const std::string& data = "",
             const std::string& runner = "") const;
    std::string Folder() const { return dir_; }

private:
    std::string dir_;
};

// The tallest run of rows (as a share of the frame's height) that shows one near-uniform colour:
// nothing drawn there but a flat fill. The HUD's counters and buttons, top left and top right,
// do not count either way.
double TallestFlatBand(const Frame& frame);
// Share of a rectangle's pixels (fractions of the frame, y from the top) within `tolerance` of a colour.
double ShareNear(const Frame& frame, glm::vec4 rect, const glm::vec3& colour, float tolerance);
// Of the pixels within `tolerance` of a colour in `before`, the share still so in `after` (frames of
// one size): what a panel opened in between left uncovered and undimmed. 0 when none were.
double StillShown(const Frame& before, const Frame& after, const glm::vec3& colour, float tolerance);
// Pixels within `tolerance` of a colour, of every pixel of the frame.
double ShareOfFrame(const Frame& frame, const glm::vec3& colour, float tolerance);
// Lines of the run's log that name a character the UI font has no glyph for.
int MissingGlyphLines(const std::string& log);

}  // namespace shots
