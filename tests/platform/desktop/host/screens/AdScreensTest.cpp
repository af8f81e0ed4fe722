// The window build's advert panels in real frames: the banner along the bottom, the native card
// where the game asked for it, and the rewarded-video panel over a paused game. Each frame is saved and checked by its
// pixels.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/locale/Localization.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdController.h"
#include "game/ads/AdvMsg.h"
#include "game/ads/MiProxy.h"
#include "game/flow/GameContent.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/ScreenLayers.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/host/DesktopAdView.h"
#include "platform/desktop/host/DesktopHost.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Image rows run top to bottom.
    glm::vec3 At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // Share of sampled pixels within 0.06 of `colour` in the rows from y0 to y1.
    double Share(glm::vec3 colour, int y0, int y1) const {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = 0; x < width; x += 2) {
                ++total;
                const glm::vec3 d = glm::abs(At(x, y) - colour);
                hits += (d.x < 0.06f && d.y < 0.06f && d.z < 0.06f) ? 1 : 0;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
};

glm::vec3 Rgb(engine::Color c) { return glm::vec3(c.r, c.g, c.b); }

class AdScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::SdlWindow::DisplayAvailable() || !window.Open({"Deep Isle adverts", 1280, 720})) {
            GTEST_SKIP() << "no display";
        }
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        localization.LoadDirectory(fs::path(DEEPISLE_CONTENT_DIR) / "locale");
        localization.SelectLanguage(std::getenv("DEEPISLE_SCREEN_LANGUAGE") ? std::getenv("DEEPISLE_SCREEN_LANGUAGE")
                                                                            : "en");
        rt = std::make_unique<engine::Runtime>();
        render = &rt->Module<engine::RenderSystem>();
        render->SetRenderer(std::make_unique<engine::GlRenderer>());
        ui = &rt->Module<engine::UiSystem>();
        engine::UiFontSettings fonts;
        fonts.glyphSources = {(fs::path(DEEPISLE_CONTENT_DIR) / "locale").string()};
        ui->SetFontSettings(fonts);
        ui->InitGl(window.NativeWindow(), window.GlContext());
        host = std::make_shared<platform::DesktopHost>();
        rt->Module<engine::HostBridge>().SetHost(host);
        rt->scenes().CreateScene("Level_1").CreateObject("AdController").AddComponent<game::AdController>();
        dir = fs::temp_directory_path() / ("deepisle-ad-screens-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!rt) return;
        ui->ShutdownGl();
        rt->Quit();
        rt.reset();
        engine::Prefs::Bind(nullptr);
        fs::remove_all(dir);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const glm::ivec2 size = window.DrawableSize();
            render->SetViewportSize(size.x, size.y);
            ui->SetScreenSize(glm::vec2(window.WindowSize()));
            window.PumpEvents();
            rt->Tick(1.0f / 60.0f);
            window.Swap();
        }
    }
    Shot Save(const std::string& name) {
        const glm::ivec2 size = window.DrawableSize();
        render->SetViewportSize(size.x, size.y);
        ui->SetScreenSize(glm::vec2(window.WindowSize()));
        rt->Tick(1.0f / 60.0f);
        const fs::path file = dir / name;
        EXPECT_TRUE(render->SaveScreenshot(file.string()));
        if (const char* keep = std::getenv("DEEPISLE_KEEP_SCREENS"))
            fs::copy_file(file, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        window.Swap();
        Shot shot;
        int channels = 0;
        shot.pixels.reset(stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3));
        return shot;
    }

    platform::SdlWindow window;
    engine::Localization localization;
    std::unique_ptr<engine::PrefsStore> store;
    std::unique_ptr<engine::Runtime> rt;
    engine::RenderSystem* render = nullptr;
    engine::UiSystem* ui = nullptr;
    std::shared_ptr<platform::DesktopHost> host;
    fs::path dir;
};

}  // namespace

TEST_F(AdScreensTest, TheBannerRunsAlongTheBottomOfTheScreen) {
    Frames(3);  // the ad facade's start asks for the banner
    ASSERT_TRUE(host->BannerShown());
    const Shot shot = Save("banner.png");
    ASSERT_GT(shot.width, 0);
    const glm::vec3 banner = Rgb(platform::DesktopAdView::kBannerColor);
    EXPECT_GT(shot.Share(banner, shot.height - 40, shot.height - 10), 0.8) << "the bottom strip is the banner";
    EXPECT_LT(shot.Share(banner, 0, shot.height / 2), 0.01) << "and nothing else is";
}

