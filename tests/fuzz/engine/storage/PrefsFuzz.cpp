// The preference store: the input is the store file the game finds at start. An input that
// begins as a store file does is that file, byte for byte; any other input lists rows, one a line,
// "KIND KEY<tab>VALUE" (KIND: i integer, t text, r real, b blob), that go into a well-formed store
// the way another version of the game or another tool could have left them.
//
// Contracts: a well-formed store opens, is never moved aside, and reads back every int and text
// exactly (a key holding a kind the store does not keep reads as absent); a store that cannot be
// used is moved aside whole; and a value written to an opened store is there after reopening,
// beside every value the file held.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/storage/Prefs.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

constexpr std::string_view kStoreMagic{"SQLite format 3\0", 16};
// The first 100 bytes are the file's header, which SQLite itself may rewrite when it opens the
// file (the journal mode lives there); everything after it is the player's data.
constexpr std::size_t kHeaderBytes = 100;
constexpr std::string_view kProbeKey = "\x01probe";
constexpr std::int32_t kProbeValue = 7;
constexpr std::int32_t kAbsentInt = std::numeric_limits<std::int32_t>::min() + 1;
constexpr std::string_view kAbsentText = "\x02" "absent";

// What a read must give for each key: an int, a text, or nothing.
using Expected = std::map<std::string, std::variant<std::monostate, std::int32_t, std::string>, std::less<>>;

struct Row {
    char kind;
    std::string_view key;
    std::string_view value;
};

std::optional<Row> ParseRow(std::string_view line)
{
    const std::size_t tab = line.find('\t');
    if (line.size() < 2 || line[1] != ' ' || tab == std::string_view::npos)
        return std::nullopt;
    return Row{line[0], line.substr(2, tab - 2), line.substr(tab + 1)};
}

void Run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fuzz::Broken(std::string("the harness could not set up a store: ") + sqlite3_errmsg(db));
}

// Binds the value as its kind and says what the store should read back.
std::variant<std::monostate, std::int32_t, std::string> Bind(sqlite3_stmt* insert, const Row& row)
{
    const std::string value(row.value);
    switch (row.kind) {
    case 'i': {
        const long long number = std::strtoll(value.c_str(), nullptr, 10);
        sqlite3_bind_int64(insert, 2, number);
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        return std::monostate{};
    }
    case 'r': sqlite3_bind_double(insert, 2, std::strtod(value.c_str(), nullptr)); return std::monostate{};
    case 'b': sqlite3_bind_blob64(insert, 2, value.data(), value.size(), SQLITE_TRANSIENT); return std::monostate{};
    default: sqlite3_bind_text64(insert, 2, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8); return value;
    }
}

// A store with the game's own table, holding the rows; a later row for a key replaces an earlier.
Expected MakeStore(const fs::path& file, std::string_view rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fuzz::Broken("the harness could not create a store");
    Run(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
    Expected expected;
    while (!rows.empty()) {
        const std::size_t end = rows.find('\n');
        const std::string_view line = rows.substr(0, end);
        rows = end == std::string_view::npos ? std::string_view() : rows.substr(end + 1);
        const std::optional<Row> row = ParseRow(line);
        if (!row)
            continue;
        sqlite3_bind_text64(insert, 1, row->key.data(), row->key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        auto readBack = Bind(insert, *row);
        if (sqlite3_step(insert) == SQLITE_DONE)
            expected.insert_or_assign(std::string(row->key), std::move(readBack));
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return expected;
}

void RequireReadsBack(const Expected& expected)
{
    for (const auto& [key, value] : expected) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            fuzz::Require(Prefs::GetInt(key, kAbsentInt) == *number, "a stored int reads back");
            fuzz::Require(Prefs::GetString(key, kAbsentText) == kAbsentText, "an int key reads as absent as a text");
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            fuzz::Require(Prefs::GetString(key, kAbsentText) == *text, "a stored text reads back");
            fuzz::Require(Prefs::GetInt(key, kAbsentInt) == kAbsentInt, "a text key reads as absent as an int");
        } else {
            fuzz::Require(!Prefs::HasKey(key), "a value that is neither an int nor a text reads as absent");
        }
    }
}

void RequireWriteSurvivesReopening(const fs::path& file, Expected expected)
{
    expected.insert_or_assign(std::string(kProbeKey), kProbeValue);
    fuzz::Require(Prefs::SetInt(kProbeKey, kProbeValue), "an opened store takes a write");
    Prefs::Close();
    fuzz::Require(Prefs::Open(file), "a store the game wrote to opens again");
    RequireReadsBack(expected);
}

std::string ReadWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy moved aside keeps every byte of the player's data.
void RequireMovedAsideWhole(const fs::path& folder, std::string_view original)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm"))
            continue;
        const std::string aside = ReadWhole(entry.path());
        fuzz::Require(aside.size() == original.size(), "a store moved aside keeps its size");
        fuzz::Require(original.size() <= kHeaderBytes || aside.compare(kHeaderBytes, std::string::npos, original.substr(kHeaderBytes)) == 0,
                      "a store moved aside keeps its data");
    }
}

bool AnyMovedAside(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::string_view input = fuzz::AsText(data, size);
    const fs::path folder = fuzz::ScratchFolder() / "store";
    const fs::path file = folder / Prefs::kFileName;
    Prefs::Close();
    fs::remove_all(folder);
    fs::create_directories(folder);

    if (input.starts_with(kStoreMagic)) {
        fuzz::WriteFile(file, input);
        const bool opened = Prefs::Open(file);
        RequireMovedAsideWhole(folder, input);
        if (opened)
            RequireWriteSurvivesReopening(file, {});
    } else {
        const Expected expected = MakeStore(file, input);
        fuzz::Require(Prefs::Open(file), "a well-formed store opens");
        fuzz::Require(!AnyMovedAside(folder), "a well-formed store is never moved aside");
        RequireReadsBack(expected);
        RequireWriteSurvivesReopening(file, expected);
    }
    Prefs::Close();
    return 0;
}
