// AudioClip: one mono 16-bit PCM sound at a sample rate, with a name and a length in seconds.
// Shared by everyone who plays it (std::shared_ptr); immutable once made. The audio system uploads it
// to the device on first play and frees the device copy after the last owner lets go.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // An empty sample list or a non-positive rate gives a valid clip of length 0 (logged), never null.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int sampleRate, std::vector<int16_t> samples);
    // Float samples in -1..1 (values outside are clipped), stored as 16-bit.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, std::span<const float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    size_t SampleCount() const { return samples_.size(); }
    const std::vector<int16_t>& Samples() const { return samples_; }
    float Length() const;
    // Unique for the run; device caches key on it so a reused address never aliases an old clip.
    uint64_t Id() const { return id_; }

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
    uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
