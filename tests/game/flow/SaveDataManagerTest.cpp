#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"
#include "tests/engine/store/TempDir.h"

#include <sqlite3.h>

using namespace game;

namespace {

class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        // Prefs gets a plain pointer while the fixture keeps ownership, so the store has to stay
        // alive for as long as it is bound.
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
    }
    void TearDown() override {
        SaveDataManager::ResetCaches();
        // Unbinding comes before the store member is destroyed, so Prefs is not left pointing at a
        // dead store.
        engine::Prefs::Bind(nullptr);
    }
    std::unique_ptr<engine::PrefsStore> store;
};

// The texts kept aside for `key`, oldest first.
std::vector<std::string> AsideCopies(const std::string& key) {
    std::vector<std::string> copies;
    // rfind with position 0 matches only at the start of the key, so this is a prefix test and the
    // live record under the plain key is not picked up. A store must be bound, because Current()
    // is dereferenced.
    for (const std::string& k : engine::Prefs::Current()->Keys())
        if (k.rfind(key + ".corrupt-", 0) == 0) copies.push_back(engine::Prefs::GetRow(k)->bytes);
    return copies;
}

// A store file holding one row as another writer (an older build, the sqlite3 tool) left it.
std::unique_ptr<engine::PrefsStore> StoreWithRow(const std::filesystem::path& dir, const char* key, const char* kind,
                                                 const char* bytes) {
    // Opening and closing once creates the file with its prefs table, which the raw INSERT below
    // relies on.
    engine::PrefsStore::Open(dir, nullptr).reset();
    sqlite3* db = nullptr;
    sqlite3_open((dir / engine::PrefsStore::kFileName).c_str(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    // SQLITE_STATIC makes SQLite use the caller's buffers without copying them, so the three
    // strings must live until the statement has run.
    sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, kind, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, bytes, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return engine::PrefsStore::Open(dir, nullptr);
}

// A record whose values mostly differ from the defaults, so that a lost or swapped member shows in
// the text. FixIdleIncome is not set and stays 0. The fractions used, such as 1234.5, 12.25 and
// 987.25, are exact in binary, so they print without rounding noise.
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
    // Currency() also works on a record that holds no currency and then gives zeros and empty
    // lists.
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
    EXPECT_EQ(text, R"({"indexLevel":3,"characterUpgrade":{"FloorLevel":2,"BalonLevel":5,"PickLevel":7},)"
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
    // Every nested record is there, with its defaults.
    EXPECT_EQ(text.substr(0, text.find(R"(,"lastQuit")")),
              R"({"indexLevel":0,"characterUpgrade":{"FloorLevel":0,"BalonLevel":0,"PickLevel":0},)"
              R"("currency":{"Money":0.0,"Oil":[],"GemsIndex":[],"Teleport":false,"IndexPickOpen":0,"countFloors":0,)"
              R"("FixIdleIncome":0,"vibrationEnable":false,"OpenPower":false,"BoosterPower":0,"OpenSpeed":false,)"
              R"("BoosterSpeed":0},"RandomLevelData":{"lastCostLevel":0.0,"twoLastLevels":[],"isEndLevel":false})");
    LevelData level;
    SaveDataManager::SetNewLevelData(level);
    const std::string levelText = engine::Prefs::GetString(StoreKeys::LevelData);
    EXPECT_EQ(levelText, R"({"Position":{"x":0.0,"y":0.0,"z":0.0},"GameType":0,"Chests":[],"DefaultChestOnLevel":[],)"
                         R"("SecretFloorSave":[],"SecretIndexBackground":0,"Grounds":[],)"
                         R"("IdleIncomeData":{"IdleOpen":false,"IdleIncome":0,"IncomeValue":0.0},"OpenFloors":0})");
}

TEST_F(SaveDataManagerTest, MissingMembersReadAsZeroEvenAPumpsFill) {
    // The first pump lacks OilValue and the second lacks Open, so each shows the value given to a
    // missing member beside one that was read.
    engine::Prefs::SetString(StoreKeys::LevelData, R"({"Grounds":[{"Oils":[{"Open":true},{"OilValue":0.5}]}]})");
    const LevelData& level = SaveDataManager::GetLevelData();
    ASSERT_EQ(level.Grounds.size(), 1u);
    ASSERT_EQ(level.Grounds[0].Oils.size(), 2u);
    EXPECT_TRUE(level.Grounds[0].Oils[0].Open);
    EXPECT_EQ(level.Grounds[0].Oils[0].OilValue, 0.0f);
    EXPECT_FALSE(level.Grounds[0].Oils[1].Open);
    EXPECT_EQ(level.Grounds[0].Oils[1].OilValue, 0.5f);
}

TEST_F(SaveDataManagerTest, AddNewTimeTwiceFromNothing) {
    SaveDataManager::AddNewTime(30);
    SaveDataManager::AddNewTime(30);
    // The second call has to add to the stored 30 rather than replace it: 0 + 30 + 30 = 60.
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 60.0);
}

TEST_F(SaveDataManagerTest, DamagedRecordsAreKeptAsideAndCountAsAbsent) {
    engine::Prefs::SetString(StoreKeys::Game, "{\"indexLevel\":4, broken");
    engine::Prefs::SetString(StoreKeys::LevelData, "not json");
    // Capturing starts before the first query, because it is the query that parses the text, moves
    // it aside and logs the error.
    engine::LogCapture log;
    EXPECT_FALSE(SaveDataManager::IsFirstGameStarted());
    EXPECT_FALSE(SaveDataManager::HasLevelData());
    EXPECT_EQ(AsideCopies("game"), std::vector<std::string>{"{\"indexLevel\":4, broken"});
    EXPECT_EQ(AsideCopies("levelData"), std::vector<std::string>{"not json"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "game.corrupt-"));
    // The next save writes a fresh record and leaves the copy alone.
    SaveDataManager::SetNewGameData(FullRecord());
    EXPECT_EQ(AsideCopies("game"), std::vector<std::string>{"{\"indexLevel\":4, broken"});
}

// Whatever the kind column says, a row holding a record is read; one that holds no record is kept
// aside byte for byte, never as an empty text.
TEST_F(SaveDataManagerTest, AnyKindColumnIsReadAndItsRealBytesKeptAside) {
    struct Case {
        const char* kind;
        const char* bytes;
        bool readable;
    };
    // The first three rows hold an object under an unfitting or unknown kind and must load. The
    // last two hold valid JSON that is a bare number, not a record, so their kind fits the bytes
    // and yet they are set aside.
    const Case cases[] = {{"int", R"({"indexLevel":5,"currency":{"GemsIndex":[38]}})", true},
                          {"float", R"({"indexLevel":5,"currency":{"GemsIndex":[38]}})", true},
                          {"mystery", R"({"indexLevel":5,"currency":{"GemsIndex":[38]}})", true},
                          {"int", "38", false},
                          {"float", "2.5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.bytes);
        // Each case gets its own directory, so a copy kept aside by one case cannot be counted in
        // the next.
        testing_store::TempDir dir;
        auto fileStore = StoreWithRow(dir.Path(), "game", c.kind, c.bytes);
        ASSERT_NE(fileStore, nullptr);
        engine::Prefs::Bind(fileStore.get());
        // The caches may still hold the answer from the previous store; without a reset the new
        // row would not be read.
        SaveDataManager::ResetCaches();
        engine::LogCapture log;
        EXPECT_EQ(SaveDataManager::IsFirstGameStarted(), c.readable);
        if (c.readable) {
            EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 5);
            EXPECT_EQ(SaveDataManager::GetSaveGameData().Currency().GemsIndex, std::vector<int32_t>{38});
            EXPECT_TRUE(AsideCopies("game").empty());
        } else {
            EXPECT_EQ(AsideCopies("game"), std::vector<std::string>{c.bytes});
        }
        // fileStore is destroyed at the end of this pass, so it is unbound first.
        engine::Prefs::Bind(nullptr);
    }
}

// One member of the wrong type keeps its default while the rest is read, and the original text
// goes aside before any save can overwrite it; a second fault keeps a second copy.
TEST_F(SaveDataManagerTest, AMemberThatDoesNotReadKeepsTheOriginalAsideUnderADatedKey) {
    // Only Money has the wrong type. The neighbouring GemsIndex and the outer indexLevel are fine
    // and must still come through.
    const std::string first = R"({"indexLevel":6,"currency":{"Money":"lots","GemsIndex":[2,0,1]}})";
    engine::Prefs::SetString(StoreKeys::Game, first);
    engine::LogCapture log;
    SaveData& d = SaveDataManager::GetSaveGameData();
    EXPECT_TRUE(SaveDataManager::IsFirstGameStarted());
    EXPECT_EQ(d.indexLevel, 6);
    EXPECT_EQ(d.Currency().Money, 0.0);
    EXPECT_EQ(d.Currency().GemsIndex, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(AsideCopies("game"), std::vector<std::string>{first});
    // The record is asked for more than once above, yet the fault is reported a single time.
    EXPECT_EQ(log.Count("currency.Money"), 1u) << "one clear line naming the member";
    // With the copy in place this save may replace the damaged text. The copy is what still holds
    // "lots".
    SaveDataManager::SetNewGameData(d);

    // This time the fault sits in one list element. The record still loads, and its text must join
    // the first copy rather than replace it.
    const std::string second = R"({"indexLevel":7,"currency":{"GemsIndex":[2,"x"]}})";
    engine::Prefs::SetString(StoreKeys::Game, second);
    SaveDataManager::ResetCaches();
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 7);
    EXPECT_EQ(AsideCopies("game"), (std::vector<std::string>{first, second}));
}

// When the copy cannot be made (the store refuses it), the damaged original is never overwritten.
TEST_F(SaveDataManagerTest, ADamagedRecordThatCannotBeKeptAsideIsNeverOverwritten) {
    const char* original = R"({"indexLevel":6,"currency":{"Money":"lots"}})";
    testing_store::TempDir dir;
    engine::PrefsStore::Open(dir.Path(), nullptr).reset();
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir.Path() / engine::PrefsStore::kFileName).c_str(), &db);
        // The trigger refuses only inserts whose key contains ".corrupt-". Ordinary rows can still
        // be written, so a record that stays unchanged below was spared by SaveDataManager and not
        // by the database.
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER no_copies BEFORE INSERT ON prefs WHEN NEW.key LIKE '%.corrupt-%' "
                               "BEGIN SELECT RAISE(ABORT, 'no room for copies'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    auto fileStore = engine::PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_NE(fileStore, nullptr);
    // Written through the store before it is bound; the key does not match the trigger, so this
    // write passes.
    fileStore->SetString(StoreKeys::Game, original);
    engine::Prefs::Bind(fileStore.get());
    SaveDataManager::ResetCaches();
    engine::LogCapture log;
    // Failing to make the copy does not block reading: the members that parse are still served.
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 6);
    // The progress save is turned down as a whole. The level row could have been written, but it
    // would then belong to a game record that was not saved, so it must be absent too.
    EXPECT_FALSE(SaveDataManager::SaveProgress(FullRecord(), 1, LevelData{}));
    SaveDataManager::SetNewGameData(FullRecord());
    // SetNewGameData gives no result that is checked here, so the unchanged row is the proof that
    // it wrote nothing.
    EXPECT_EQ(fileStore->GetString(StoreKeys::Game), original);
    EXPECT_FALSE(fileStore->Has(StoreKeys::LevelData));
    engine::Prefs::Bind(nullptr);
}

