/*
 * Loads one table of texts by key and language, and answers lookups from it in the current
 * language. Loading and content validation share ReadTable, which hands its faults to a callback:
 * the loader logs them, the validator fails the content with them. The table, the language and the
 * keys already logged live in one state object. Unloading clears that state except for the
 * language, so a language set before a load still applies after it.
 */
#include "engine/localization/Localization.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

constexpr std::string_view kTopLevelKey = "localization";

using Texts = std::map<std::string, std::string, std::less<>>; // language → text
using Table = std::map<std::string, Texts, std::less<>>;       // key → texts

struct LocalizationState {
    std::string tableName;
    bool loaded = false;
    Table table;
    std::string language = "EN";
    // Keys whose failed lookup has been logged since the last Unload.
    std::set<std::string, std::less<>> reported;
};

LocalizationState& State()
{
    static LocalizationState state;
    return state;
}

// Reads the entries of a table document; each fault is passed to `report`, and entries that
// are broken are left out. Nothing when the document is not a table at all.
std::optional<Table> ReadTable(const nlohmann::json& document, const std::function<void(const std::string&)>& report)
{
    if (!document.is_object() || !document.contains(kTopLevelKey) || !document[kTopLevelKey].is_object()) {
        report(R"(a localisation table holds {"localization": {"Key": {"EN": "text", ...}, ...}})");
        return std::nullopt;
    }
    Table table;
    for (const auto& [key, texts] : document[kTopLevelKey].items()) {
        if (key.empty() || !texts.is_object()) {
            report(fmt::format("entry '{}' is not an object of texts by language", ShortText(key)));
            continue;
        }
        // The row is made before its texts are checked, so a key whose texts are broken still
        // exists: HasKey finds it, and Get reports a missing text, not a missing key.
        Texts& row = table[key];
        for (const auto& [language, text] : texts.items()) {
            if (text.is_string())
                row[language] = text.get<std::string>();
            else
                report(fmt::format("entry '{}' has no text for '{}'", ShortText(key), ShortText(language)));
        }
    }
    return table;
}

// Lookups may repeat every frame, so a key is logged once. The set holds the key without the
// reason: a key logged for one language stays quiet for another until Unload clears the set.
void ReportOnce(std::string_view key, std::string_view why)
{
    LocalizationState& state = State();
    if (state.reported.contains(key))
        return;
    state.reported.emplace(key);
    Log::Warning("Localisation: {}; showing the key '{}' instead", why, key);
}

// Every entry must carry a text for every language that any entry carries.
void ValidateTable(const nlohmann::json& document, LoadContext& context)
{
    // A document that is no table has already been failed by the callback; the empty table then
    // lets both loops below pass without further messages.
    const Table table = ReadTable(document, [&context](const std::string& problem) { context.Fail(problem); }).value_or(Table{});
    std::set<std::string> languages;
    for (const auto& [key, texts] : table)
        for (const auto& [language, text] : texts)
            languages.insert(language);
    // This needs a second pass, because the full set of languages is known only after every entry
    // has been seen. With A in EN and CN and B in EN alone, the set is {CN, EN} and B fails for
    // CN.
    for (const auto& [key, texts] : table)
        for (const std::string& language : languages)
            if (!texts.contains(language))
                context.Fail(fmt::format("entry '{}' has no text for '{}'", ShortText(key), ShortText(language)));
}

// The comma expression runs the registration while static objects are initialised and then yields
// true, so no start-up code has to call it.
[[maybe_unused]] const bool kValidatorRegistered = (Content::RegisterValidator(std::string(kTopLevelKey), &ValidateTable), true);

} // namespace

bool Localization::LoadTable(std::string_view tableName)
{
    LocalizationState& state = State();
    // The old table goes before the new file is read, so a failed load leaves no table instead of
    // the previous one.
    Unload();
    state.tableName = tableName;
    const std::string file = fmt::format("{}.json", tableName);
    try {
        auto table = ReadTable(Content::ReadJson(file), [&file](const std::string& problem) { Log::Error("Localisation table {}: {}", file, problem); });
        if (table) {
            state.table = std::move(*table);
            state.loaded = true;
        }
    } catch (const std::exception& error) {
        Log::Error("Localisation table {} not loaded: {}", file, error.what());
    }
    return state.loaded;
}

void Localization::Unload()
{
    LocalizationState& state = State();
    state.loaded = false;
    state.table.clear();
    state.tableName.clear();
    state.reported.clear();
}

void Localization::SetLanguage(std::string_view language) { State().language = language; }

const std::string& Localization::language() { return State().language; }

// Checks from the outside in (table, key, language), so the warning names the first thing that is
// missing.
std::string Localization::Get(std::string_view key)
{
    const LocalizationState& state = State();
    if (!state.loaded) {
        ReportOnce(key, "no table is loaded");
        return std::string(key);
    }
    const auto row = state.table.find(key);
    if (row == state.table.end()) {
        ReportOnce(key, fmt::format("table '{}' has no key '{}'", state.tableName, key));
        return std::string(key);
    }
    const auto text = row->second.find(state.language);
    if (text == row->second.end()) {
        ReportOnce(key, fmt::format("key '{}' of table '{}' has no '{}' text", key, state.tableName, state.language));
        return std::string(key);
    }
    return text->second;
}

// Looks for the key alone: true does not promise a text in the current language, and without a
// table the answer is false.
bool Localization::HasKey(std::string_view key) { return State().table.contains(key); }

} // namespace engine
