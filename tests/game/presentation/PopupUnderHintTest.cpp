// A "+N" pop-up rises from the miner's head toward the top of the screen, where the hint window
// stands; on the first island's top floor, at a portrait phone's size and a landscape desktop's, it
// stops short under the open window (which draws over it) and rises its whole way when none is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../chain/ChainFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameController.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/DialogWindow.h"

namespace {

struct Screen {
    int width, height;
};

class PopupUnderHintTest : public ChainFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The miner on the top floor, the mine camera on him, a gem's pop-up shown and followed for its
    // second: the highest its box's top reached, and whether it ever lay over the hint window.
    struct Rise {
        float highest = -1e9f, start = 0.0f;
        bool overHint = false;
    };
    Rise WatchAPopup(const engine::UiRect* hint) {
        Rise rise;
        bool started = false;
        game::ParticleValuesSpawner::SpawnGemParticles(1);
        for (int i = 0; i < 70; ++i) {
            Tick(1);
            runtime->Module<engine::UiSystem>().Layout();
            for (engine::GameObject* go : runtime->scenes().GetActiveScene()->AllObjects()) {
                if (go->name() != "ValuePopup" || !go->activeInHierarchy()) continue;
                const engine::UiRect r = go->GetComponent<engine::RectTransform>()->screenRect();
                if (!started) rise.start = r.max.y;
                started = true;
                rise.highest = std::max(rise.highest, r.max.y);
                if (hint && r.max.y > hint->min.y && r.min.x < hint->max.x && hint->min.x < r.max.x)
                    rise.overHint = true;
            }
        }
        return rise;
    }
    void OnTheTopFloor() {
        const Screen s = GetParam();
        input.SetScreenSize(s.width, s.height);
        runtime->Module<engine::RenderSystem>().SetViewportSize(s.width, s.height);
        LaunchGame();
        Tap({5, 5}, true);
        Tick(30);
        game::GameController::PlayerMine();
        game::CameraFollow::ChangeTypeCamera(false);
        game::PlayerController::Rigidbody()->SetIsKinematic(true);
        game::PlayerController::Object()->transform().SetPosition({-6.0f, -5.0f, 4.0f});
        Tick(60);
    }
};

TEST_P(PopupUnderHintTest, APopupStopsShortUnderTheOpenHintWindowAndRisesItsWayWithoutIt) {
    OnTheTopFloor();
    const Rise free = WatchAPopup(nullptr);
    EXPECT_GT(free.highest - free.start, 150.0f * std::min(GetParam().width, GetParam().height) / 1080.0f)
        << "a pop-up rises";

    auto* window = engine::Runtime::FindFirst<game::DialogWindow>(true);
    ASSERT_NE(window, nullptr);
    window->ShowTeleport();
    Tick(60);
    runtime->Module<engine::UiSystem>().Layout();
    ASSERT_TRUE(window->gameObject().activeInHierarchy());
    const engine::UiRect hint = window->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    const Rise under = WatchAPopup(&hint);
    EXPECT_FALSE(under.overHint) << "the pop-up went under the hint window";
    ASSERT_GT(free.highest, hint.min.y) << "without the stop the pop-up would reach the window";
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupUnderHintTest, ::testing::Values(Screen{720, 1280}, Screen{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
