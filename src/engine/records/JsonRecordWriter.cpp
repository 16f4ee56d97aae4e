/*
 * Builds JSON text by appending to one string, with a stack of flags, one per open container, that
 * decides where commas go. Values and container openings pass through BeforeValue first, which
 * reads and updates that stack. Callers must close what they open and call Key before each value
 * inside an object.
 */
#include "engine/records/JsonRecordWriter.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

void JsonRecordWriter::BeforeValue()
{
    // The comma goes in before a key, so the value after the colon adds none: in {"a":1,"b":2} it
    // is written while Key writes b.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!needsComma_.empty()) {
        if (needsComma_.back())
            text_ += ',';
        needsComma_.back() = true;
    }
}

void JsonRecordWriter::BeginObject()
{
    BeforeValue();
    text_ += '{';
    needsComma_.push_back(false);
}

void JsonRecordWriter::Key(std::string_view name)
{
    String(name);
    text_ += ':';
    // Set after String, which would otherwise take the name itself for the value.
    afterKey_ = true;
    lastKey_ = name;
}

void JsonRecordWriter::EndObject()
{
    text_ += '}';
    needsComma_.pop_back();
}

void JsonRecordWriter::BeginArray()
{
    BeforeValue();
    text_ += '[';
    needsComma_.push_back(false);
}

void JsonRecordWriter::EndArray()
{
    text_ += ']';
    needsComma_.pop_back();
}

void JsonRecordWriter::Integer(std::int64_t value)
{
    BeforeValue();
    fmt::format_to(std::back_inserter(text_), "{}", value);
}

// Keeps the caller's type: 0.1f prints as 0.1, but widened to double it would print as
// 0.10000000149011612.
template <typename F>
void JsonRecordWriter::FloatText(F value)
{
    BeforeValue();
    if (!std::isfinite(value)) {
        Log::Warning("JSON record member '{}' holds {}, which JSON cannot write; written as 0", lastKey_, value);
        text_ += '0';
        return;
    }
    fmt::format_to(std::back_inserter(text_), "{}", value);
}

void JsonRecordWriter::Float(float value) { FloatText(value); }
void JsonRecordWriter::Float(double value) { FloatText(value); }

void JsonRecordWriter::Bool(bool value)
{
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonRecordWriter::String(std::string_view value)
{
    BeforeValue();
    text_ += nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonRecordWriter::ObjectReference()
{
    BeforeValue();
    text_ += R"({"instanceID":0})";
}

} // namespace engine
