#include "engine/store/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreTransaction.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kKindText = "text";
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";

// A second process (the sqlite3 tool, say) may hold the file for a moment; wait rather than fail.
constexpr int kBusyTimeoutMs = 2000;

std::optional<PrefsKind> ParseKind(const unsigned char* text) {
    if (text == nullptr) return std::nullopt;
    const auto* name = reinterpret_cast<const char*>(text);
    if (std::strcmp(name, kKindText) == 0) return PrefsKind::Text;
    if (std::strcmp(name, kKindInt) == 0) return PrefsKind::Int;
    if (std::strcmp(name, kKindFloat) == 0) return PrefsKind::Float;
    return std::nullopt;
}

// Leaves a shared statement ready for its next use whatever path the caller takes out.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // SQLITE_STATIC: the key outlives the statement's use, which StatementUse ends in this call.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Integrity reports run over many lines; the log wants one short line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    constexpr size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int code) {
    return fmt::format("{} (code {})", db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code), code);
}

// prefs.sqlite3.corrupt-20250101T120000, with -2, -3... when a file of that name already exists.
fs::path AsideName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside.string() + "-wal", ec); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Below this much free space SQLite fails in ways that name other causes (an I/O error while it
// maps the log's index, say): the player is told the real one.
constexpr unsigned long long kLowSpaceBytes = 1024 * 1024;

// Empty, or what to tell the player when the device has no room left for the store.
std::string NoSpaceNote(const fs::path& dir, int code) {
    struct statvfs disk {};
    const bool known = ::statvfs(dir.c_str(), &disk) == 0;
    const unsigned long long freeBytes =
        known ? static_cast<unsigned long long>(disk.f_bavail) * static_cast<unsigned long long>(disk.f_frsize) : 0;
    const bool full = (code & 0xff) == SQLITE_FULL;
    if (!full && !(known && freeBytes < kLowSpaceBytes)) return {};
    if (!known) return "no space left on the device for the save; free some space and start again";
    return fmt::format("no space left on the device for the save ({} KB free); free some space and start again",
                       freeBytes / 1024);
}

}  // namespace

struct PrefsStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll, keys}) sqlite3_finalize(s);
    }

    // Every SQL text is fixed; keys and values only ever travel as bound parameters.
    int Prepare(sqlite3* db) {
        const struct {
            sqlite3_stmt** target;
            const char* sql;
        } all[] = {
            {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&set,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&has, "SELECT kind FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&keys, "SELECT key FROM prefs ORDER BY key"},
        };
        for (const auto& s : all) {
            const int code = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
            if (code != SQLITE_OK) return code;
        }
        return SQLITE_OK;
    }
};

namespace {

// Empty `problem` when "prefs" is an ordinary table keyed by `key`; otherwise what is wrong.
int ReadShape(sqlite3* db, std::string* problem) {
    sqlite3_stmt* type = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &type, nullptr);
    std::string kind;
    if (code == SQLITE_OK && (code = sqlite3_step(type)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(type, 0));
        kind = text != nullptr ? text : "";
        code = SQLITE_DONE;
    }
    sqlite3_finalize(type);
    if (code != SQLITE_DONE) return code;
    if (kind != "table") {
        *problem = fmt::format("prefs is a {}, not a table", kind.empty() ? "virtual object" : kind);
        return SQLITE_OK;
    }
    sqlite3_stmt* keyColumn = nullptr;
    code =
        sqlite3_prepare_v2(db, "SELECT pk FROM pragma_table_info('prefs') WHERE name = 'key'", -1, &keyColumn, nullptr);
    int pk = 0;
    if (code == SQLITE_OK && (code = sqlite3_step(keyColumn)) == SQLITE_ROW) {
        pk = sqlite3_column_int(keyColumn, 0);
        code = SQLITE_DONE;
    }
    sqlite3_finalize(keyColumn);
    if (code != SQLITE_DONE) return code;
    if (pk != 1) *problem = "table prefs has no primary key on key";
    return SQLITE_OK;
}

