/*
 * Turns the configuration document into publisher settings, starting from the defaults and
 * overwriting them section by section. Load reads the file and hands the parsed document to
 * FromJson. The validator registered here runs the same FromJson, so checking a content file and
 * loading it apply the same rules.
 */
#include "platform/publisher/PublisherSettings.h"

#include "engine/data/Content.h"
#include "engine/data/LoadContext.h"
#include "platform/SettingsReader.h"

namespace platform {

namespace {

// Upper limit for the cross-promotion delay as well as for the two screen durations.
constexpr double kLongestScreenSeconds = 600;

void ReadFlags(SettingsReader& reader, PublisherSettings& settings)
{
    reader.Bool("chinaBuild", settings.chinaBuild);
    reader.Bool("analyticsTracking", settings.analyticsTracking);
    reader.Bool("advertisingTracking", settings.advertisingTracking);
    reader.Bool("trackingAuthorizationRequired", settings.trackingAuthorizationRequired);
    reader.Bool("trackingAuthorizationGranted", settings.trackingAuthorizationGranted);
    reader.Bool("interstitialsAllowed", settings.interstitialsAllowed);
    reader.Bool("crossPromotion", settings.crossPromotion);
    reader.Finish();
}

void ReadSimulation(SettingsReader& reader, PublisherSettings& settings)
{
    // The minimum of 1 keeps readiness at least one frame away from Initialize, as the SDK
    // interface promises.
    reader.Int("readyAfterFrames", settings.readyAfterFrames, 1, 100000);
    reader.Number("levelReportScreenSeconds", settings.levelReportScreenSeconds, 0, kLongestScreenSeconds);
    reader.Number("privacyScreenSeconds", settings.privacyScreenSeconds, 0, kLongestScreenSeconds);
    reader.Number("crossPromoReadySeconds", settings.crossPromoReadySeconds, 0, kLongestScreenSeconds);
    reader.Finish();
}

// The lambda runs during static initialisation, and that is what registers the validator; the bool
// only gives the call a place to happen, and nothing reads it. The parsed settings are discarded,
// because validation wants only the problems reported on the way.
[[maybe_unused]] const bool kValidated = [] {
    engine::Content::RegisterValidator("values", [](const nlohmann::json& document, engine::LoadContext& context) {
        SettingsReader::ValidateWith([&] { (void)PublisherSettings::FromJson(document, context.file()); }, context);
    });
    return true;
}();

} // namespace

PublisherSettings PublisherSettings::Load(const std::filesystem::path& file)
{
    const std::optional<nlohmann::json> document = SettingsReader::ReadFile(file, "Remote configuration");
    if (!document)
        return {};
    return FromJson(*document, file.string());
}

PublisherSettings PublisherSettings::FromJson(const nlohmann::json& document, const std::string& file)
{
    PublisherSettings settings;
    SettingsReader root(document, file, "");
    if (const nlohmann::json* values = root.Raw("values"))
        settings.values = RemoteValues::FromJson(*values, file);
    if (auto flags = root.Object("settings"))
        ReadFlags(*flags, settings);
    if (auto simulation = root.Object("simulation"))
        ReadSimulation(*simulation, settings);
    root.Finish();
    return settings;
}

} // namespace platform
