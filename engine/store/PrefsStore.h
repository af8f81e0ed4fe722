// PrefsStore: the player's key-value preferences (text, int32, float32) in one SQLite file.
// Owned by the app (or a test) and bound to the Prefs facade; main thread only.
// Every write is committed at once unless a transaction is open, so a save lands whole or not at all.
// A save handed to CommitLater is committed by the store's own worker thread on a connection of its
// own, so no frame waits for the disk's sync; reads see it at once, from the queue, until it lands.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

enum class PrefsKind { Text, Int, Float };

// One row as it lies in the file, whatever its kind column says: that column's text and the value's
// bytes (a number as its digits, NULL as nothing). For keeping damaged data aside byte for byte.
struct PrefsRow {
    std::string kind;
    std::string bytes;
};

// One key of a save for the worker: no kind deletes the key.
struct PrefsWrite {
    std::string key;
    std::optional<PrefsKind> kind;
    std::string text;
    std::int32_t number = 0;
    float real = 0.0f;
};

// What the worker made of one queued save.
struct PrefsAnswer {
    std::uint64_t ticket = 0;
    bool landed = false;
};

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens or creates `dataDir`/prefs.sqlite3 (mode 0600). A file that is not a readable store is
    // moved aside to prefs.sqlite3.corrupt-<time> with an error line and a fresh store is used.
    // Null with `error` set when the directory or file cannot be created or written; when the device
    // has no room left, `error` says so first.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir, std::string* error);
    // A store that lives in memory only, for tests and headless runs that must not touch disk.
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool Has(std::string_view key) const;
    std::optional<PrefsKind> KindOf(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // A key stored as another kind, or absent, reads as the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::optional<PrefsRow> GetRow(std::string_view key) const;

    // False (with a logged error) when SQLite refused the write; the old value then stays.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Transactions nest: the outermost Commit makes every write durable together, an inner
    // Rollback undoes only the writes since its own Begin. Once any write or step inside fails, the
    // whole outer transaction is refused further writes and its Commit rolls everything back.
    bool BeginTransaction();
    bool Commit();
    void Rollback();
    int TransactionDepth() const { return depth_; }

    // Queues `writes` as one save for the worker: it lands whole or not at all, after every save
    // queued before it. A save still waiting whose keys are exactly these is replaced by this one
    // (its ticket is answered with this one's answer). The in-memory store commits at once.
    // Returns the save's ticket, 0 when refused before it was queued.
    std::uint64_t CommitLater(std::vector<PrefsWrite> writes);
    // One key written without waiting for the disk: on a file store outside a transaction it is
    // queued as a save of its own that nobody is answered for (a refusal is logged, and reads go
    // back to what the disk holds); otherwise it is written at once as the Set and Delete calls do.
    bool WriteLater(PrefsWrite write);
    // For runs whose clock moves with the frames (headless, a window at a fixed frame time): each
    // queued save is committed and answered before CommitLater returns, so such a run repeats
    // whatever the disk's speed. Off, no call but WaitForCommits waits for the worker.
    void SetCommitsInStep(bool inStep) { commitsInStep_ = inStep; }
    // Blocks until every queued save has landed or been refused. Every direct write and
    // transaction waits here first, so nothing written later lands before a queued save.
    void WaitForCommits();
    // The answers of saves finished since the last call, in the order they were queued.
    std::vector<PrefsAnswer> TakeAnswers();
    // Room for a save's text: the emptied buffer of a text the store is done with (the roomiest it
    // keeps), or a new one. A big record written into the same memory save after save costs no
    // allocation, and no fresh pages, each time.
    std::string SpareText();
    // Saves queued and not yet answered by the worker.
    size_t PendingCommits() const;

    // Empty for the in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }

    // Expires when the store is destroyed, so a transaction guard never touches a dead store.
    std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

private:
    struct Statements;
    struct Pending {
        std::vector<std::uint64_t> tickets;  // none: nobody waits for this one's answer
        std::vector<PrefsWrite> writes;
    };

    struct WorkerConnection;

    std::optional<PrefsWrite> PendingWrite(std::string_view key) const;
    bool CommitNow(const std::vector<PrefsWrite>& writes);
    bool WriteNow(const PrefsWrite& write);
    std::uint64_t Queue(std::vector<PrefsWrite> writes, bool answered);
    void WorkerLoop();
    bool WorkerCommit(WorkerConnection& connection, const std::vector<PrefsWrite>& writes);
    void KeepSpareTexts(std::vector<PrefsWrite>& writes);  // under mutex_

    PrefsStore(sqlite3* db, std::unique_ptr<Statements> statements, std::filesystem::path filePath);
    static std::unique_ptr<PrefsStore> TryOpen(const std::filesystem::path& file, std::string* why, bool* damaged,
                                               int* failCode);
    bool WriteAllowed(std::string_view what, std::string_view key);
    bool FinishWrite(int code, std::string_view what, std::string_view key);
    bool Exec(const std::string& sql, std::string_view what);
    void RollbackAll();
    void Fail(std::string_view what, std::string_view key, int code) const;
    std::string Where() const;

    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::filesystem::path filePath_;
    int depth_ = 0;
    bool broken_ = false;  // a step of the open transaction failed: it can only roll back now
    bool brokenLogged_ = false;
    std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);

    // Shared with the worker, under mutex_: the front save is the one being committed.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Pending> pending_;
    std::vector<PrefsAnswer> answers_;
    std::vector<std::string> spareTexts_;
    bool busy_ = false;  // the worker holds the front save
    bool stopping_ = false;
    bool commitsInStep_ = false;  // main thread only
    std::uint64_t nextTicket_ = 1;
    std::thread worker_;
};

}  // namespace engine
