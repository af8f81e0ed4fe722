// The game itself killed -9 at random moments of a bot's headless run across islands (progress
// saves, level ends, settings, all through the store's worker): the file it leaves always holds one
// island whole, mid-island (its record beside its level state) or just past a level end (the next
// island's record and no level state), and the next start plays on from it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"

namespace fs = std::filesystem;

namespace {

pid_t StartBotRun(const fs::path& data, int seed) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string seedText = std::to_string(seed);
        ::execl(DEEPISLE_GAME, DEEPISLE_GAME, "--headless", "--bot", "--seed", seedText.c_str(), "--until-island", "10",
                "--log-level", "off", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

}  // namespace

TEST(KilledBotRunTest, EveryKillLeavesOneIslandWholeAndTheNextStartPlaysOn) {
    std::mt19937 random(27);
    const fs::path root = fs::temp_directory_path() / ("deepisle-killed-bot-" + std::to_string(::getpid()));
    int midIsland = 0, pastLevelEnd = 0, deepest = 0;
    for (int round = 0; round < 7; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path data = root / std::to_string(round);
        fs::remove_all(data);
        fs::create_directories(data);
        const pid_t pid = StartBotRun(data, round + 1);
        ASSERT_GT(pid, 0);
        // An island takes the bot a second or two: the kills spread over the first few islands, each
        // somewhere in its own stretch, long before a run to the tenth could end on its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(600 + 850 * round + random() % 500));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) {
            ADD_FAILURE() << "the run ended on its own before the kill: " << status;
            continue;
        }

        auto store = engine::PrefsStore::Open(data, nullptr);
        ASSERT_TRUE(store);
        engine::Prefs::Bind(store.get());
        game::SaveDataManager::ResetCaches();
        if (game::SaveDataManager::IsFirstGameStarted()) {
            const game::SaveData game = game::SaveDataManager::GetSaveGameData();
            ASSERT_TRUE(game.randomLevelData.has_value());
            ASSERT_TRUE(store->Has("allPlayTime")) << "a record saved without its play time";
            deepest = std::max(deepest, game.indexLevel);
            if (game::SaveDataManager::HasLevelData()) {
                ++midIsland;
                EXPECT_FALSE(game.randomLevelData->isEndLevel)
                    << "island " << game.indexLevel << ": a level end's record beside a level state";
            } else {
                ++pastLevelEnd;
                EXPECT_TRUE(game.randomLevelData->isEndLevel)
                    << "island " << game.indexLevel << ": a record mid-island without its level state";
            }
        } else {
            EXPECT_FALSE(game::SaveDataManager::HasLevelData()) << "a level state without a record";
        }
        engine::Prefs::Bind(nullptr);
        game::SaveDataManager::ResetCaches();
        store.reset();

        // The next start plays on from what the kill left.
        const std::string again = std::string(DEEPISLE_GAME) + " --headless --frames 240 --log-level off --data-dir " +
                                  data.string() + " > /dev/null";
        EXPECT_EQ(std::system(again.c_str()), 0);
    }
    fs::remove_all(root);
    EXPECT_GT(midIsland + pastLevelEnd, 0);
    EXPECT_GT(deepest, 0) << "no kill fell after a level end";
}
