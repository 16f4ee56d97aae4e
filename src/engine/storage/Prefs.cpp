#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsKeys.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::int32_t, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
// Transparent, so reads look keys up without building a std::string.
using Mirror = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One open store file. The database is declared first so that it closes after its statements.
struct Store {
    Database db;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

struct OpenedStore {
    Store store;
    Mirror values;
};

enum class Mode { Unopened, File, MemoryOnly };

struct PrefsState {
    Mode mode = Mode::Unopened;
    std::optional<Store> store;
    fs::path file;
    Mirror mirror;
    bool warnedUnopened = false;
    KeySet textsReadAsInt;
    int batchDepth = 0;
    bool inTransaction = false;
};

PrefsState& State()
{
    static PrefsState state;
    return state;
}

constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value as the kind it was bound as.
constexpr const char* kUpsert = "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

// Only a file that is damaged (it fails its checks, or is no database) is moved aside. Any other
// failure (a full disk, an I/O error, no permission, a lock held elsewhere) comes from around the
// file and says nothing about the progress in it.
bool IsDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Why a file cannot serve as the store.
struct StoreProblem : std::runtime_error {
    StoreProblem(const std::string& what, int code) : std::runtime_error(what), damaged(IsDamage(code)) {}
    bool damaged;
};

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view doing)
{
    throw StoreProblem(fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code);
}

void Execute(sqlite3* db, const char* sql)
{
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        Fail(db, code, sql);
}

Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK)
        Fail(db, code, sql);
    return statement;
}

// The text in the first column of the first row.
std::string QueryText(sqlite3* db, const char* sql)
{
    Statement statement = Prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW)
        Fail(db, code, sql);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? std::string(text) : std::string();
}

// The check lists every damaged cell; a log line needs only the gist.
std::string OneLine(std::string text, std::size_t limit)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > limit)
        text = text.substr(0, limit) + "...";
    return text;
}

void CheckIntegrity(sqlite3* db)
{
    const std::string verdict = QueryText(db, "PRAGMA quick_check");
    if (verdict != "ok")
        throw StoreProblem("integrity check failed: " + OneLine(verdict, 160), SQLITE_CORRUPT);
}

void UseDurableJournal(sqlite3* db)
{
    if (QueryText(db, "PRAGMA journal_mode = WAL") != "wal")
        throw StoreProblem("cannot switch to write-ahead logging", SQLITE_CANTOPEN);
    Execute(db, "PRAGMA synchronous = FULL");
}

// A table someone else made under our name would take values we could not read back. No table
// at all is fine: a new store.
void CheckTableShape(sqlite3* db)
{
    Statement columns = Prepare(db, "PRAGMA table_info(prefs)");
    std::string shape;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
        shape += fmt::format("{}:{}:{};", name ? name : "", type ? type : "", sqlite3_column_int(columns.get(), 5));
    }
    if (!shape.empty() && shape != "key:TEXT:1;value::0;")
        throw StoreProblem("the prefs table has the wrong columns (" + shape + ")", SQLITE_CORRUPT);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string_view();
}

// Rows of a kind we never write (another program's doing) are skipped, not fatal.
Mirror LoadValues(sqlite3* db, const fs::path& file)
{
    Statement rows = Prepare(db, kSelectAll);
    Mirror values;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key(ColumnText(rows.get(), 0));
        const int kind = sqlite3_column_type(rows.get(), 1);
        const sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
        if (kind == SQLITE_TEXT)
            values.emplace(std::move(key), std::string(ColumnText(rows.get(), 1)));
        else if (kind == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX)
            values.emplace(std::move(key), static_cast<std::int32_t>(number));
        else
            Log::Warning("Prefs: key '{}' in {} holds a value that is neither an int nor a text; ignored", key, file.string());
    }
    if (code != SQLITE_DONE)
        Fail(db, code, "reading the stored values");
    return values;
}

// A close without a checkpoint leaves the file and its journal as they are: the journal's pages
// are neither folded into the file nor deleted.
void CheckpointOnClose(sqlite3* db, bool checkpoint)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

// A folder (or any other thing that is not a file) in the store's place can never become one.
void CheckIsAFile(const fs::path& file)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!error && fs::exists(status) && !fs::is_regular_file(status))
        throw StoreProblem("it is not a file", SQLITE_NOTADB);
}

OpenedStore OpenStore(const fs::path& file)
{
    CheckIsAFile(file);
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw); // a failed open still hands back a handle to close
    if (code != SQLITE_OK)
        Fail(raw, code, "cannot open");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the store is in use, nothing but the steps below writes, and a failure closes the
    // file without touching it or its journal: a file moved aside or left in place is kept as it
    // was found.
    CheckpointOnClose(db.get(), false);
    CheckIntegrity(db.get());
    CheckTableShape(db.get());
    UseDurableJournal(db.get());
    Execute(db.get(), kCreateTable);
    Mirror values = LoadValues(db.get(), file);
    Store store{std::move(db), nullptr, nullptr, nullptr};
    store.upsert = Prepare(store.db.get(), kUpsert);
    store.remove = Prepare(store.db.get(), kRemove);
    store.removeAll = Prepare(store.db.get(), kRemoveAll);
    CheckpointOnClose(store.db.get(), true);
    return {std::move(store), std::move(values)};
}