// Runs the set-up steps that also prove the file is a sound store. Returns the first failing code
// and its text in `why`.
int SetUp(sqlite3* db, bool onDisk, std::string* why) {
    auto exec = [&](const char* sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            *why = fmt::format("'{}': {} (code {})", sql, message != nullptr ? message : sqlite3_errstr(code), code);
        }
        sqlite3_free(message);
        return code;
    };
    // Checks first, changes after: a file that turns out not to be ours is moved aside unaltered.
    int code = SQLITE_OK;
    if (onDisk) {
        sqlite3_stmt* check = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(check);
            const auto* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
            if (code == SQLITE_ROW && verdict != nullptr &&
                std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0) {
                *why = fmt::format("integrity check: {}", OneLine(reinterpret_cast<const char*>(verdict)));
                code = SQLITE_CORRUPT;
            } else if (code == SQLITE_ROW || code == SQLITE_DONE) {
                code = SQLITE_OK;
            } else {
                *why = fmt::format("integrity check: {}", ErrorText(db, code));
            }
        } else {
            *why = fmt::format("integrity check: {}", ErrorText(db, code));
        }
        sqlite3_finalize(check);
        if (code != SQLITE_OK) return code;
    }

    // A prefs table of another shape is someone else's data, not ours to write into.
    sqlite3_stmt* columns = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &columns, nullptr);
    std::vector<std::string> names;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(columns);
        if (code == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
    }
    sqlite3_finalize(columns);
    if (code != SQLITE_DONE) {
        *why = fmt::format("reading the table shape: {}", ErrorText(db, code));
        return code;
    }
    if (!names.empty() && names != std::vector<std::string>{"key", "kind", "value"}) {
        *why = "table prefs has other columns than (key, kind, value)";
        return SQLITE_CORRUPT;
    }
    if (!names.empty()) {
        // Right names are not enough: a view, or a table without its primary key on `key`, cannot
        // take our writes, and refusing the file on every start would lock the player out.
        std::string shape;
        if ((code = ReadShape(db, &shape)) != SQLITE_OK) {
            *why = fmt::format("reading the table shape: {}", ErrorText(db, code));
            return code;
        }
        if (!shape.empty()) {
            *why = shape;
            return SQLITE_CORRUPT;
        }
    }

    if (onDisk) {
        // Durability: in WAL mode with synchronous=FULL every commit is fsync'ed into the log before
        // Commit returns, so a committed save survives a killed app and a pulled battery alike.
        // NORMAL would survive the killed app but could lose the last saves on power loss. The log
        // is also what makes a transaction atomic: a commit record that never reached the disk
        // means its writes are ignored when the file is next opened.
        if ((code = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return code;
        if ((code = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return code;
    }
    if ((code = exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")) !=
        SQLITE_OK) {
        return code;
    }
    return SQLITE_OK;
}

}  // namespace

PrefsStore::PrefsStore(sqlite3* db, std::unique_ptr<Statements> statements, fs::path filePath)
    : db_(db), statements_(std::move(statements)), filePath_(std::move(filePath)) {}

PrefsStore::~PrefsStore() {
    // The player's last saves land before the file closes.
    if (worker_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    if (depth_ > 0) {
        Log::Warning("PrefsStore: closing {} with an open transaction; its writes are rolled back", Where());
        RollbackAll();
    }
    statements_.reset();
    const int code = sqlite3_close(db_);
    if (code != SQLITE_OK) Log::Error("PrefsStore: closing {} failed: {}", Where(), ErrorText(db_, code));
}

std::unique_ptr<PrefsStore> PrefsStore::TryOpen(const fs::path& file, std::string* why, bool* damaged, int* failCode) {
    *damaged = false;
    *failCode = SQLITE_OK;
    // Create the file ourselves so it is 0600 from its first byte (SQLite would make it 0644), and
    // tighten an older file that was left wider.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *failCode = errno == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
        *why = fmt::format("cannot open store file '{}': {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);

    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto give_up = [&](std::string text) {
        *why = fmt::format("store file '{}': {}", file.string(), text);
        *damaged = IsDamage(code);
        *failCode = code;
        sqlite3_close(db);
        return nullptr;
    };
    if (code != SQLITE_OK) return give_up(ErrorText(db, code));
    // Closing a WAL file folds its log into it: a file that turns out damaged must reach the aside
    // copy as it was, log and all. Only a file that passes every check is closed the usual way.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::string step;
    if ((code = SetUp(db, true, &step)) != SQLITE_OK) return give_up(step);
    if (sqlite3_db_readonly(db, "main") == 1) {
        code = SQLITE_READONLY;
        return give_up("the file is read-only");
    }
    auto statements = std::make_unique<Statements>();
    if ((code = statements->Prepare(db)) != SQLITE_OK) {
        std::string text = ErrorText(db, code);
        statements.reset();
        return give_up(text);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::unique_ptr<PrefsStore>(new PrefsStore(db, std::move(statements), file));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir, std::string* error) {
    auto fail = [&](std::string text) {
        if (error != nullptr) *error = std::move(text);
        return nullptr;
    };
    std::error_code ec;
    const bool existed = fs::exists(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (ec) return fail(fmt::format("cannot create data directory '{}': {}", dataDir.string(), ec.message()));
    if (!fs::is_directory(dataDir, ec)) {
        return fail(fmt::format("data directory '{}' is not a directory", dataDir.string()));
    }
    // A directory we made holds only the player's data: nobody else needs to list it.
    if (!existed) fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);

    const fs::path file = dataDir / kFileName;
    std::string why;
    bool damaged = false;
    int code = SQLITE_OK;
    auto failOpening = [&] {
        const std::string note = NoSpaceNote(dataDir, code);
        return fail(note.empty() ? why : fmt::format("{} ({})", note, why));
    };
    if (auto store = TryOpen(file, &why, &damaged, &code)) return store;
    // A full device can make a sound file look unreadable; moving it aside would lose the save.
    if (!damaged || !NoSpaceNote(dataDir, code).empty()) return failOpening();

    // Keep the damaged file (and its log, which belongs to it and must not be replayed into the
    // fresh store) for anyone who wants to look at it, and carry on with an empty store.
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) {
        return fail(
            fmt::format("cannot move damaged store '{}' aside: {} (it was: {})", file.string(), ec.message(), why));
    }
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) fs::rename(wal, aside.string() + "-wal", ec);
    fs::remove(file.string() + "-shm", ec);
    fs::remove(file.string() + "-journal", ec);
    Log::Error("PrefsStore: {}; moved it to '{}' and started a fresh store", why, aside.string());

    if (auto store = TryOpen(file, &why, &damaged, &code)) return store;
    return failOpening();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    auto statements = std::make_unique<Statements>();
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        code = SetUp(db, false, &why);
    } else {
        why = ErrorText(db, code);
    }
    if (code == SQLITE_OK && (code = statements->Prepare(db)) != SQLITE_OK) why = ErrorText(db, code);
    if (code != SQLITE_OK) {
        Log::Error("PrefsStore: cannot open an in-memory store: {}", why);
        statements.reset();
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(db, std::move(statements), {}));
}

std::string PrefsStore::Where() const {
    return filePath_.empty() ? std::string("the in-memory store") : "'" + filePath_.string() + "'";
}

void PrefsStore::Fail(std::string_view what, std::string_view key, int code) const {
    Log::Error("PrefsStore: {} '{}' in {} failed: {}", what, key, Where(), ErrorText(db_, code));
}

std::optional<PrefsKind> PrefsStore::KindOf(std::string_view key) const {
    if (const auto queued = PendingWrite(key)) return queued->kind;
    StatementUse use(statements_->has);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_ROW) return ParseKind(sqlite3_column_text(*use, 0));
    if (code != SQLITE_DONE) Fail("reading", key, code);
    return std::nullopt;
}

bool PrefsStore::Has(std::string_view key) const {
    if (const auto queued = PendingWrite(key)) return queued->kind.has_value();
    StatementUse use(statements_->has);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code != SQLITE_ROW && code != SQLITE_DONE) Fail("reading", key, code);
    return code == SQLITE_ROW;
}

std::vector<std::string> PrefsStore::Keys() const {
    StatementUse use(statements_->keys);
    std::vector<std::string> keys;
    int code;
    while ((code = sqlite3_step(*use)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
        keys.emplace_back(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(*use, 0)));
    }
    if (code != SQLITE_DONE) Fail("listing", "*", code);
    std::lock_guard<std::mutex> lock(mutex_);
    if (pending_.empty()) return keys;
    std::set<std::string, std::less<>> all(keys.begin(), keys.end());
    for (const Pending& save : pending_) {
        for (const PrefsWrite& write : save.writes) {
            if (write.kind) all.insert(write.key);
            else all.erase(write.key);
        }
    }
    return {all.begin(), all.end()};
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const auto queued = PendingWrite(key))
        return queued->kind == PrefsKind::Text ? queued->text : std::string(defaultValue);
    StatementUse use(statements_->get);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_ROW && ParseKind(sqlite3_column_text(*use, 0)) == PrefsKind::Text) {
        // Text, not column_blob: a value typed in by hand as a number still reads as its digits.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 1));
        if (text != nullptr) return std::string(text, static_cast<size_t>(sqlite3_column_bytes(*use, 1)));
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail("reading", key, code);
    }
    return std::string(defaultValue);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (const auto queued = PendingWrite(key)) return queued->kind == PrefsKind::Int ? queued->number : defaultValue;
    StatementUse use(statements_->get);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_ROW && ParseKind(sqlite3_column_text(*use, 0)) == PrefsKind::Int &&
        sqlite3_column_type(*use, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(*use, 1);
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(value);
        }
        Log::Warning("PrefsStore: '{}' holds {} which is no 32-bit integer; using the default", key, value);
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail("reading", key, code);
    }
    return defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const auto queued = PendingWrite(key)) return queued->kind == PrefsKind::Float ? queued->real : defaultValue;
    StatementUse use(statements_->get);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_ROW && ParseKind(sqlite3_column_text(*use, 0)) == PrefsKind::Float) {
        switch (sqlite3_column_type(*use, 1)) {
            // SQLite keeps NaN as NULL; the payload is lost but it stays a NaN.
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
            case SQLITE_INTEGER:
            case SQLITE_FLOAT: {
                // Every float widens to a double exactly, so this narrowing gives back the same bits.
                const double value = sqlite3_column_double(*use, 1);
                if (!std::isfinite(value) || std::fabs(value) <= static_cast<double>(FLT_MAX)) {
                    return static_cast<float>(value);
                }
                Log::Warning("PrefsStore: '{}' holds {} which is out of float range; using the default", key, value);
                break;
            }
            default: break;
        }
    } else if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail("reading", key, code);
    }
    return defaultValue;
}

