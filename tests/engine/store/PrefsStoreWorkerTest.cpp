// Saves committed by the store's worker thread: reads see them before they land, they land in the
// order asked and whole, a refused one leaves the last good save, and a process killed -9 in the
// middle of a run of them leaves the file holding a prefix of that run.
#include "engine/core/Log.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "tests/engine/store/KilledSaver.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::DiskFaults;
using engine::PrefsKind;
using engine::PrefsStore;
using engine::PrefsWrite;
using testing_store::TempDir;

PrefsWrite Text(std::string key, std::string value) { return {std::move(key), PrefsKind::Text, std::move(value)}; }
PrefsWrite Int(std::string key, std::int32_t value) {
    PrefsWrite write{std::move(key), PrefsKind::Int, {}};
    write.number = value;
    return write;
}
PrefsWrite Gone(std::string key) { return {std::move(key), std::nullopt, {}}; }

// What another program reading the file sees: only what has landed.
std::string OnDisk(const std::filesystem::path& dir, const char* key) {
    sqlite3* db = nullptr;
    std::string value = "<none>";
    if (sqlite3_open_v2((dir / PrefsStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* get = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr);
        sqlite3_bind_text(get, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(get) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(get, 0));
        sqlite3_finalize(get);
    }
    sqlite3_close(db);
    return value;
}

class PrefsStoreWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(DiskFaults::Install()); }
    void TearDown() override {
        DiskFaults::SetFull(false);
        DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
    }
    TempDir dir;
};

}  // namespace

TEST_F(PrefsStoreWorkerTest, ReadsSeeAQueuedSaveAndItLandsWholeInOrder) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("level", "old"));
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(40));
    const auto first = store->CommitLater({Text("game", "g1"), Int("coins", 5), Gone("level")});
    const auto second = store->CommitLater({Text("game", "g2"), Text("island", "i2")});
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    // Still on its way to the disk, already what the game reads.
    EXPECT_GT(store->PendingCommits(), 0u);
    EXPECT_EQ(store->GetString("game"), "g2");
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->KindOf("coins"), PrefsKind::Int);
    EXPECT_FALSE(store->Has("level"));
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->GetRow("island")->bytes, "i2");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "game", "island"}));

    store->WaitForCommits();
    EXPECT_EQ(store->PendingCommits(), 0u);
    const auto answers = store->TakeAnswers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].ticket, first);
    EXPECT_EQ(answers[1].ticket, second);
    EXPECT_TRUE(answers[0].landed && answers[1].landed);
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "g2");
    EXPECT_EQ(OnDisk(dir.Path(), "coins"), "5");
    EXPECT_EQ(OnDisk(dir.Path(), "level"), "<none>");
    EXPECT_TRUE(store->TakeAnswers().empty());
}

TEST_F(PrefsStoreWorkerTest, AWaitingSaveOfTheSameKeysIsReplacedAndBothAreAnswered) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(60));
    store->CommitLater({Text("other", "x")});  // keeps the worker busy while the rest wait
    std::vector<std::uint64_t> tickets;
    for (int n = 1; n <= 4; ++n)
        tickets.push_back(store->CommitLater({Int("seq", n), Text("game", std::to_string(n))}));
    // The busy one and a single save standing for all four.
    EXPECT_LE(store->PendingCommits(), 2u);
    store->WaitForCommits();
    const auto answers = store->TakeAnswers();
    ASSERT_EQ(answers.size(), 5u);
    for (size_t i = 0; i < tickets.size(); ++i) {
        EXPECT_EQ(answers[i + 1].ticket, tickets[i]);
        EXPECT_TRUE(answers[i + 1].landed);
    }
    EXPECT_EQ(OnDisk(dir.Path(), "seq"), "4");
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "4");
}

