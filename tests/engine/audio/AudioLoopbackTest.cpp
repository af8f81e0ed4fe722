// Renders real OpenAL output through the loopback device and measures it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace engine {
namespace {

using testing::Peak;
using testing::Rms;
using testing::SineClip;

// SineClip defaults to the same rate, so at pitch 1 clip samples and rendered frames correspond
// one to one.
constexpr int kRate = 44100;
// A small tolerance instead of exact zero, far below the 0.5 peak of the test tone.
constexpr float kSilence = 1e-5f;

class AudioLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        if (!AudioSystem::LoopbackAvailable()) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback here";
        system = std::make_unique<AudioSystem>(AudioBackendKind::Loopback, kRate);
        ASSERT_EQ(system->Backend(), AudioBackendKind::Loopback);
    }

    // Rendering also advances the playing sources, so calls whose result is dropped serve to let
    // time pass. 0.2 s becomes 8820 frames.
    std::vector<float> RenderSeconds(float seconds) {
        return system->Render(static_cast<int>(seconds * static_cast<float>(kRate)));
    }

    // Seconds of rendering, in 5 ms steps, until the source reports it stopped playing (capped).
    float SecondsUntilStopped(AudioSource& source, float cap) {
        // Integer division gives 220 frames, slightly under 5 ms. The measured time can overshoot
        // the real end by up to one step.
        constexpr int kStep = kRate / 200;
        int frames = 0;
        // The cap makes a source that never ends fail the test instead of hanging it.
        while (source.IsPlaying() && frames < cap * kRate) {
            system->Render(kStep);
            frames += kStep;
        }
        return static_cast<float>(frames) / kRate;
    }

    // Level of a looping steady tone, measured after the device's gain ramp has settled.
    double SteadyRms() {
        // One call uses up 0.25 s of playback in total. Clips that do not loop must be longer than
        // that, and later timing has to subtract it.
        RenderSeconds(0.05f);
        return Rms(RenderSeconds(0.2f));
    }

    // Destroyed after the test body has finished, so it outlives the sources that the bodies
    // create as locals with a raw pointer to it.
    std::unique_ptr<AudioSystem> system;
};

TEST_F(AudioLoopback, EveryCueRendersAudibleSamples) {
    SoundSynth synth(kRate);
    AudioSource source(system.get());
    for (const std::string& cue : SoundSynth::CueNames()) {
        SCOPED_TRACE(cue);
        AudioClipPtr clip = synth.Cue(cue);
        // One source serves all cues, so whatever is left of the previous one is cut before the
        // next is measured.
        source.Stop();
        source.PlayOneShot(clip);
        EXPECT_TRUE(source.IsPlaying());
        const std::vector<float> out = RenderSeconds(clip->Length());
        EXPECT_GT(Rms(out), 0.01);
        EXPECT_LE(Peak(out), 1.0f);
    }
}

TEST_F(AudioLoopback, SoundSwitchOffRendersSilenceAndOnRestoresIt) {
    AudioSource source(system.get());
    source.SetClip(SineClip(0.5f));
    source.SetLoop(true);
    source.Play();
    // A sine of amplitude 0.5 has an RMS of about 0.35, so 0.1 leaves a wide margin.
    EXPECT_GT(SteadyRms(), 0.1);

    system->SetMuted(true);
    RenderSeconds(0.02f);  // the device ramps gain changes over a few samples
    EXPECT_LT(Peak(RenderSeconds(0.2f)), kSilence);
    EXPECT_TRUE(source.IsPlaying()) << "the switch silences output; it does not stop sources";

    // New sounds started while muted stay silent too.
    AudioSource other(system.get());
    other.PlayOneShot(SineClip(0.3f));
    EXPECT_LT(Peak(RenderSeconds(0.1f)), kSilence);

    system->SetMuted(false);
    // No new Play is needed: the loop kept running while muted and becomes audible again.
    EXPECT_GT(SteadyRms(), 0.1);
}

// The ratio is relative to the level at full volume, so the device's absolute output level cancels
// out. Source and master volume multiply: 0.5 and 0.5 give 0.25. A source volume of 3.0 is held at
// 1.0, hence a ratio of 1.0.
struct GainCase {
    const char* name;
    float sourceVolume;
    float masterVolume;
    double expectedRatio;
};

class AudioLoopbackGain : public AudioLoopback, public ::testing::WithParamInterface<GainCase> {};

