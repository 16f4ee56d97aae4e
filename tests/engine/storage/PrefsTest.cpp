/*
 * Exercises the Prefs key-value store against real files in a temporary folder and checks the
 * result from outside as well as through its own calls. A raw SQLite connection reads the rows
 * that were written, whole files are compared byte for byte, and size limits, locks, triggers and
 * overwritten pages make the store fail in chosen ways. Restart closes and reopens the same file,
 * so reads after it show what reached the disk and not what the session remembered. The store and
 * the log are shared by the whole process, so PrefsTest clears the log before a test and closes
 * the store after it. A second fixture does the same for the environment variables that decide the
 * data folder.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Takes a plain char, so it can be handed to std::all_of without the unsigned cast std::isdigit
// needs.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The stream closes on return, so the bytes are in the file before the caller opens it some other
// way.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so a test that compares two reads should
// first make sure there was something to read.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both fragments have to be in the same Error entry; two entries holding one each do not count.
bool AnErrorNamesBoth(const std::string& first, const std::string& second)
{
    for (const Log::Entry& entry : Log::Recent())
        if (entry.type == LogType::Error && entry.message.find(first) != std::string::npos && entry.message.find(second) != std::string::npos)
            return true;
    return false;
}

// A second connection to the file, as another program would see it.
class RawDatabase {
public:
    // Creates the file when it is absent, which the wrong-shape case relies on, but not its
    // folder.
    explicit RawDatabase(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr); }
    // When the last connection to a database in WAL mode closes, SQLite normally folds the journal
    // into the main file and deletes it. Tests that need the journal afterwards must call
    // LeaveJournalOnClose first.
    ~RawDatabase() { sqlite3_close_v2(db_); }
    // A copy would close the same handle a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs several statements from one string. A failed ASSERT returns from Execute only, and the
    // calling test goes on.
    void Execute(const std::string& sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // Closing then leaves the journal as it is, the way a program that was killed leaves it.
    void LeaveJournalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // SQLite answers a healthy file with the single row "ok". When no row can be read at all the
    // error message is returned instead, so anything but "ok" means trouble.
    [[nodiscard]] std::string QuickCheck()
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
        std::string verdict = sqlite3_step(statement) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : sqlite3_errmsg(db_);
        // The verdict is copied before this, because the column text belongs to the statement and
        // goes with it.
        sqlite3_finalize(statement);
        return verdict;
    }

    // "integer:5" or "text:abc" for the stored row, nothing when the key is absent.
    std::optional<std::string> TypedValue(const std::string& key)
    {
        sqlite3_stmt* statement = nullptr;
        // The `||` turns the value into text, while typeof keeps the stored kind visible: an
        // integer 5 and a text 5 come back as "integer:5" and "text:5".
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
        // The explicit length lets a key contain a NUL byte.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> result;
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Ends the read as well, so the next call on this connection sees what was committed in
        // between; the batch test reads the same key before and after a commit.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

// No file of this process grows past `bytes` while it lives: a write past the limit fails as on a
// disk that has no room left (EFBIG, an I/O error to SQLite). The signal that would end the
// process is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        // A soft limit may not exceed the hard one. The hard limit is left alone, since an
        // unprivileged process could not raise it again.
        limited.rlim_cur = std::min(bytes, saved_.rlim_max);
        // Ignored before the limit drops, so that no write in between can end the process. The
        // destructor goes the other way round: limit first, then handler.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// Tests pass the key with its quotes, so a longer key that contains it is not counted.
int WarningsNaming(const std::string& fragment)
{
    int count = 0;
    for (const Log::Entry& entry : Log::Recent())
        count += entry.type == LogType::Warning && entry.message.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

// Each test gets its own folder; the store file sits in a subfolder Open has to create.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / fmt::format("spellhands-{}-{}-{}", test->test_suite_name(), test->name(), getpid());
        // Clears what a killed run with the same process id may have left.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "save" / std::string(Prefs::kFileName);
        Log::ClearRecent();
    }

    void TearDown() override
    {
        // Closed before the folder is removed, and so that the next test does not find this one's
        // store open.
        Prefs::Close();
        fs::remove_all(folder_);
    }

    // What a quit and relaunch of the game does to the store.
    void Restart()
    {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file_));
    }

    // Finds the stores that were moved away from `store`'s place. Companion files ending in "-wal"
    // or "-shm" are left out, so one moved store counts once however many files went with it. The
    // order is whatever the directory gives, so callers expect one result or sort.
    std::vector<fs::path> AsideFiles(const fs::path& store) const
    {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(store.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(store.filename().string() + ".corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(PrefsTest, ValuesSurviveARestartAndAreInTheFileAsSoonAsTheCallReturns)
{
    ASSERT_TRUE(Prefs::Open(file_));
    EXPECT_TRUE(Prefs::IsPersistent());
    EXPECT_TRUE(Prefs::SetInt("coins", 1250));
    EXPECT_TRUE(Prefs::SetInt("lowest", INT32_MIN));
    EXPECT_TRUE(Prefs::SetInt("highest", INT32_MAX));
    EXPECT_TRUE(Prefs::SetString("player", "Mira"));
    EXPECT_TRUE(Prefs::SetString("greeting", "привет, 世界"));
    // The `s` suffix keeps all three bytes; as a plain literal the text would end at the NUL and
    // be just "a".
    EXPECT_TRUE(Prefs::SetString("binary", "a\0b"s));
    EXPECT_TRUE(Prefs::SetInt("coins", 1300));

    // Opened while Prefs still has the store open, so the rows it sees were committed by the calls
    // and not by a later Close.
    RawDatabase other(file_);
    EXPECT_EQ(other.TypedValue("coins"), "integer:1300");
    EXPECT_EQ(other.TypedValue("player"), "text:Mira");

    Restart();
    EXPECT_EQ(Prefs::GetInt("coins"), 1300);
    EXPECT_EQ(Prefs::GetInt("lowest"), INT32_MIN);
    EXPECT_EQ(Prefs::GetInt("highest"), INT32_MAX);
    EXPECT_EQ(Prefs::GetString("player"), "Mira");
    EXPECT_EQ(Prefs::GetString("greeting"), "привет, 世界");
    EXPECT_EQ(Prefs::GetString("binary"), "a\0b"s);
}

TEST_F(PrefsTest, AKeyHoldingTheOtherKindReadsAsTheDefault)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetString("name", "42");
    Prefs::SetInt("level", 3);
    // The second write replaces the first one's kind too: the key then reads as text, and an int
    // read gets the default.
    Prefs::SetInt("changed", 1);
    Prefs::SetString("changed", "now text");

    // The first pass reads in the session that wrote the values, the second after the Restart that
    // ends the first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before restart" : "after restart");
        // The text "42" is not parsed into a number.
        EXPECT_EQ(Prefs::GetInt("name", 7), 7);
        EXPECT_EQ(Prefs::GetString("level", "none"), "none");
        EXPECT_EQ(Prefs::GetInt("changed", -1), -1);
        EXPECT_EQ(Prefs::GetString("changed"), "now text");
        EXPECT_TRUE(Prefs::HasKey("name"));
        Restart();
    }
}

TEST_F(PrefsTest, AStoredZeroOrEmptyTextIsNotAbsence)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("tutorialDone", 0);
    Prefs::SetString("nickname", "");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before restart" : "after restart");
        EXPECT_TRUE(Prefs::HasKey("tutorialDone"));
        // The default differs from the stored value, so a store that took zero for absence would
        // return 1 here.
        EXPECT_EQ(Prefs::GetInt("tutorialDone", 1), 0);
        EXPECT_TRUE(Prefs::HasKey("nickname"));
        EXPECT_EQ(Prefs::GetString("nickname", "guest"), "");
        EXPECT_FALSE(Prefs::HasKey("missing"));
        EXPECT_EQ(Prefs::GetInt("missing", 1), 1);
        EXPECT_EQ(Prefs::GetString("missing", "guest"), "guest");
        Restart();
    }
}

TEST_F(PrefsTest, DeletedKeysStayDeletedAfterARestart)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "three");
    EXPECT_TRUE(Prefs::DeleteKey("b"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(Prefs::DeleteKey("never set"));

    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "three");

    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("a"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    // A store emptied by DeleteAll must still accept and keep new values.
    Prefs::SetInt("a", 5);
    Restart();
    EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally)
{
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "?1",
        "",
        "with\nnewline",
        "nul\0inside"s,
    };
    ASSERT_TRUE(Prefs::Open(file_));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Prefs::SetString(texts[i], texts[i]);
        // The prefix gives the number a key of its own, since the bare text already holds a
        // string. The index makes each number different, so a mix-up between keys shows.
        Prefs::SetInt("n:" + texts[i], static_cast<std::int32_t>(i));
    }
    Restart();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(Prefs::GetString(texts[i], "absent"), texts[i]);
        EXPECT_EQ(Prefs::GetInt("n:" + texts[i], -1), static_cast<std::int32_t>(i));
    }
    // Would be true if the key "nul\0inside" were cut at its NUL byte.
    EXPECT_FALSE(Prefs::HasKey("nul"));
    // As a LIKE pattern "%" would match every key; "_" surviving shows that keys are compared
    // literally.
    Prefs::DeleteKey("%");
    EXPECT_TRUE(Prefs::HasKey("_"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("%"));
    EXPECT_TRUE(Prefs::HasKey("_"));
}

TEST_F(PrefsTest, AnUnusableStoreIsMovedAsideWithItsCompanionsAndAFreshOneTakesOver)
{
    struct Case {
        std::string name;
        // Puts something unusable at the given path before Open sees it; the folder already
        // exists.
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             WriteFile(file, std::string(3000, '\x5a') + "not a database");
             // The companion has to move along with the store; the last line of the test looks for
             // these bytes.
             WriteFile(file.string() + "-wal", "stale journal");
         }},
        {"a table of the wrong shape",
         [](const fs::path& file) {
             // A sound database whose columns are not the expected ones. The temporary connection
             // closes at the end of the statement, before Open runs.
             RawDatabase(file).Execute("CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('coins', 1.5);");
         }},
        {"a damaged page",
         [](const fs::path& file) {
             ASSERT_TRUE(Prefs::Open(file));
             // 300 values of 200 bytes make at least 60,000 bytes, enough to fill many pages
             // beyond the first.
             for (int i = 0; i < 300; ++i)
                 Prefs::SetString(fmt::format("key{}", i), std::string(200, 'v'));
             // Closed first, so the rows are in the main file and the overwrite below hits what
             // the next Open reads.
             Prefs::Close();
             std::fstream store(file, std::ios::binary | std::ios::in | std::ios::out);
             // With pages of 4096 bytes this is 16 bytes into the second one. The first page, with
             // the file header, stays intact, so the file still looks like a database.
             store.seekp(4096 + 16);
             store << std::string(2000, '\xa5');
         }},
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, which gives each case its own folder: case0,
        // case1 and so on.
        const fs::path file = folder_ / fmt::format("case{}", &c - cases.data()) / "prefs.db";
        fs::create_directories(file.parent_path());
        c.spoil(file);
        // A folder has no bytes to compare, so it counts as empty here and again in the check
        // below.
        const std::string spoiled = fs::is_regular_file(file) ? ReadFile(file) : "";
        Log::ClearRecent();

        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_TRUE(Prefs::IsPersistent());
        const std::vector<fs::path> aside = AsideFiles(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(AnErrorNamesBoth(file.string(), aside[0].string()));
        // Compared inside EXPECT_TRUE, so a mismatch does not print kilobytes of binary.
        EXPECT_TRUE((fs::is_regular_file(aside[0]) ? ReadFile(aside[0]) : "") == spoiled) << "kept as it was";
        // The wrong-shape case did hold a row for "coins"; nothing of the old file may show
        // through.
        EXPECT_FALSE(Prefs::HasKey("coins"));

        // Closing and reopening proves that the replacement is a real file and not the memory
        // fallback.
        Prefs::SetInt("afterwards", 9);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("afterwards"), 9);
        Prefs::Close();
    }
    // The garbage case is first in the table, hence case0. AsideFiles leaves out journals, so the
    // name is rebuilt from the store's.
    EXPECT_EQ(ReadFile(AsideFiles(folder_ / "case0" / "prefs.db")[0].string() + "-wal"), "stale journal");
}

TEST_F(PrefsTest, TheMovedAsideNameCarriesATimestampAndNeverReplacesAnEarlierOne)
{
    // Open has not run yet, and WriteFile does not create folders.
    fs::create_directories(file_.parent_path());
    // The rounds are quick enough to fall within the same second, where the timestamp alone would
    // give two files one name.
    for (const std::string garbage : {"first garbage", "second garbage", "third garbage"}) {
        WriteFile(file_, garbage);
        ASSERT_TRUE(Prefs::Open(file_));
        Prefs::Close();
    }
    std::vector<std::string> kept;
    for (const fs::path& path : AsideFiles(file_)) {
        const std::string name = path.filename().string();
        // prefs.db.corrupt-YYYYMMDD-HHMMSS, perhaps with a counter after it.
        ASSERT_GE(name.size(), 32u) << name;
        // "prefs.db" has 8 characters and ".corrupt-" has 9, so the date fills positions 17 to 24,
        // the dash is at 25 and the time fills 26 to 31: 32 characters in all.
        EXPECT_TRUE(std::all_of(name.begin() + 17, name.begin() + 25, IsDigit)) << name;
        EXPECT_EQ(name[25], '-') << name;
        EXPECT_TRUE(std::all_of(name.begin() + 26, name.begin() + 32, IsDigit)) << name;
        kept.push_back(ReadFile(path));
    }
    // Directory order is unspecified, so the contents are sorted before the comparison.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
}

TEST_F(PrefsTest, AStoreThatCannotBeCreatedFallsBackToMemoryAndTheGameGoesOn)
{
    // A plain file where a folder should be stops even root from creating the store.
    WriteFile(folder_ / "blocker", "a file, not a folder");
    const fs::path file = folder_ / "blocker" / "save" / "prefs.db";

    EXPECT_FALSE(Prefs::Open(file));
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_TRUE(AnErrorNamesBoth(file.string(), "memory only"));
    // True although nothing reaches a disk: in memory-only mode the result says that the session
    // took the value.
    EXPECT_TRUE(Prefs::SetInt("coins", 5));
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    EXPECT_TRUE(Prefs::DeleteKey("coins"));
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(ReadFile(folder_ / "blocker"), "a file, not a folder");
}

TEST_F(PrefsTest, WithoutAnOpenStoreValuesLiveInMemoryAndTheLogSaysSoOnce)
{
    Prefs::Close();
    // Leaves only the messages of the calls below to be counted.
    Log::ClearRecent();
    EXPECT_TRUE(Prefs::SetInt("volume", 0));
    EXPECT_TRUE(Prefs::SetString("language", "fr"));
    EXPECT_EQ(Prefs::GetInt("volume", 8), 0);
    EXPECT_EQ(Prefs::GetString("language"), "fr");
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("language"));

    int warnings = 0;
    for (const Log::Entry& entry : Log::Recent())
        warnings += entry.type == LogType::Warning && entry.message.find("no store is open") != std::string::npos ? 1 : 0;
    // Six calls ran without a store, and only one warning may come of them.
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(PrefsTest, AWriteTheFileRefusesIsLoggedWithItsKeyAndLeavesTheStoredValue)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("locked", 3);
    Prefs::SetInt("free", 1);
    // Another program's triggers refuse changes to one key: a rule of the file's, not a failing disk.
    RawDatabase(file_).Execute(
        "CREATE TRIGGER refuseInsert BEFORE INSERT ON prefs WHEN NEW.key IN ('locked', 'new locked') BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuseDelete BEFORE DELETE ON prefs WHEN OLD.key = 'locked' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    Log::ClearRecent();

    // The refused value must not stay in memory either: the first pass below still reads 3 before
    // any restart.
    EXPECT_FALSE(Prefs::SetInt("locked", 5));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'locked'"));
    EXPECT_FALSE(Prefs::SetString("new locked", "x"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'new locked'"));
    EXPECT_FALSE(Prefs::DeleteKey("locked"));
    // One refused row fails the whole delete, so "locked" is still there afterwards.
    EXPECT_FALSE(Prefs::DeleteAll());
    // A refusal by the file's own rules does not end persistence, unlike a failing disk: this
    // write has to be in the file on the second pass.
    EXPECT_TRUE(Prefs::SetInt("free", 2));

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "memory" : "file");
        EXPECT_EQ(Prefs::GetInt("locked"), 3);
        EXPECT_FALSE(Prefs::HasKey("new locked"));
        EXPECT_EQ(Prefs::GetInt("free"), 2);
        Restart();
    }
}

TEST_F(PrefsTest, ADamagedStoreGoesAsideWithItsJournalAsFoundSoTheCopyStillOpens)
{
    ASSERT_TRUE(Prefs::Open(file_));
    for (int i = 0; i < 300; ++i)
        Prefs::SetString(fmt::format("key{}", i), std::string(200, 'v'));
    Prefs::Close();
    {
        // The last change was still in the journal when the game was killed.
        RawDatabase killed(file_);
        // Goes in through a connection that will not fold its journal back, so this row is in the
        // "-wal" file and not yet in the main one.
        killed.Execute("INSERT INTO prefs VALUES ('currentLevel', 7)");
        killed.LeaveJournalOnClose();
    }
    {
        std::fstream store(file_, std::ios::binary | std::ios::in | std::ios::out);
        // 16400 bytes in, which is 16 bytes into the fifth page of 4096. The damage has to miss
        // what a lookup of "currentLevel" needs, because the copy must still answer one at the
        // end.
        store.seekp(4096 * 4 + 16);
        store << std::string(2000, '\xa5');
    }
    {
        RawDatabase probe(file_);
        // Without this, closing the probe could fold the journal into the damaged file and spoil
        // the state under test.
        probe.LeaveJournalOnClose();
        // Makes sure the overwrite really damaged the database; otherwise Open would have no
        // reason to move it.
        ASSERT_NE(probe.QuickCheck(), "ok");
    }
    const std::string store = ReadFile(file_);
    const std::string journal = ReadFile(file_.string() + "-wal");
    // Two missing journals would also compare equal further down.
    ASSERT_FALSE(journal.empty());

    ASSERT_TRUE(Prefs::Open(file_));
    const std::vector<fs::path> aside = AsideFiles(file_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == store) << "the damaged file is kept as it was found";
    EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == journal) << "and its journal goes with it, unchanged";
    // Comes last, because opening the copy and closing it again may fold in its journal and change
    // both files compared above.
    EXPECT_EQ(RawDatabase(aside[0]).TypedValue("currentLevel"), "integer:7") << "the copy opens with its last change";
}

// A disk that has no room, fails or is locked says nothing about the progress in the file.
TEST_F(PrefsTest, AStoreTheDiskCannotReachIsLeftAsItIsAndTheSessionRunsInMemory)
{
    struct Case {
        std::string name;
        // Keeps the store out of reach while the returned handle lives.
        std::function<std::shared_ptr<void>(const fs::path&)> block;
    };
    // The handles are shared_ptr<void>, so a resource limit, a clean-up function and a database
    // connection fit one table; dropping the handle lifts the block in each case.
    const std::vector<Case> cases = {
        {"no room to grow any file", [](const fs::path&) { return std::make_shared<FileSizeLimit>(0); }},
        {"a journal that cannot be opened",
         [](const fs::path& file) {
             const fs::path journal = file.string() + "-wal";
             // A folder under the journal's name cannot be opened as a file.
             fs::create_directories(journal);
             // A shared_ptr built with a deleter calls it even when the pointer is null, so this
             // works as a plain scope guard.
             return std::shared_ptr<void>(nullptr, [journal](void*) { fs::remove_all(journal); });
         }},
        {"a lock another program holds",
         [](const fs::path& file) {
             auto other = std::make_shared<RawDatabase>(file);
             // In exclusive locking mode the lock taken by the transaction is kept after COMMIT
             // until the connection closes, so the handle's lifetime is the lock's.
             other->Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
             return std::shared_ptr<void>(other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_ / fmt::format("case{}", &c - cases.data()) / "prefs.db";
        ASSERT_TRUE(Prefs::Open(file));
        Prefs::SetInt("currentLevel", 4);
        Prefs::SetString("player", "Mira");
        Prefs::Close();
        // Taken with the store closed, so it is the complete file to compare with after the
        // blocked session.
        const std::string before = ReadFile(file);
        Log::ClearRecent();
        {
            const std::shared_ptr<void> blocked = c.block(file);
            EXPECT_FALSE(Prefs::Open(file));
            EXPECT_FALSE(Prefs::IsPersistent());
            EXPECT_TRUE(AnErrorNamesBoth(file.string(), "memory only"));
            // Differs from the stored 4, so a write that slipped through would show after the
            // reopening.
            EXPECT_TRUE(Prefs::SetInt("currentLevel", 0));
            EXPECT_EQ(Prefs::GetInt("currentLevel", -1), 0) << "the session goes on";
            // Closed while the block still holds, so the memory-only session ends before the file
            // is within reach again.
            Prefs::Close();
        }
        EXPECT_TRUE(AsideFiles(file).empty()) << "a healthy store stays where it is";
        EXPECT_TRUE(ReadFile(file) == before) << "and nothing is written over it";
        // The same file opens normally once the block is gone, with both values as they were.
        ASSERT_TRUE(Prefs::Open(file));
        EXPECT_EQ(Prefs::GetInt("currentLevel"), 4);
        EXPECT_EQ(Prefs::GetString("player"), "Mira");
        Prefs::Close();
    }
}

TEST_F(PrefsTest, AfterAWriteTheDiskFailsTheFileKeepsItsLastWholeStateForTheRestOfTheSession)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("currentLevel", 4);
    Prefs::SetInt("Money", 100);
    Log::ClearRecent();
    {
        // The limit covers this one write; the scope ends it before the checks.
        FileSizeLimit full(0);
        // False means that the value did not reach the file, yet memory keeps the 5. A write
        // refused by a trigger keeps the old value instead.
        EXPECT_FALSE(Prefs::SetInt("currentLevel", 5));
    }
    EXPECT_TRUE(AnErrorNamesBoth(file_.string(), "'currentLevel'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "memory only"));
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_EQ(Prefs::GetInt("currentLevel"), 5) << "the session goes on with what it was told";

    // With room again, later changes still stay in memory: none lands on top of the old state.
    EXPECT_TRUE(Prefs::SetInt("Money", 250));
    EXPECT_TRUE(Prefs::SetString("player", "Mira"));
    EXPECT_TRUE(Prefs::DeleteKey("currentLevel"));
    {
        RawDatabase other(file_);
        EXPECT_EQ(other.TypedValue("currentLevel"), "integer:4");
        EXPECT_EQ(other.TypedValue("Money"), "integer:100");
        EXPECT_EQ(other.TypedValue("player"), std::nullopt);
    }
    // Empties the memory only; the rows read after the Restart show that the file was spared.
    EXPECT_TRUE(Prefs::DeleteAll());
    // Opening again goes back to the file, so the session's changes are gone and the state from
    // before the failed write returns: level 4 and 100 money.
    Restart();
    EXPECT_EQ(Prefs::GetInt("currentLevel"), 4);
    EXPECT_EQ(Prefs::GetInt("Money"), 100);
    EXPECT_FALSE(Prefs::HasKey("player"));
}

TEST_F(PrefsTest, ABatchReachesTheFileWholeOrNotAtAll)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetInt("currentLevel", 1);
    // Opened before the batch, so it sees the commits as another program would while they happen.
    RawDatabase other(file_);
    {
        Prefs::Batch win;
        EXPECT_TRUE(Prefs::SetInt("currentLevel", 2));
        {
            // The end of a nested batch commits nothing: the checks after this scope still find
            // the old row in the file.
            Prefs::Batch inner;
            EXPECT_TRUE(Prefs::SetInt("currentUILevel", 3));
        }
        EXPECT_EQ(Prefs::GetInt("currentUILevel"), 3) << "reads see the batch at once";
        EXPECT_EQ(other.TypedValue("currentLevel"), "integer:1") << "the file only when the outermost batch ends";
        EXPECT_EQ(other.TypedValue("currentUILevel"), std::nullopt);
    }
    EXPECT_EQ(other.TypedValue("currentLevel"), "integer:2");
    EXPECT_EQ(other.TypedValue("currentUILevel"), "integer:3");

    {
        // Declared before the batch, so it is destroyed after it: the commit at the end of the
        // batch runs while the limit still holds. In the other order the write would succeed.
        FileSizeLimit full(0);
        Prefs::Batch win;
        Prefs::SetInt("currentLevel", 3);
        Prefs::SetInt("currentUILevel", 4);
    }
    EXPECT_FALSE(Prefs::IsPersistent());
    EXPECT_EQ(Prefs::GetInt("currentUILevel"), 4);
    EXPECT_EQ(other.TypedValue("currentLevel"), "integer:2") << "a batch the disk cannot take leaves none of it";
    EXPECT_EQ(other.TypedValue("currentUILevel"), "integer:3");
}

TEST_F(PrefsTest, AnIntReadOfATextIsLoggedWithItsKeyOncePerSession)
{
    ASSERT_TRUE(Prefs::Open(file_));
    Prefs::SetString("currentLevel", "3");
    Prefs::SetInt("Money", 5);
    // The quotes make this a text row, written without Prefs, so the check also covers texts that
    // come from other programs. No column names are given, so the order key, value matters.
    RawDatabase(file_).Execute("INSERT INTO prefs VALUES ('currentUILevel', '12')");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first session" : "next session");
        // Comes at the start of each pass, because a new session may warn again; the log is
        // cleared afterwards so each pass counts only its own warnings.
        Restart();
        Log::ClearRecent();
        // Three reads of each key have to give one warning for a text, and none for a number or an
        // absent key.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(Prefs::GetInt("currentLevel", 0), 0);
            EXPECT_EQ(Prefs::GetInt("currentUILevel", 1), 1);
            EXPECT_EQ(Prefs::GetInt("Money", 0), 5);
            EXPECT_EQ(Prefs::GetInt("absent", 1), 1);
        }
        EXPECT_EQ(WarningsNaming("'currentLevel'"), 1);
        EXPECT_EQ(WarningsNaming("'currentUILevel'"), 1);
        EXPECT_EQ(WarningsNaming("'Money'"), 0);
        EXPECT_EQ(WarningsNaming("'absent'"), 0);
    }
}

// Keeps the process's environment as it was found, since tests that run later in the same program
// read the same variables.
class PrefsDataDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        Save("XDG_DATA_HOME", savedDataHome_);
        Save("HOME", savedHome_);
    }
    void TearDown() override
    {
        Restore("XDG_DATA_HOME", savedDataHome_);
        Restore("HOME", savedHome_);
    }
    // Null removes the variable, while "" sets it to an empty value; the table below needs both.
    static void Set(const char* name, const char* value)
    {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    static void Save(const char* name, std::optional<std::string>& saved)
    {
        // A variable that was not set leaves the optional empty, and Restore then unsets it again
        // instead of making it empty.
        if (const char* value = std::getenv(name))
            saved = value;
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) { Set(name, saved ? saved->c_str() : nullptr); }

    std::optional<std::string> savedDataHome_;
    std::optional<std::string> savedHome_;
};

// An absolute XDG_DATA_HOME wins. When it is unset, empty or relative, the folder is built from
// HOME, and with neither variable the result is a path relative to the working directory.
TEST_F(PrefsDataDirTest, TheDataFolderFollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/mira", "/data/xdg/spellhands"},
        {nullptr, "/home/mira", "/home/mira/.local/share/spellhands"},
        {"", "/home/mira", "/home/mira/.local/share/spellhands"},
        {"relative/data", "/home/mira", "/home/mira/.local/share/spellhands"},
        {nullptr, nullptr, "spellhands"},
    };
    for (const Case& c : cases) {
        // A null string must not reach the formatter, so unset variables are spelled out.
        SCOPED_TRACE(fmt::format("XDG_DATA_HOME={} HOME={}", c.dataHome ? c.dataHome : "(unset)", c.home ? c.home : "(unset)"));
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected);
    }
}

} // namespace
} // namespace engine
