// Atomicity for real: a child process writes a save in one transaction and is killed with SIGKILL
// at chosen moments; the parent reopens the file and must find the old save or the new one whole.
#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using engine::PrefsStore;
using testing_store::TempDir;

constexpr int kKeys = 200;
constexpr size_t kValueSize = 20000;  // 4 MB in all: more than SQLite's page cache, so pages spill

std::string Key(int i) { return "block" + std::to_string(i); }
std::string Value(int i) { return std::string(kValueSize, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// Pipes between parent and child; the child reports progress bytes and blocks until killed.
struct Channel {
    int toParent[2] = {-1, -1};
    int toChild[2] = {-1, -1};
    Channel() {
        EXPECT_EQ(::pipe(toParent), 0);
        EXPECT_EQ(::pipe(toChild), 0);
    }
    ~Channel() {
        for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) {
            if (fd >= 0) ::close(fd);
        }
    }
    void Tell(char c) const { (void)!::write(toParent[1], &c, 1); }
    char Hear() const {
        char c = 0;
        return ::read(toParent[0], &c, 1) == 1 ? c : '\0';
    }
    [[noreturn]] void WaitForDeath() const {
        char c;
        (void)!::read(toChild[0], &c, 1);
        ::_exit(3);  // only reached if the parent went away
    }
};

// Child: open the store, rewrite "marker", write every block in one transaction. Reports 'h' after
// `stopAfter` blocks and waits there to be killed; with stopAfter < 0 it reports 'c' just before
// the commit, commits, reports 'd' and waits.
[[noreturn]] void RunChild(const std::filesystem::path& dir, const Channel& channel, int stopAfter) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    ::close(channel.toChild[1]);  // so the wait below ends if the parent dies
    auto store = PrefsStore::Open(dir, nullptr);
    if (!store) ::_exit(2);
    store->BeginTransaction();
    store->SetString("marker", "after");
    for (int i = 0; i < kKeys; ++i) {
        if (i == stopAfter) {
            channel.Tell('h');
            channel.WaitForDeath();
        }
        store->SetString(Key(i), Value(i));
    }
    if (stopAfter >= kKeys) {
        channel.Tell('h');
        channel.WaitForDeath();
    }
    channel.Tell('c');
    const bool committed = store->Commit();
    channel.Tell(committed ? 'd' : 'f');
    channel.WaitForDeath();
}

enum class Outcome { Old, New, Torn };

Outcome ReadOutcome(const std::filesystem::path& dir) {
    std::string error;
    auto store = PrefsStore::Open(dir, &error);
    EXPECT_NE(store, nullptr) << error;
    if (!store) return Outcome::Torn;
    EXPECT_EQ(store->GetInt("earlier"), 41) << "a write committed before the save was lost";
    int present = 0;
    for (int i = 0; i < kKeys; ++i) {
        if (store->Has(Key(i))) {
            ++present;
            EXPECT_EQ(store->GetString(Key(i)), Value(i)) << Key(i);
        }
    }
    const std::string marker = store->GetString("marker");
    if (marker == "before" && present == 0) return Outcome::Old;
    if (marker == "after" && present == kKeys) return Outcome::New;
    ADD_FAILURE() << "torn save: marker '" << marker << "', " << present << " of " << kKeys << " blocks";
    return Outcome::Torn;
}

void PrepareOldSave(const std::filesystem::path& dir) {
    auto store = PrefsStore::Open(dir, nullptr);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->SetInt("earlier", 41));
    ASSERT_TRUE(store->SetString("marker", "before"));
    // Closed before forking: an SQLite connection must never be used on both sides of a fork.
}

// Forks the child, waits for `signal`, lets `delay` pass, kills it and reaps it.
void KillChildAt(const std::filesystem::path& dir, int stopAfter, char signal, std::chrono::microseconds delay) {
    Channel channel;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunChild(dir, channel, stopAfter);
    const char heard = channel.Hear();
    EXPECT_EQ(heard, signal);
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;
}

TEST(PrefsStoreCrash, KilledInsideATransactionLeavesNoneOfItsWrites) {
    for (int stopAfter : {0, 1, kKeys / 2, kKeys - 1, kKeys}) {
        SCOPED_TRACE("killed after " + std::to_string(stopAfter) + " blocks");
        TempDir dir;
        PrepareOldSave(dir.Path());
        KillChildAt(dir.Path(), stopAfter, 'h', std::chrono::microseconds(0));
        EXPECT_EQ(ReadOutcome(dir.Path()), Outcome::Old);
    }
}

TEST(PrefsStoreCrash, KilledAroundTheCommitLeavesAllOldOrAllNew) {
    int olds = 0;
    int news = 0;
    TempDir dir;
    PrepareOldSave(dir.Path());
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Spread the kill over the commit: right away, then later and later into it.
        KillChildAt(dir.Path(), -1, 'c', std::chrono::microseconds(round * round * 150));
        const Outcome outcome = ReadOutcome(dir.Path());
        olds += outcome == Outcome::Old;
        news += outcome == Outcome::New;
        // Back to the old save for the next round.
        auto store = PrefsStore::Open(dir.Path(), nullptr);
        ASSERT_NE(store, nullptr);
        store->BeginTransaction();
        store->SetString("marker", "before");
        for (int i = 0; i < kKeys; ++i) store->Delete(Key(i));
        ASSERT_TRUE(store->Commit());
    }
    EXPECT_EQ(olds + news, 10);
    std::printf("[ info     ] kills around commit: %d left the old save, %d the new one\n", olds, news);

    // A commit that returned is durable even if the process dies right after.
    Channel channel;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunChild(dir.Path(), channel, -1);
    EXPECT_EQ(channel.Hear(), 'c');
    EXPECT_EQ(channel.Hear(), 'd');
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(ReadOutcome(dir.Path()), Outcome::New);
}

TEST(PrefsStoreCrash, AFullDiskDuringASaveRollsTheWholeSaveBack) {
    TempDir dir;
    PrepareOldSave(dir.Path());
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        engine::Log::SetLevel(engine::LogLevel::Off);
        auto store = PrefsStore::Open(dir.Path(), nullptr);
        if (!store) ::_exit(2);
        // No file may grow past 256 KB: the 4 MB save fails partway, as on a full disk.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::LogCapture log;
        store->BeginTransaction();
        store->SetString("marker", "after");
        int failed = 0;
        for (int i = 0; i < kKeys; ++i) failed += store->SetString(Key(i), Value(i)) ? 0 : 1;
        const bool committed = store->Commit();
        const bool logged = log.Contains(engine::LogLevel::Error, "PrefsStore");
        ::_exit(committed ? 10 : (!logged ? 11 : (failed > 0 ? 0 : 1)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // 0: a write failed and the commit refused; 1: the writes stayed in memory and the commit failed.
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1) << WEXITSTATUS(status);
    EXPECT_EQ(ReadOutcome(dir.Path()), Outcome::Old);
}

}  // namespace
