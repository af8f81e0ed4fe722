// SoundCueLog: the last sound cues the game asked for, oldest first (static, bounded). The window
// run's checks and the tests read which cues play where the game asks for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SoundCueLog {
public:
    static void Asked(std::string_view cue);
    // The last kKept cues, oldest first.
    static const std::vector<std::string>& Recent();
    // How often a cue was asked for since the log was last cleared (not only the kept ones).
    static int64_t Count(std::string_view cue);
    static void Clear();

    static constexpr size_t kKept = 256;
};

}  // namespace game