// A progress save or level end whose last write the store refuses: nothing of it lands, and the
// previous save stays whole (its game record, level state and play time).
TEST_F(SaveDataManagerTest, AFailedSaveLeavesThePreviousSaveWhole) {
    testing_store::TempDir dir;
    auto fileStore = engine::PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_NE(fileStore, nullptr);
    engine::Prefs::Bind(fileStore.get());
    SaveDataManager::ResetCaches();
    LevelData oldLevel;
    oldLevel.SecretIndexBackground = 7;
    ASSERT_TRUE(SaveDataManager::SaveProgress(FullRecord(), 30, oldLevel));
    // The first save lands before the disk turns full; else the worker may still be writing it.
    fileStore->WaitForCommits();
    const std::string oldGame = fileStore->GetString(StoreKeys::Game);
    const std::string oldLevelText = fileStore->GetString(StoreKeys::LevelData);
    {
        sqlite3* db = nullptr;
        sqlite3_open((dir.Path() / engine::PrefsStore::kFileName).c_str(), &db);
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER full_disk BEFORE UPDATE ON prefs WHEN NEW.key = 'levelData' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END; "
                               "CREATE TRIGGER no_delete BEFORE DELETE ON prefs WHEN OLD.key = 'levelData' "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    SaveData next = FullRecord();
    next.indexLevel = 9;
    LevelData nextLevel;
    nextLevel.SecretIndexBackground = 8;
    engine::LogCapture log;
    // The progress save is queued at once; the worker's refusal comes back as an answer.
    EXPECT_TRUE(SaveDataManager::SaveProgress(next, 45, nextLevel));
    fileStore->WaitForCommits();
    EXPECT_TRUE(SaveDataManager::SavesFailing());
    // So is the level end; its refusal too comes back as an answer, and the island stays.
    const std::uint64_t levelEnd = SaveDataManager::SaveLevelEnd(next, 45);
    ASSERT_NE(levelEnd, 0u);
    fileStore->WaitForCommits();
    EXPECT_EQ(SaveDataManager::AnswerTo(levelEnd), SaveDataManager::Answer::Refused);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the previous save is kept"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level-end save failed; the island stays as it is"));
    EXPECT_EQ(fileStore->GetString(StoreKeys::Game), oldGame);
    EXPECT_EQ(fileStore->GetString(StoreKeys::LevelData), oldLevelText);
    EXPECT_FLOAT_EQ(fileStore->GetFloat(StoreKeys::AllPlayTime), 30.0f);
    // The caches keep the player's newest progress in memory for the next try.
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 9);
    EXPECT_EQ(SaveDataManager::GetLevelData().SecretIndexBackground, 8);
    engine::Prefs::Bind(nullptr);
}

