// The disk under the store made full or slow on purpose: what the game's full-disk and slow-flash
// tests stand on, so it must fail and wait exactly as asked, and change nothing otherwise.
#include "engine/core/Log.h"
#include "engine/store/DiskFaults.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/StoreTransaction.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::DiskFaults;
using engine::PrefsStore;
using testing_store::TempDir;

class DiskFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(DiskFaults::Install()); }
    void TearDown() override {
        DiskFaults::SetFull(false);
        DiskFaults::SetSyncDelay(std::chrono::milliseconds(0));
    }
    std::unique_ptr<PrefsStore> OpenStore() {
        auto store = PrefsStore::Open(dir.Path(), nullptr);
        EXPECT_TRUE(store);
        return store;
    }
    TempDir dir;
};

}  // namespace

TEST_F(DiskFaultsTest, AFullDiskRefusesEverySaveAndKeepsTheLastOneUntilSpaceIsBack) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("game", "kept"));
    ASSERT_TRUE(store->SetInt("coins", 7));

    DiskFaults::SetFull(true);
    engine::LogCapture log;
    // Large and small, alone and grouped: none may land, in part or whole.
    EXPECT_FALSE(store->SetString("game", std::string(300000, 'x')));
    {
        engine::StoreTransaction t(store.get());
        store->SetString("game", "new");
        store->SetInt("coins", 8);
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "full"));
    EXPECT_EQ(store->GetString("game"), "kept");
    EXPECT_EQ(store->GetInt("coins"), 7);

    DiskFaults::SetFull(false);
    {
        engine::StoreTransaction t(store.get());
        store->SetString("game", "new");
        store->SetInt("coins", 8);
        EXPECT_TRUE(t.Commit());
    }
    store.reset();
    auto again = OpenStore();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("game"), "new");
    EXPECT_EQ(again->GetInt("coins"), 8);
}

TEST_F(DiskFaultsTest, ASlowSyncHoldsEachCommitForItsTime) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    DiskFaults::SetSyncDelay(std::chrono::milliseconds(50));
    const std::uint64_t before = DiskFaults::SyncCount();
    const std::chrono::nanoseconds syncedBefore = DiskFaults::SyncTime();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store->SetString("game", "slow"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GT(DiskFaults::SyncCount(), before) << "a durable commit syncs";
    EXPECT_GE(took, std::chrono::milliseconds(50));
    // The disk's own time is counted, the delay set on top of it is not.
    const std::chrono::nanoseconds synced = DiskFaults::SyncTime() - syncedBefore;
    EXPECT_GT(synced.count(), 0);
    EXPECT_LE(synced, took - std::chrono::milliseconds(50));
}

TEST_F(DiskFaultsTest, AStartWithoutSpaceSaysSoAndKeepsTheFile) {
    DiskFaults::SetFull(true);
    std::string error;
    EXPECT_FALSE(PrefsStore::Open(dir.Path(), &error));
    EXPECT_EQ(error.rfind("no space left on the device for the save", 0), 0u) << error;
    EXPECT_NE(error.find("free some space"), std::string::npos) << error;

    // A store from before the disk filled opens and reads; only its writes fail.
    TempDir old;
    DiskFaults::SetFull(false);
    PrefsStore::Open(old.Path(), nullptr)->SetString("game", "kept");
    DiskFaults::SetFull(true);
    auto store = PrefsStore::Open(old.Path(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetString("game"), "kept");
}