std::optional<PrefsRow> PrefsStore::GetRow(std::string_view key) const {
    if (const auto queued = PendingWrite(key)) {
        if (!queued->kind) return std::nullopt;
        switch (*queued->kind) {
            case PrefsKind::Text: return PrefsRow{kKindText, queued->text};
            case PrefsKind::Int: return PrefsRow{kKindInt, std::to_string(queued->number)};
            case PrefsKind::Float: return PrefsRow{kKindFloat, fmt::format("{}", static_cast<double>(queued->real))};
        }
    }
    StatementUse use(statements_->get);
    BindKey(*use, key);
    const int code = sqlite3_step(*use);
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE) Fail("reading", key, code);
        return std::nullopt;
    }
    PrefsRow row;
    if (const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0)))
        row.kind.assign(kind, static_cast<size_t>(sqlite3_column_bytes(*use, 0)));
    // A blob or text keeps its exact bytes (NULs included); a number comes as SQLite's text of it.
    const int type = sqlite3_column_type(*use, 1);
    const void* bytes = type == SQLITE_BLOB ? sqlite3_column_blob(*use, 1) : sqlite3_column_text(*use, 1);
    if (bytes != nullptr)
        row.bytes.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(*use, 1)));
    return row;
}

bool PrefsStore::WriteAllowed(std::string_view what, std::string_view key) {
    if (!broken_) return true;
    if (!brokenLogged_) {
        Log::Error("PrefsStore: {} '{}' refused: an earlier step of this transaction failed in {}", what, key, Where());
        brokenLogged_ = true;
    }
    return false;
}

