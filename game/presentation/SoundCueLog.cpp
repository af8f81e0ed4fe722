/*
 * Records each asked cue twice: in a bounded list for order, and in a map of totals that trimming
 * does not touch. Both are function-local statics, shared by all callers until Clear empties them.
 */
#include "game/presentation/SoundCueLog.h"

#include <map>

namespace game {

namespace {
std::vector<std::string>& Cues() {
    static std::vector<std::string> cues;
    return cues;
}
std::map<std::string, int64_t, std::less<>>& Totals() {
    static std::map<std::string, int64_t, std::less<>> totals;
    return totals;
}
}  // namespace

void SoundCueLog::Asked(std::string_view cue) {
    auto& cues = Cues();
    // At 256 entries the oldest 128 go before the new one is added, leaving 129, so the costly
    // erase from the front is rare.
    if (cues.size() >= kKept) cues.erase(cues.begin(), cues.begin() + static_cast<std::ptrdiff_t>(kKept / 2));
    cues.emplace_back(cue);
    auto it = Totals().find(cue);
    if (it == Totals().end()) Totals().emplace(std::string(cue), 1);
    else ++it->second;
}

const std::vector<std::string>& SoundCueLog::Recent() { return Cues(); }

int64_t SoundCueLog::Count(std::string_view cue) {
    const auto it = Totals().find(cue);
    return it == Totals().end() ? 0 : it->second;
}

void SoundCueLog::Clear() {
    Cues().clear();
    Totals().clear();
}

}  // namespace game
