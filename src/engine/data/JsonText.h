#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Reading JSON that comes from outside the program: content files, settings, remote answers,
// saved records. Every failure is a LoadError whose message starts with the label (a file
// name) and says what is wrong; nothing the JSON library throws escapes.

// Files bigger than this are refused before they are read.
inline constexpr std::size_t kMaxJsonFileBytes = 32u * 1024u * 1024u;
// Arrays and objects nested deeper than this are refused while parsing, before anything
// recurses over them.
inline constexpr int kMaxJsonDepth = 128;

// The whole file as text, reading at most `maxBytes`. Only a regular file is read: a pipe or a
// device that may never end is refused. Throws LoadError "<label>: file not found" / "is not a
// regular file" / "cannot be read" / "is over the limit of N bytes".
[[nodiscard]] std::string ReadTextFile(const std::filesystem::path& file, std::string_view label, std::size_t maxBytes = kMaxJsonFileBytes);

// Parses `text`; throws LoadError "<label>: not valid JSON: ..." for a syntax error, a number
// out of range, a bad encoding, or nesting deeper than kMaxJsonDepth.
[[nodiscard]] nlohmann::json ParseJson(std::string_view text, std::string_view label);

// ReadTextFile then ParseJson.
[[nodiscard]] nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view label, std::size_t maxBytes = kMaxJsonFileBytes);

// A short description of an outside value for a log line: its kind and a prefix of its text,
// never the whole value ("a text \"abc…\" of 10485760 characters", "an object of 3 keys");
// control characters are escaped.
[[nodiscard]] std::string DescribeJson(const nlohmann::json& value);
// An outside text (a key, a name) as a log line may quote it: the text when short, else its
// first characters and "...", control characters escaped. File paths take a longer limit, so
// that a real one reads whole.
inline constexpr std::size_t kShortTextLimit = 40;
inline constexpr std::size_t kShortPathLimit = 256;
[[nodiscard]] std::string ShortText(std::string_view text, std::size_t limit = kShortTextLimit);

} // namespace engine
