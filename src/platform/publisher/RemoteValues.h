#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The remote values of the server's answer: numbers by key. A value is a JSON number or a text
// holding one ("12", "2.5"); anything else is logged with the file and the key when read from
// the file and counts as no value.
class RemoteValues {
public:
    RemoteValues() = default;
    // `values` is the answer's "values" object; `file` names it in log lines.
    [[nodiscard]] static RemoteValues FromJson(const nlohmann::json& values, std::string file);

    void Set(std::string key, double value);

    // Nothing when the key has no value. An integer read of a number with a fraction or outside
    // the 32-bit range is logged with the file and the key and counts as no value.
    [[nodiscard]] std::optional<std::int32_t> Int(std::string_view key) const;
    [[nodiscard]] std::optional<float> Float(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const { return numbers_.find(key) != numbers_.end(); }
    [[nodiscard]] std::size_t Count() const { return numbers_.size(); }

private:
    std::map<std::string, double, std::less<>> numbers_;
    std::string file_ = "remote values";
};

} // namespace platform
