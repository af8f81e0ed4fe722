#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/StoreTransaction.h"
#include "tests/engine/store/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsKind;
using engine::PrefsStore;
using engine::StoreTransaction;
using testing_store::Mode;
using testing_store::ReadBytes;
using testing_store::TempDir;
using testing_store::WriteBytes;

// A failed open is recorded with the store's own error text but does not end the test: ASSERT
// needs a void function, and this one returns a value. The caller then holds a null pointer.
std::unique_ptr<PrefsStore> OpenOrFail(const std::filesystem::path& dir) {
    std::string error;
    auto store = PrefsStore::Open(dir, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// Lists the damaged databases that were set aside. A log kept beside one shares its name prefix,
// so names with "-wal" are skipped and each damaged store counts once. The order is whatever the
// directory iterator gives.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Reads and writes the file with plain SQLite, as the sqlite3 tool would.
class RawDb {
public:
    // Without the create flag, a missing file is an error here instead of turning into a new,
    // empty database.
    explicit RawDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(db_); }
    std::vector<std::vector<std::string>> Query(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // SQLite converts numbers to text here, so a real 0.5 arrives as "0.5". SQL NULL
                // arrives as a null pointer, which a std::string must not be built from, so the
                // word NULL takes its place.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                row.emplace_back(text != nullptr ? text : "NULL");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }
    void Exec(const char* sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
    }
    // Closing the last connection normally folds the log into the database and deletes it. This
    // setting keeps both files as they are.
    void NoCheckpointOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// 1 << 20 is 1,048,576 characters, far more than one database page can hold. It is defined ahead
// of kStrings because globals in one source file are initialised in order, and kStrings copies it.
const std::string kLongText(1 << 20, 'x');

struct StringCase {
    const char* key;
    std::string value;
};
// Keys and texts that are easily mangled. The explicit length 3 keeps the zero byte at which a C
// string would end, and the key with a quote and a semicolon would break a statement that pasted
// keys into its SQL instead of binding them.
const std::vector<StringCase> kStrings = {
    {"empty", ""},
    {"plain", "hello"},
    {"unicode", "金矿 ⛏ Grüße"},
    {"nul inside", std::string("a\0b", 3)},
    {"json", R"({"indexLevel":3,"name":"it's \"quoted\""})"},
    {"long", kLongText},
    {"", "empty key"},
    {"key'; DROP TABLE prefs; --", "still a key"},
};
const std::vector<std::int32_t> kInts = {
    0, 1, -1, 120, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
// Includes both zeros, the smallest normal float (FLT_MIN), the smallest subnormal (1.4e-45f) and
// both infinities. Widening a float to SQLite's 64-bit real loses nothing, so each can be expected
// back bit for bit.
const std::vector<float> kFloats = {0.0f,    -0.0f,    0.1f,    1e-7f,    3.4e38f,  FLT_MAX,
                                    FLT_MIN, 1.4e-45f, -123.5f, 1.0f / 3, INFINITY, -INFINITY};

void WriteAllCases(PrefsStore& store) {
    for (const auto& c : kStrings) ASSERT_TRUE(store.SetString(c.key, c.value));
    for (size_t i = 0; i < kInts.size(); ++i) ASSERT_TRUE(store.SetInt("int" + std::to_string(i), kInts[i]));
    for (size_t i = 0; i < kFloats.size(); ++i) ASSERT_TRUE(store.SetFloat("float" + std::to_string(i), kFloats[i]));
    ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
}

void ExpectAllCases(const PrefsStore& store) {
    for (const auto& c : kStrings) EXPECT_EQ(store.GetString(c.key, "default"), c.value) << c.key;
    // The fallback 7 is in neither number table, so a value that was lost cannot pass as one that
    // was read.
    for (size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), kInts[i]);
    for (size_t i = 0; i < kFloats.size(); ++i) {
        // Compared as bits because 0.0f == -0.0f is true and would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("float" + std::to_string(i), 7.0f)),
                  std::bit_cast<std::uint32_t>(kFloats[i]))
            << kFloats[i];
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7.0f)));
}

TEST(PrefsStore, RoundTripsEveryKindInMemoryAndAcrossReopen) {
    auto memory = PrefsStore::OpenInMemory();
    ASSERT_NE(memory, nullptr);
    WriteAllCases(*memory);
    ExpectAllCases(*memory);
    EXPECT_TRUE(memory->FilePath().empty());

    TempDir dir;
    {
        // The scope closes this store before the next one opens, so the second check reads from
        // the file.
        auto store = OpenOrFail(dir.Path());
        ASSERT_NE(store, nullptr);
        WriteAllCases(*store);
    }
    auto reopened = OpenOrFail(dir.Path());
    ASSERT_NE(reopened, nullptr);
    ExpectAllCases(*reopened);
    EXPECT_EQ(reopened->FilePath(), dir / "prefs.sqlite3");
}

TEST(PrefsStore, AbsentOrOtherKindReadsTheDefault) {
    auto store = PrefsStore::OpenInMemory();
    store->SetString("text", "5");
    store->SetInt("int", 5);
    store->SetFloat("float", 5.0f);

    EXPECT_EQ(store->GetString("absent", "d"), "d");
    EXPECT_EQ(store->GetInt("absent", -3), -3);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);

    // A value can be read only as the kind it was written with. The text "5" is not parsed into an
    // integer and the integer 5 is not widened to a float; the caller's default comes back
    // instead.
    EXPECT_EQ(store->GetInt("text", 7), 7);
    EXPECT_EQ(store->GetFloat("text", 7.0f), 7.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetFloat("int", 7.0f), 7.0f);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("float", 7), 7);

    // Writing another kind replaces the value and its kind.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", 7), 7);
    EXPECT_EQ(store->GetString("int"), "now text");
    EXPECT_EQ(store->KindOf("int"), PrefsKind::Text);
    EXPECT_EQ(store->KindOf("float"), PrefsKind::Float);
    EXPECT_EQ(store->KindOf("absent"), std::nullopt);
}

