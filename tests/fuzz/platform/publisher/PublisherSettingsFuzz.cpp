// The remote configuration: the input is the file that stands for the server's answer, read as
// the game reads it at start, then every remote value it holds is asked for as an int and as a
// float, as the configurations do. A bad file or entry is logged and the defaults stand in.
//
// Contracts: a JSON number, or a text holding one, is a value and reads back as the number;
// anything else is no value; the settings stay in their ranges.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"
#include "platform/publisher/PublisherSettings.h"
#include "support/FuzzSupport.h"

namespace {

// The document as a well-behaved reader sees it; nothing when it is not JSON the game takes.
std::optional<nlohmann::json> Document(std::string_view text)
{
    try {
        return engine::ParseJson(text, "remote-config.json");
    } catch (const engine::LoadError&) {
        return std::nullopt;
    }
}

void RequireValueReadsBack(const platform::RemoteValues& values, const std::string& key, const nlohmann::json& value)
{
    if (!value.is_number() && !value.is_string()) {
        fuzz::Require(!values.Has(key), "a remote value that is neither a number nor a text is no value");
        return;
    }
    if (value.is_number_integer() && value.get<double>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<double>() <= std::numeric_limits<std::int32_t>::max())
        fuzz::Require(values.Int(key) == value.get<std::int32_t>(), "a whole number in range reads back as an int");
    if (value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max())
        fuzz::Require(values.Float(key) == static_cast<float>(value.get<double>()), "a number in the float range reads back as a float");
}

void RequireSimulationInRange(const platform::PublisherSettings& settings)
{
    fuzz::Require(settings.readyAfterFrames >= 1 && settings.readyAfterFrames <= 100000, "readyAfterFrames stays in 1..100000");
    for (const double seconds : {settings.levelReportScreenSeconds, settings.privacyScreenSeconds, settings.crossPromoReadySeconds})
        fuzz::Require(seconds >= 0 && seconds <= 600, "screen seconds stay in 0..600");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::string_view text = fuzz::AsText(data, size);
    const std::filesystem::path file = fuzz::ScratchFolder() / "remote-config.json";
    fuzz::WriteFile(file, text);
    const platform::PublisherSettings settings = platform::PublisherSettings::Load(file);
    RequireSimulationInRange(settings);

    const std::optional<nlohmann::json> document = Document(text);
    if (!document || !document->is_object() || !document->contains("values") || !(*document)["values"].is_object())
        return 0;
    for (const auto& [key, value] : (*document)["values"].items()) {
        (void)settings.values.Int(key);
        (void)settings.values.Float(key);
        RequireValueReadsBack(settings.values, key, value);
    }
    return 0;
}
