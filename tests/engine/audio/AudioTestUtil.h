// Helpers shared by the audio tests: level measures over rendered or synthesised samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

inline double Rms(std::span<const float> samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

inline std::vector<float> ToFloat(const AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.SampleCount());
    for (int16_t s : clip.Samples()) out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

// A steady sine, the easiest signal to measure gain on.
inline AudioClipPtr SineClip(float seconds, float hz = 440.0f, float amplitude = 0.5f, int rate = 44100) {
    std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
    return AudioClip::FromFloat("sine", rate, samples);
}

}  // namespace engine::testing
