#include "game/presentation/SoundCueLog.h"

#include <algorithm>

namespace game {

namespace {
std::vector<std::string>& Cues() {
    static std::vector<std::string> cues;
    return cues;
}
}  // namespace

void SoundCueLog::Asked(std::string_view cue) {
    auto& cues = Cues();
    if (cues.size() >= kKept) cues.erase(cues.begin(), cues.begin() + static_cast<std::ptrdiff_t>(kKept / 2));
    cues.emplace_back(cue);
}

const std::vector<std::string>& SoundCueLog::Recent() { return Cues(); }

int SoundCueLog::Count(std::string_view cue) {
    return static_cast<int>(std::count(Cues().begin(), Cues().end(), cue));
}

void SoundCueLog::Clear() { Cues().clear(); }

}  // namespace game
