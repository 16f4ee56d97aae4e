#pragma once

#include <utility>
#include <variant>

#include "engine/records/JsonReadError.h"

namespace engine {

// A record read from JSON, or what was wrong with the text.
template <typename T>
class JsonReadResult {
public:
    JsonReadResult(T value) : outcome_(std::move(value)) {}
    JsonReadResult(JsonReadError error) : outcome_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    [[nodiscard]] const T& value() const& { return std::get<T>(outcome_); }
    [[nodiscard]] T& value() & { return std::get<T>(outcome_); }
    [[nodiscard]] T&& value() && { return std::get<T>(std::move(outcome_)); }
    // Only when not ok().
    [[nodiscard]] const JsonReadError& error() const { return std::get<JsonReadError>(outcome_); }

private:
    std::variant<T, JsonReadError> outcome_;
};

} // namespace engine