bool PrefsStore::FinishWrite(int code, std::string_view what, std::string_view key) {
    if (code == SQLITE_DONE) return true;
    Fail(what, key, code);
    // Inside a transaction a lost write would make the save land in part: refuse the rest instead.
    if (depth_ > 0) broken_ = true;
    return false;
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    WaitForCommits();
    if (!WriteAllowed("writing", key)) return false;
    StatementUse use(statements_->set);
    BindKey(*use, key);
    sqlite3_bind_text(*use, 2, kKindText, -1, SQLITE_STATIC);
    sqlite3_bind_text(*use, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return FinishWrite(sqlite3_step(*use), "writing", key);
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    WaitForCommits();
    if (!WriteAllowed("writing", key)) return false;
    StatementUse use(statements_->set);
    BindKey(*use, key);
    sqlite3_bind_text(*use, 2, kKindInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(*use, 3, value);
    return FinishWrite(sqlite3_step(*use), "writing", key);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    WaitForCommits();
    if (!WriteAllowed("writing", key)) return false;
    StatementUse use(statements_->set);
    BindKey(*use, key);
    sqlite3_bind_text(*use, 2, kKindFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(*use, 3, static_cast<double>(value));
    return FinishWrite(sqlite3_step(*use), "writing", key);
}

bool PrefsStore::Delete(std::string_view key) {
    WaitForCommits();
    if (!WriteAllowed("deleting", key)) return false;
    StatementUse use(statements_->remove);
    BindKey(*use, key);
    return FinishWrite(sqlite3_step(*use), "deleting", key);
}

bool PrefsStore::DeleteAll() {
    WaitForCommits();
    if (!WriteAllowed("deleting", "*")) return false;
    StatementUse use(statements_->removeAll);
    return FinishWrite(sqlite3_step(*use), "deleting", "*");
}

bool PrefsStore::Exec(const std::string& sql, std::string_view what) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        Log::Error("PrefsStore: {} in {} failed: {} (code {})", what, Where(),
                   message != nullptr ? message : sqlite3_errstr(code), code);
    }
    sqlite3_free(message);
    return code == SQLITE_OK;
}

bool PrefsStore::BeginTransaction() {
    bool ok = false;
    if (depth_ == 0) {
        WaitForCommits();
        broken_ = false;
        brokenLogged_ = false;
        // IMMEDIATE takes the write lock now, so a busy file fails here rather than halfway through.
        ok = Exec("BEGIN IMMEDIATE", "beginning a transaction");
    } else if (!broken_) {
        ok = Exec(fmt::format("SAVEPOINT s{}", depth_), "beginning a nested transaction");
    }
    ++depth_;
    if (!ok) broken_ = true;
    return ok;
}

bool PrefsStore::Commit() {
    if (depth_ == 0) {
        Log::Warning("PrefsStore: Commit without a transaction in {}", Where());
        return false;
    }
    --depth_;
    if (depth_ > 0) {
        if (broken_) return false;
        if (!Exec(fmt::format("RELEASE s{}", depth_), "committing a nested transaction")) broken_ = true;
        return !broken_;
    }
    if (broken_) {
        Log::Error("PrefsStore: transaction in {} rolled back: an earlier step failed", Where());
        RollbackAll();
        return false;
    }
    if (!Exec("COMMIT", "committing")) {
        RollbackAll();
        return false;
    }
    return true;
}

void PrefsStore::Rollback() {
    if (depth_ == 0) {
        Log::Warning("PrefsStore: Rollback without a transaction in {}", Where());
        return;
    }
    --depth_;
    if (depth_ > 0) {
        if (!broken_ && !(Exec(fmt::format("ROLLBACK TO s{}", depth_), "rolling back a nested transaction") &&
                          Exec(fmt::format("RELEASE s{}", depth_), "rolling back a nested transaction"))) {
            broken_ = true;
        }
        return;
    }
    RollbackAll();
}

void PrefsStore::RollbackAll() {
    // SQLite may already have rolled back on its own (a full disk does that); ROLLBACK then errs.
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK", "rolling back");
    depth_ = 0;
    broken_ = false;
    brokenLogged_ = false;
}

std::optional<PrefsWrite> PrefsStore::PendingWrite(std::string_view key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto save = pending_.rbegin(); save != pending_.rend(); ++save) {
        for (auto write = save->writes.rbegin(); write != save->writes.rend(); ++write) {
            if (write->key == key) return *write;
        }
    }
    return std::nullopt;
}