// A progress save the store's worker refuses keeps its play time for the next save that lands,
// and a later save that lands clears the failing state.
TEST_F(SaveDataManagerTest, ARefusedQueuedSaveHandsItsPlayTimeToTheNextOne) {
    testing_store::TempDir dir;
    auto fileStore = engine::PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_NE(fileStore, nullptr);
    engine::Prefs::Bind(fileStore.get());
    SaveDataManager::ResetCaches();
    ASSERT_TRUE(SaveDataManager::SaveProgress(FullRecord(), 30, LevelData{}));
    fileStore->WaitForCommits();
    EXPECT_FALSE(SaveDataManager::SavesFailing());
    auto onFile = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open((dir.Path() / engine::PrefsStore::kFileName).c_str(), &db);
        sqlite3_busy_timeout(db, 5000);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    onFile(
        "CREATE TRIGGER full_disk BEFORE UPDATE ON prefs WHEN NEW.key = 'levelData' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    engine::LogCapture log;
    ASSERT_TRUE(SaveDataManager::SaveProgress(FullRecord(), 45, LevelData{}));
    EXPECT_FLOAT_EQ(static_cast<float>(SaveDataManager::AllPlayTime()), 75.0f) << "read from the queue";
    fileStore->WaitForCommits();
    EXPECT_TRUE(SaveDataManager::SavesFailing());
    EXPECT_FLOAT_EQ(fileStore->GetFloat(StoreKeys::AllPlayTime), 30.0f);
    onFile("DROP TRIGGER full_disk");
    ASSERT_TRUE(SaveDataManager::SaveProgress(FullRecord(), 10, LevelData{}));
    fileStore->WaitForCommits();
    EXPECT_FALSE(SaveDataManager::SavesFailing());
    EXPECT_FLOAT_EQ(fileStore->GetFloat(StoreKeys::AllPlayTime), 85.0f) << "the refused save's 45 s are not lost";
    engine::Prefs::Bind(nullptr);
}

TEST_F(SaveDataManagerTest, APlayTimeOutOfRangeCountsAsZeroAndIsKeptAside) {
    // NaN and infinity would stick, since adding seconds to them gives the same again; a negative
    // time would shorten the total.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -30.0f}) {
        SCOPED_TRACE(bad);
        // Called by hand for a fresh store on each pass, so exactly one copy is expected for each
        // bad value. The framework's own SetUp and TearDown still run around the whole test.
        SetUp();
        engine::Prefs::SetFloat(StoreKeys::AllPlayTime, bad);
        EXPECT_EQ(SaveDataManager::AllPlayTime(), 0.0);
        SaveDataManager::AddNewTime(12);
        // The 12 seconds are added to zero and not to the bad value, so counting starts anew.
        EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 12.0);
        EXPECT_EQ(AsideCopies("allPlayTime").size(), 1u);
        TearDown();
    }
    SetUp();
    SaveDataManager::AddNewTime(std::numeric_limits<double>::quiet_NaN());
    SaveDataManager::AddNewTime(-5);
    // The play time is stored as a float, whose largest value is about 3.4e38, so 1e300 does not
    // fit. Only a finite total is demanded after these three calls, not a particular number.
    SaveDataManager::AddNewTime(1e300);
    EXPECT_TRUE(std::isfinite(SaveDataManager::AllPlayTime()));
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
    const std::uint64_t levelEnd = SaveDataManager::SaveLevelEnd(next, 8);
    ASSERT_NE(levelEnd, 0u);
    EXPECT_EQ(SaveDataManager::AnswerTo(levelEnd), SaveDataManager::Answer::Landed);
    EXPECT_FALSE(SaveDataManager::HasLevelData());
    EXPECT_EQ(SaveDataManager::GetSaveGameData().indexLevel, 4);
    EXPECT_DOUBLE_EQ(SaveDataManager::AllPlayTime(), 20.0);
}

