#pragma once

#include "game/remote/RemoteConfigBase.h"

namespace game {

// The city meta game and the rewarded chests together: 1 city, 2 chests, 3 both; any other
// value neither.
class RemoteMetaGameXRewardedChestsConfig : public RemoteConfigBase<RemoteMetaGameXRewardedChestsConfig> {
public:
    [[nodiscard]] static bool IsMetaGameEnabled();
    [[nodiscard]] static bool IsRewardedChestsEnabled();

    void SetDimension() override;
};

} // namespace game
