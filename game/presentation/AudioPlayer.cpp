/*
 * Creates its source on demand, while OnDisable tests the pointer directly so that stopping never
 * creates one.
 */
#include "game/presentation/AudioPlayer.h"

#include "engine/audio/AudioSystem.h"

namespace game {

engine::AudioSource& AudioPlayer::Source() {
    if (!source_) source_ = std::make_unique<engine::AudioSource>(engine::AudioSystem::Current());
    return *source_;
}

void AudioPlayer::OnEnable() {
    if (playOnEnable && Source().Clip()) Source().Play();
}

void AudioPlayer::OnDisable() {
    if (source_) source_->Stop();
}

}  // namespace game
