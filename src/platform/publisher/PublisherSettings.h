#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/publisher/RemoteValues.h"

namespace platform {

// What the publisher stand-in answers, read from the file that stands for the server's answer
// (content/remote-config.json unless the command line names another):
//
//   {
//     "values":     {"InterstitialsTimer": 30, "NewUI": "1"},
//     "settings":   {"chinaBuild": false, "analyticsTracking": true, "advertisingTracking": true,
//                    "trackingAuthorizationRequired": false, "trackingAuthorizationGranted": true,
//                    "interstitialsAllowed": true, "crossPromotion": true},
//     "simulation": {"readyAfterFrames": 30, "levelReportScreenSeconds": 0,
//                    "privacyScreenSeconds": 2, "crossPromoReadySeconds": 1}
//   }
//
// Every part and key is optional. A missing or malformed file, or a bad entry, is logged with
// the file and the key, and the default below stands in for it. `spellhands --validate` checks
// content files that carry "values" this way.
struct PublisherSettings {
    RemoteValues values;

    bool chinaBuild = false;
    bool analyticsTracking = true;
    bool advertisingTracking = true;
    bool trackingAuthorizationRequired = false;
    bool trackingAuthorizationGranted = true; // the player's answer to the authorisation prompt
    bool interstitialsAllowed = true;
    bool crossPromotion = true; // whether cross-promotion content ever becomes ready

    int readyAfterFrames = 30;            // frames from initialisation to readiness
    double levelReportScreenSeconds = 0;  // 0: no screen, the report answers on the next frame
    double privacyScreenSeconds = 2;
    double crossPromoReadySeconds = 1;    // real seconds after readiness

    [[nodiscard]] static PublisherSettings Load(const std::filesystem::path& file);
    [[nodiscard]] static PublisherSettings FromJson(const nlohmann::json& document, const std::string& file);
};

} // namespace platform