TEST_F(PrefsStoreWorkerTest, ARefusedSaveIsAnsweredSoAndTheLastGoodSaveIsReadAgain) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("game", "kept"));
    const engine::LogLevel level = engine::Log::GetLevel();
    engine::Log::SetLevel(engine::LogLevel::Off);
    DiskFaults::SetFull(true);
    store->CommitLater({Text("game", "lost"), Int("coins", 9)});
    store->WaitForCommits();
    engine::Log::SetLevel(level);
    const auto answers = store->TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].landed);
    EXPECT_EQ(store->GetString("game"), "kept");
    EXPECT_FALSE(store->Has("coins"));
    DiskFaults::SetFull(false);
    store->CommitLater({Text("game", "room again")});
    store->WaitForCommits();
    EXPECT_TRUE(store->TakeAnswers().at(0).landed);
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "room again");
}

// A write made directly after a queued save must not be overtaken by it, and closing the store
// lands what is still queued.
TEST_F(PrefsStoreWorkerTest, ADirectWriteLandsAfterTheQueuedSaveAndClosingLandsTheLastOne) {
    {
        auto store = PrefsStore::Open(dir.Path(), nullptr);
        ASSERT_TRUE(store);
        DiskFaults::SetSyncDelay(std::chrono::milliseconds(40));
        store->CommitLater({Text("game", "queued")});
        ASSERT_TRUE(store->SetString("game", "direct"));
        store->CommitLater({Text("last", "at quit")});
    }
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "direct");
    EXPECT_EQ(OnDisk(dir.Path(), "last"), "at quit");
}

// A setting or counter written through Prefs on a slow disk: queued, not waited for, read at once,
// landed in order after the save before it; one refused is logged and reads go back to the disk's.
TEST_F(PrefsStoreWorkerTest, APrefsWriteIsQueuedInOrderAndARefusedOneFallsBackToTheDisk) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("sound", 1));
    engine::Prefs::Bind(store.get());
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    store->CommitLater({Text("game", "saved")});
    EXPECT_TRUE(engine::Prefs::SetInt("sound", 0));
    EXPECT_TRUE(engine::Prefs::SetString("game", "after the save"));
    EXPECT_TRUE(engine::Prefs::DeleteKey("missing"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50)) << "a write waited";
    EXPECT_EQ(engine::Prefs::GetInt("sound", 7), 0);
    EXPECT_EQ(engine::Prefs::GetString("game"), "after the save");
    store->WaitForCommits();
    EXPECT_EQ(OnDisk(dir.Path(), "sound"), "0");
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "after the save");
    EXPECT_EQ(store->TakeAnswers().size(), 1u) << "only the save asked for an answer";

    DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
    DiskFaults::SetFull(true);
    {
        engine::LogCapture log;
        EXPECT_TRUE(engine::Prefs::SetInt("sound", 1));
        store->WaitForCommits();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a queued save failed"));
    }
    EXPECT_EQ(engine::Prefs::GetInt("sound", 7), 0);
    engine::Prefs::Bind(nullptr);
}

// A run stepped by a fixed frame time: every queued save has its answer when the call returns.
TEST_F(PrefsStoreWorkerTest, InStepEachQueuedSaveIsAnsweredBeforeTheCallReturns) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    store->SetCommitsInStep(true);
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(20));
    const auto ticket = store->CommitLater({Text("game", "g"), Int("coins", 3)});
    EXPECT_EQ(store->PendingCommits(), 0u);
    EXPECT_EQ(OnDisk(dir.Path(), "game"), "g");
    const auto answers = store->TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ticket, ticket);
    EXPECT_TRUE(answers[0].landed);
    EXPECT_TRUE(store->WriteLater(Int("coins", 4)));
    EXPECT_EQ(OnDisk(dir.Path(), "coins"), "4");
}

