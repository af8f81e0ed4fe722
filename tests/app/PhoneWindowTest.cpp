// The window build driven the way a phone drives it: SDL finger events, the system's back key and the
// app's lifecycle events are queued with SDL_PushEvent before the frame pumps them, and the game is
// checked in the same process (the miner, the buttons, the store). Skipped where no display opens.
#include "PhoneWindow.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/StoreKeys.h"
#include "game/mining/LevelController.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/PausePanel.h"

namespace {

using namespace phone_window;
using PhoneWindowTest = PhoneWindowFixture;

}  // namespace

TEST_F(PhoneWindowTest, OneFingerSteersWhileASecondPressesAButtonAndLiftingItStopsTheMiner) {
    const glm::vec2 stickAt{360.0f, 300.0f};
    glm::vec3 beforeSteer{0.0f}, whilePressing{0.0f}, afterSteer{0.0f}, stopped{0.0f};
    int soundBefore = -1, soundAfter = -1;
    bool steeringThroughPress = false, joystickRightThroughPress = false, released = false;
    glm::vec2 soundButton{-1.0f};

    at[60] = [] { Tap(9, {360.0f, 900.0f}); };  // tap to start
    // After the loader's hand-over (near frame 123): a finger put down on the loader is the loader's.
    at[130] = [&] {
        beforeSteer = game::PlayerController::Position();
        Finger(SDL_FINGERDOWN, 1, stickAt);
    };
    at[132] = [&] { Finger(SDL_FINGERMOTION, 1, stickAt + glm::vec2(150.0f, 0.0f)); };
    at[160] = [&] {
        soundButton = ScreenCentre("SoundButton");
        soundBefore = engine::Prefs::GetInt(game::StoreKeys::Sound, 1);
        Finger(SDL_FINGERDOWN, 2, soundButton);
    };
    at[163] = [&] { Finger(SDL_FINGERUP, 2, soundButton); };
    at[170] = [&] {
        soundAfter = engine::Prefs::GetInt(game::StoreKeys::Sound, 1);
        steeringThroughPress = Driver().touchRoles().Steering();
        joystickRightThroughPress = Driver().joystick().Horizontal() > 0.5f;
        whilePressing = game::PlayerController::Position();
    };
    at[220] = [&] {
        afterSteer = game::PlayerController::Position();
        Finger(SDL_FINGERUP, 1, stickAt + glm::vec2(150.0f, 0.0f));
    };
    at[222] = [&] { released = Driver().joystick().Value() == glm::vec2(0.0f); };
    at[260] = [&] { stopped = game::PlayerController::Position(); };
    glm::vec3 still{0.0f};
    at[300] = [&] { still = game::PlayerController::Position(); };
    ASSERT_EQ(Run(302), 0);

    EXPECT_GT(soundButton.y, kHeight * 0.8f) << "the sound button sits at the top";
    EXPECT_NE(soundAfter, soundBefore) << "the second finger pressed the sound button";
    EXPECT_TRUE(steeringThroughPress);
    EXPECT_TRUE(joystickRightThroughPress);
    EXPECT_GT(glm::length(whilePressing - beforeSteer), 0.3f) << "the first finger steered";
    EXPECT_GT(glm::length(afterSteer - whilePressing), 0.3f) << "and kept steering through the press";
    EXPECT_TRUE(released) << "lifting the steering finger lets the stick go";
    EXPECT_LT(glm::length(still - stopped), 0.02f) << "and the miner stops";
}

// The display's focus goes to any window that opens on it (another test's, on a shared display),
// at a moment of the wall clock: a run stepped by a fixed frame time repeats from its inputs, so the
// focus leaving its window and coming back lets go of no finger and saves nothing.
TEST_F(PhoneWindowTest, TheDisplaysFocusComingAndGoingLetsGoOfNothingInARunThatRepeats) {
    const glm::vec2 stickAt{360.0f, 300.0f};
    auto focus = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    };
    glm::vec3 before{0.0f}, after{0.0f};
    std::string savedBefore, savedAfter;
    bool steering = false;
    at[60] = [] { Tap(9, {360.0f, 900.0f}); };
    at[130] = [&] { Finger(SDL_FINGERDOWN, 1, stickAt); };
    at[132] = [&] { Finger(SDL_FINGERMOTION, 1, stickAt + glm::vec2(150.0f, 0.0f)); };
    at[150] = [&] {
        before = game::PlayerController::Position();
        savedBefore = engine::Prefs::GetString(game::StoreKeys::Game, "");
        focus(SDL_WINDOWEVENT_FOCUS_LOST);
    };
    at[160] = [&] { focus(SDL_WINDOWEVENT_FOCUS_GAINED); };
    at[190] = [&] {
        steering = Driver().touchRoles().Steering();
        after = game::PlayerController::Position();
        savedAfter = engine::Prefs::GetString(game::StoreKeys::Game, "");
    };
    ASSERT_EQ(Run(192), 0);
    EXPECT_TRUE(steering) << "the steering finger was let go";
    EXPECT_GT(glm::length(after - before), 0.3f) << "the miner stopped";
    EXPECT_EQ(savedAfter, savedBefore) << "the focus loss saved the progress";
}