TEST(PrefsStore, HasDeleteAndDeleteAll) {
    auto store = PrefsStore::OpenInMemory();
    EXPECT_FALSE(store->Has("a"));
    store->SetInt("a", 1);
    store->SetString("b", "");
    EXPECT_TRUE(store->Has("a"));
    EXPECT_TRUE(store->Has("b"));  // an empty text is still present
    EXPECT_TRUE(store->Delete("a"));
    EXPECT_FALSE(store->Has("a"));
    EXPECT_TRUE(store->Delete("a"));  // deleting an absent key is fine
    store->SetFloat("c", 1.0f);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

TEST(PrefsStore, FilesAreOwnerOnlyWhateverTheUmask) {
    TempDir dir;
    // With a umask of 0 the system masks no permission bits, so the owner-only modes below must
    // come from the store. The umask belongs to the whole process, so it is put back straight
    // after the open, before an assertion can leave the test.
    const mode_t old = ::umask(0);
    {
        auto store = OpenOrFail(dir / "deep" / "data");
        ::umask(old);
        ASSERT_NE(store, nullptr);
        store->SetString("k", "v");
        // Modes are checked while the store is open, because the log file normally disappears when
        // the last connection closes.
        EXPECT_EQ(Mode(dir / "deep" / "data" / "prefs.sqlite3"), 0600u);
        EXPECT_EQ(Mode(dir / "deep" / "data" / "prefs.sqlite3-wal"), 0600u);
        EXPECT_EQ(Mode(dir / "deep" / "data"), 0700u);
    }
    ::umask(old);

    // An older file left readable by others is tightened on open.
    ::chmod((dir / "deep" / "data" / "prefs.sqlite3").c_str(), 0644);
    auto again = OpenOrFail(dir / "deep" / "data");
    EXPECT_EQ(Mode(dir / "deep" / "data" / "prefs.sqlite3"), 0600u);
}

TEST(PrefsStore, PlainSqliteReadsAndWritesTheSameTable) {
    TempDir dir;
    {
        auto store = OpenOrFail(dir.Path());
        store->SetString("game", R"({"indexLevel":2})");
        store->SetInt("sound", 1);
        store->SetFloat("allPlayTime", 0.5f);
    }
    {
        RawDb raw(dir / "prefs.sqlite3");
        // The definition is compared as text, so even a change of spacing fails here, and so does
        // a second table.
        EXPECT_EQ(raw.Query("SELECT sql FROM sqlite_master WHERE type = 'table'"),
                  (std::vector<std::vector<std::string>>{
                      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"}}));
        // typeof shows that numbers are stored as SQLite numbers and not as text, which other
        // programs reading the table would notice.
        EXPECT_EQ(raw.Query("SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key"),
                  (std::vector<std::vector<std::string>>{{"allPlayTime", "float", "0.5", "real"},
                                                         {"game", "text", R"({"indexLevel":2})", "text"},
                                                         {"sound", "int", "1", "integer"}}));
        // Two rows are well formed. 10000000000 exceeds the 32-bit maximum of 2147483647, and
        // "mystery" is a kind the store does not read as an int. Neither odd row may cause the
        // whole file to be treated as damaged.
        raw.Exec(
            "INSERT INTO prefs VALUES('vibration', 'int', 0), ('ABVersion', 'text', 'B'), "
            "('huge', 'int', 10000000000), ('odd', 'mystery', 1)");
    }
    LogCapture log;
    auto store = OpenOrFail(dir.Path());
    EXPECT_EQ(store->GetInt("vibration", 5), 0);
    EXPECT_EQ(store->GetString("ABVersion"), "B");
    EXPECT_EQ(store->GetInt("huge", 5), 5);  // no 32-bit integer: the default, and a warning
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "huge"));
    EXPECT_EQ(store->GetInt("odd", 5), 5);
    EXPECT_TRUE(store->Has("odd"));
    // Whatever the kind column says, the row's own bytes can still be had.
    for (const auto& [key, kind, bytes] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"odd", "mystery", "1"}, {"huge", "int", "10000000000"}, {"game", "text", R"({"indexLevel":2})"}}) {
        // GetRow returns the kind and the value as text without interpreting them, so the number
        // too large for GetInt is still available in full.
        const auto row = store->GetRow(key);
        ASSERT_TRUE(row.has_value()) << key;
        EXPECT_EQ(row->kind, kind);
        EXPECT_EQ(row->bytes, bytes);
    }
    EXPECT_FALSE(store->GetRow("absent").has_value());
}