// --- Moving an unusable file aside ------------------------------------------------------------

constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) { return fs::path(file.string() + std::string(suffix)); }

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "prefs.db.corrupt-20261223-153000", then "-2", "-3"... so that no earlier casualty is replaced.
fs::path AsideName(const fs::path& file)
{
    const std::string stem = file.string() + ".corrupt-" + Timestamp();
    fs::path candidate = stem;
    for (int counter = 2;; ++counter) {
        bool taken = Exists(candidate);
        for (std::string_view suffix : kCompanionSuffixes)
            taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken)
            return candidate;
        candidate = stem + "-" + std::to_string(counter);
    }
}

// The companions go along under the matching names, so the set still opens as one database. A
// journal left behind would be read into the fresh store, so without it no fresh store is made.
bool MoveAside(const fs::path& file, const std::string& problem)
{
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        Log::Error("Prefs: store {} is damaged ({}) and could not be moved aside to {}: {}", file.string(), problem, aside.string(), error.message());
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        if (!Exists(WithSuffix(file, suffix)))
            continue;
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), error);
        if (error) {
            Log::Error("Prefs: moved the damaged store {} aside to {} but could not move {} with it: {}", file.string(), aside.string(),
                       WithSuffix(file, suffix).string(), error.message());
            return false;
        }
    }
    Log::Error("Prefs: store {} was damaged ({}); moved it aside to {} and starting a fresh store", file.string(), problem, aside.string());
    return true;
}

// --- Opening ----------------------------------------------------------------------------------

bool Adopt(OpenedStore opened)
{
    PrefsState& state = State();
    state.store = std::move(opened.store);
    state.mirror = std::move(opened.values);
    state.mode = Mode::File;
    return true;
}

bool FallBackToMemory(const fs::path& file, const std::string& problem)
{
    Log::Error("Prefs: cannot use the store {} ({}); it is left as it is and preferences are kept in memory only this session", file.string(),
               problem);
    State().mode = Mode::MemoryOnly;
    return false;
}

std::optional<std::string> CreateParentFolders(const fs::path& file)
{
    std::error_code error;
    if (file.has_parent_path())
        fs::create_directories(file.parent_path(), error);
    if (error)
        return fmt::format("cannot create folder {}: {}", file.parent_path().string(), error.message());
    return std::nullopt;
}

// --- Reads and writes -------------------------------------------------------------------------

// True when no file stands behind the mirror; the first operation while unopened says so.
bool InMemoryOnly()
{
    PrefsState& state = State();
    if (state.mode == Mode::Unopened && !state.warnedUnopened) {
        state.warnedUnopened = true;
        Log::Warning("Prefs: no store is open; preferences are kept in memory only");
    }
    return !state.store;
}

const Value* Find(std::string_view key)
{
    InMemoryOnly();
    const Mirror& mirror = State().mirror;
    const auto found = mirror.find(key);
    return found == mirror.end() ? nullptr : &found->second;
}

void WarnTextReadAsInt(std::string_view key, std::int32_t defaultValue)
{
    KeySet& warned = State().textsReadAsInt;
    if (warned.find(key) != warned.end())
        return;
    warned.emplace(key);
    Log::Warning("Prefs: key '{}' holds a text, not an int; read as {}", key, defaultValue);
}

