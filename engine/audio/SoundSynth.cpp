#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <set>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPeakLimit = 0.9f;
// Bed adds this to a layer's duration and Render adds it to the mix buffer. Both need the same
// value, or part of the overhang would be silent.
constexpr float kLoopBlendSeconds = 0.08f;

SynthLayer Tone(Waveform wave, float startHz, float endHz, float start, float duration, float volume,
                float decay = 0.0f) {
    SynthLayer layer;
    layer.wave = wave;
    layer.startHz = startHz;
    layer.endHz = endHz;
    layer.start = start;
    layer.duration = duration;
    layer.volume = volume;
    layer.decay = decay;
    // Held to 30% of a short layer so the fade does not take over the sound: 0.09 s gives 0.027 s,
    // while layers from about 0.17 s up get the full 0.05 s.
    layer.release = std::min(0.05f, duration * 0.3f);
    return layer;
}

// In a loop, hz times the loop length should be a whole number, or the wobble is out of step at
// the seam: 0.25 Hz over 4 s is one full cycle.
SynthLayer Wobble(SynthLayer layer, float hz, float depth) {
    layer.tremoloHz = hz;
    layer.tremoloDepth = depth;
    return layer;
}

// A bed for loops: no fades of its own, the loop blend joins the ends.
SynthLayer Bed(Waveform wave, float hz, float length, float volume) {
    // A 2 s loop gets a 2.08 s layer; the extra 0.08 s is what Render folds back onto the head.
    SynthLayer layer = Tone(wave, hz, hz, 0.0f, length + kLoopBlendSeconds, volume);
    layer.attack = 0.0f;
    layer.release = 0.0f;
    return layer;
}

SynthRecipe OneShot(std::vector<SynthLayer> layers) { return SynthRecipe{std::move(layers), false, 0.0f}; }
SynthRecipe Loop(float length, std::vector<SynthLayer> layers) { return SynthRecipe{std::move(layers), true, length}; }

