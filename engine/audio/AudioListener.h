// AudioListener: the ear of the scene, with the master volume; one per AudioSystem, owned by it.
// Changes apply to the device at once (main loop only).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class AudioSystem;

class AudioListener {
public:
    explicit AudioListener(AudioSystem& system) : system_(system) {}

    // 0..1; values outside are clamped.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    void SetPosition(const glm::vec3& position);
    const glm::vec3& Position() const { return position_; }

    // A disabled listener hears nothing, as if muted, without touching the global switch.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // The gain the device applies: 0 when muted or disabled, else the master volume.
    float EffectiveGain() const;

private:
    AudioSystem& system_;
    float masterVolume_ = 1.0f;
    bool enabled_ = true;
    glm::vec3 position_{0.0f};
};

}  // namespace engine
