#pragma once

#include "game/remote/RemoteConfigBase.h"

namespace game {

// The in-game ad placements (1 = on), shown only where the user allows tracking.
class RemoteBrandwallConfig : public RemoteConfigBase<RemoteBrandwallConfig> {
public:
    bool _forceDefaultValue = false;

    // True only when the publisher SDK reports analytics tracking allowed, the value is 1 and
    // the SDK reports advertising tracking allowed.
    [[nodiscard]] static bool IsBrandwallEnabled();

    void SetDimension() override;

protected:
    [[nodiscard]] bool ForceDefault() const override { return _forceDefaultValue; }
};

} // namespace game
