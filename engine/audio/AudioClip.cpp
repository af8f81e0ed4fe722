#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Atomic, so clips built on different threads still get distinct ids.
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), id_(g_nextClipId++) {
    if (sampleRate_ <= 0) {
        Log::Warning("AudioClip '{}': sample rate {} is not positive, clip is silent", name_, sampleRate_);
        // A positive rate keeps Length from dividing by zero; with no samples it returns 0.
        sampleRate_ = 44100;
        samples_.clear();
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate,
                                                      std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping would let NaN through to lround, so non-finite samples become silence.
        if (!std::isfinite(s)) return int16_t{0};
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Scaling is symmetric: -1.0 gives -32767 and 0.5 gives 16384.
        return static_cast<int16_t>(std::lround(clipped * 32767.0f));
    });
    return FromPcm16(std::move(name), sampleRate, std::move(pcm));
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_));
}

}  // namespace engine