TEST_F(PrefsStoreWorkerTest, ASavesTextsAreRoomForLaterOnesOnlyOnceItIsAnswered) {
    auto store = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(store);
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(40));
    std::vector<PrefsWrite> save;
    save.push_back(Text("level", std::string(100000, 'a')));
    save.push_back(Text("game", std::string(500, 'g')));
    const char* levelBytes = save[0].text.data();
    store->CommitLater(std::move(save));
    // While the worker writes them (it is in the slow sync by now), the save's bytes are nobody's room.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(store->PendingCommits(), 1u);
    EXPECT_NE(store->SpareText().data(), levelBytes);
    store->WaitForCommits();
    std::string room = store->SpareText();
    EXPECT_EQ(room.data(), levelBytes) << "the roomiest first";
    EXPECT_TRUE(room.empty());
    // A shorter text written into that room lands as itself, nothing of the old one behind it.
    room.append(300, 'b');
    save.clear();
    save.push_back(Text("level", std::move(room)));
    store->CommitLater(std::move(save));
    store->WaitForCommits();
    EXPECT_EQ(OnDisk(dir.Path(), "level"), std::string(300, 'b'));
    store.reset();
    auto again = PrefsStore::Open(dir.Path(), nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("level"), std::string(300, 'b'));
    EXPECT_EQ(again->GetString("game"), std::string(500, 'g'));
}

TEST_F(PrefsStoreWorkerTest, TheInMemoryStoreCommitsAtOnce) {
    auto store = PrefsStore::OpenInMemory();
    ASSERT_TRUE(store);
    const auto ticket = store->CommitLater({Text("game", "g"), Int("coins", 3)});
    EXPECT_EQ(store->PendingCommits(), 0u);
    const auto answers = store->TakeAnswers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ticket, ticket);
    EXPECT_TRUE(answers[0].landed);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

namespace {

constexpr int kSlots = 4;
constexpr size_t kBlock = 30000;  // several pages a save, so a kill can fall inside one

std::string SlotValue(int save) {
    return std::string(kBlock, static_cast<char>('a' + save % 26)) + std::to_string(save);
}

// Child: queues save after save as fast as it can, each of "seq" and one slot, and never waits;
// told 'g' once the worker has landed some, the parent kills it at a random moment.
[[noreturn]] void RunSaver(const std::filesystem::path& dir, int toParent) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(1));
    auto store = PrefsStore::Open(dir, nullptr);
    if (!store) ::_exit(2);
    bool told = false;
    for (int save = 1;; ++save) {
        // Into the room of texts already landed, as the game's saves are written.
        std::vector<PrefsWrite> writes;
        writes.push_back(Int("seq", save));
        writes.push_back(Text("slot" + std::to_string(save % kSlots), store->SpareText()));
        writes.back().text.append(SlotValue(save));
        store->CommitLater(std::move(writes));
        if (!told && save == 20) {
            (void)!::write(toParent, "g", 1);
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

}  // namespace

TEST_F(PrefsStoreWorkerTest, KilledDuringARunOfQueuedSavesTheFileHoldsAPrefixOfThem) {
    std::mt19937 random(27);
    int deepest = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir here;
        ASSERT_TRUE(testing_store::KillSaverAtRandom(random, std::chrono::microseconds(40000), [&](int toParent) {
            RunSaver(here.Path(), toParent);
        })) << "the saver ended on its own";

        auto store = PrefsStore::Open(here.Path(), nullptr);
        ASSERT_TRUE(store);
        const int seq = store->GetInt("seq", 0);
        deepest = std::max(deepest, seq);
        // After saves 1..seq each slot holds the last save of it no later than seq, and no other.
        for (int slot = 0; slot < kSlots; ++slot) {
            int last = seq;
            while (last > 0 && last % kSlots != slot) --last;
            const std::string key = "slot" + std::to_string(slot);
            if (last == 0) {
                EXPECT_FALSE(store->Has(key)) << key << " after " << seq << " saves";
            } else {
                EXPECT_EQ(store->GetString(key), SlotValue(last)) << key << " after " << seq << " saves";
            }
        }
    }
    EXPECT_GT(deepest, 0) << "no kill fell after a save had landed";
}
