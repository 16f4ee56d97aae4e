#pragma once

#include <string>

#include "engine/data/Assets.h"

namespace game {

// The ad network's build settings: its own checks and the application key it is started with.
// Development builds switch the adapters' debug output and the integration check on; store
// builds switch them off, since adapter logs can carry advertising identifiers and request
// details. Ads load and show the same either way.
//
// The application key is for whoever starts the network; nothing writes it to the log.
class AdNetworkSettings : public engine::DataAsset {
public:
    bool trackNetworkState = true;
    bool adaptersDebug = false;
    bool validateIntegration = false;

    [[nodiscard]] const std::string& applicationKey() const { return applicationKey_; }

private:
    friend struct AdNetworkSettingsFields;

    std::string applicationKey_;
};

} // namespace game
