#include "engine/storage/Prefs.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>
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

// Why a file cannot serve as the store. A busy file belongs to someone else right now and is
// left where it is; anything else means the file itself is unusable.
struct StoreProblem : std::runtime_error {
    StoreProblem(const std::string& what, int code) : std::runtime_error(what), busy(code == SQLITE_BUSY || code == SQLITE_LOCKED) {}
    bool busy;
};

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view doing)
{
    throw StoreProblem(fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code & 0xff);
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

void KeepJournalOnClose(sqlite3* db, bool keep)
{
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

OpenedStore OpenStore(const fs::path& file)
{
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw); // a failed open still hands back a handle to close
    if (code != SQLITE_OK)
        Fail(raw, code, "cannot open");
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Nothing is written before the file has passed the checks, and a failed check closes the
    // file without deleting its journal, so a file moved aside is kept as it was found.
    KeepJournalOnClose(db.get(), true);
    CheckIntegrity(db.get());
    CheckTableShape(db.get());
    KeepJournalOnClose(db.get(), false);
    UseDurableJournal(db.get());
    Execute(db.get(), kCreateTable);
    Mirror values = LoadValues(db.get(), file);
    Store store{std::move(db), nullptr, nullptr, nullptr};
    store.upsert = Prepare(store.db.get(), kUpsert);
    store.remove = Prepare(store.db.get(), kRemove);
    store.removeAll = Prepare(store.db.get(), kRemoveAll);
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

// The companions go along under the matching names, so the set still opens as one database.
bool MoveAside(const fs::path& file, const std::string& problem)
{
    const fs::path aside = AsideName(file);
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) {
        Log::Error("Prefs: store {} is unusable ({}) and could not be moved aside to {}: {}", file.string(), problem, aside.string(), error.message());
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        if (!Exists(WithSuffix(file, suffix)))
            continue;
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), error);
        if (error)
            Log::Error("Prefs: could not move {} aside to {}: {}", WithSuffix(file, suffix).string(), WithSuffix(aside, suffix).string(), error.message());
    }
    Log::Error("Prefs: store {} was unusable ({}); moved it aside to {} and starting a fresh store", file.string(), problem, aside.string());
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
    Log::Error("Prefs: cannot use a store at {} ({}); preferences are kept in memory only this session", file.string(), problem);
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

// Reports a write that did not happen. A failed statement in autocommit mode rolls back whole,
// so the mirror, left untouched, still matches the file.
bool Refused(std::string_view change)
{
    const PrefsState& state = State();
    Log::Error("Prefs: could not {} in {}: {}", change, state.file.string(), sqlite3_errmsg(state.store->db.get()));
    return false;
}

bool Write(std::string_view key, Value value)
{
    PrefsState& state = State();
    if (!InMemoryOnly()) {
        StatementRun run(state.store->upsert.get());
        if (run.BindText(1, key) != SQLITE_OK || run.BindValue(2, value) != SQLITE_OK || run.Step() != SQLITE_DONE)
            return Refused(fmt::format("store key '{}'", key));
    }
    const auto found = state.mirror.find(key);
    if (found != state.mirror.end())
        found->second = std::move(value);
    else
        state.mirror.emplace(std::string(key), std::move(value));
    return true;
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
        if (first.busy || !Exists(databaseFile) || !MoveAside(databaseFile, first.what()))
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
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const Value* value = Find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }

bool Prefs::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

bool Prefs::DeleteKey(std::string_view key)
{
    PrefsState& state = State();
    if (!InMemoryOnly()) {
        StatementRun run(state.store->remove.get());
        if (run.BindText(1, key) != SQLITE_OK || run.Step() != SQLITE_DONE)
            return Refused(fmt::format("delete key '{}'", key));
    }
    const auto found = state.mirror.find(key);
    if (found != state.mirror.end())
        state.mirror.erase(found);
    return true;
}

bool Prefs::DeleteAll()
{
    PrefsState& state = State();
    if (!InMemoryOnly()) {
        StatementRun run(state.store->removeAll.get());
        if (run.Step() != SQLITE_DONE)
            return Refused("delete all keys");
    }
    state.mirror.clear();
    return true;
}

} // namespace engine