bool PrefsStore::WriteNow(const PrefsWrite& write) {
    if (!write.kind) return !Has(write.key) || Delete(write.key);
    switch (*write.kind) {
        case PrefsKind::Text: return SetString(write.key, write.text);
        case PrefsKind::Int: return SetInt(write.key, write.number);
        case PrefsKind::Float: return SetFloat(write.key, write.real);
    }
    return false;
}

bool PrefsStore::CommitNow(const std::vector<PrefsWrite>& writes) {
    StoreTransaction transaction(this);
    bool ok = true;
    for (const PrefsWrite& write : writes) {
        if (!(ok = WriteNow(write))) break;
    }
    return ok && transaction.Commit();
}

std::uint64_t PrefsStore::CommitLater(std::vector<PrefsWrite> writes) {
    // Memory has no sync to wait for, and inside an open transaction the worker could not take the
    // write lock: both commit here and answer at once.
    if (filePath_.empty() || depth_ > 0) {
        const bool landed = CommitNow(writes);
        std::lock_guard<std::mutex> lock(mutex_);
        const std::uint64_t ticket = nextTicket_++;
        answers_.push_back({ticket, landed});
        KeepSpareTexts(writes);
        return ticket;
    }
    return Queue(std::move(writes), true);
}

bool PrefsStore::WriteLater(PrefsWrite write) {
    if (filePath_.empty() || depth_ > 0) return WriteNow(write);
    std::vector<PrefsWrite> writes;
    writes.push_back(std::move(write));
    return Queue(std::move(writes), false) != 0;
}