// Resets the statement however the run ends, so its bindings never outlive the call.
class StatementRun {
public:
    explicit StatementRun(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementRun()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    int BindText(int index, std::string_view text)
    {
        // An empty view may have no data pointer, which SQLite would take for NULL.
        return sqlite3_bind_text64(statement_, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int BindValue(int index, const Value& value)
    {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            return sqlite3_bind_int(statement_, index, *number);
        return BindText(index, std::get<std::string>(value));
    }
    int Step() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

struct FileError {
    int code;
    std::string message;
};

enum class Outcome { Done, Refused, FileLost };

// The disk or the file failed. A later write could land on top of a state that never reached
// the disk whole, so the file is let go for the rest of the session; closing it rolls back an open
// batch, and nothing more is written to it.
Outcome LetFileGo(std::string_view change, const FileError& error)
{
    PrefsState& state = State();
    Log::Error("Prefs: could not {} in {} ({}); the file keeps what it held and preferences are kept in memory only for the rest of this session",
               change, state.file.string(), error.message);
    state.store.reset();
    state.inTransaction = false;
    state.mode = Mode::MemoryOnly;
    return Outcome::FileLost;
}

// A failed statement in autocommit mode rolls back whole, and a failed one inside a batch rolls
// back alone, so the file is as it was before the change. A change the file refuses by a rule
// (another program's trigger, a value too big) ends there and the mirror keeps matching the file;
// any other failure lets the file go.
Outcome AfterFailedChange(std::string_view change, const FileError& error)
{
    const int primary = error.code & 0xff;
    if (primary != SQLITE_CONSTRAINT && primary != SQLITE_TOOBIG && primary != SQLITE_MISMATCH && primary != SQLITE_RANGE)
        return LetFileGo(change, error);
    Log::Error("Prefs: could not {} in {}: {}", change, State().file.string(), error.message);
    return Outcome::Refused;
}

// Runs one change on the file; in memory only, there is nothing to run.
template <typename Bind>
Outcome ChangeFile(std::string_view change, Statement Store::*statement, Bind bind)
{
    if (InMemoryOnly())
        return Outcome::Done;
    std::optional<FileError> error;
    {
        // The run resets the statement before the file may be let go below.
        StatementRun run(((*State().store).*statement).get());
        int code = bind(run);
        if (code == SQLITE_OK)
            code = run.Step();
        if (code != SQLITE_DONE)
            error = FileError{code, sqlite3_errmsg(State().store->db.get())};
    }
    return error ? AfterFailedChange(change, *error) : Outcome::Done;
}

int ExecuteOnFile(const char* sql, FileError& error)
{
    sqlite3* db = State().store->db.get();
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        error = FileError{code, sqlite3_errmsg(db)};
    return code;
}

bool Write(std::string_view key, Value value)
{
    const auto bind = [&](StatementRun& run) {
        const int code = run.BindText(1, key);
        return code == SQLITE_OK ? run.BindValue(2, value) : code;
    };
    const Outcome outcome = ChangeFile(fmt::format("store key '{}'", key), &Store::upsert, bind);
    if (outcome == Outcome::Refused)
        return false;
    Mirror& mirror = State().mirror;
    const auto found = mirror.find(key);
    if (found != mirror.end())
        found->second = std::move(value);
    else
        mirror.emplace(std::string(key), std::move(value));
    return outcome == Outcome::Done;
}

} // namespace

// --- Prefs ------------------------------------------------------------------------------------

bool Prefs::Open(const fs::path& databaseFile)
{
    Close();
    State().file = databaseFile;
    if (const auto problem = CreateParentFolders(databaseFile))
        return FallBackToMemory(databaseFile, *problem);
    try {
        return Adopt(OpenStore(databaseFile));
    } catch (const StoreProblem& first) {
        if (!first.damaged || !Exists(databaseFile) || !MoveAside(databaseFile, first.what()))
            return FallBackToMemory(databaseFile, first.what());
    }
    try {
        return Adopt(OpenStore(databaseFile));
    } catch (const StoreProblem& second) {
        return FallBackToMemory(databaseFile, second.what());
    }
}

void Prefs::Close()
{
    PrefsState& state = State();
    state.store.reset();
    state.mirror.clear();
    state.file.clear();
    state.mode = Mode::Unopened;
    state.warnedUnopened = false;
    state.textsReadAsInt.clear();
    state.batchDepth = 0;
    state.inTransaction = false;
}

fs::path Prefs::DefaultDataDir()
{
    constexpr const char* kGameFolder = "spellhands";
    // Relative values are invalid by the XDG rules and are ignored like unset ones.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / kGameFolder;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "share" / kGameFolder;
    return fs::path(kGameFolder);
}

bool Prefs::IsPersistent() { return State().store.has_value(); }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue)
{
    const Value* value = Find(key);
    if (value == nullptr)
        return defaultValue;
    if (const auto* number = std::get_if<std::int32_t>(value))
        return *number;
    WarnTextReadAsInt(key, defaultValue);
    return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const Value* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

std::vector<std::string> StoredPrefsKeys()
{
    std::vector<std::string> keys;
    for (const auto& entry : State().mirror)
        keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }

bool Prefs::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

bool Prefs::DeleteKey(std::string_view key)
{
    const Outcome outcome = ChangeFile(fmt::format("delete key '{}'", key), &Store::remove, [&](StatementRun& run) { return run.BindText(1, key); });
    if (outcome == Outcome::Refused)
        return false;
    Mirror& mirror = State().mirror;
    const auto found = mirror.find(key);
    if (found != mirror.end())
        mirror.erase(found);
    return outcome == Outcome::Done;
}

bool Prefs::DeleteAll()
{
    const Outcome outcome = ChangeFile("delete all keys", &Store::removeAll, [](StatementRun&) { return SQLITE_OK; });
    if (outcome == Outcome::Refused)
        return false;
    State().mirror.clear();
    return outcome == Outcome::Done;
}

// BEGIN IMMEDIATE takes the write lock at once, so a lock held elsewhere shows here and not at
// the batch's first change.
Prefs::Batch::Batch()
{
    PrefsState& state = State();
    if (state.batchDepth++ > 0 || InMemoryOnly())
        return;
    FileError error{};
    if (ExecuteOnFile("BEGIN IMMEDIATE", error) == SQLITE_OK)
        state.inTransaction = true;
    else
        LetFileGo("begin a batch of changes", error);
}

Prefs::Batch::~Batch()
{
    PrefsState& state = State();
    if (state.batchDepth == 0 || --state.batchDepth > 0 || !state.inTransaction)
        return;
    state.inTransaction = false;
    FileError error{};
    if (ExecuteOnFile("COMMIT", error) != SQLITE_OK)
        LetFileGo("save a batch of changes", error);
}

} // namespace engine
