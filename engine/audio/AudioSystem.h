// AudioSystem: the process's audio output (device, loopback or null) with its listener and live sources.
// One per run, made by the app (tests make their own); the newest one is the current instance that game
// code reaches through Current(). Main loop only; Update(dt) runs once per frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"

namespace engine {

class AudioSource;
class OpenAlDevice;

enum class AudioBackendKind {
    Null,      // nothing is heard; playing state still follows the stepped time
    Device,    // the default output device (window builds)
    Loopback,  // mixed on demand into memory (headless runs and tests); time moves only by Update/Render
};

const char* AudioBackendName(AudioBackendKind kind);

class AudioSystem {
public:
    // Falls back Device -> Null and Loopback -> Null when the wanted device cannot be opened (logged).
    explicit AudioSystem(AudioBackendKind wanted = AudioBackendKind::Device, int loopbackSampleRate = 44100);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The newest live system, or null when none exists.
    static AudioSystem* Current();
    static void SetCurrent(AudioSystem* system);
    // True when OpenAL offers the loopback extension on this machine.
    static bool LoopbackAvailable();

    AudioBackendKind Backend() const { return backend_; }
    int SampleRate() const;

    // Advances playing state by dt seconds: the null backend steps its clocks, the loopback backend mixes
    // (and discards) dt worth of samples, so a one-shot ends after its length in every backend.
    void Update(float dt);

    // The global sound switch: while muted every backend renders silence; sources keep their state.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    AudioListener& Listener() { return listener_; }
    const AudioListener& Listener() const { return listener_; }

    // Loopback only: mixes `frames` frames and returns them as interleaved stereo floats. Empty otherwise.
    std::vector<float> Render(int frames);

    // For AudioSource and AudioListener only.
    OpenAlDevice* Device() const { return device_.get(); }
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void ApplyListener();

private:
    std::unique_ptr<OpenAlDevice> device_;
    AudioBackendKind backend_ = AudioBackendKind::Null;
    AudioListener listener_;
    bool muted_ = false;
    std::vector<AudioSource*> sources_;
    double pendingFrames_ = 0.0;
    std::vector<float> scratch_;
};

}  // namespace engine
