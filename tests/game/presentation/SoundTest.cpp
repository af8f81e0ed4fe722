/*
 * Drives the gameplay, interface and ambience sounds through their static cue calls and checks the
 * outcome by busy player counts, loop objects switched on or off, and volumes. Components are made
 * first and then stepped, because players and loops are ready only after some ticks. The static
 * sound switch gates the cues, and the fixture turns it on before each test. A last test renders
 * real samples through a loopback device to confirm that a cue is audible and that switching off
 * silences it.
 */
#include <cmath>

#include "PresentationFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/presentation/ButtonSounds.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/WorldSounds.h"

using namespace game;

namespace {

// Makes a clip of known length at 8000 samples a second, so Tone(1.0f) has 8000 samples. Tests
// that count busy players depend on the length, not on the pitch heard.
engine::AudioClipPtr Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    return engine::AudioClip::FromFloat("tone", 8000, samples);
}

// Returns 0 for an empty buffer as well as for silence.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace

class SoundTest : public PresentationFixture {
protected:
    // The default clips are loaded before the build scope closes, and the caller must still Step
    // before relying on players or loops. The scene owns the component, so the reference lasts as
    // long as the fixture's runtime.
    template <class T>
    T& Make(const char* name = "Sounds") {
        engine::Runtime::BuildScope scope;
        auto& go = scene().CreateObject(name);
        auto& c = go.AddComponent<T>();
        c.LoadDefaultClips();
        return c;
    }
};

TEST_F(SoundTest, ThrottledCueRepeatedWithinItsDelayPlaysOnce) {
    auto& sounds = Make<GameplaySounds>();
    sounds.delayGetMoney = 0.1f;
    // A clip of 1 s is still playing when the cue repeats 0.12 s later, which is why the count can
    // reach 2.
    sounds.moneyTakeUp = Tone(1.0f);
    Step(0.02f);
    GameplaySounds::OnMoneyTakeUp();
    GameplaySounds::OnMoneyTakeUp();
    // Both calls come with no tick between them, so the second falls inside the 0.1 s delay and is
    // dropped.
    EXPECT_EQ(sounds.BusyCount(), 1);
    Step(0.12f);
    GameplaySounds::OnMoneyTakeUp();
    EXPECT_EQ(sounds.BusyCount(), 2) << "after the delay the cue plays again";
    // Unthrottled cues stack.
    GameplaySounds::OnHittingChest();
    GameplaySounds::OnHittingChest();
    EXPECT_EQ(sounds.BusyCount(), 4);
}

TEST_F(SoundTest, PlayerReturnsToThePoolAfterClipLengthOverPitch) {
    auto& sounds = Make<GameplaySounds>();
    Step(0.02f);
    ASSERT_EQ(sounds.MadeCount(), 3) << "startCount players made in advance";
    sounds.SetSound(Tone(1.0f), std::nullopt, 2.0f, 1.0f);
    EXPECT_EQ(sounds.BusyCount(), 1);
    // The two steps bracket the expected 0.5 s: still busy at 0.4 s, free at 0.6 s.
    Step(0.4f);
    EXPECT_EQ(sounds.BusyCount(), 1);
    Step(0.2f);
    EXPECT_EQ(sounds.BusyCount(), 0) << "a 1 s clip at pitch 2 frees its player after 0.5 s";
    // The pool grows when every player is busy.
    for (int i = 0; i < 5; ++i) sounds.SetSound(Tone(1.0f));
    // The three ready players, including the one just returned, are used first, so five sounds at
    // once need only two new ones.
    EXPECT_EQ(sounds.MadeCount(), 5);
}

TEST_F(SoundTest, SoundOffMakesEveryCueANoOp) {
    auto& sounds = Make<GameplaySounds>();
    Step(0.02f);
    // Switched off after the component is ready, so the zero count comes from the switch and not
    // from missing players.
    SoundManager::IsListenSound = false;
    GameplaySounds::OnHittingChest();
    GameplaySounds::OnHittingGround({0, 0, 0});
    EXPECT_EQ(sounds.BusyCount(), 0);
}

