// SoundSynth: our procedural sound maker; mixes enveloped, pitch-swept tones and filtered noise into clips,
// with a built-in recipe for every named cue of the game. Used at scene start-up to make clips; stateless
// apart from the sample rate, so one instance may serve everyone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of a recipe. For Noise, startHz/endHz sweep the cut-off of a low-pass filter instead of a pitch.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;  // reached at the layer's end along an exponential curve
    float start = 0.0f;    // seconds into the clip
    float duration = 0.2f;
    float volume = 0.5f;
    float attack = 0.005f;   // linear rise
    float release = 0.05f;   // linear fall at the layer's end
    float decay = 0.0f;      // exponential fall per second over the whole layer (percussive sounds)
    float tremoloHz = 0.0f;  // slow amplitude wobble (machines, waves)
    float tremoloDepth = 0.0f;
};

struct SynthRecipe {
    std::vector<SynthLayer> layers;
    // A loop's tail is blended into its head so it repeats without a click; layers should cover it whole.
    bool loop = false;
    // Clip length in seconds; 0 = until the last layer ends.
    float length = 0.0f;
};

class SoundSynth {
public:
    explicit SoundSynth(int sampleRate = 44100);

    int SampleRate() const { return sampleRate_; }

    // Peaks above 0.9 are scaled down to 0.9, so recipes need not budget their layers.
    AudioClipPtr Render(std::string name, const SynthRecipe& recipe, uint32_t seed = 1) const;

    // The built-in sound of a cue (names as in CueNames()); `variant` picks one of several takes of
    // randomised cues and island themes. An unknown cue logs once and gives a short neutral blip.
    AudioClipPtr Cue(std::string_view cue, int variant = 0) const;
    // `soundsDir`/<ClipName>.wav when that file exists and reads, else the built-in sound.
    AudioClipPtr Load(std::string_view cue, const std::filesystem::path& soundsDir, int variant = 0) const;

    static const std::vector<std::string>& CueNames();
    static bool IsKnownCue(std::string_view cue);
    static bool IsLoopCue(std::string_view cue);
    // "moneyTakeUp" for variant 0, "stickmanStep_2" for variant 2.
    static std::string ClipName(std::string_view cue, int variant);
    static SynthRecipe RecipeFor(std::string_view cue, int variant);

private:
    int sampleRate_;
};

}  // namespace engine