// A short xorshift so every render of a recipe is the same sound on every machine.
struct Noise {
    // Must not be 0: shifts and XORs keep 0 at 0, and Next would return -1 forever.
    uint32_t state;
    // Steps the state, then maps its 32-bit range onto -1 to 1; a state of 2^30 gives -0.5.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

const std::vector<std::string> kCueNames = {
    // Gameplay one-shots.
    "stickmanStep", "hittingGround", "fallingGround", "hittingChest", "hittingBox", "gettingNewWeapon",
    "idleIncomeOpen", "idleIncomeTakeOil", "gettingGems", "installationPump", "oilPoolEmpty", "chestItemFalling",
    "chestItemTakeUp", "moneyFalling", "moneyTakeUp", "gemSelling", "oilSelling",
    // Interface one-shots.
    "clickDefaultBuyButton", "clickDisableBuyButton", "clickOkaySettingsButton", "clickClosePanel", "clickUseTeleport",
    "clickBustersButton", "clickDisableTeleportOrBusters", "levelComplete", "clickStartSwim",
    // World sounds: loops, and the teleport one-shot.
    "idleIncome", "environmentBase", "environmentMine", "enterTeleportToSecret", "swimBoard", "stairEnter", "liftEnter",
    "oilTakeUp"};

const std::set<std::string, std::less<>> kLoopCues = {"idleIncome", "environmentBase", "environmentMine", "swimBoard",
                                                      "stairEnter", "liftEnter",       "oilTakeUp"};

SynthRecipe BuiltIn(std::string_view cue, int variant) {
    using W = Waveform;
    // Takes of one cue differ a little in pitch so repeats do not sound mechanical.
    const float v = 1.0f + 0.07f * static_cast<float>(variant % 5) - 0.1f * static_cast<float>(variant % 2);

    if (cue == "stickmanStep")
        return OneShot(
            {Tone(W::Noise, 900 * v, 250 * v, 0, 0.09f, 0.6f, 35), Tone(W::Sine, 95 * v, 70 * v, 0, 0.06f, 0.4f, 40)});
    if (cue == "hittingGround")
        return OneShot({Tone(W::Noise, 2600 * v, 500 * v, 0, 0.14f, 0.7f, 28),
                        Tone(W::Square, 190 * v, 95 * v, 0, 0.07f, 0.25f, 40)});
    if (cue == "fallingGround")
        return OneShot(
            {Tone(W::Noise, 900 * v, 150 * v, 0, 0.4f, 0.7f, 7), Tone(W::Sine, 70 * v, 45 * v, 0, 0.3f, 0.4f, 9)});
    if (cue == "hittingChest")
        return OneShot({Tone(W::Sine, 320, 210, 0, 0.12f, 0.6f, 22), Tone(W::Noise, 3500, 1200, 0, 0.04f, 0.4f, 60),
                        Tone(W::Triangle, 523, 523, 0.08f, 0.25f, 0.3f, 10)});
    if (cue == "hittingBox")
        return OneShot(
            {Tone(W::Noise, 1800, 300, 0, 0.22f, 0.7f, 14), Tone(W::Triangle, 230, 110, 0, 0.12f, 0.4f, 20)});
    if (cue == "gettingNewWeapon")
        return OneShot(
            {Tone(W::Triangle, 523, 523, 0.0f, 0.12f, 0.5f, 8), Tone(W::Triangle, 659, 659, 0.1f, 0.12f, 0.5f, 8),
             Tone(W::Triangle, 784, 784, 0.2f, 0.12f, 0.5f, 8), Tone(W::Triangle, 1047, 1047, 0.3f, 0.35f, 0.55f, 5)});
    if (cue == "idleIncomeOpen")
        return OneShot({Tone(W::Square, 392, 784, 0, 0.25f, 0.3f), Tone(W::Sine, 784, 784, 0.22f, 0.3f, 0.5f, 8)});
    if (cue == "idleIncomeTakeOil") return OneShot({Tone(W::Sine, 280, 620, 0, 0.13f, 0.6f, 10)});
    if (cue == "gettingGems")
        return OneShot(
            {Tone(W::Sine, 1319, 1319, 0, 0.18f, 0.5f, 14), Tone(W::Sine, 1760, 1760, 0.05f, 0.22f, 0.45f, 12)});
    if (cue == "installationPump")
        return OneShot({Tone(W::Square, 110, 110, 0, 0.1f, 0.3f, 20), Tone(W::Noise, 500, 300, 0.05f, 0.3f, 0.4f, 8),
                        Tone(W::Sine, 220, 440, 0.1f, 0.3f, 0.45f)});
    if (cue == "oilPoolEmpty")
        return OneShot(
            {Tone(W::Triangle, 440, 220, 0, 0.45f, 0.5f, 3), Tone(W::Sine, 330, 165, 0.05f, 0.45f, 0.35f, 3)});
    if (cue == "chestItemFalling")
        return OneShot({Tone(W::Sine, 900, 450, 0, 0.25f, 0.45f), Tone(W::Noise, 2200, 500, 0, 0.22f, 0.2f, 8)});
    if (cue == "chestItemTakeUp")
        return OneShot({Tone(W::Sine, 660, 1320, 0, 0.15f, 0.5f), Tone(W::Triangle, 990, 990, 0.12f, 0.15f, 0.4f, 10)});
    if (cue == "moneyFalling")
        return OneShot(
            {Tone(W::Sine, 2093, 2093, 0, 0.09f, 0.4f, 30), Tone(W::Sine, 2637, 2637, 0.04f, 0.1f, 0.35f, 30)});
    if (cue == "moneyTakeUp")
        return OneShot(
            {Tone(W::Square, 988, 988, 0, 0.06f, 0.25f), Tone(W::Square, 1319, 1319, 0.06f, 0.18f, 0.25f, 12)});
    if (cue == "gemSelling")
        return OneShot(
            {Tone(W::Sine, 1047, 1047, 0, 0.12f, 0.45f, 15), Tone(W::Sine, 1319, 1319, 0.05f, 0.15f, 0.45f, 15)});
    if (cue == "oilSelling")
        return OneShot({Tone(W::Sine, 200, 420, 0, 0.12f, 0.5f, 8), Tone(W::Square, 523, 523, 0.08f, 0.08f, 0.2f, 20)});

    if (cue == "clickDefaultBuyButton") return OneShot({Tone(W::Square, 880, 880, 0, 0.05f, 0.3f, 40)});
    if (cue == "clickDisableBuyButton") return OneShot({Tone(W::Square, 160, 120, 0, 0.14f, 0.3f, 6)});
    if (cue == "clickOkaySettingsButton")
        return OneShot(
            {Tone(W::Sine, 660, 660, 0, 0.06f, 0.45f, 20), Tone(W::Sine, 990, 990, 0.05f, 0.08f, 0.45f, 20)});
    if (cue == "clickClosePanel") return OneShot({Tone(W::Sine, 700, 400, 0, 0.09f, 0.5f, 10)});
    if (cue == "clickUseTeleport")
        return OneShot({Wobble(Tone(W::Sine, 300, 1500, 0, 0.45f, 0.5f), 18, 0.4f),
                        Tone(W::Noise, 5000, 2000, 0, 0.4f, 0.12f, 4)});
    if (cue == "clickBustersButton")
        return OneShot({Tone(W::Triangle, 440, 880, 0, 0.15f, 0.5f), Tone(W::Square, 880, 880, 0.12f, 0.1f, 0.2f, 20)});
    if (cue == "clickDisableTeleportOrBusters")
        return OneShot({Tone(W::Square, 140, 140, 0, 0.08f, 0.3f), Tone(W::Square, 140, 140, 0.12f, 0.08f, 0.3f)});
    if (cue == "levelComplete")
        return OneShot({Tone(W::Triangle, 523, 523, 0.0f, 0.15f, 0.5f), Tone(W::Triangle, 659, 659, 0.15f, 0.15f, 0.5f),
                        Tone(W::Triangle, 784, 784, 0.3f, 0.15f, 0.5f),
                        Tone(W::Triangle, 1047, 1047, 0.45f, 0.6f, 0.55f, 2),
                        Tone(W::Sine, 523, 523, 0.45f, 0.6f, 0.3f, 2)});
    if (cue == "clickStartSwim")
        return OneShot({Tone(W::Noise, 3200, 600, 0, 0.55f, 0.6f, 5), Tone(W::Sine, 200, 100, 0, 0.3f, 0.3f, 6)});

    if (cue == "idleIncome")
        return Loop(2.0f, {Wobble(Bed(W::Square, 55, 2.0f, 0.18f), 6, 0.5f), Bed(W::Noise, 300, 2.0f, 0.25f)});
    if (cue == "environmentBase")
        // Surf: filtered noise swelling once per loop; island themes shift the colour of the sea.
        return Loop(4.0f,
                    {Wobble(Bed(W::Noise, 420 * v, 4.0f, 0.7f), 0.25f, 0.7f), Bed(W::Sine, 110 * v, 4.0f, 0.03f)});
    if (cue == "environmentMine")
        return Loop(
            4.0f, {Wobble(Bed(W::Noise, 160, 4.0f, 0.6f), 0.5f, 0.3f), Bed(W::Sine, 42, 4.0f, 0.15f),
                   Tone(W::Sine, 1250, 800, 0.9f, 0.12f, 0.25f, 25), Tone(W::Sine, 1100, 700, 2.7f, 0.12f, 0.2f, 25)});
    if (cue == "enterTeleportToSecret")
        return OneShot(
            {Wobble(Tone(W::Sine, 200, 2000, 0, 0.7f, 0.5f), 12, 0.3f), Tone(W::Noise, 300, 4000, 0, 0.7f, 0.2f)});
    if (cue == "swimBoard")
        return Loop(2.0f, {Wobble(Bed(W::Square, 70, 2.0f, 0.15f), 12, 0.6f),
                           Wobble(Bed(W::Noise, 600, 2.0f, 0.4f), 0.5f, 0.4f)});
    if (cue == "stairEnter")
        return Loop(
            1.0f, {Tone(W::Noise, 900, 250, 0.0f, 0.09f, 0.6f, 35), Tone(W::Noise, 900, 250, 0.25f, 0.09f, 0.55f, 35),
                   Tone(W::Noise, 900, 250, 0.5f, 0.09f, 0.6f, 35), Tone(W::Noise, 900, 250, 0.75f, 0.09f, 0.55f, 35)});
    if (cue == "liftEnter")
        return Loop(2.0f, {Wobble(Bed(W::Saw, 90, 2.0f, 0.15f), 3, 0.3f), Bed(W::Noise, 800, 2.0f, 0.15f)});
    if (cue == "oilTakeUp")
        return Loop(1.0f,
                    {Tone(W::Sine, 300, 700, 0.0f, 0.1f, 0.4f, 10), Tone(W::Sine, 260, 620, 0.33f, 0.1f, 0.35f, 10),
                     Tone(W::Sine, 340, 760, 0.66f, 0.1f, 0.4f, 10), Bed(W::Noise, 250, 1.0f, 0.15f)});
    return OneShot({Tone(W::Sine, 660, 660, 0, 0.08f, 0.4f, 20)});
}

}  // namespace

