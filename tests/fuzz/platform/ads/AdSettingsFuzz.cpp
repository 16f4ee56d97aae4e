// The ad network settings: the input is ads.json, read as the game reads it at start. A bad file
// or entry is logged and the defaults stand in, so whatever the file says, every setting stays in
// its range: chances from 0 to 1, seconds from 0 to an hour.

#include <cstddef>
#include <cstdint>

#include "platform/ads/AdSettings.h"
#include "support/FuzzSupport.h"

namespace {

void RequireInRange(const platform::AdUnitSettings& unit)
{
    for (const double chance : {unit.fillRate, unit.loadFails, unit.showFails, unit.showFailsAfterOpen, unit.closedBeforeReward, unit.rewardAfterClose})
        fuzz::Require(chance >= 0 && chance <= 1, "an ad chance stays in 0..1");
    for (const double seconds : {unit.loadSeconds, unit.showSeconds, unit.reloadSeconds})
        fuzz::Require(seconds >= 0 && seconds <= 3600, "ad seconds stay in 0..3600");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    const std::filesystem::path file = fuzz::ScratchFolder() / "ads.json";
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    const platform::AdSettings settings = platform::AdSettings::Load(file);
    fuzz::Require(settings.seed <= 2147483647u, "the ad seed stays in 0..2147483647");
    RequireInRange(settings.banner);
    RequireInRange(settings.interstitial);
    RequireInRange(settings.rewardedVideo);
    return 0;
}
