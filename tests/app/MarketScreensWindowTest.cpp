// The market's screens in the window build beside the game screen, at a phone's size and a
// desktop's: the native card stands where the game asked and never under one of the game screen's
// buttons; the tool shop's price out of reach answers a tap with the disabled sound only, while the
// video offer under it opens the advert; the real-name form draws over everything, at the game
// screen's size, and takes the press meant for the pause button.
#include "PhoneWindow.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdvMsg.h"
#include "game/ads/MiProxy.h"
#include "game/economy/ToolsPanel.h"
#include "game/economy/ToolsShopTrigger.h"
#include "game/flow/ABSettings.h"
#include "game/flow/InventoryController.h"
#include "game/movement/PlayerController.h"
#include "game/net/ComplianceScreen.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/SoundCueLog.h"
#include "platform/desktop/host/DesktopAdView.h"

namespace {

using phone_window::Driver;

engine::UiSystem& Ui() { return engine::Runtime::Current().Module<engine::UiSystem>(); }

engine::UiRect RectOf(const engine::GameObject* go) {
    const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenRect() : engine::UiRect{};
}

// A tap the way an input script gives it, due at once.
void ScriptTap(glm::vec2 pixels) {
    const glm::vec2 screen = Driver().input().ScreenSize();
    std::string error;
    auto script = engine::InputScript::Parse(
        fmt::format("{:.17g} tap {:.9g} {:.9g}\n", engine::Runtime::Current().time().unscaledTime, pixels.x / screen.x,
                    pixels.y / screen.y),
        &error);
    ASSERT_TRUE(script) << error;
    Driver().SetScript(std::move(*script));
}

std::string CanvasOnTopAt(glm::vec2 at) {
    engine::Graphic* top = Ui().RaycastTopmost(at);
    const auto* canvas = top ? top->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas ? canvas->gameObject().name() : "";
}

class MarketScreensTest : public phone_window::PhoneWindowFixture, public ::testing::WithParamInterface<glm::ivec2> {};

}  // namespace