std::uint64_t PrefsStore::Queue(std::vector<PrefsWrite> writes, bool answered) {
    std::vector<PrefsWrite> replaced;  // freed once the lock is let go
    std::unique_lock<std::mutex> lock(mutex_);
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    const std::uint64_t ticket = nextTicket_++;
    // Only a save the worker has not started may be replaced, and only by one of the same keys: a
    // save of other keys is its own transaction and keeps its place.
    const size_t waiting = pending_.size() - (busy_ ? 1 : 0);
    auto sameKeys = [&](const Pending& save) {
        if (save.writes.size() != writes.size()) return false;
        for (size_t i = 0; i < writes.size(); ++i) {
            if (save.writes[i].key != writes[i].key) return false;
        }
        return true;
    };
    if (waiting > 0 && sameKeys(pending_.back())) {
        replaced = std::exchange(pending_.back().writes, std::move(writes));
        KeepSpareTexts(replaced);
        if (answered) pending_.back().tickets.push_back(ticket);
    } else {
        pending_.push_back(
            {answered ? std::vector<std::uint64_t>{ticket} : std::vector<std::uint64_t>{}, std::move(writes)});
    }
    // Woken outside the lock, the worker need not wait for it again.
    lock.unlock();
    wake_.notify_one();
    if (commitsInStep_) {
        lock.lock();
        idle_.wait(lock, [&] { return pending_.empty(); });
    }
    return ticket;
}

void PrefsStore::WaitForCommits() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return pending_.empty(); });
}

std::vector<PrefsAnswer> PrefsStore::TakeAnswers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(answers_, {});
}