// A zero or negative rate becomes 44100, which keeps Render's divisions by the rate valid.
SoundSynth::SoundSynth(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

const std::vector<std::string>& SoundSynth::CueNames() { return kCueNames; }

bool SoundSynth::IsKnownCue(std::string_view cue) {
    return std::find(kCueNames.begin(), kCueNames.end(), cue) != kCueNames.end();
}

bool SoundSynth::IsLoopCue(std::string_view cue) { return kLoopCues.find(cue) != kLoopCues.end(); }

// Negative variants count as 0, in step with Cue and RecipeFor, so a clip's name and sound agree.
std::string SoundSynth::ClipName(std::string_view cue, int variant) {
    if (variant <= 0) return std::string(cue);
    return fmt::format("{}_{}", cue, variant);
}

SynthRecipe SoundSynth::RecipeFor(std::string_view cue, int variant) { return BuiltIn(cue, std::max(0, variant)); }

AudioClipPtr SoundSynth::Render(std::string name, const SynthRecipe& recipe, uint32_t seed) const {
    const float rate = static_cast<float>(sampleRate_);
    float length = recipe.length;
    if (length <= 0.0f)
        for (const SynthLayer& layer : recipe.layers) length = std::max(length, layer.start + layer.duration);
    const size_t frames = static_cast<size_t>(std::max(0.0f, length) * rate);
    const size_t blend = recipe.loop ? std::min(frames / 2, static_cast<size_t>(kLoopBlendSeconds * rate)) : 0;
    std::vector<float> mix(frames + blend, 0.0f);

    Noise noise{seed == 0 ? 0x9E3779B9u : seed};
    for (const SynthLayer& layer : recipe.layers) {
        if (layer.duration <= 0.0f || layer.volume <= 0.0f) continue;
        const auto first = static_cast<size_t>(std::max(0.0f, layer.start) * rate);
        const auto count = static_cast<size_t>(layer.duration * rate);
        const float f0 = std::max(1.0f, layer.startHz);
        const float ratio = std::max(1.0f, layer.endHz) / f0;
        float phase = 0.0f;
        float lowpass = 0.0f;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float u = t / layer.duration;
            const float hz = f0 * std::pow(ratio, u);
            float sample = 0.0f;
            if (layer.wave == Waveform::Noise) {
                // One-pole low-pass: the cut-off sweep shapes noise into thuds, hisses and surf.
                const float alpha = 1.0f - std::exp(-kTwoPi * hz / rate);
                lowpass += alpha * (noise.Next() - lowpass);
                sample = lowpass * 1.5f;
            } else {
                phase += hz / rate;
                phase -= std::floor(phase);
                switch (layer.wave) {
                    case Waveform::Sine: sample = std::sin(kTwoPi * phase); break;
                    case Waveform::Square: sample = phase < 0.5f ? 1.0f : -1.0f; break;
                    case Waveform::Triangle: sample = 4.0f * std::abs(phase - 0.5f) - 1.0f; break;
                    case Waveform::Saw: sample = 2.0f * phase - 1.0f; break;
                    case Waveform::Noise: break;
                }
            }
            float envelope = 1.0f;
            if (layer.attack > 0.0f && t < layer.attack) envelope = t / layer.attack;
            const float remaining = layer.duration - t;
            if (layer.release > 0.0f && remaining < layer.release)
                envelope *= std::max(0.0f, remaining / layer.release);
            if (layer.decay > 0.0f) envelope *= std::exp(-layer.decay * t);
            if (layer.tremoloHz > 0.0f)
                envelope *= 1.0f - layer.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * layer.tremoloHz * t));
            mix[first + i] += sample * envelope * layer.volume;
        }
    }

    if (blend > 0) {
        // Fold the overhang onto the head: the loop point then continues the same waveform.
        for (size_t i = 0; i < blend; ++i) {
            const float w = static_cast<float>(i) / static_cast<float>(blend);
            mix[i] = mix[i] * w + mix[frames + i] * (1.0f - w);
        }
        mix.resize(frames);
    }

    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    if (peak > kPeakLimit)
        for (float& s : mix) s *= kPeakLimit / peak;
    return AudioClip::FromFloat(std::move(name), sampleRate_, mix);
}

AudioClipPtr SoundSynth::Cue(std::string_view cue, int variant) const {
    if (!IsKnownCue(cue)) {
        static std::mutex mutex;
        static std::set<std::string, std::less<>> warned;
        std::lock_guard lock(mutex);
        if (warned.insert(std::string(cue)).second)
            Log::Warning("SoundSynth: no sound for cue '{}', a plain blip stands in", cue);
    }
    const int take = std::max(0, variant);
    return Render(ClipName(cue, take), RecipeFor(cue, take), 0x5EED0000u + static_cast<uint32_t>(take) * 7919u);
}

AudioClipPtr SoundSynth::Load(std::string_view cue, const std::filesystem::path& soundsDir, int variant) const {
    const std::string name = ClipName(cue, variant);
    const std::filesystem::path file = soundsDir / (name + ".wav");
    // Read through the FileReader rather than looked for on disk: a phone's sounds sit in its package.
    // A broken file is logged by the reader; the built-in sound stands in for it as for an absent one.
    if (AudioClipPtr clip = WavReader::Load(file, name, /*quietIfAbsent=*/true)) return clip;
    return Cue(cue, variant);
}

}  // namespace engine
