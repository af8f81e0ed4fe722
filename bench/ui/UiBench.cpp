// CPU cost of the UI pass for a game screen of about 200 elements: layout with hit-testing, and
// layout plus the Dear ImGui draw-list build (no GL submit).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

RectTransform& Rect(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

Text& Label(Transform& parent, const std::string& text, float size) {
    auto& go = GameObject::Create("label", &parent);
    // The label fills its parent except for a margin of 8 on each side, so its size follows the
    // rect it is placed in.
    go.AddComponent<RectTransform>().Stretch(8, 8, 8, 8);
    Text& t = go.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    return t;
}

// Counters, seven feature panels of buttons with icons and prices, a progress slider and the joystick.
int BuildGameScreen() {
    auto& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    // A tally kept by hand, not read back from the scene: 1 + 3 * 4 + 7 * (4 + 6 * 4) + 4 = 213.
    // It only feeds the "elements" counter, so update the increments when changing the screen.
    int elements = 1;
    const char* counters[] = {"123.5k", "42", "88/100"};
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -300, 0 and 300 with a width of 280 leave gaps of 20 between the bars.
        auto& bar = Rect(root.transform(), "counter", {0.5f, 1}, {-300.0f + 300.0f * i, -80}, {280, 90});
        bar.gameObject().AddComponent<Image>().cornerRadius = 20;
        auto& icon = Rect(bar.transform(), "icon", {0, 0.5f}, {45, 0}, {70, 70});
        icon.gameObject().AddComponent<Image>().shape = ImageShape::Ellipse;
        Label(bar.transform(), counters[i], 48).alignH = TextAlignH::Right;
        elements += 4;
    }
    for (int p = 0; p < 7; ++p) {
        // Each panel sits only 40 above the one before, from y = -200 to 40, while being 700 high.
        // The seven therefore overlap heavily and are all present at once.
        auto& panel = Rect(root.transform(), "panel", {0.5f, 0.5f}, {0, -200.0f + 40.0f * p}, {900, 700});
        panel.gameObject().AddComponent<CanvasGroup>();
        panel.gameObject().AddComponent<Image>().cornerRadius = 30;
        auto& title = Rect(panel.transform(), "title", {0.5f, 1}, {0, -60}, {800, 90});
        Label(title.transform(), "矿井升级 Mine upgrade", 56);
        elements += 4;
        for (int b = 0; b < 6; ++b) {
            // Three columns and two rows: b = 4 is column 1, row 1, at (0, 300). The steps of 300
            // and 160 leave gaps of 40 across and 30 between rows.
            auto& button = Rect(panel.transform(), "button", {0.5f, 0},
                                {-300.0f + 300.0f * (b % 3), 140.0f + 160.0f * (b / 3)}, {260, 130});
            button.gameObject().AddComponent<Image>().cornerRadius = 16;
            button.gameObject().AddComponent<Button>();
            auto& coin = Rect(button.transform(), "coin", {0, 0.5f}, {40, 0}, {50, 50});
            coin.gameObject().AddComponent<Image>().shape = ImageShape::Ellipse;
            Label(button.transform(), "<color=#FFD700>-1.2M</color>", 40);
            elements += 4;
        }
    }
    auto& progress = Rect(root.transform(), "progress", {0.5f, 0}, {0, 300}, {800, 40});
    progress.gameObject().AddComponent<Image>();
    Slider& slider = progress.gameObject().AddComponent<Slider>();
    auto& fill = GameObject::Create("fill", &progress.transform()).AddComponent<RectTransform>();
    fill.Stretch();
    auto& fillImage = fill.gameObject().AddComponent<Image>();
    fillImage.color = Color(0.2f, 0.8f, 0.2f);
    // The slider gets its fill rect before its value, so SetValue already finds the rect it
    // belongs to.
    slider.fillRect = &fill;
    slider.SetValue(0.6f);
    auto& stick = GameObject::Create("joystick", &root.transform());
    // Stretched over the canvas and added as the root's last child, after the panels and the
    // progress bar.
    stick.AddComponent<RectTransform>().Stretch();
    stick.AddComponent<JoystickView>().SetState(true, {300, 300}, {340, 330}, 120);
    return elements + 4;
}

void SetUpUi(UiSystem& ui) {
    UiFontSettings fonts;
    // The path is joined by string literal concatenation, so the macro has to expand to a quoted
    // string.
    fonts.glyphSources = {DEEPISLE_CONTENT_DIR "/locale"};
    // The same four characters as in the panel titles; keep the two in step when the title
    // changes.
    fonts.glyphTexts = {"矿井升级"};
    ui.SetFontSettings(fonts);
    ui.SetScreenSize({720, 1280});
}

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
    SetUpUi(ui);
    const int elements = BuildGameScreen();
    for (auto _ : state) {
        // Layout runs first in each iteration, so the hit test works on rects from the same pass.
        // The point lies on the vertical centre line of the 720-wide screen.
        ui.Layout();
        benchmark::DoNotOptimize(ui.SelectableAt({360, 500}));
    }
    state.counters["elements"] = elements;
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDrawListBuild(benchmark::State& state) {
    Runtime rt;
    UiSystem& ui = rt.Module<UiSystem>();
    SetUpUi(ui);
    const int elements = BuildGameScreen();
    ui.BuildFrame();  // the font atlas is built once per process, outside the timing
    for (auto _ : state) ui.BuildFrame();
    state.counters["elements"] = elements;
    // Both figures describe the last BuildFrame only and are not summed over the iterations.
    state.counters["vertices"] = ui.lastDrawStats().vertices;
    state.counters["drawn"] = ui.lastDrawStats().graphicsDrawn;
}
BENCHMARK(BM_UiLayoutAndDrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