void PrefsStore::KeepSpareTexts(std::vector<PrefsWrite>& writes) {
    // A few buffers are enough for the records of one save; the smallest go first.
    constexpr size_t kSpareTexts = 4;
    for (PrefsWrite& write : writes) {
        if (write.text.capacity() <= std::string().capacity()) continue;  // held in place, not on the heap
        spareTexts_.push_back(std::move(write.text));
        if (spareTexts_.size() > kSpareTexts) {
            const auto smallest =
                std::min_element(spareTexts_.begin(), spareTexts_.end(),
                                 [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
            spareTexts_.erase(smallest);
        }
    }
}

std::string PrefsStore::SpareText() {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto roomiest = std::max_element(spareTexts_.begin(), spareTexts_.end(),
                                           [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
    if (roomiest == spareTexts_.end()) return {};
    std::string text = std::move(*roomiest);
    spareTexts_.erase(roomiest);
    text.clear();
    return text;
}

size_t PrefsStore::PendingCommits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

// The worker's own connection and statements, prepared once: a save pays for its writes and its
// sync, not for compiling the same SQL again.
struct PrefsStore::WorkerConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    int Open(const fs::path& file) {
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (code != SQLITE_OK) return code;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // The durability of the main connection: every answered save is on the disk.
        if ((code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return code;
        const struct {
            sqlite3_stmt** target;
            const char* sql;
        } all[] = {
            {&set,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            // IMMEDIATE takes the write lock now, so a busy file fails here rather than halfway through.
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const auto& s : all) {
            if ((code = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr)) != SQLITE_OK)
                return code;
        }
        return SQLITE_OK;
    }

    ~WorkerConnection() {
        for (sqlite3_stmt* s : {set, remove, begin, commit, rollback}) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    int Run(sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }
};

void PrefsStore::WorkerLoop() {
    // A connection of the worker's own: the main thread's reads never wait behind its sync.
    WorkerConnection connection;
    const int code = connection.Open(filePath_);
    const bool usable = code == SQLITE_OK;
    if (!usable) {
        Log::Error("PrefsStore: the save worker cannot open {}: {}; its saves are refused", Where(),
                   ErrorText(connection.db, code));
    }
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) break;
        busy_ = true;
        // The main thread only reads a save the worker holds and never replaces or drops it, and a
        // deque keeps its front in place while more are queued behind: no copy of the bytes.
        const std::vector<PrefsWrite>& writes = pending_.front().writes;
        lock.unlock();
        const bool landed = usable && WorkerCommit(connection, writes);
        lock.lock();
        Pending done = std::move(pending_.front());
        pending_.pop_front();
        for (const std::uint64_t ticket : done.tickets) answers_.push_back({ticket, landed});
        KeepSpareTexts(done.writes);
        busy_ = false;
        // The answer first, then what is not kept for the next save goes, outside the lock.
        lock.unlock();
        idle_.notify_all();
        done = {};
        lock.lock();
    }
}

bool PrefsStore::WorkerCommit(WorkerConnection& connection, const std::vector<PrefsWrite>& writes) {
    std::string failed;
    int code = connection.Run(connection.begin);
    if (code != SQLITE_OK) failed = "beginning";
    for (const PrefsWrite& write : writes) {
        if (!failed.empty()) break;
        sqlite3_stmt* statement = write.kind ? connection.set : connection.remove;
        BindKey(statement, write.key);
        if (write.kind) {
            switch (*write.kind) {
                case PrefsKind::Text:
                    sqlite3_bind_text(statement, 2, kKindText, -1, SQLITE_STATIC);
                    sqlite3_bind_text(statement, 3, write.text.data(), static_cast<int>(write.text.size()),
                                      SQLITE_STATIC);
                    break;
                case PrefsKind::Int:
                    sqlite3_bind_text(statement, 2, kKindInt, -1, SQLITE_STATIC);
                    sqlite3_bind_int(statement, 3, write.number);
                    break;
                case PrefsKind::Float:
                    sqlite3_bind_text(statement, 2, kKindFloat, -1, SQLITE_STATIC);
                    sqlite3_bind_double(statement, 3, static_cast<double>(write.real));
                    break;
            }
        }
        code = connection.Run(statement);
        // The bound bytes belong to the save, which goes once answered: nothing may point at them.
        sqlite3_clear_bindings(statement);
        if (code != SQLITE_OK) failed = fmt::format("writing '{}' in", write.key);
    }
    if (failed.empty() && (code = connection.Run(connection.commit)) != SQLITE_OK) failed = "committing";
    if (failed.empty()) return true;
    Log::Error("PrefsStore: a queued save failed {} {}: {}; the previous save is kept", failed, Where(),
               ErrorText(connection.db, code));
    // SQLite may already have rolled back on its own (a full disk does that).
    if (sqlite3_get_autocommit(connection.db) == 0) connection.Run(connection.rollback);
    return false;
}

}  // namespace engine
