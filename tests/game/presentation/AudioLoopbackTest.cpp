// The game's sounds as a player hears them, mixed by the real OpenAL loopback device: a strike, a
// taken gem and the mine's ambience are each audible and sound at their own pitch, and the sound
// switch silences every one of them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PresentationFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/presentation/ButtonSounds.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/WorldSounds.h"

namespace {

using namespace game;

// Loudness of the left channel (samples interleaved left, right).
float Rms(const std::vector<float>& stereo) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2, ++n) sum += static_cast<double>(stereo[i]) * stereo[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// Sign changes per second where the signal is above a whisper (a share of its peak, so the volume
// it plays at does not matter): resampling a sound by a pitch factor
// scales this by the same factor, for tones and noise alike.
float Crossings(const std::vector<float>& values, int stride, int sampleRate) {
    float peak = 0.0f;
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(stride)) peak = std::max(peak, std::abs(values[i]));
    int changes = 0, counted = 0;
    float last = 0.0f;
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(stride)) {
        const float v = values[i];
        if (std::abs(v) < peak / 200.0f) continue;
        if (last != 0.0f && (v > 0.0f) != (last > 0.0f)) ++changes;
        last = v;
        ++counted;
    }
    return counted ? static_cast<float>(changes) * static_cast<float>(sampleRate) / static_cast<float>(counted) : 0.0f;
}

std::vector<float> ClipValues(const engine::AudioClip& clip) {
    std::vector<float> v;
    v.reserve(clip.SampleCount());
    for (const int16_t sample : clip.Samples()) v.push_back(static_cast<float>(sample) / 32768.0f);
    return v;
}

float ClipCrossings(const engine::AudioClip& clip) { return Crossings(ClipValues(clip), 1, clip.SampleRate()); }

// Seconds from the first to the last sample above a fiftieth of the peak: a sound played at pitch p
// lasts its clip's span divided by p, whatever its volume.
float Span(const std::vector<float>& values, int stride, int sampleRate) {
    float peak = 0.0f;
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(stride)) peak = std::max(peak, std::abs(values[i]));
    const float floor = peak / 50.0f;
    long first = -1, last = -1;
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(stride))
        if (std::abs(values[i]) > floor) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
        }
    return first < 0 ? 0.0f
                     : static_cast<float>(last - first) / static_cast<float>(stride) / static_cast<float>(sampleRate);
}

float ClipSpan(const engine::AudioClip& clip) { return Span(ClipValues(clip), 1, clip.SampleRate()); }

class AudioLoopbackTest : public PresentationFixture {
protected:
    AudioLoopbackTest() : PresentationFixture(engine::AudioBackendKind::Loopback) {
        engine::Runtime::BuildScope scope;
        auto& go = scene().CreateObject("Sounds");
        world = &go.AddComponent<WorldSounds>();
        world->LoadDefaultClips();
        gameplay = &go.AddComponent<GameplaySounds>();
        gameplay->LoadDefaultClips();
        go.AddComponent<UISounds>().LoadDefaultClips();
        auto& settings = scene().CreateObject("Settings");
        button = &engine::GameObject::Create("SoundButton", &settings.transform()).AddComponent<ButtonSounds>();
    }
    static constexpr int kRate = 44100;
    // What plays next, for a tenth of a second.
    std::vector<float> Listen(int frames = 4410) { return audio().Render(frames); }
    WorldSounds* world = nullptr;
    GameplaySounds* gameplay = nullptr;
    ButtonSounds* button = nullptr;
};

}  // namespace

TEST_F(AudioLoopbackTest, StrikeGemAndMineAmbienceAreHeardAtTheirPitchAndTheSwitchSilencesThem) {
    if (audio().Backend() != engine::AudioBackendKind::Loopback) GTEST_SKIP() << "no OpenAL loopback here";
    runtime_->Tick(0.02f);
    // The surface's surf plays from the start; the one-shots are listened to alone.
    WorldSounds::OnChangeSoundValue(false);
    Listen();

    // A strike: one of the strike clips, at a pitch inside the cue's range.
    GameplaySounds::OnHittingGround(glm::vec3(0.0f));
    const std::vector<float> strike = Listen(kRate);
    EXPECT_GT(Rms(strike), 0.005f) << "the strike is heard";
    const float strikeSpan = Span(strike, 2, kRate);
    bool strikePitch = false;
    for (const auto& clip : gameplay->hittingGround) {
        const float pitch = ClipSpan(*clip) / strikeSpan;
        if (pitch > gameplay->volumeHitGround.PitchStickmanStep.x - 0.05f &&
            pitch < gameplay->volumeHitGround.PitchStickmanStep.y + 0.05f)
            strikePitch = true;
    }
    EXPECT_TRUE(strikePitch) << "the strike lasted " << strikeSpan << " s";

    // A gem, at its clip's own pitch.
    GameplaySounds::OnGettingGems();
    const std::vector<float> gem = Listen(kRate);
    EXPECT_GT(Rms(gem), 0.005f) << "the gem is heard";
    EXPECT_NEAR(ClipSpan(*gameplay->gettingGems) / Span(gem, 2, kRate), 1.0f, 0.05f);

    // The mine's ambience, faded in: over one whole loop it crosses zero as often as its clip does.
    WorldSounds::OnChangeSoundValue(true);
    WorldSounds::OnPlayerMine();
    Step(1.2f);
    Listen(kRate);
    const auto& loop = *world->environmentMine;
    const std::vector<float> mine = Listen(static_cast<int>(loop.SampleCount()));
    EXPECT_GT(Rms(mine), 0.005f) << "the mine's ambience is heard";
    EXPECT_NEAR(Crossings(mine, 2, kRate) / ClipCrossings(loop), 1.0f, 0.05f);

    // Sound off: the ambience stops and no cue makes a sound.
    button->OnClickButton();
    ASSERT_FALSE(SoundManager::IsListenSound);
    GameplaySounds::OnHittingGround(glm::vec3(0.0f));
    GameplaySounds::OnGettingGems();
    UISounds::OnClickDefaultButton();
    Listen(441);  // the mixer ramps a gain change over a few milliseconds
    EXPECT_EQ(Rms(Listen()), 0.0f);
    Step(0.7f);
    EXPECT_EQ(Rms(Listen()), 0.0f);
}