// The function creates or spoils prefs.sqlite3 in a fresh directory. A plain function pointer is
// enough because the lambdas below capture nothing.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& dir);
};

// 200 values of 300 bytes make about 60 KB, roughly 15 pages of 4096 bytes, which leaves the
// damage below whole pages to hit. The store closes on return, so callers find the rows in the
// main file and not in its log.
void WriteGoodStore(const std::filesystem::path& dir) {
    auto store = PrefsStore::Open(dir, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
}

const DamageCase kDamage[] = {
    {"not a database",
     [](const std::filesystem::path& dir) {
         WriteBytes(dir / "prefs.sqlite3", std::string(5000, '#') + "this is not a database\n");
     }},
    {"garbled pages",
     [](const std::filesystem::path& dir) {
         WriteGoodStore(dir);
         std::string bytes = ReadBytes(dir / "prefs.sqlite3");
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287, the second and third pages at 4096 bytes each. The
         // first page keeps its header and schema, so the file still looks like a database and the
         // damage lies deeper.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
         WriteBytes(dir / "prefs.sqlite3", bytes);
     }},
    {"header only",
     [](const std::filesystem::path& dir) {
         // The length 16 keeps the zero byte that ends SQLite's signature. With 84 filler bytes
         // that makes 100, the exact size of a database header, with no page content behind it.
         WriteBytes(dir / "prefs.sqlite3", std::string("SQLite format 3\0", 16) + std::string(84, '\x7f'));
     }},
    {"foreign table shape",
     [](const std::filesystem::path& dir) {
         sqlite3* db = nullptr;
         sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    // The right column names in a shape that cannot take a write: moved aside, not an exit.
    {"prefs without a primary key",
     [](const std::filesystem::path& dir) {
         sqlite3* db = nullptr;
         sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
         // Without a primary key nothing stops the same key from being inserted twice.
         sqlite3_exec(db, "CREATE TABLE prefs(key, kind, value); INSERT INTO prefs VALUES('game', 'text', '{}')",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"prefs is a view",
     [](const std::filesystem::path& dir) {
         sqlite3* db = nullptr;
         sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
         // Selecting from this view gives the same columns as the real table, but SQLite refuses
         // to insert into a view that has no INSTEAD OF trigger. Checking column names alone would
         // therefore accept it.
         sqlite3_exec(db,
                      "CREATE TABLE t(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); "
                      "CREATE VIEW prefs AS SELECT key, kind, value FROM t",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST(PrefsStore, DamagedFileIsMovedAsideAndAFreshStoreIsUsed) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.damage(dir.Path());
        // Read before the open, so the copy set aside is compared with the file as the damage left
        // it.
        const std::string damagedBytes = ReadBytes(dir / "prefs.sqlite3");

        LogCapture log;
        auto store = OpenOrFail(dir.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
        const auto aside = AsideFiles(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file was altered";
        EXPECT_EQ(Mode(aside[0]), 0600u);

        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetInt("fresh", 3));
        store.reset();
        // The second open must accept the replacement store. An aside count that stays at one
        // shows it was not mistaken for damage as well.
        auto reopened = OpenOrFail(dir.Path());
        EXPECT_EQ(reopened->GetInt("fresh"), 3);
        EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);
    }
}

// A damaged store in WAL mode: the copy set aside must be the file and its log as they were, not
// the file with the log folded in (which closing a WAL connection does by default).
TEST(PrefsStore, DamagedStoreGoesAsideWithItsLogUnaltered) {
    TempDir dir;
    WriteGoodStore(dir.Path());
    {
        // New writes that stay in the log: the connection is closed without a checkpoint.
        RawDb raw(dir / "prefs.sqlite3");
        raw.Exec("PRAGMA journal_mode=WAL");
        // SQLite would otherwise checkpoint by itself once the log grows long enough. This covers
        // the time the connection is open, and the next call covers its close; the log has to
        // survive both.
        raw.Exec("PRAGMA wal_autocheckpoint=0");
        raw.NoCheckpointOnClose();
        raw.Exec("CREATE TABLE later(x); INSERT INTO later VALUES(1)");
        raw.Exec("INSERT INTO prefs VALUES('late', 'text', 'in the log')");
    }
    ASSERT_GT(std::filesystem::file_size(dir / "prefs.sqlite3-wal"), 0u);
    // Damage a page of the file that the log does not cover (the table's interior pages).
    std::string bytes = ReadBytes(dir / "prefs.sqlite3");
    ASSERT_GT(bytes.size(), 8 * 4096u);
    // Garbles bytes 20480 to 28671, the sixth and seventh pages. SQLite reads a page from the log
    // when the log has a copy, so damage to such a page in the main file would go unnoticed.
    for (size_t i = 5 * 4096; i < 7 * 4096; ++i) bytes[i] = static_cast<char>(0x5A ^ (i * 13));
    WriteBytes(dir / "prefs.sqlite3", bytes);
    // Taken before the store opens, since opening a database can itself change its log.
    const std::string wal = ReadBytes(dir / "prefs.sqlite3-wal");

    auto store = OpenOrFail(dir.Path());
    ASSERT_NE(store, nullptr);
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == bytes) << "the damaged file was altered on its way aside";
    // SQLite looks for a log under the database's name plus "-wal", so the pair must be renamed
    // together for the late writes to stay readable.
    ASSERT_TRUE(std::filesystem::exists(aside[0].string() + "-wal")) << "the log was not kept with it";
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == wal) << "the log was altered";
    // Not even the row in the intact log is carried over, and the old log must not be replayed
    // into the new file.
    EXPECT_TRUE(store->Keys().empty());
}

TEST(PrefsStore, RepeatedDamageKeepsEveryCopy) {
    TempDir dir;
    for (int i = 0; i < 3; ++i) {
        // The rounds follow each other quickly, so aside names that repeated would overwrite an
        // earlier copy. The number in each file tells which copies survived.
        WriteBytes(dir / "prefs.sqlite3", "junk number " + std::to_string(i) + std::string(2000, '!'));
        auto store = OpenOrFail(dir.Path());
        ASSERT_NE(store, nullptr);
    }
    const auto aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    // "junk number 0" is 13 characters long, so this cuts off the filler. Sorting follows because
    // directory order is not defined.
    for (const auto& file : aside) contents.push_back(ReadBytes(file).substr(0, 13));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"junk number 0", "junk number 1", "junk number 2"}));
}

TEST(PrefsStore, UnusableDirectoryIsAClearError) {
    TempDir dir;
    WriteBytes(dir / "plain-file", "x");
    // A plain file cannot hold the database, and no directory can be created beneath one.
    std::vector<std::filesystem::path> bad = {dir / "plain-file", dir / "plain-file" / "sub"};
    // Here a directory occupies the database's own name. That must be reported as an error and not
    // moved aside as a damaged store, which the last check of this test confirms.
    std::filesystem::create_directories(dir / "dir-named-like-the-store" / "prefs.sqlite3");
    bad.push_back(dir / "dir-named-like-the-store");
    if (::geteuid() != 0) {  // root writes through permission bits
        // Mode 0500 lets the owner list and enter the directory but create nothing in it, so both
        // the database file and the subdirectory fail.
        std::filesystem::create_directories(dir / "read-only");
        ::chmod((dir / "read-only").c_str(), 0500);
        bad.push_back(dir / "read-only");
        bad.push_back(dir / "read-only" / "sub");
    }
    for (const auto& path : bad) {
        std::string error;
        auto store = PrefsStore::Open(path, &error);
        EXPECT_EQ(store, nullptr) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_TRUE(AsideFiles(dir / "dir-named-like-the-store").empty());
}

class Transactions : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = OpenOrFail(dir_.Path());
        ASSERT_NE(store_, nullptr);
        store_->SetString("old", "kept");
    }
    void Reopen() {
        // The old store has to go first. Assigning directly would open the second store while the
        // first was still open, possibly with a transaction in progress.
        store_.reset();
        store_ = OpenOrFail(dir_.Path());
    }
    TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_F(Transactions, CommitLandsEveryWriteAndRollbackNone) {
    ASSERT_TRUE(store_->BeginTransaction());
    store_->SetString("game", "{}");
    store_->SetFloat("allPlayTime", 60.0f);
    store_->Delete("old");
    EXPECT_EQ(store_->GetString("game"), "{}");  // visible to ourselves before the commit
    // The rollback has to undo the delete as well as the two writes, so "old" returns.
    store_->Rollback();
    EXPECT_FALSE(store_->Has("game"));
    EXPECT_EQ(store_->GetString("old"), "kept");

    ASSERT_TRUE(store_->BeginTransaction());
    store_->SetString("game", "{}");
    store_->SetFloat("allPlayTime", 60.0f);
    ASSERT_TRUE(store_->Commit());
    EXPECT_EQ(store_->TransactionDepth(), 0);
    Reopen();
    EXPECT_EQ(store_->GetString("game"), "{}");
    EXPECT_EQ(store_->GetFloat("allPlayTime"), 60.0f);
}

TEST_F(Transactions, GuardWithoutCommitRollsBackAndAStoreClosedMidwayKeepsNothing) {
    {
        // Leaving this scope without a Commit makes the guard's destructor roll back.
        StoreTransaction guard(store_.get());
        store_->SetInt("levelData", 1);
        EXPECT_TRUE(guard.Active());
    }
    EXPECT_FALSE(store_->Has("levelData"));
    {
        StoreTransaction guard(store_.get());
        store_->SetInt("levelData", 2);
        // The move passes on the duty to end the transaction. The emptied guard must do nothing
        // when destroyed, or it would disturb what the new owner committed. A second Commit finds
        // nothing left to commit and returns false.
        StoreTransaction moved = std::move(guard);
        EXPECT_FALSE(guard.Active());
        EXPECT_TRUE(moved.Commit());
        EXPECT_FALSE(moved.Commit());
    }
    EXPECT_EQ(store_->GetInt("levelData"), 2);

    LogCapture log;
    // This guard belongs to the store that Reopen destroys, not to the one store_ points to
    // afterwards. It must notice that its store is gone, both in the calls below and in its own
    // destructor at the end of the test.
    StoreTransaction outliving(store_.get());
    store_->SetInt("levelData", 3);
    Reopen();  // the old store closes with the transaction open
    EXPECT_FALSE(outliving.Active());
    EXPECT_FALSE(outliving.Commit());
    EXPECT_EQ(store_->GetInt("levelData"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "open transaction"));
}

TEST_F(Transactions, NestedTransactionsCommitAtTheOutermost) {
    ASSERT_TRUE(store_->BeginTransaction());
    store_->SetInt("outer", 1);
    ASSERT_TRUE(store_->BeginTransaction());
    store_->SetInt("inner", 2);
    EXPECT_EQ(store_->TransactionDepth(), 2);
    // An inner commit only lowers the depth from 2 to 1; the writes still wait for the outer one.
    ASSERT_TRUE(store_->Commit());
    {
        // Dropping this guard undoes just its own level: "outer" is back and "undone" is gone,
        // while the enclosing transaction stays open.
        StoreTransaction undone(store_.get());
        store_->SetInt("undone", 3);
        store_->Delete("outer");
    }
    EXPECT_TRUE(store_->Has("outer"));
    EXPECT_FALSE(store_->Has("undone"));
    EXPECT_EQ(store_->TransactionDepth(), 1);

    // Nothing is durable until the outermost commit: another connection still sees the old file.
    {
        // In write-ahead logging a reader is not blocked by an open writer. The query therefore
        // succeeds and sees the last committed state.
        RawDb raw(dir_ / "prefs.sqlite3");
        EXPECT_TRUE(raw.Query("SELECT key FROM prefs WHERE key IN ('outer', 'inner')").empty());
    }
    ASSERT_TRUE(store_->Commit());
    Reopen();
    EXPECT_EQ(store_->GetInt("outer"), 1);
    EXPECT_EQ(store_->GetInt("inner"), 2);
    EXPECT_FALSE(store_->Has("undone"));
}

TEST_F(Transactions, OuterRollbackUndoesCommittedInnerWrites) {
    store_->BeginTransaction();
    store_->BeginTransaction();
    store_->SetInt("inner", 2);
    // This hands the write to the enclosing transaction, so the rollback that follows can still
    // take it away.
    store_->Commit();
    store_->Rollback();
    Reopen();
    EXPECT_FALSE(store_->Has("inner"));
}

// A write that SQLite refuses without rolling the transaction back itself (a constraint aborts only
// its own statement): the earlier writes of the group must not land on their own.
TEST_F(Transactions, AFailedWriteMakesTheCommitRefuseAndLeavesNoEarlierWrite) {
    store_.reset();
    {
        RawDb raw(dir_ / "prefs.sqlite3");
        // The trigger is stored in the database file, so it also acts on the store's connection
        // after Reopen. It fires for the key "poison" alone, and other keys are written as usual.
        raw.Exec(
            "CREATE TRIGGER poison BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    }
    Reopen();
    LogCapture log;
    StoreTransaction transaction(store_.get());
    EXPECT_TRUE(store_->SetString("game", "new game"));
    EXPECT_TRUE(store_->SetString("old", "overwritten"));
    EXPECT_FALSE(store_->SetString("poison", "x"));
    // This key would normally be accepted, but one failure dooms the whole group. A write let
    // through now could land without the ones before it.
    EXPECT_FALSE(store_->SetString("levelData", "after the failure"));
    EXPECT_FALSE(transaction.Commit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "rolled back"));
    Reopen();
    EXPECT_FALSE(store_->Has("game"));
    EXPECT_FALSE(store_->Has("levelData"));
    EXPECT_EQ(store_->GetString("old"), "kept");
    // The store takes writes again afterwards.
    EXPECT_TRUE(store_->SetString("game", "later"));
}

TEST_F(Transactions, UnbalancedCallsAreHarmless) {
    LogCapture log;
    EXPECT_FALSE(store_->Commit());
    store_->Rollback();
    // A depth below zero would upset the pairing of later begins and commits, so stray calls must
    // leave it at 0.
    EXPECT_EQ(store_->TransactionDepth(), 0);
    EXPECT_EQ(log.Count("without a transaction"), 2u);
    EXPECT_TRUE(store_->SetInt("after", 1));
    Reopen();
    EXPECT_EQ(store_->GetInt("after"), 1);
}

TEST(Prefs, UnboundReadsDefaultsAndWarnsOnceThenBoundWorks) {
    // The binding is static and shared by every test in the process, so this test clears it before
    // it starts and again at the end.
    engine::Prefs::Bind(nullptr);
    LogCapture log;
    EXPECT_EQ(engine::Prefs::GetString("game", "none"), "none");
    EXPECT_EQ(engine::Prefs::GetInt("sound", 1), 1);
    EXPECT_EQ(engine::Prefs::GetFloat("allPlayTime", 2.0f), 2.0f);
    EXPECT_FALSE(engine::Prefs::HasKey("game"));
    EXPECT_FALSE(engine::Prefs::SetInt("sound", 0));
    EXPECT_FALSE(engine::Prefs::SetString("game", "{}"));
    EXPECT_FALSE(engine::Prefs::DeleteKey("game"));
    {
        // With nothing bound the guard is inert: its Commit returns false and, like the calls
        // above, adds no further warning.
        auto guard = engine::Prefs::Transaction();
        EXPECT_FALSE(guard.Commit());
    }
    EXPECT_EQ(log.Count("no preferences store is bound"), 1u);

    auto store = PrefsStore::OpenInMemory();
    // Only a raw pointer is passed, so the unique_ptr here still owns the store and has to outlive
    // the binding.
    engine::Prefs::Bind(store.get());
    EXPECT_EQ(engine::Prefs::Current(), store.get());
    {
        auto guard = engine::Prefs::Transaction();
        engine::Prefs::SetString("game", "{}");
        engine::Prefs::SetFloat("allPlayTime", 1.5f);
        EXPECT_TRUE(guard.Commit());
    }
    {
        // Dropped without a Commit, so "vibration" must be missing below.
        auto guard = engine::Prefs::Transaction();
        engine::Prefs::SetInt("vibration", 1);
    }
    EXPECT_TRUE(engine::Prefs::Save());
    EXPECT_EQ(engine::Prefs::GetString("game"), "{}");
    EXPECT_EQ(engine::Prefs::GetFloat("allPlayTime"), 1.5f);
    EXPECT_FALSE(engine::Prefs::HasKey("vibration"));
    EXPECT_TRUE(engine::Prefs::DeleteKey("game"));
    EXPECT_FALSE(store->Has("game"));

    // Unbinding while the store still exists leaves no dangling pointer behind. It also rearms the
    // warning, which is why the count rises to 2.
    engine::Prefs::Bind(nullptr);
    EXPECT_FALSE(engine::Prefs::SetInt("sound", 0));
    EXPECT_EQ(log.Count("no preferences store is bound"), 2u);  // once per unbound spell
}

}  // namespace
