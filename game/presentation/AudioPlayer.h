// AudioPlayer: one audio source on a scene object (the "AudioTmp" children of the sound components).
// Switching the object off stops the source; switching it on plays the clip again when playOnEnable
// is set, as looping world sounds expect. Owned by its object; main loop only.
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace game {

class AudioPlayer : public engine::Behaviour {
public:
    bool playOnEnable = false;

    // Made on first use against the current audio system (inert when there is none).
    engine::AudioSource& Source();
    bool IsPlaying() const { return source_ && source_->IsPlaying(); }
    float Volume() const { return source_ ? source_->Volume() : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<engine::AudioSource> source_;
};

}  // namespace game