TEST_F(AdScreensTest, TheRewardedVideoPanelCoversThePausedGameAndPaysOnlyAfterTheCountdown) {
    Frames(3);
    int paid = 0;
    ASSERT_TRUE(game::AdController::ShowReward([&](bool earned) { paid += earned; }));
    Frames(2);
    platform::DesktopAdView& view = host->View();
    ASSERT_TRUE(view.ModalUp());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "play pauses while the advert is up";
    const Shot before = Save("rewarded.png");
    ASSERT_GT(before.width, 0);
    const glm::vec3 window = Rgb(platform::DesktopAdView::kWindowColor);
    EXPECT_GT(before.Share(window, before.height / 3, before.height * 2 / 3), 0.05) << "the advert's window";
    EXPECT_GT(before.Share(Rgb(platform::DesktopAdView::kWatchColor), before.height * 4 / 5, before.height * 19 / 20),
              0.01)
        << "its Watch button, at the foot of a window as tall as the game screen's panels";
    EXPECT_LT(before.Share(Rgb(platform::DesktopAdView::kBannerColor), before.height - 30, before.height - 10), 0.05)
        << "the banner hides under a modal";

    view.Watch();
    Frames(150);  // 2.5 s of the 5 s video
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(view.Playing());
    Save("rewarded_playing.png");
    Frames(200);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(view.ModalUp());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdScreensTest, SkippingSendsTheErrorAndAnInterstitialWaitsForItsClose) {
    Frames(3);
    int answers = 0;
    ASSERT_TRUE(game::AdController::ShowReward([&](bool) { ++answers; }));
    game::MiProxy::getInstance()->ShowInterstitial();
    Frames(2);
    platform::DesktopAdView& view = host->View();
    EXPECT_EQ(view.ModalsWaiting(), 1u);
    view.Skip();
    Frames(2);
    EXPECT_EQ(answers, 0) << "a skipped video pays nothing";
    EXPECT_FALSE(game::MiProxy::Existing()->IsRewardPending()) << "but it is answered";
    ASSERT_TRUE(view.ModalUp());
    const Shot shot = Save("interstitial.png");
    EXPECT_GT(shot.width, 0);
    EXPECT_FALSE(game::MiProxy::Existing()->canShowInter);
    // A video asked for while the interstitial is up has no fill: answered at once, unpaid.
    ASSERT_TRUE(game::AdController::ShowReward([&](bool) { ++answers; }));
    Frames(2);
    EXPECT_FALSE(game::MiProxy::Existing()->IsRewardPending());
    EXPECT_EQ(view.ModalsWaiting(), 0u);
    view.Close();
    Frames(2);
    EXPECT_TRUE(game::MiProxy::Existing()->canShowInter) << "the close arrives";
    EXPECT_FALSE(view.ModalUp());
    EXPECT_EQ(answers, 0);
}

TEST_F(AdScreensTest, OnAWideScreenTheBannerReadsAndTheNativeCardStandsWhereAskedClearOfTheButtons) {
    Frames(3);
    ASSERT_TRUE(host->BannerShown());
    // The game screen with one button of its own: the teleport stone's, at the right, half-way up.
    engine::Scene& scene = *rt->scenes().GetActiveScene();
    engine::GameObject& canvas = scene.CreateObject("GameCanvas");
    canvas.AddComponent<engine::RectTransform>();
    game::PanelKit::ScreenCanvas(canvas);
    canvas.AddComponent<game::PanelController>();
    game::ScreenLayers::Build(canvas);
    engine::GameObject& teleport =
        game::PanelKit::IconButton(game::ScreenLayers::Of(canvas, game::ScreenLayer::Hud), "TeleportButton", {1, 0.5f},
                                   {-130, 0}, engine::IconShape::TeleportStone, game::PanelKit::Calm, 200);
    // The template advert asked for across the right of the screen, over the button.
    game::NativeAd& asked = game::AdvMsg::Instance()->nativeAd;
    asked.nativeAdWidth = 700;
    asked.nativeAdHeight = 400;
    asked._x = 520;
    asked._y = 120;
    game::MiProxy::getInstance()->ShowNative();
    Frames(3);
    ASSERT_TRUE(host->NativeShown());
    const Shot shot = Save("native_wide.png");
    ASSERT_GT(shot.width, 0);
    const glm::vec3 banner = Rgb(platform::DesktopAdView::kBannerColor);
    EXPECT_GT(shot.Share(banner, shot.height - 80, shot.height - 10), 0.8)
        << "the banner is as tall on a wide screen as on a phone, so its words read";

    engine::GameObject* card = host->View().nativeCard.Get();
    ASSERT_TRUE(card && card->activeInHierarchy());
    const engine::UiRect place = card->GetComponent<engine::RectTransform>()->screenRect();
    const engine::UiRect button = teleport.GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_FALSE(place.Overlaps(button)) << "the teleport button never sits on the card";
    EXPECT_GE(place.min.x, 520.0f - 0.5f) << "the card stands in the frame asked for";
    EXPECT_LE(place.max.y, 720.0f - 120.0f + 0.5f);
    EXPECT_GT(place.width(), 400.0f);
    // Its cream face is drawn there, by its left edge low down (image rows run top to bottom).
    const glm::vec3 face = Rgb(game::PanelKit::Card);
    const glm::vec3 at = shot.At(static_cast<int>(place.min.x + 8), static_cast<int>(shot.height - place.min.y - 40));
    EXPECT_LT(glm::length(at - face), 0.1f) << "the card's face where it was placed";
}

TEST_F(AdScreensTest, ThePassageWaitsUnderTheDocksInterstitialUntilItIsClosed) {
    Frames(3);
    int sailed = 0;
    game::AdController::Instance()->ShowInterstitialAd([&] { ++sailed; }, false, "next_level");
    Frames(120);  // two seconds with the advert up
    platform::DesktopAdView& view = host->View();
    ASSERT_TRUE(view.ModalUp());
    EXPECT_EQ(sailed, 0) << "no fade and no boat under the advert";
    view.Close();
    Frames(2);
    EXPECT_EQ(sailed, 1) << "the voyage starts once it is closed";
}
