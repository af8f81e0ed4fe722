// The loader scene: the bar and its figure creep up, then the island takes over and the loader goes;
// the testers' overlay already answers there.
#include <gtest/gtest.h>

#include "ChainFixture.h"
#include "engine/core/Runtime.h"
#include "game/flow/AsyncLevelLoader.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/debug/DebugPanelCfg.h"
#include "game/debug/GUIDebugBehaviour.h"
#endif

using namespace game;

TEST_F(ChainFixture, TheLoaderFillsItsBarThenHandsOverToTheIsland) {
    runtime->scenes().LoadSceneNow(0);
    auto* loader = engine::Runtime::FindFirst<AsyncLevelLoader>();
    ASSERT_NE(loader, nullptr);
    engine::Ref<AsyncLevelLoader> ref(loader);
    Tick(1);
    EXPECT_EQ(loader->text->text, "0%");
    EXPECT_FLOAT_EQ(loader->progress->offsetMax().x, loader->defaultRightOffset - loader->defaultWidth) << "empty";
    float last = -1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Tick(1);
        EXPECT_GE(loader->shownProgress, last);
        last = loader->shownProgress;
    }
    ASSERT_GT(last, 0.3f);
    ASSERT_LT(last, 0.9f);
    EXPECT_EQ(loader->text->text, std::to_string(static_cast<int>(last * 100.0f)) + "%");
    EXPECT_NEAR(loader->progress->offsetMax().x, loader->defaultRightOffset - loader->defaultWidth * (1.0f - last),
                0.01f);
    Tick(150);
    EXPECT_FALSE(ref) << "the loader scene is gone";
    EXPECT_EQ(ActiveScene(), "Level_1");
}

#if DEEPISLE_DEBUG_TOOLS
// The information overlay is there from the very first start: its corner gesture opens it while the
// loader scene is still on screen.
TEST_F(ChainFixture, TheDebugOverlaysGestureWorksInTheLoaderAtTheFirstStart) {
    GUIDebugBehaviour::Close();
    input.SetScreenSize(720, 1280);
    runtime->scenes().LoadSceneNow(0);
    Tick(1);
    ASSERT_EQ(ActiveScene(), "Loader");
    ASSERT_NE(engine::Runtime::FindFirst<GUIDebugBehaviour>(), nullptr);
    const int taps = GUIDebugBehaviour::upperLeftClickNumCondition;
    for (int i = 0; i < taps; ++i) Tap({60, 1240});
    for (int i = 0; i <= GUIDebugBehaviour::upperRightClickNumCondition; ++i) Tap({660, 1240});
    EXPECT_EQ(ActiveScene(), "Loader");
    EXPECT_TRUE(DebugPanelCfg::IsShowPanel);
    GUIDebugBehaviour::Close();
}
#endif
