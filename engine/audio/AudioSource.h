// AudioSource: a player of clips with volume, pitch and loop, plus fire-and-forget one-shots.
// Owned by whoever plays sound (later a scene component); bound to one AudioSystem for its life and
// silently inert if that system goes away first. Main loop only.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem;

class AudioSource {
public:
    // Binds to `system`, by default the current one; with none it stays inert (nothing plays).
    explicit AudioSource(AudioSystem* system);
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the main voice; one-shots keep playing.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return main_.clip; }

    // 0..1, clamped; applies to the main voice and running one-shots at once (fades drive this).
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Playback speed factor (2 plays an octave up in half the time); kept above a small minimum.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Spatial sources are heard from `position` relative to the listener; others play centred.
    void SetPosition(const glm::vec3& position);
    const glm::vec3& Position() const { return position_; }
    void SetSpatial(bool spatial);
    bool Spatial() const { return spatial_; }

    // Plays the clip from its start (from a paused state too). Without a clip nothing happens.
    void Play();
    // Plays `clip` once over whatever else plays, at volume * volumeScale; it is never looped.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // True while the main voice or any one-shot is playing (paused voices are not playing).
    bool IsPlaying() const;
    bool IsPaused() const;

    // Seconds into the main voice's clip.
    float Time() const;
    void SetTime(float seconds);

    AudioSystem* System() const { return system_; }

    // Called by AudioSystem.
    void Advance(float dt);
    void Detach();
    void CollectFinished();

private:
    enum class VoiceState { Stopped, Playing, Paused };
    struct Voice {
        uint32_t handle = 0;  // device source, 0 in the null backend or when the device ran out
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        bool loop = false;
        VoiceState state = VoiceState::Stopped;  // the null backend's own state
        float time = 0.0f;                       // the null backend's own clock, clip seconds
    };

    bool HasDevice() const;
    VoiceState StateOf(const Voice& voice) const;
    void ApplyVoice(Voice& voice);
    void ReleaseVoice(Voice& voice);
    void AdvanceVoice(Voice& voice, float dt);

    AudioSystem* system_ = nullptr;
    Voice main_;
    std::vector<Voice> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool spatial_ = false;
    glm::vec3 position_{0.0f};
};

}  // namespace engine