TEST_F(SoundTest, MineAskedBeforeWorldSoundsExistsStartsTheMineAmbience) {
    MinerUnderground();
    WorldSounds::OnPlayerMine();
    // No WorldSounds exists yet, so the request is kept in the static value, which goes from the
    // fixture's 0 to 2. The component made next has to pick it up from there.
    EXPECT_EQ(WorldSounds::isBaseSound, 2);
    auto& world = Make<WorldSounds>();
    Step(0.04f);
    ASSERT_TRUE(world.LoopsBuilt());
    EXPECT_TRUE(world.sourceMine->gameObject().activeSelf());
    EXPECT_FALSE(world.sourceBase->gameObject().activeSelf());
    EXPECT_EQ(world.sourceMine->gameObject().name(), "AudioTmp environmentMine");
}

TEST_F(SoundTest, CrossFadeEndsWithOnlyTheNewAmbienceOnAtFullVolume) {
    auto& world = Make<WorldSounds>();
    Step(0.04f);
    ASSERT_TRUE(world.sourceBase->gameObject().activeSelf());
    WorldSounds::OnPlayerMine();
    // Partway through the fade both loops are on; the old one is switched off only once it has
    // faded out, which the next step of 0.4 s covers.
    Step(0.25f);
    EXPECT_TRUE(world.sourceBase->gameObject().activeSelf()) << "still fading out";
    Step(0.4f);
    EXPECT_FALSE(world.sourceBase->gameObject().activeSelf());
    EXPECT_TRUE(world.sourceMine->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world.sourceMine->Volume(), 1.0f);
    // Back up before the fade ends: the surface comes back, the mine ends switched off.
    WorldSounds::OnPlayerBase();
    // Each 0.1 s step turns the fade round before it is done. If an abandoned fade still ran its
    // ending, it could switch off the ambience that was just brought back.
    Step(0.1f);
    WorldSounds::OnPlayerMine();
    Step(0.1f);
    WorldSounds::OnPlayerBase();
    Step(0.7f);
    EXPECT_TRUE(world.sourceBase->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(world.sourceBase->Volume(), 1.0f);
    EXPECT_FALSE(world.sourceMine->gameObject().activeSelf());
}

TEST_F(SoundTest, MachineLoopsFadeInAndOut) {
    auto& world = Make<WorldSounds>();
    Step(0.04f);
    WorldSounds::StairEnter();
    // The loop is switched on by the call itself; only its volume needs time to rise.
    EXPECT_TRUE(world.sourceStair->gameObject().activeSelf());
    Step(0.6f);
    EXPECT_FLOAT_EQ(world.sourceStair->Volume(), 1.0f);
    WorldSounds::StairExit();
    Step(0.6f);
    EXPECT_FALSE(world.sourceStair->gameObject().activeSelf());
    // Oil from silence: in at once (duration = volume x 0.5 = 0).
    WorldSounds::OnStartOilTakeUp();
    EXPECT_FLOAT_EQ(world.sourceOil->Volume(), 1.0f);
    // There is no step before the check, so the exit must switch the oil loop off within the call,
    // unlike the stair, which fades first.
    WorldSounds::OnExitOilTakeUp();
    EXPECT_FALSE(world.sourceOil->gameObject().activeSelf());
    // The boat fades out before its voyage ends but stays switched on.
    WorldSounds::OnSwimBoard(2.0f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(world.sourceSwim->Volume(), 1.0f);
    // With the earlier 0.6 s this makes 2.2 s, past the end of the 2 s voyage.
    Step(1.6f);
    EXPECT_FLOAT_EQ(world.sourceSwim->Volume(), 0.0f);
    EXPECT_TRUE(world.sourceSwim->gameObject().activeSelf());
}

TEST_F(SoundTest, SwitchingSoundOffStopsAllLoopsAndOnRestartsOnlyTheAmbience) {
    auto& world = Make<WorldSounds>();
    Step(0.04f);
    WorldSounds::LiftEnter();
    WorldSounds::OnIdleIncomeEnter();
    Step(0.1f);
    WorldSounds::OnChangeSoundValue(false);
    // Takes in the mine loop too, which was never started, so the switch must leave every listed
    // loop off whatever its earlier state.
    for (auto* p : {&world.sourceBase, &world.sourceMine, &world.sourceLift, &world.sourceIdleIncome})
        EXPECT_FALSE((*p)->gameObject().activeSelf()) << (*p)->gameObject().name();
    WorldSounds::OnChangeSoundValue(true);
    // The lift and idle income loops were running when sound went off. They stay off because their
    // enter calls are not repeated, while the ambience comes back by itself.
    Step(0.04f);
    EXPECT_TRUE(world.sourceBase->gameObject().activeSelf());
    EXPECT_FALSE(world.sourceLift->gameObject().activeSelf());
    EXPECT_FALSE(world.sourceIdleIncome->gameObject().activeSelf());
}

TEST_F(SoundTest, StoredSoundChoiceWinsOverTheCohortFlag) {
    // Both the flag and the stored choice are set before any sound component exists, so the result
    // depends on the order in which they are applied and not on when they were written.
    cohort().isSound = false;
    engine::Prefs::SetInt("sound", 1);
    engine::GameObject* parent;
    ButtonSounds* button;
    {
        engine::Runtime::BuildScope scope;
        parent = &scene().CreateObject("Settings");
        // The button hangs under a parent because it is the parent that gets hidden, not the
        // button itself.
        auto& go = engine::GameObject::Create("SoundButton", &parent->transform());
        button = &go.AddComponent<ButtonSounds>();
    }
    auto& ui = Make<UISounds>();
    EXPECT_FALSE(SoundManager::IsListenSound) << "the cohort flag applies first";
    // This is where the stored value is read, so it must come after UISounds is made, or the
    // cohort flag would overwrite it.
    button->InitPanel();
    EXPECT_FALSE(parent->activeSelf()) << "the cohort hides the switch";
    EXPECT_TRUE(SoundManager::IsListenSound) << "the stored 1 turns sound on";
    Step(0.02f);
    UISounds::OnClickClosePanel();
    // A cue that really starts a player shows that the restored switch is in effect and not merely
    // set.
    EXPECT_EQ(ui.BusyCount(), 1);
}

// Asks for the loopback backend in place of the silent default, so the test can pull the mixed
// samples and measure them.
class LoopbackSoundTest : public PresentationFixture {
protected:
    LoopbackSoundTest() : PresentationFixture(engine::AudioBackendKind::Loopback) {}
};

TEST_F(LoopbackSoundTest, CueRendersSoundAndTheSwitchOffRendersSilence) {
    // The backend in use may differ from the one asked for, and without loopback there are no
    // samples to judge.
    if (audio().Backend() != engine::AudioBackendKind::Loopback) GTEST_SKIP() << "no OpenAL loopback here";
    UISounds* ui;
    ButtonSounds* button;
    {
        engine::Runtime::BuildScope scope;
        auto& go = scene().CreateObject("Sounds");
        ui = &go.AddComponent<UISounds>();
        ui->LoadDefaultClips();
        auto& settings = scene().CreateObject("Settings");
        button = &engine::GameObject::Create("SoundButton", &settings.transform()).AddComponent<ButtonSounds>();
    }
    runtime_->Tick(0.02f);
    UISounds::OnLevelComplete();
    // Sound must be proved audible first; otherwise the silence checked at the end would also pass
    // with a mixer that never played anything.
    EXPECT_GT(Peak(audio().Render(4410)), 0.05f);

    button->OnClickButton();
    EXPECT_FALSE(SoundManager::IsListenSound);
    EXPECT_EQ(engine::Prefs::GetInt("sound", -1), 0);
    // Asked for while sound is off, so this second cue must add nothing to the samples rendered
    // below.
    UISounds::OnLevelComplete();
    // The mixer ramps gain changes over a few milliseconds; after that nothing is heard, although the
    // first cue's clip is still running.
    audio().Render(441);
    // Compared with exact zero: the switch has to mute the clip already playing completely, not
    // just turn it down.
    EXPECT_EQ(Peak(audio().Render(4410)), 0.0f);
}