// A child is killed in the middle of a progress save, again and again at different moments: the
// store then holds either the whole old save or the whole new one, never a mix.
TEST(SaveDataManagerCrashTest, AKilledProgressSaveLeavesOldOrNewWhole) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle-save-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 8; ++round) {
        {
            // The inner scope closes this store before the fork, because an SQLite connection must
            // not be carried over into a child process. The child and the later check each open
            // their own.
            std::string error;
            auto store = engine::PrefsStore::Open(dir, &error);
            ASSERT_TRUE(store) << error;
            engine::Prefs::Bind(store.get());
            SaveDataManager::ResetCaches();
            SaveData old = FullRecord();
            // The same mark goes into the game record and the level state. Old marks run from 10
            // to 17 and new ones from 30 to 37, so the number alone tells which save a row came
            // from.
            old.indexLevel = 10 + round;
            LevelData oldLevel;
            oldLevel.SecretIndexBackground = 10 + round;
            // A complete old save is written at the start of each round, so the outcome of the
            // previous kill has no influence.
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
            next.indexLevel = 30 + round;
            LevelData nextLevel;
            nextLevel.SecretIndexBackground = 30 + round;
            // A big level state makes the save long enough to be caught in the middle.
            nextLevel.Grounds.resize(10);
            // 10 grounds with 30 lists of 200 numbers make 60000 integers to write for each save.
            for (auto& g : nextLevel.Grounds) {
                g.IndexShard.resize(30);
                for (auto& b : g.IndexShard)
                    for (int i = 0; i < 200; ++i) b.IndexShard.push_back(i);
            }
            // The child does not leave this loop by itself, so it cannot fall through into the
            // parent's checks or the rest of the test program. Saving without pause makes it
            // likely that the kill hits a write.
            for (;;) SaveDataManager::SaveProgress(next, 1, nextLevel);
        }
        // The wait grows from 2 ms in the first round to 51 ms in the last, which moves the kill
        // to different points of the child's start and its saves.
        usleep(static_cast<useconds_t>(2000 + round * 7000));
        // SIGKILL cannot be caught, so no destructor or rollback code runs in the child; the
        // database file alone has to bring back a whole state.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is really gone matters, because its file locks are released only
        // then and the store is opened again next.
        waitpid(child, &status, 0);

        std::string error;
        auto store = engine::PrefsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        engine::Prefs::Bind(store.get());
        SaveDataManager::ResetCaches();
        // Both marks are read through SaveDataManager after a cache reset, so they come from the
        // file and not from the parent's own earlier save.
        const int game = SaveDataManager::GetSaveGameData().indexLevel;
        const int levelMark = SaveDataManager::GetLevelData().SecretIndexBackground;
        EXPECT_EQ(game, levelMark) << "game and level state come from one save";
        EXPECT_TRUE(game == 10 + round || game == 30 + round);
        (game >= 30 ? sawNew : sawOld)++;
        engine::Prefs::Bind(nullptr);
    }
    // No fixture cleans up here, so the data of the last round is dropped from the caches by hand.
    SaveDataManager::ResetCaches();
    std::filesystem::remove_all(dir);
    // How many kills strike before or after a finished save depends on timing, so no particular
    // split is demanded.
    EXPECT_GT(sawOld + sawNew, 0);
}

TEST(SaveDataTest, LastQuitThatDoesNotParseCountsAsNow) {
    // A clock that stands still gives "now" a known text, 2026-05-06T07:08:09, which the table can
    // name.
    auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 5, 6, 7, 8, 9, 0});
    engine::WallClock::Install(clock);
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only the first text is a real date and is kept. The last has the right form, but February
    // has no 31st day, so it falls back to the clock like the empty text and the free words.
    const Case cases[] = {{"2026-01-02T03:04:05", "2026-01-02T03:04:05"},
                          {"", "2026-05-06T07:08:09"},
                          {"yesterday evening", "2026-05-06T07:08:09"},
                          {"2026-02-31T00:00:00", "2026-05-06T07:08:09"}};
    for (const Case& c : cases) {
        SaveData d;
        d.lastQuit = c.text;
        EXPECT_EQ(d.LastQuitTime().ToText(), c.expected) << c.text;
    }
    // The clock is installed for the whole process, so the system clock is put back for the tests
    // that follow.
    engine::WallClock::Install(std::make_shared<engine::SystemClock>());
}
