// OpenAlDevice: the only user of OpenAL; one open device (default output or loopback) with its context.
// Owned by AudioSystem; called from the main loop only. No OpenAL type leaks out of this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

class OpenAlDevice {
public:
    enum class SourceState { Initial, Playing, Paused, Stopped };

    // Both return null (after logging why) when the device cannot be opened.
    static std::unique_ptr<OpenAlDevice> OpenDefault();
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate);
    static bool LoopbackSupported();

    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool IsLoopback() const;
    int SampleRate() const;

    // 0 when the device has no source left (logged once per failure burst).
    uint32_t CreateSource();
    void DeleteSource(uint32_t source);
    // Null detaches the source's buffer; the clip's device copy is made on first use and cached.
    void SetClip(uint32_t source, const AudioClipPtr& clip);
    void SetGain(uint32_t source, float gain);
    void SetPitch(uint32_t source, float pitch);
    void SetLooping(uint32_t source, bool loop);
    // Non-spatial sources stay on the listener, so they play centred at full level.
    void SetPosition(uint32_t source, bool spatial, float x, float y, float z);
    void Play(uint32_t source);
    void Pause(uint32_t source);
    void Stop(uint32_t source);
    SourceState State(uint32_t source) const;
    float Offset(uint32_t source) const;
    void SetOffset(uint32_t source, float seconds);

    void SetListenerGain(float gain);
    void SetListenerPosition(float x, float y, float z);

    // Loopback only: mixes `frames` stereo frames into `out` (interleaved, size >= 2 * frames).
    bool Render(std::span<float> out, int frames);
    // Frees device copies of clips nobody holds any more.
    void CollectUnusedBuffers();

private:
    struct Impl;
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
