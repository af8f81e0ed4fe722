/*
 * Hands out clips from a process-wide cache, loading each cue and variant on first request through
 * one shared synth. Clips asks Clip for takes 0 to count - 1, so both use the same cache.
 */
#include "game/presentation/SoundLibrary.h"

#include <map>

#include "engine/audio/SoundSynth.h"
#include "game/flow/GameContent.h"

namespace game {

namespace {
std::map<std::string, engine::AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    return cache;
}
}  // namespace

engine::AudioClipPtr SoundLibrary::Clip(std::string_view cue, int variant) {
    const std::string key = engine::SoundSynth::ClipName(cue, variant);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    static const engine::SoundSynth synth(44100);
    engine::AudioClipPtr clip = synth.Load(cue, GameContent::Directory() / "sounds", variant);
    // Whatever Load returned is kept, so the same request does not load again until Clear.
    cache.emplace(key, clip);
    return clip;
}

std::vector<engine::AudioClipPtr> SoundLibrary::Clips(std::string_view cue, int count) {
    std::vector<engine::AudioClipPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(Clip(cue, i));
    return out;
}

void SoundLibrary::Clear() { Cache().clear(); }

}  // namespace game
