/*
 * Builds the ad network settings from JSON on top of the defaults in the structs. FromJson reads
 * the root keys and passes each ad kind's sub-object to ReadUnit with the group of keys that kind
 * accepts. Load and the registered validator both end in FromJson, so a file is validated by the
 * rules it is loaded with.
 */
#include "platform/ads/AdSettings.h"

#include "engine/data/Content.h"
#include "engine/data/LoadContext.h"
#include "platform/SettingsReader.h"

namespace platform {

namespace {

constexpr double kLongestSeconds = 3600;

// Each group contains the one before it.
enum class UnitKeys { Load, LoadAndShow, Rewarded };

void ReadUnit(SettingsReader& reader, AdUnitSettings& unit, UnitKeys keys)
{
    reader.Number("fillRate", unit.fillRate, 0, 1);
    reader.Number("loadSeconds", unit.loadSeconds, 0, kLongestSeconds);
    reader.Number("loadFails", unit.loadFails, 0, 1);
    // Keys outside the group are never asked for, so "showSeconds" under "banner" changes nothing
    // and is reported by Finish as unknown.
    if (keys != UnitKeys::Load) {
        reader.Number("showSeconds", unit.showSeconds, 0, kLongestSeconds);
        reader.Number("showFails", unit.showFails, 0, 1);
        reader.Number("showFailsAfterOpen", unit.showFailsAfterOpen, 0, 1);
    }
    if (keys == UnitKeys::Rewarded) {
        reader.Number("closedBeforeReward", unit.closedBeforeReward, 0, 1);
        reader.Number("rewardAfterClose", unit.rewardAfterClose, 0, 1);
        reader.Number("reloadSeconds", unit.reloadSeconds, 0, kLongestSeconds);
    }
    reader.Finish();
}

void ReadUnitIfPresent(SettingsReader& root, const char* key, AdUnitSettings& unit, UnitKeys keys)
{
    if (auto reader = root.Object(key))
        ReadUnit(*reader, unit, keys);
}

// The lambda runs during static initialisation, and the constant exists only to trigger it.
[[maybe_unused]] const bool kValidated = [] {
    engine::Content::RegisterValidator("rewardedVideo", [](const nlohmann::json& document, engine::LoadContext& context) {
        SettingsReader::ValidateWith([&] { (void)AdSettings::FromJson(document, context.file()); }, context);
    });
    return true;
}();

} // namespace

AdSettings AdSettings::Load(const std::filesystem::path& file)
{
    const std::optional<nlohmann::json> document = SettingsReader::ReadFile(file, "Ad network settings");
    if (!document)
        return {};
    return FromJson(*document, file.string());
}

AdSettings AdSettings::FromJson(const nlohmann::json& document, const std::string& file)
{
    AdSettings settings;
    SettingsReader root(document, file, "");
    root.Bool("developmentBuild", settings.developmentBuild);
    // Int writes to an int, so the unsigned seed passes through one; a refused value leaves the
    // default seed in place.
    int seed = static_cast<int>(settings.seed);
    root.Int("seed", seed, 0, 2147483647);
    settings.seed = static_cast<std::uint32_t>(seed);
    ReadUnitIfPresent(root, "banner", settings.banner, UnitKeys::Load);
    ReadUnitIfPresent(root, "interstitial", settings.interstitial, UnitKeys::LoadAndShow);
    ReadUnitIfPresent(root, "rewardedVideo", settings.rewardedVideo, UnitKeys::Rewarded);
    root.Finish();
    return settings;
}

} // namespace platform