TEST_P(MarketScreensTest, TheNativeCardTheGreyedPriceAndTheRealNameFormKeepTheirPlaces) {
    const glm::ivec2 size = GetParam();
    const glm::vec2 screen(size);
    bool cardShown = false;
    engine::UiRect card, asked;
    std::vector<std::string> buttonsOnCard;
    bool priceGreyed = false, offerUp = false, advertAfterPrice = true, advertAfterOffer = false;
    int64_t disabledSounds = 0;
    bool formOnTop = false, formTakesPause = false, formInside = false;
    float titlePixels = 0.0f;

    at[240] = [] { ScriptTap({10.0f, 10.0f}); };  // the start panel goes
    // The template advert asked for at the top right, over the corner switches.
    at[260] = [&] {
        game::NativeAd& native = game::AdvMsg::Instance()->nativeAd;
        native.nativeAdWidth = static_cast<int>(screen.x * 0.5f);
        native.nativeAdHeight = static_cast<int>(screen.y * 0.3f);
        native._x = static_cast<int>(screen.x) - native.nativeAdWidth;
        native._y = 0;
        asked = {{screen.x - native.nativeAdWidth, screen.y - native.nativeAdHeight - 10.0f}, screen};
        game::MiProxy::getInstance()->ShowNative();
    };
    at[280] = [&] {
        auto* view = engine::Runtime::FindFirst<platform::DesktopAdView>();
        engine::GameObject* c = view ? view->nativeCard.Get() : nullptr;
        cardShown = c && c->activeInHierarchy();
        card = RectOf(c);
        engine::Scene* scene = engine::Runtime::Current().scenes().GetActiveScene();
        if (engine::GameObject* hud = game::ScreenLayers::Of(*scene, game::ScreenLayer::Hud))
            for (engine::Button* b : hud->GetComponentsInChildren<engine::Button>(false))
                if (RectOf(&b->gameObject()).Overlaps(card)) buttonsOnCard.push_back(b->gameObject().name());
        game::MiProxy::getInstance()->CloseNative();
    };
    // Into the tool shop with 40: the tank's 50 is out of reach.
    at[300] = [] {
        game::ABSettings::IsReward(true);
        game::InventoryController::Money.Value(40.0);
        if (auto* shop = engine::Runtime::FindFirst<game::ToolsShopTrigger>())
            game::PlayerController::SetPosition(shop->transform().position());
    };
    at[380] = [&] {
        auto* tools = engine::Runtime::FindFirst<game::ToolsPanel>();
        ASSERT_TRUE(tools && tools->buttonBalonBuy && tools->buttonBalonReward);
        priceGreyed = !tools->buttonBalonBuy->IsInteractable();
        offerUp = tools->buttonBalonReward->IsInteractable();
        disabledSounds = game::SoundCueLog::Count("OnClickDisableButton");
        ScriptTap(RectOf(&tools->buttonBalonBuy->gameObject()).center());
    };
    at[390] = [&] {
        disabledSounds = game::SoundCueLog::Count("OnClickDisableButton") - disabledSounds;
        advertAfterPrice = engine::Runtime::FindFirst<platform::DesktopAdView>()->ModalUp();
        ScriptTap(RectOf(&engine::Runtime::FindFirst<game::ToolsPanel>()->buttonBalonReward->gameObject()).center());
    };
    at[400] = [&] {
        auto* view = engine::Runtime::FindFirst<platform::DesktopAdView>();
        advertAfterOffer = view->ModalUp();
        view->Skip();
    };
    // The real-name form over the game screen.
    at[420] = [] { game::ComplianceScreen::Get().userInfo->container->SetActive(true); };
    at[430] = [&] {
        engine::GameObject* form = game::ComplianceScreen::Get().userInfo->container.Get();
        engine::GameObject* formCard = nullptr;
        for (engine::Transform* child : form->transform().children())
            if (child->gameObject().name() == "Card") formCard = &child->gameObject();
        const engine::UiRect r = RectOf(formCard);
        formInside = r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y && r.height() > 0;
        formOnTop = CanvasOnTopAt(r.center()) == "ComplianceCanvas";
        engine::GameObject* pause = engine::GameObject::Find("PauseButton");
        engine::Selectable* hit = Ui().SelectableAt(RectOf(pause).center());
        formTakesPause = !hit || hit->gameObject().name() != "PauseButton";
        for (engine::Transform* child : formCard->transform().children())
            if (child->gameObject().name() == "Title")
                if (auto* t = child->gameObject().GetComponent<engine::Text>())
                    titlePixels =
                        t->drawnFontSize() *
                        game::ComplianceScreen::Get().gameObject().GetComponent<engine::Canvas>()->scaleFactor();
        form->SetActive(false);
    };
    ASSERT_EQ(Run(440, "error", size), 0);

    const float shortSide = std::min(screen.x, screen.y);
    EXPECT_TRUE(cardShown);
    EXPECT_GT(card.width(), 0.1f * screen.x);
    EXPECT_GE(card.min.x, asked.min.x - 0.5f) << "the card stands in the frame the game asked for";
    EXPECT_GE(card.min.y, asked.min.y - 0.5f);
    for (const std::string& name : buttonsOnCard) ADD_FAILURE() << name << " sits on the native card";

    EXPECT_TRUE(priceGreyed) << "the tank's price out of reach is greyed";
    EXPECT_TRUE(offerUp) << "and the video offer under it can be pressed";
    EXPECT_EQ(disabledSounds, 1) << "a tap on the greyed price plays the disabled sound";
    EXPECT_FALSE(advertAfterPrice) << "and opens no advert";
    EXPECT_TRUE(advertAfterOffer) << "the video offer opens the rewarded video";

    EXPECT_TRUE(formInside) << "the real-name card stands inside the screen";
    EXPECT_TRUE(formOnTop) << "over everything";
    EXPECT_TRUE(formTakesPause) << "and the pause button takes no press while it is up";
    EXPECT_GE(titlePixels, 0.05f * shortSide) << "its title reads as the game screen's titles do";
}

INSTANTIATE_TEST_SUITE_P(Screens, MarketScreensTest, ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });
