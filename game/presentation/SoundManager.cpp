#include "game/presentation/SoundManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace game {

AudioPlayer& SoundManager::MakePlayer(const std::string& name) {
    auto& go = engine::GameObject::Create(name, &transform());
    auto& player = go.AddComponent<AudioPlayer>();
    go.SetActive(false);
    return player;
}

void SoundManager::MakePool() {
    for (int i = 0; i < startCount; ++i) {
        freeSources.push_back(engine::Ref<AudioPlayer>(MakePlayer("AudioTmp")));
        ++made_;
    }
}

void SoundManager::SetSound(const engine::AudioClipPtr& clip, std::optional<glm::vec3> position, float pitch,
                            float volume) {
    if (!IsListenSound || !clip) return;
    ++SoundsStarted;
    const glm::vec3 where = position ? *position : transform().position();
    engine::Ref<AudioPlayer> player;
    // References whose player is gone are dropped until a live one turns up or the queue is empty.
    while (!freeSources.empty() && !player) {
        player = freeSources.front();
        freeSources.pop_front();
    }
    if (!player) {
        player = engine::Ref<AudioPlayer>(MakePlayer("AudioTmp"));
        ++made_;
    }
    engine::AudioSource& source = player->Source();
    source.SetClip(clip);
    source.SetPitch(pitch);
    source.SetVolume(volume);
    player->gameObject().SetActive(true);
    source.Play();
    player->transform().SetPosition(where);
    source.SetPosition(where);
    // Higher pitch shortens the wait: a 2 s clip at pitch 2 returns after 1 s. Zero or negative
    // pitch counts as 1, which avoids dividing by zero.
    StartCoroutine(ReturnAfter(player, clip->Length() / (pitch > 0.0f ? pitch : 1.0f)));
}

void SoundManager::SetSound(const engine::AudioClipPtr& clip, std::optional<glm::vec3> position,
                            const ClipSettings& settings) {
    const double m = engine::WallClock::LocalNow().millisecond;
    const glm::vec2 v = settings.VolumeStickmanStep;
    const glm::vec2 p = settings.PitchStickmanStep;
    const float volume = v.y > v.x ? v.x + static_cast<float>(std::fmod(m, static_cast<double>(v.y - v.x))) : v.x;
    engine::Log::Debug("Random volume {0}", volume);
    const float pitch = p.y > p.x ? p.x + static_cast<float>(std::fmod(m, static_cast<double>(p.y - p.x))) : p.x;
    SetSound(clip, position, pitch, volume);
}

engine::Routine SoundManager::ReturnAfter(engine::Ref<AudioPlayer> player, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (!player) co_return;
    freeSources.push_back(player);
    player->gameObject().SetActive(false);
}

}  // namespace game