TEST_F(PhoneWindowTest, BackgroundSavesAndPausesForegroundPaysTheTimeAwayOnceBackAsksBeforeQuitting) {
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 6, 1, 10, 0, 0, 0});
    engine::WallClock::Install(clock);
    double tankBuilt = -1, tankBack = -1, tankAgain = -1, expected = -1;
    int64_t framesAtBackground = -1, framesInBackground = -1;
    bool pausedInBackground = false;
    std::string storedLastQuit;
    double storedMoney = -1;
    bool pauseByBack = false, askedByBack = false, stillAskingAfterCancel = true, stillOpenAfterCancel = false;
    auto tank = [] {
        auto* level = engine::Runtime::FindFirst<game::LevelController>();
        game::IdleIncomeTrigger* station = level ? level->IdleIncomeBase.Get() : nullptr;
        return station && station->tank ? station->tank->GetCountIncome() : -1.0;
    };

    at[60] = [] { Tap(9, {360.0f, 900.0f}); };
    at[100] = [] {
        // The oil station is bought, as its panel does.
        auto* level = engine::Runtime::FindFirst<game::LevelController>();
        game::GameController::IdleOpen = true;
        if (level && level->IdleIncomeBase) level->IdleIncomeBase->BuyIncome();
        game::InventoryController::Money.Value(4321.0);
    };
    at[200] = [&] {
        tankBuilt = tank();
        Push(SDL_APP_WILLENTERBACKGROUND);
        Push(SDL_APP_DIDENTERBACKGROUND);
    };
    at[201] = [&] {
        framesAtBackground = engine::Time::frameCount();
        pausedInBackground = game::PausePanel::Instance() && game::PausePanel::Instance()->IsOpen();
        nlohmann::json record =
            nlohmann::json::parse(engine::Prefs::GetString(game::StoreKeys::Game, "{}"), nullptr, false);
        if (record.is_object()) {
            storedLastQuit = record.value("lastQuit", "");
            if (record.contains("currency")) storedMoney = record["currency"].value("Money", -1.0);
        }
        clock->Advance(3600.0);
    };
    at[204] = [&] {
        framesInBackground = engine::Time::frameCount();
        Push(SDL_APP_WILLENTERFOREGROUND);
        Push(SDL_APP_DIDENTERFOREGROUND);
    };
    at[206] = [&] {
        tankBack = tank();
        const double perHour =
            game::GameSettings::Data().GetIdleIncome(game::GameController::LevelIdleIncoming).ProductionUpgrade;
        const double room = game::IdleIncomeTankOil::Capacity(game::GameController::LevelIdleIncoming) - tankBuilt;
        expected = tankBuilt + game::IdleIncomeTrigger::OfflineUnits(perHour, 1.0, room);
        Push(SDL_APP_DIDENTERFOREGROUND);  // a second one with no background between pays nothing
    };
    at[208] = [&] { tankAgain = tank(); };
    // The pause menu is open from the background: back asks before quitting, back again stays.
    at[210] = [] { BackKey(); };
    at[212] = [&] {
        auto* pause = game::PausePanel::Instance();
        askedByBack = pause && pause->IsAskingQuit();
        BackKey();
    };
    at[214] = [&] {
        auto* pause = game::PausePanel::Instance();
        stillAskingAfterCancel = pause && pause->IsAskingQuit();
        stillOpenAfterCancel = pause && pause->IsOpen();
        if (pause) pause->Close();
    };
    at[216] = [] { BackKey(); };
    at[218] = [&] { pauseByBack = game::PausePanel::Instance() && game::PausePanel::Instance()->IsOpen(); };
    at[220] = [] { Push(SDL_APP_LOWMEMORY); };
    at[222] = [] { Push(SDL_APP_TERMINATING); };
    bool ranOn = false;
    at[300] = [&] { ranOn = true; };
    engine::LogCapture log;
    ASSERT_EQ(Run(400, "warning"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "low on memory"));
    EXPECT_FALSE(ranOn) << "terminating ends the run at once";

    EXPECT_TRUE(pausedInBackground);
    EXPECT_EQ(storedLastQuit, "2026-06-01T10:00:00") << "the background saved the progress of that moment";
    EXPECT_EQ(storedMoney, 4321.0);
    EXPECT_EQ(framesInBackground, framesAtBackground) << "no frame runs in the background";
    ASSERT_GE(tankBuilt, 0.0);
    EXPECT_GT(expected, tankBuilt) << "an hour's income fits in the tank";
    EXPECT_DOUBLE_EQ(tankBack, expected) << "an hour away is paid";
    EXPECT_DOUBLE_EQ(tankAgain, tankBack) << "and paid once";
    EXPECT_TRUE(askedByBack);
    EXPECT_FALSE(stillAskingAfterCancel);
    EXPECT_TRUE(stillOpenAfterCancel);
    EXPECT_TRUE(pauseByBack) << "the back key opens the pause menu";

    // Terminating ran the quit path's save: a store with the run's last progress is left behind.
    auto store = engine::PrefsStore::Open(dir, nullptr);
    ASSERT_TRUE(store);
    const nlohmann::json last = nlohmann::json::parse(store->GetString(game::StoreKeys::Game, "{}"), nullptr, false);
    ASSERT_TRUE(last.is_object());
    EXPECT_EQ(last.value("lastQuit", ""), "2026-06-01T11:00:00");
}
