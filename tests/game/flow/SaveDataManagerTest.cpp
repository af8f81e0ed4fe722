#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"

using namespace game;

namespace {

class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
    }
    void TearDown() override {
        SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
    }
    std::unique_ptr<engine::PrefsStore> store;
};

SaveData FullRecord() {
    SaveData d;
    d.indexLevel = 3;
    d.characterUpgrade = CharacterUpgrade{2, 5, 7};
    CharacterCurrency c;
    c.Money = 1234.5;
    c.Oil = {0.5, 12.25, 3};
    c.GemsIndex = {1, 0, 9, 4, 0, 2};
    c.Teleport = true;
    c.IndexPickOpen = 2;
    c.countFloors = 10;
    c.vibrationEnable = true;
    c.OpenPower = true;
    c.BoosterPower = 3;
    c.OpenSpeed = true;
    c.BoosterSpeed = 1;
    d.currency = c;
    d.randomLevelData = RandomLevelData{987.25, {6, 7}, true};
    d.lastQuit = "2026-12-23T04:40:41";
    d.isOpenDebug = true;
    return d;
}

}  // namespace

TEST_F(SaveDataManagerTest, FirstStartGivesAnEmptyUnwrittenRecord) {
    SaveData& d = SaveDataManager::GetSaveGameData();
    EXPECT_FALSE(SaveDataManager::IsFirstGameStarted());
    EXPECT_EQ(d.indexLevel, 0);
    EXPECT_FALSE(d.currency.has_value());
    EXPECT_EQ(d.Currency().Money, 0.0);
    EXPECT_TRUE(d.Currency().Oil.empty());
    EXPECT_FALSE(SaveDataManager::IsFirstGameStarted()) << "reading never writes";
    EXPECT_FALSE(SaveDataManager::HasLevelData());
    EXPECT_EQ(SaveDataManager::AllPlayTime(), 0.0);
}

TEST_F(SaveDataManagerTest, GameRecordSurvivesARestartInEveryFieldAndOrder) {
    SaveDataManager::SetNewGameData(FullRecord());
    EXPECT_TRUE(SaveDataManager::IsFirstGameStarted());
    const std::string text = engine::Prefs::GetString(StoreKeys::Game);
    EXPECT_EQ(text,
              R"({"indexLevel":3,"characterUpgrade":{"FloorLevel":2,"BalonLevel":5,"PickLevel":7},)"
              R"("currency":{"Money":1234.5,"Oil":[0.5,12.25,3.0],"GemsIndex":[1,0,9,4,0,2],"Teleport":true,)"
              R"("IndexPickOpen":2,"countFloors":10,"FixIdleIncome":0,"vibrationEnable":true,"OpenPower":true,)"
              R"("BoosterPower":3,"OpenSpeed":true,"BoosterSpeed":1},)"
              R"("RandomLevelData":{"lastCostLevel":987.25,"twoLastLevels":[6,7],"isEndLevel":true},)"
              R"("lastQuit":"2026-12-23T04:40:41","isOpenDebug":true})");
    SaveDataManager::ResetCaches();  // a restart
    const SaveData back = SaveDataManager::GetSaveGameData();
    EXPECT_EQ(engine::json::ToText(back), text);
}

TEST_F(SaveDataManagerTest, AnEmptyRecordIsWrittenWithDefaultsNeverNull) {
    SaveDataManager::SetNewGameData(SaveData{});
    const std::string text = engine::Prefs::GetString(StoreKeys::Game);
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    LevelData level;
    SaveDataManager::SetNewLevelData(level);
    const std::string levelText = engine::Prefs::GetString(StoreKeys::LevelData);
    EXPECT_EQ(levelText,
              R"({"Position":{"x":0.0,"y":0.0,"z":0.0},"GameType":0,"Chests":[],"DefaultChestOnLevel":[],)"
              R"("SecretFloorSave":[],"SecretIndexBackground":0,"Grounds":[],)"
              R"("IdleIncomeData":{"IdleOpen":false,"IdleIncome":0,"IncomeValue":0.0}})");
}

TEST_F(SaveDataManagerTest, AddNewTimeTwiceFromNothing) {
    SaveDataManager::AddNewTime(30);
    SaveDataManager::AddNewTime(30);
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 60.0);
}

