#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"

namespace engine {
namespace {
// Pitch must stay above 0: at 0 the clock in AdvanceVoice would stand still and a one-shot would
// never end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 16.0f;
}  // namespace

AudioSource::AudioSource(AudioSystem* system) : system_(system) {
    if (system_) system_->Register(this);
}

AudioSource::AudioSource() : AudioSource(AudioSystem::Current()) {}

// After Detach there is no list to leave and the handles are already gone, hence the early return.
// Otherwise the voices go first, while the system can still reach the device.
AudioSource::~AudioSource() {
    if (!system_) return;
    ReleaseVoice(main_);
    for (Voice& voice : oneShots_) ReleaseVoice(voice);
    system_->Unregister(this);
}

bool AudioSource::HasDevice() const { return system_ && system_->Device(); }

AudioSource::VoiceState AudioSource::StateOf(const Voice& voice) const {
    if (!system_) return VoiceState::Stopped;
    if (!HasDevice()) return voice.state;
    switch (system_->Device()->State(voice.handle)) {
        case OpenAlDevice::SourceState::Playing: return VoiceState::Playing;
        case OpenAlDevice::SourceState::Paused: return VoiceState::Paused;
        default: return VoiceState::Stopped;
    }
}

// The gain is the product of both volumes: volume 0.5 with a scale of 3 gives 1.5, as the scale
// has no upper bound here.
void AudioSource::ApplyVoice(Voice& voice) {
    if (!HasDevice() || voice.handle == 0) return;
    OpenAlDevice* device = system_->Device();
    device->SetGain(voice.handle, volume_ * voice.volumeScale);
    device->SetPitch(voice.handle, pitch_);
    device->SetLooping(voice.handle, voice.loop);
    device->SetPosition(voice.handle, spatial_, position_.x, position_.y, position_.z);
}

// Zeroing the handle makes a second release harmless. The clip stays set, so the main voice can be
// played again.
void AudioSource::ReleaseVoice(Voice& voice) {
    if (HasDevice() && voice.handle != 0) system_->Device()->DeleteSource(voice.handle);
    voice.handle = 0;
    voice.state = VoiceState::Stopped;
    voice.time = 0.0f;
}

// Setting the clip already in place returns early and does not interrupt it. Detaching the old
// buffer from the kept source lets the device free that buffer once the clip has no owner.
void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == main_.clip) return;
    if (HasDevice() && main_.handle != 0) system_->Device()->SetClip(main_.handle, nullptr);
    main_.clip = std::move(clip);
    main_.state = VoiceState::Stopped;
    main_.time = 0.0f;
}

// std::clamp would pass NaN through, so non-finite values are caught first and become silence;
// infinity therefore gives 0, not 1.
void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVoice(main_);
    for (Voice& voice : oneShots_) ApplyVoice(voice);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    ApplyVoice(main_);
    for (Voice& voice : oneShots_) ApplyVoice(voice);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    main_.loop = loop;
    ApplyVoice(main_);
}

void AudioSource::SetPosition(const glm::vec3& position) {
    position_ = position;
    ApplyVoice(main_);
    for (Voice& voice : oneShots_) ApplyVoice(voice);
}

void AudioSource::SetSpatial(bool spatial) {
    spatial_ = spatial;
    ApplyVoice(main_);
    for (Voice& voice : oneShots_) ApplyVoice(voice);
}

// The main source is made on first use and kept for later plays. If the device has none left,
// nothing starts and the next Play asks again.
void AudioSource::Play() {
    if (!system_ || !main_.clip || main_.clip->SampleCount() == 0) return;
    main_.loop = loop_;
    main_.time = 0.0f;
    if (!HasDevice()) {
        main_.state = VoiceState::Playing;
        return;
    }
    OpenAlDevice* device = system_->Device();
    if (main_.handle == 0) main_.handle = device->CreateSource();
    if (main_.handle == 0) return;
    // SetClip stops the source before attaching, so the play below starts from the beginning even
    // if it was playing or paused.
    device->SetClip(main_.handle, main_.clip);
    ApplyVoice(main_);
    device->Play(main_.handle);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!system_ || !clip || clip->SampleCount() == 0) return;
    Voice voice;
    voice.clip = std::move(clip);
    voice.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    if (!HasDevice()) {
        voice.state = VoiceState::Playing;
        oneShots_.push_back(std::move(voice));
        return;
    }
    OpenAlDevice* device = system_->Device();
    voice.handle = device->CreateSource();
    // A one-shot that gets no source is dropped, not queued.
    if (voice.handle == 0) return;
    device->SetClip(voice.handle, voice.clip);
    ApplyVoice(voice);
    device->Play(voice.handle);
    oneShots_.push_back(std::move(voice));
}

