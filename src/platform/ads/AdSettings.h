#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// How the in-process network behaves for one kind of ad. Chances are from 0 to 1 and are rolled
// per load or per show with the network's own seeded generator.
struct AdUnitSettings {
    double fillRate = 1;            // chance that a load which did not fail finds an ad
    double loadSeconds = 1;         // real seconds from a load to its answer
    double loadFails = 0;           // chance that a load ends in a network error
    double showSeconds = 5;         // real seconds an ad stays on screen (its countdown)
    double showFails = 0;           // chance that a show fails before it opens
    double showFailsAfterOpen = 0;  // chance that it opens, then fails halfway and closes
    double closedBeforeReward = 0;  // rewarded: chance the viewer closes it halfway, unrewarded
    double rewardAfterClose = 0;    // rewarded: chance the reward arrives only after "closed"
    double reloadSeconds = 5;       // rewarded: real seconds before the next load starts by itself
};

// The ad network settings (content/ads.json):
//
//   {
//     "developmentBuild": true,
//     "seed": 1,
//     "banner":        {"fillRate": 1, "loadSeconds": 1, "loadFails": 0},
//     "interstitial":  {"fillRate": 0.9, "loadSeconds": 2, "loadFails": 0, "showSeconds": 5,
//                       "showFails": 0, "showFailsAfterOpen": 0},
//     "rewardedVideo": {... the interstitial's keys ..., "closedBeforeReward": 0,
//                       "rewardAfterClose": 0, "reloadSeconds": 5}
//   }
//
// Every key is optional. A missing or malformed file, or a bad entry, is logged with the file and
// the key and the default stands in for it. `spellhands --validate` checks content files that
// carry "rewardedVideo" this way.
struct AdSettings {
    // Integration checks and adapter debug output happen only in development builds.
    bool developmentBuild = true;
    std::uint32_t seed = 1;
    AdUnitSettings banner;
    AdUnitSettings interstitial;
    AdUnitSettings rewardedVideo;

    [[nodiscard]] static AdSettings Load(const std::filesystem::path& file);
    [[nodiscard]] static AdSettings FromJson(const nlohmann::json& document, const std::string& file);
};

} // namespace platform
