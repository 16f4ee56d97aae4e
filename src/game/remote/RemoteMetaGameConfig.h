#pragma once

#include "game/remote/RemoteConfigBase.h"

namespace game {

// The city meta game (1 = on).
class RemoteMetaGameConfig : public RemoteConfigBase<RemoteMetaGameConfig> {
public:
    [[nodiscard]] static bool IsMetaGameEnabled();

    void SetDimension() override;
};

} // namespace game
