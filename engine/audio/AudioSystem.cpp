#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;
constexpr int kRenderChunkFrames = 4096;
}  // namespace

const char* AudioBackendName(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Null: return "null";
        case AudioBackendKind::Device: return "device";
        case AudioBackendKind::Loopback: return "loopback";
    }
    return "?";
}

AudioSystem::AudioSystem(AudioBackendKind wanted, int loopbackSampleRate) : listener_(*this) {
    if (wanted == AudioBackendKind::Device) device_ = OpenAlDevice::OpenDefault();
    else if (wanted == AudioBackendKind::Loopback) device_ = OpenAlDevice::OpenLoopback(loopbackSampleRate);
    if (device_) {
        backend_ = wanted;
    } else {
        backend_ = AudioBackendKind::Null;
        if (wanted != AudioBackendKind::Null)
            Log::Warning("Audio: {} backend unavailable, running with the null backend (no sound)",
                         AudioBackendName(wanted));
    }
    ApplyListener();
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Sources may outlive us; they go inert instead of touching a closed device.
    for (AudioSource* source : sources_) source->Detach();
    sources_.clear();
    // The device may close only after the Detach calls, which delete their sources through it.
    device_.reset();
    // Another system may have become current meanwhile; it is left in place.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }
void AudioSystem::SetCurrent(AudioSystem* system) { g_current = system; }
bool AudioSystem::LoopbackAvailable() { return OpenAlDevice::LoopbackSupported(); }

int AudioSystem::SampleRate() const { return device_ ? device_->SampleRate() : 44100; }

// A negative or non-finite dt counts as 0. Sources must not be created or destroyed while the
// loops here walk the list.
void AudioSystem::Update(float dt) {
    const float step = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
    if (!device_) {
        for (AudioSource* source : sources_) source->Advance(step);
        return;
    }
    if (device_->IsLoopback() && step > 0.0f) {
        // The fraction of a frame is carried over so that rounding does not slow the clock. At
        // 44100 Hz a step of 0.016 is 705.6 frames: 705 are mixed and 0.6 kept, so the next equal
        // step reaches 706.2 and mixes 706.
        pendingFrames_ += static_cast<double>(step) * device_->SampleRate();
        auto frames = static_cast<long>(std::floor(pendingFrames_));
        pendingFrames_ -= static_cast<double>(frames);
        scratch_.resize(static_cast<size_t>(kRenderChunkFrames) * 2);
        // Chunks bound the scratch buffer however long the step: 22050 frames take five chunks of
        // 4096 and one of 1570.
        while (frames > 0) {
            const int chunk = static_cast<int>(std::min<long>(frames, kRenderChunkFrames));
            device_->Render(scratch_, chunk);
            frames -= chunk;
        }
    }
    // Sources go first: a finished one-shot lets go of its buffer and its clip here, so the next
    // call can free the buffer in the same update.
    for (AudioSource* source : sources_) source->CollectFinished();
    device_->CollectUnusedBuffers();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyListener();
}

// Returns two floats per frame, so 100 frames give 200. This moves playback on as well, but
// finished one-shots are collected only at the next Update.
std::vector<float> AudioSystem::Render(int frames) {
    if (!device_ || !device_->IsLoopback() || frames <= 0) return {};
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    device_->Render(out, frames);
    return out;
}

void AudioSystem::Register(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// Without a device the values simply wait in the listener.
void AudioSystem::ApplyListener() {
    if (!device_) return;
    device_->SetListenerGain(listener_.EffectiveGain());
    const glm::vec3& p = listener_.Position();
    device_->SetListenerPosition(p.x, p.y, p.z);
}

}  // namespace engine
