#pragma once

#include "engine/core/Event.h"

namespace game {

// What the level screen reads of an arena's wave spawner: the wave bar shows the wave in play and
// gives way to the boss bar when the boss comes, and the gun offer between waves skips odd waves.
class IWaveSource {
public:
    virtual ~IWaveSource() = default;

    // The wave index as the spawner counts it (the spawner's `_waveIndex`).
    [[nodiscard]] virtual int CurrentWaveIndex() const = 0;
    // Raised once per arena, when the final boss appears.
    [[nodiscard]] virtual engine::Event<>& OnBossSpawned() = 0;
};

} // namespace game
