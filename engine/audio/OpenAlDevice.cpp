#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct OpenAlDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 44100;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // The weak pointer lets the cache notice that a clip has died without keeping it alive.
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::unordered_map<uint64_t, CachedBuffer> buffers;
    // Set on the first failed CreateSource and cleared by the next success, so a run of failures
    // logs one warning.
    bool sourceFailureLogged = false;

    // Several systems may live at once (tests), so every call makes sure ours is the current context.
    void Bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    ALuint BufferFor(const AudioClipPtr& clip) {
        auto it = buffers.find(clip->Id());
        if (it != buffers.end()) return it->second.buffer;
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: cannot make a device buffer for clip '{}'", clip->Name());
            return 0;
        }
        const auto& samples = clip->Samples();
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                     clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("Audio: device refused the samples of clip '{}'", clip->Name());
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip->Id(), CachedBuffer{clip, buffer});
        return buffer;
    }

    // The order matters: buffers need their context current to be deleted, a context should be
    // released before it is destroyed, and a device can close only once its contexts are gone.
    ~Impl() {
        if (context) {
            Bind();
            for (auto& [id, cached] : buffers) alDeleteBuffers(1, &cached.buffer);
            buffers.clear();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
OpenAlDevice::~OpenAlDevice() = default;

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenDefault() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        Log::Warning("Audio: no default output device could be opened");
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        Log::Warning("Audio: the default output device refused a context (error {:#x})", alcGetError(impl->device));
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) impl->sampleRate = rate;
    impl->Bind();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: opened output device '{}' at {} Hz", name ? name : "?", impl->sampleRate);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

bool OpenAlDevice::LoopbackSupported() { return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE; }

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int sampleRate) {
    if (!LoopbackSupported()) {
        Log::Warning("Audio: the loopback extension ALC_SOFT_loopback is missing");
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !renderSamples) {
        Log::Warning("Audio: the loopback functions could not be looked up");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    impl->renderSamples = renderSamples;
    impl->device = openLoopback(nullptr);
    if (!impl->device) {
        Log::Warning("Audio: the loopback device could not be opened");
        return nullptr;
    }
    if (!isFormatSupported(impl->device, impl->sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::Warning("Audio: the loopback device cannot render stereo float at {} Hz", impl->sampleRate);
        return nullptr;
    }
    // No limiter and no HRTF: measured levels must follow gain exactly.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 impl->sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->context) {
        Log::Warning("Audio: the loopback device refused a context (error {:#x})", alcGetError(impl->device));
        return nullptr;
    }
    impl->Bind();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

bool OpenAlDevice::IsLoopback() const { return impl_->loopback; }
int OpenAlDevice::SampleRate() const { return impl_->sampleRate; }

uint32_t OpenAlDevice::CreateSource() {
    impl_->Bind();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (!impl_->sourceFailureLogged) Log::Warning("Audio: the device has no free source; sound skipped");
        impl_->sourceFailureLogged = true;
        return 0;
    }
    impl_->sourceFailureLogged = false;
    // A new source sits on the listener, and so plays centred until SetPosition says otherwise.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    // Up to 10 units away a spatial source keeps its full level; beyond that it falls off with
    // distance. With OpenAL's default rolloff of 1, it is at half gain at 20 units.
    alSourcef(source, AL_REFERENCE_DISTANCE, 10.0f);
    return source;
}

// The buffer is detached as well, because OpenAL refuses to delete one that a source still uses.
void OpenAlDevice::DeleteSource(uint32_t source) {
    if (source == 0) return;
    impl_->Bind();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void OpenAlDevice::SetClip(uint32_t source, const AudioClipPtr& clip) {
    if (source == 0) return;
    impl_->Bind();
    // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
    alSourceStop(source);
    // A failed upload also gives 0, which leaves the source with no buffer and nothing to play.
    const ALuint buffer = clip ? impl_->BufferFor(clip) : 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlDevice::SetGain(uint32_t source, float gain) {
    if (source == 0) return;
    impl_->Bind();
    alSourcef(source, AL_GAIN, gain);
}

void OpenAlDevice::SetPitch(uint32_t source, float pitch) {
    if (source == 0) return;
    impl_->Bind();
    alSourcef(source, AL_PITCH, pitch);
}

void OpenAlDevice::SetLooping(uint32_t source, bool loop) {
    if (source == 0) return;
    impl_->Bind();
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::SetPosition(uint32_t source, bool spatial, float x, float y, float z) {
    if (source == 0) return;
    impl_->Bind();
    alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (spatial) alSource3f(source, AL_POSITION, x, y, z);
    else alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void OpenAlDevice::Play(uint32_t source) {
    if (source == 0) return;
    impl_->Bind();
    alSourcePlay(source);
}

void OpenAlDevice::Pause(uint32_t source) {
    if (source == 0) return;
    impl_->Bind();
    alSourcePause(source);
}

void OpenAlDevice::Stop(uint32_t source) {
    if (source == 0) return;
    impl_->Bind();
    alSourceStop(source);
}

OpenAlDevice::SourceState OpenAlDevice::State(uint32_t source) const {
    if (source == 0) return SourceState::Stopped;
    impl_->Bind();
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
        case AL_INITIAL: return SourceState::Initial;
        case AL_PLAYING: return SourceState::Playing;
        case AL_PAUSED: return SourceState::Paused;
        default: return SourceState::Stopped;
    }
}

float OpenAlDevice::Offset(uint32_t source) const {
    if (source == 0) return 0.0f;
    impl_->Bind();
    ALfloat seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Negative times are raised to 0. The last error read clears what a refused offset leaves behind,
// so it is not blamed on a later call.
void OpenAlDevice::SetOffset(uint32_t source, float seconds) {
    if (source == 0) return;
    impl_->Bind();
    alGetError();
    alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, seconds));
    alGetError();  // An offset past the end is refused; the source then simply starts from 0.
}

// A context has a single listener, so no handle is needed; its gain scales the whole mix.
void OpenAlDevice::SetListenerGain(float gain) {
    impl_->Bind();
    alListenerf(AL_GAIN, gain);
}

void OpenAlDevice::SetListenerPosition(float x, float y, float z) {
    impl_->Bind();
    alListener3f(AL_POSITION, x, y, z);
}

bool OpenAlDevice::Render(std::span<float> out, int frames) {
    // The render function is told only the frame count and would write past a short buffer, so the
    // size is checked here: 4096 frames need 8192 floats. A larger buffer is fine.
    if (!impl_->loopback || frames <= 0 || out.size() < static_cast<size_t>(frames) * 2) return false;
    impl_->Bind();
    impl_->renderSamples(impl_->device, out.data(), frames);
    return true;
}

// The iterator moves on in three ways: erase returns the next entry, while a live clip or a failed
// delete steps past its own.
void OpenAlDevice::CollectUnusedBuffers() {
    impl_->Bind();
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alGetError();
            alDeleteBuffers(1, &it->second.buffer);
            // Still attached somewhere (should not happen): keep the record and retry next time.
            if (alGetError() != AL_NO_ERROR) {
                ++it;
                continue;
            }
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
