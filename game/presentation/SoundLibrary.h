// SoundLibrary: the game's clips by cue name and take, made once per process from content/sounds/
// (a .wav wins) or by our synthesiser, and shared by every sound component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

class SoundLibrary {
public:
    static engine::AudioClipPtr Clip(std::string_view cue, int variant = 0);
    // `count` takes of a randomised cue.
    static std::vector<engine::AudioClipPtr> Clips(std::string_view cue, int count);
    static void Clear();  // tests
};

}  // namespace game
