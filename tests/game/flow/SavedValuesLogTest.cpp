// Values read from a save are the player's files, outside data: a line about one shows it cut to a
// bounded length, however long it was stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/CharacterLoaders.h"
#include "game/flow/SaveRecords.h"

using namespace game;

TEST(SavedValuesLog, LongSavedValuesAreLoggedCut) {
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* line;  // a part of the line about it
    } cases[] = {
        {"a lastQuit of 1 MB",
         [] {
             SaveData save;
             save.lastQuit = std::string(1u << 20, '9');
             save.LastQuitTime();
         },
         "Saved lastQuit"},
        {"a GemsIndex of 100,000 entries",
         [] {
             std::vector<int32_t> gems(100'000, 7), beyond;
             FitToTable(gems, 6, beyond, "GemsIndex");
             EXPECT_EQ(beyond.size(), 100'000u - 6) << "kept for later saves, whatever the line shows";
         },
         "Saved GemsIndex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.read();
        ASSERT_TRUE(log.Contains(c.line));
        for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 2 * engine::Log::kCutBytes + 200);
    }
}