TEST_F(SaveDataManagerTest, DamagedRecordsAreKeptAsideAndCountAsAbsent) {
    engine::Prefs::SetString(StoreKeys::Game, "{\"indexLevel\":4, broken");
    engine::Prefs::SetString(StoreKeys::LevelData, "not json");
    engine::LogCapture log;
    EXPECT_FALSE(SaveDataManager::IsFirstGameStarted());
    EXPECT_FALSE(SaveDataManager::HasLevelData());
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::GameCorrupt), "{\"indexLevel\":4, broken");
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::LevelDataCorrupt), "not json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "game.corrupt"));
    // The next save writes a fresh record and leaves the copy alone.
    SaveDataManager::SetNewGameData(FullRecord());
    EXPECT_EQ(engine::Prefs::GetString(StoreKeys::GameCorrupt), "{\"indexLevel\":4, broken");
}

TEST_F(SaveDataManagerTest, ProgressSaveAndLevelEndWriteTogether) {
    LevelData level;
    level.gameType = GameType::Mine;
    level.Position = {1, -5, 4};
    level.Grounds.push_back(GroundShard{{GroundShardIndexes{{0, 1, 5}}}, {Oil{true, 0.25f}}, 2});
    ASSERT_TRUE(SaveDataManager::SaveProgress(FullRecord(), 12, level));
    EXPECT_TRUE(SaveDataManager::HasLevelData());
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 12.0);
    SaveDataManager::ResetCaches();
    EXPECT_EQ(engine::json::ToText(SaveDataManager::GetLevelData()), engine::json::ToText(level));

    SaveData next = FullRecord();
    next.indexLevel = 4;
    ASSERT_TRUE(SaveDataManager::SaveLevelEnd(next, 8));
    EXPECT_FALSE(SaveDataManager::HasLevelData());
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 4);
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 20.0);
}

// A child is killed in the middle of a progress save, again and again at different moments: the
// store then holds either the whole old save or the whole new one, never a mix.
TEST(SaveDataManagerCrashTest, AKilledProgressSaveLeavesOldOrNewWhole) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle-save-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 8; ++round) {
        {
            std::string error;
            auto store = engine::PrefsStore::Open(dir, &error);
            ASSERT_TRUE(store) << error;
            engine::Prefs::Bind(store.get());
            SaveDataManager::ResetCaches();
            SaveData old = FullRecord();
            old.indexLevel = 100 + round;
            LevelData oldLevel;
            oldLevel.SecretIndexBackground = 100 + round;
            ASSERT_TRUE(SaveDataManager::SaveProgress(old, 1, oldLevel));
            engine::Prefs::Bind(nullptr);
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            auto store = engine::PrefsStore::Open(dir, &error);
            engine::Prefs::Bind(store.get());
            SaveDataManager::ResetCaches();
            SaveData next = FullRecord();
            next.indexLevel = 200 + round;
            LevelData nextLevel;
            nextLevel.SecretIndexBackground = 200 + round;
            // A big level state makes the save long enough to be caught in the middle.
            nextLevel.Grounds.resize(10);
            for (auto& g : nextLevel.Grounds) {
                g.IndexShard.resize(30);
                for (auto& b : g.IndexShard)
                    for (int i = 0; i < 200; ++i) b.IndexShard.push_back(i);
            }
            for (;;) SaveDataManager::SaveProgress(next, 1, nextLevel);
        }
        usleep(static_cast<useconds_t>(2000 + round * 7000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        std::string error;
        auto store = engine::PrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        const int game = SaveDataManager::GetSaveGameData().indexLevel;
        const int levelMark = SaveDataManager::GetLevelData().SecretIndexBackground;
        EXPECT_EQ(game - 100, levelMark - 100) << "game and level state come from one save";
        EXPECT_TRUE(game == 100 + round || game == 200 + round);
        (game >= 200 ? sawNew : sawOld)++;
        engine::Prefs::Bind(nullptr);
    }
    SaveDataManager::ResetCaches();
    std::filesystem::remove_all(dir);
    EXPECT_GT(sawOld + sawNew, 0);
}

TEST(SaveDataTest, LastQuitThatDoesNotParseCountsAsNow) {
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 5, 6, 7, 8, 9, 0});
    engine::WallClock::Install(clock);
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"2026-01-02T03:04:05", "2026-01-02T03:04:05"},
                          {"", "2026-05-06T07:08:09"},
                          {"yesterday evening", "2026-05-06T07:08:09"},
                          {"2026-02-31T00:00:00", "2026-05-06T07:08:09"}};
    for (const Case& c : cases) {
        SaveData d;
        d.lastQuit = c.text;
        EXPECT_EQ(d.LastQuitTime().ToText(), c.expected) << c.text;
    }
    engine::WallClock::Install(std::make_shared<engine::SystemClock>());
}
