#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/JsonReadError.h"

namespace engine {

// A strict view of one value of a parsed document, for JsonRecords to read records from. Every
// check that fails records the first error (with the value's path) and returns false; after a
// failure the whole read is abandoned.
class JsonRecordReader {
public:
    [[nodiscard]] bool ReadInteger(std::int64_t& value, std::int64_t min, std::int64_t max) const;
    // Any JSON number whose magnitude is at most `limit` (the largest finite value of the field).
    [[nodiscard]] bool ReadFloat(double& value, double limit) const;
    [[nodiscard]] bool ReadBool(bool& value) const;
    [[nodiscard]] bool ReadString(std::string& value) const;
    // Accepts an object with a whole-number "instanceID" and reads nothing from it.
    [[nodiscard]] bool ReadObjectReference() const;

    [[nodiscard]] bool ExpectObject() const;
    // The member of an object; nothing (and a MissingMember error) when it is absent.
    [[nodiscard]] std::optional<JsonRecordReader> Member(std::string_view name) const;
    [[nodiscard]] bool ExpectArray(std::size_t& count) const;
    [[nodiscard]] JsonRecordReader Element(std::size_t index) const;

    // Parses `text` and hands the document to `read`: the error, or nothing when all went well.
    [[nodiscard]] static std::optional<JsonReadError> ReadDocument(std::string_view text, std::size_t sizeLimit,
                                                                   const std::function<bool(const JsonRecordReader&)>& read);

private:
    struct State;
    JsonRecordReader(const void* value, const JsonRecordReader* parent, std::string_view member, std::size_t index, State* state)
        : value_(value), parent_(parent), member_(member), index_(index), state_(state) {}

    [[nodiscard]] std::string Path() const;
    bool Fail(JsonReadErrorKind kind, std::string_view expected) const;

    const void* value_; // the nlohmann::json value, kept out of this header
    const JsonRecordReader* parent_;
    std::string_view member_; // empty for array elements and the document
    std::size_t index_;
    State* state_;
};

} // namespace engine
