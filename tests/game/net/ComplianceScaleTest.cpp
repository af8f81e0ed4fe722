// The compliance screens read as large as the game screen's panels whichever way the screen is held:
// each card stands inside the screen at a readable size, its title as large as the game's titles.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/net/ComplianceScreen.h"
#include "tests/game/net/NetTestSupport.h"

using namespace game;

namespace {

engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

}  // namespace

TEST(ComplianceScaleTest, EveryCardStandsInsideTheScreenAtTheGameScreensScale) {
    nettest::NetRuntime net;
    engine::Localization localization;
    ASSERT_TRUE(localization.LoadDirectory(std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale"));
    localization.SetLanguage(engine::Localization::kEnglish);
    auto& ui = net.rt.Module<engine::UiSystem>();
    ui.SetDrawingEnabled(false);
    ComplianceScreen& screen = ComplianceScreen::Get();
    const auto* canvas = screen.gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    struct Case {
        const char* name;
        glm::vec2 size;
    } cases[] = {{"portrait phone", {720, 1280}}, {"landscape", {1280, 720}}, {"wide desktop", {1920, 1080}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.SetScreenSize(c.size);
        const float scale = canvas->ComputeScaleFactor(c.size);
        const float shortSide = std::min(c.size.x, c.size.y);
        EXPECT_NEAR(scale, shortSide / 1080.0f, 1e-3f) << "the game screen's scale";
        for (engine::GameObject* layer :
             {screen.userInfo->container.Get(), screen.hint->container.Get(), screen.ageTips->container.Get()}) {
            ASSERT_NE(layer, nullptr);
            SCOPED_TRACE(layer->name());
            layer->SetActive(true);
            net.rt.Tick(1.0f / 60.0f);  // a new frame: the rectangles are placed for this screen
            engine::GameObject* card = ChildNamed(*layer, "Card");
            ASSERT_NE(card, nullptr);
            const engine::UiRect rect = card->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_GE(rect.min.y, 0.0f) << "the card stands inside the screen";
            EXPECT_LE(rect.max.y, c.size.y);
            EXPECT_GE(rect.min.x, 0.0f);
            EXPECT_LE(rect.max.x, c.size.x);
            EXPECT_GT(rect.height(), 0.6f * shortSide) << "and fills most of its height";
            const engine::Text* title = ChildNamed(*card, "Title")->GetComponent<engine::Text>();
            EXPECT_GE(title->fontSize * scale, 0.05f * shortSide) << "a title that reads";
            layer->SetActive(false);
        }
    }
}
