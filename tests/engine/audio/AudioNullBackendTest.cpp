// The null backend: no OpenAL at all, yet sources keep the same playing state as time is stepped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace engine {
namespace {

using testing::SineClip;

// Steps the system in frames of 1/50 s, as the headless loop does.
void Step(AudioSystem& system, float seconds) {
    constexpr float kFrame = 0.02f;
    // Half a frame of slack keeps rounding error in t from adding or losing a step: 0.08 s gives
    // exactly four updates, at t = 0, 0.02, 0.04 and 0.06.
    for (float t = 0.0f; t + kFrame / 2 < seconds; t += kFrame) system.Update(kFrame);
}

// The expected duration is not stored but derived as length over pitch, for both ways of starting
// a clip.
struct TimingCase {
    const char* name;
    float clipSeconds;
    float pitch;
    bool oneShot;
};

class NullAudioTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(NullAudioTiming, PlayingEndsAfterLengthOverPitch) {
    const TimingCase& c = GetParam();
    AudioSystem system(AudioBackendKind::Null);
    ASSERT_EQ(system.Backend(), AudioBackendKind::Null);
    AudioSource source(&system);
    source.SetPitch(c.pitch);
    if (c.oneShot) {
        source.PlayOneShot(SineClip(c.clipSeconds));
    } else {
        source.SetClip(SineClip(c.clipSeconds));
        source.Play();
    }
    // Half a second at pitch 0.5 lasts 1 s, and 0.6 s at pitch 2 lasts 0.3 s.
    const float playTime = c.clipSeconds / c.pitch;
    EXPECT_TRUE(source.IsPlaying());
    // Stops two frames before the expected end and then goes two frames past it, so the end must
    // fall inside that 0.08 s window.
    Step(system, playTime - 0.04f);
    EXPECT_TRUE(source.IsPlaying());
    Step(system, 0.08f);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, NullAudioTiming,
                         ::testing::Values(TimingCase{"Play", 1.0f, 1.0f, false},
                                           TimingCase{"PlayPitch2", 1.0f, 2.0f, false},
                                           TimingCase{"PlayPitchHalf", 0.5f, 0.5f, false},
                                           TimingCase{"OneShot", 0.6f, 1.0f, true},
                                           TimingCase{"OneShotPitch2", 0.6f, 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NullAudio, LoopPlaysOnAndItsTimeWraps) {
    AudioSystem system(AudioBackendKind::Null);
    AudioSource source(&system);
    source.SetClip(SineClip(0.5f));
    source.SetLoop(true);
    source.Play();
    Step(system, 1.3f);
    EXPECT_TRUE(source.IsPlaying());
    // 1.3 s in a 0.5 s loop is two full turns plus 0.3 s. The tolerance is just over one 0.02 s
    // frame.
    EXPECT_NEAR(source.Time(), 0.3f, 0.021f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Stop rewinds to the start, whereas Pause keeps the position.
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST(NullAudio, PauseFreezesTimeAndStopEndsOneShots) {
    AudioSystem system(AudioBackendKind::Null);
    AudioSource source(&system);
    source.SetClip(SineClip(1.0f));
    source.Play();
    Step(system, 0.4f);
    source.Pause();
    // Far longer than the clip, so a pause that let time run on would be noticed.
    Step(system, 5.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 0.021f);
    source.UnPause();
    // Playback resumes from 0.4 s: this step reaches 0.9 s of the 1 s clip, and the next one
    // passes its end.
    Step(system, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    Step(system, 0.2f);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(SineClip(2.0f));
    EXPECT_TRUE(source.IsPlaying());
    // No time has been stepped since the one-shot began, so only Stop can have ended it.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(NullAudio, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
    AudioSystem system(AudioBackendKind::Null);
    AudioSource source(&system);
    // Three ways to have nothing to play are covered: no clip set, a null one-shot and a clip with
    // no samples. None may leave the source in the playing state.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(nullptr);
    source.PlayOneShot(AudioClip::FromPcm16("empty", 44100, {}));
    EXPECT_FALSE(source.IsPlaying());
}

TEST(NullAudio, OddValuesAreClampedNotTrusted) {
    AudioSystem system(AudioBackendKind::Null);
    AudioSource source(&system);
    source.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    // NaN compares false with every bound, so a clamp made only of less-than and greater-than
    // tests would let it through.
    source.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
    source.SetPitch(0.0f);
    EXPECT_GT(source.Pitch(), 0.0f) << "a zero pitch would never end a one-shot";
    system.Listener().SetMasterVolume(7.0f);
    EXPECT_FLOAT_EQ(system.Listener().MasterVolume(), 1.0f);
    // Nothing is checked afterwards; a negative or NaN step merely has to return without crashing
    // or hanging.
    system.Update(-3.0f);
    system.Update(std::nanf(""));
}

TEST(NullAudio, SwitchAndListenerShapeTheEffectiveGain) {
    AudioSystem system(AudioBackendKind::Null);
    system.Listener().SetMasterVolume(0.8f);
    EXPECT_FLOAT_EQ(system.Listener().EffectiveGain(), 0.8f);
    system.SetMuted(true);
    EXPECT_TRUE(system.IsMuted());
    EXPECT_FLOAT_EQ(system.Listener().EffectiveGain(), 0.0f);
    // Unmuted first, so that the zero below can come only from the disabled listener.
    system.SetMuted(false);
    system.Listener().SetEnabled(false);
    EXPECT_FLOAT_EQ(system.Listener().EffectiveGain(), 0.0f);
}

TEST(NullAudio, NewestSystemIsCurrentAndDefaultSourcesBindToIt) {
    // Holds only if no system from an earlier test is still alive, so tests must not leak one.
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    {
        AudioSystem system(AudioBackendKind::Null);
        EXPECT_EQ(AudioSystem::Current(), &system);
        // Without an argument the source binds to the current system when it is constructed.
        AudioSource source;
        EXPECT_EQ(source.System(), &system);
    }
    EXPECT_EQ(AudioSystem::Current(), nullptr);
    // Created while no system exists, so it has nothing to bind to and Play leaves it stopped.
    AudioSource orphan;
    orphan.SetClip(SineClip(0.1f));
    orphan.Play();
    EXPECT_FALSE(orphan.IsPlaying());
}

TEST(NullAudio, SourceOutlivingItsSystemGoesInert) {
    // Held by pointer so that it can be destroyed while the source, a local, lives on.
    auto system = std::make_unique<AudioSystem>(AudioBackendKind::Null);
    AudioSource source(system.get());
    source.SetClip(SineClip(1.0f));
    source.Play();
    system.reset();
    // The source no longer refers to the destroyed system, so the calls below must be harmless and
    // must not start playback.
    EXPECT_EQ(source.System(), nullptr);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot(SineClip(0.1f));
    source.SetVolume(0.5f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioBackendChoice, NoDeviceNeverCrashesAndSourcesStillWork) {
    // Whatever this machine offers, the system comes up, and a one-shot ends after its length.
    LogCapture log;
    // Constructed after the log capture, because the fallback warning is already expected once the
    // constructor returns.
    AudioSystem system(AudioBackendKind::Device);
    if (system.Backend() == AudioBackendKind::Null) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "null backend"));
    } else {
        EXPECT_EQ(system.Backend(), AudioBackendKind::Device);
    }
    AudioSource source(&system);
    source.SetVolume(0.0f);  // a real device must stay quiet during the test run
    source.PlayOneShot(SineClip(0.05f));
    // Only the null backend is checked for the end, since there Update alone moves the time and no
    // real waiting is involved.
    if (system.Backend() == AudioBackendKind::Null) {
        Step(system, 0.1f);
        EXPECT_FALSE(source.IsPlaying());
    }
}

}  // namespace
}  // namespace engine
