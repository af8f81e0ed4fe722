// PrefsStore: the player's key-value preferences (text, int32, float32) in one SQLite file.
// Owned by the app (or a test) and bound to the Prefs facade; main thread only.
// Every write is committed at once unless a transaction is open, so a save lands whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // Empty for the in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }

    // Expires when the store is destroyed, so a transaction guard never touches a dead store.
    std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

private:
    struct Statements;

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
};

}  // namespace engine