TEST_P(AudioLoopbackGain, LevelFollowsVolumeWhilePlaying) {
    const GainCase& c = GetParam();
    AudioSource source(system.get());
    source.SetClip(SineClip(0.5f));
    source.SetLoop(true);
    source.Play();
    // The reference comes from the same running loop, before either volume is touched.
    const double full = SteadyRms();
    ASSERT_GT(full, 0.1);

    // Changed on the running source, as a fade would.
    source.SetVolume(c.sourceVolume);
    system->Listener().SetMasterVolume(c.masterVolume);
    const double scaled = SteadyRms();
    EXPECT_NEAR(scaled / full, c.expectedRatio, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioLoopbackGain,
    ::testing::Values(GainCase{"SourceHalf", 0.5f, 1.0f, 0.5}, GainCase{"SourceQuarter", 0.25f, 1.0f, 0.25},
                      GainCase{"MasterHalf", 1.0f, 0.5f, 0.5}, GainCase{"BothHalf", 0.5f, 0.5f, 0.25},
                      GainCase{"SourceZero", 0.0f, 1.0f, 0.0}, GainCase{"AboveOneClamped", 3.0f, 1.0f, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioLoopback, OneShotVolumeScaleMultipliesSourceVolume) {
    AudioSource source(system.get());
    AudioClipPtr clip = SineClip(1.0f);
    source.PlayOneShot(clip, 1.0f);
    const double full = SteadyRms();
    // Without this the first one-shot, which still has 0.75 s to go, would be mixed into the
    // second measurement.
    source.Stop();
    source.SetVolume(0.5f);
    source.PlayOneShot(clip, 0.5f);
    // Half source volume times half scale gives a quarter of the reference level.
    EXPECT_NEAR(SteadyRms() / full, 0.25, 0.04);
}

TEST_F(AudioLoopback, PitchTwoHalvesTheDurationOfAOneShot) {
    AudioClipPtr clip = SineClip(0.4f);
    AudioSource normal(system.get());
    normal.PlayOneShot(clip);
    const float normalSeconds = SecondsUntilStopped(normal, 2.0f);

    AudioSource fast(system.get());
    fast.SetPitch(2.0f);
    fast.PlayOneShot(clip);
    const float fastSeconds = SecondsUntilStopped(fast, 2.0f);

    EXPECT_NEAR(normalSeconds, 0.4f, 0.02f);
    EXPECT_NEAR(fastSeconds, 0.2f, 0.02f);
    // Both one-shots have ended by now, so any remaining sound would be a voice that was not
    // stopped.
    EXPECT_LT(Peak(RenderSeconds(0.05f)), kSilence) << "nothing is left playing afterwards";
}

TEST_F(AudioLoopback, LoopKeepsPlayingPastItsLengthAndPlainClipStops) {
    AudioClipPtr clip = SineClip(0.2f);
    AudioSource looping(system.get());
    looping.SetClip(clip);
    looping.SetLoop(true);
    looping.Play();
    AudioSource once(system.get());
    once.SetClip(clip);
    once.Play();

    RenderSeconds(1.0f);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_GT(Rms(RenderSeconds(0.1f)), 0.1) << "the loop is still heard after five repeats";
    // The position wraps: after 1.1 s of rendering it lies inside the 0.2 s clip instead of
    // growing with the total time.
    EXPECT_LT(looping.Time(), clip->Length());

    looping.Stop();
    EXPECT_FALSE(looping.IsPlaying());
    RenderSeconds(0.01f);
    EXPECT_LT(Peak(RenderSeconds(0.1f)), kSilence);
}

TEST_F(AudioLoopback, UpdateStepsTheLoopbackClockLikeTheNullBackend) {
    AudioSource source(system.get());
    source.SetClip(SineClip(0.3f));
    source.Play();
    // Two updates reach 0.2 s of the 0.3 s clip, and the next two pass its end at 0.4 s, with no
    // explicit rendering.
    for (int i = 0; i < 2; ++i) system->Update(0.1f);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 2; ++i) system->Update(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioLoopback, PauseSilencesAndUnPauseResumes) {
    AudioSource source(system.get());
    source.SetClip(SineClip(1.0f));
    source.Play();
    RenderSeconds(0.3f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    const float pausedAt = source.Time();
    // Lets the sound fade out first, so that the silence check does not catch its tail.
    RenderSeconds(0.01f);
    EXPECT_LT(Peak(RenderSeconds(0.2f)), kSilence);
    EXPECT_FLOAT_EQ(source.Time(), pausedAt);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(SteadyRms(), 0.1);
    // With the pause at about 0.3 s and 0.25 s used by SteadyRms, about 0.45 s of the 1 s clip
    // remains.
    EXPECT_NEAR(SecondsUntilStopped(source, 2.0f), 1.0f - pausedAt - 0.25f, 0.03f);
}

TEST_F(AudioLoopback, ManyOneShotsAreCollectedAfterTheyEnd) {
    AudioSource source(system.get());
    AudioClipPtr clip = SineClip(0.05f);
    // Far more than the device's source limit would allow if finished voices were kept.
    for (int i = 0; i < 600; ++i) {
        source.PlayOneShot(clip, 0.1f);
        // Each step is longer than the 0.05 s clip, so a shot is over before the next one starts.
        system->Update(0.06f);
    }
    EXPECT_FALSE(source.IsPlaying());
    // Shows that a voice can still be obtained after the 600 earlier ones.
    source.PlayOneShot(clip);
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