// The main source is only stopped, keeping its handle for the next Play; one-shot sources go back
// to the device.
void AudioSource::Stop() {
    if (HasDevice()) system_->Device()->Stop(main_.handle);
    main_.state = VoiceState::Stopped;
    main_.time = 0.0f;
    for (Voice& voice : oneShots_) ReleaseVoice(voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    auto pause = [this](Voice& voice) {
        if (StateOf(voice) != VoiceState::Playing) return;
        if (HasDevice()) system_->Device()->Pause(voice.handle);
        else voice.state = VoiceState::Paused;
    };
    pause(main_);
    for (Voice& voice : oneShots_) pause(voice);
}

void AudioSource::UnPause() {
    auto resume = [this](Voice& voice) {
        if (StateOf(voice) != VoiceState::Paused) return;
        if (HasDevice()) system_->Device()->Play(voice.handle);
        else voice.state = VoiceState::Playing;
    };
    resume(main_);
    for (Voice& voice : oneShots_) resume(voice);
}

bool AudioSource::IsPlaying() const {
    if (StateOf(main_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const Voice& voice) { return StateOf(voice) == VoiceState::Playing; });
}

bool AudioSource::IsPaused() const { return StateOf(main_) == VoiceState::Paused; }

float AudioSource::Time() const {
    if (!system_) return 0.0f;
    if (HasDevice()) return system_->Device()->Offset(main_.handle);
    return main_.time;
}

void AudioSource::SetTime(float seconds) {
    if (!main_.clip || !std::isfinite(seconds)) return;
    const float clamped = std::clamp(seconds, 0.0f, main_.clip->Length());
    if (HasDevice()) system_->Device()->SetOffset(main_.handle, clamped);
    else main_.time = clamped;
}

// Steps the null backend's clock, scaled by pitch. For a 2 second clip at 1.9 with pitch 1.5, a dt
// of 0.1 gives 2.05: a looping voice wraps to 0.05, another stops at 0.
void AudioSource::AdvanceVoice(Voice& voice, float dt) {
    if (voice.state != VoiceState::Playing || !voice.clip) return;
    const float length = voice.clip->Length();
    voice.time += dt * pitch_;
    if (voice.time < length) return;
    if (voice.loop && length > 0.0f) {
        // fmod also copes with a step spanning several loops; the length test above keeps it from
        // dividing by zero.
        voice.time = std::fmod(voice.time, length);
    } else {
        voice.state = VoiceState::Stopped;
        voice.time = 0.0f;
    }
}

void AudioSource::Advance(float dt) {
    AdvanceVoice(main_, dt);
    for (Voice& voice : oneShots_) AdvanceVoice(voice, dt);
    CollectFinished();
}

// Paused one-shots stay. The device source is released inside the predicate, before remove_if
// moves later voices over the finished one and its handle is lost.
void AudioSource::CollectFinished() {
    auto finished = std::remove_if(oneShots_.begin(), oneShots_.end(), [this](Voice& voice) {
        if (StateOf(voice) != VoiceState::Stopped) return false;
        ReleaseVoice(voice);
        return true;
    });
    oneShots_.erase(finished, oneShots_.end());
}

// Must run while the device is still open, and system_ is cleared last because ReleaseVoice
// reaches the device through it.
void AudioSource::Detach() {
    ReleaseVoice(main_);
    for (Voice& voice : oneShots_) ReleaseVoice(voice);
    oneShots_.clear();
    system_ = nullptr;
}

}  // namespace engine
