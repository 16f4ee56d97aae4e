#pragma once

#include "engine/core/Object.h"

namespace game {

// How an owner holds the game still.
enum class PauseKind {
    Pause,        // announced by the hub (ads, level reports): OnGamePaused / OnGameResumed
    Freeze,       // silent (the settings window)
    GunSelection, // the game nearly stands still while the player chooses a gun
};

// The time scale as the sum of everyone who holds the game still: 0 while any owner pauses or
// freezes it, 0.001 while only a gun selection holds it, else 1. Each owner holds at most once
// per kind, so a second hold or a release without a hold changes nothing, and an owner that
// closes late cannot lift a pause that someone else took meanwhile. A hold whose owner object
// has been destroyed no longer counts; the scale follows at the next hold or release.
class GamePause {
public:
    static constexpr float kGunSelectionTimeScale = 0.001f;

    // Both answer whether the call changed anything.
    static bool Hold(const engine::Object& owner, PauseKind kind);
    static bool Release(const engine::Object& owner, PauseKind kind);

    [[nodiscard]] static bool IsHeld(const engine::Object& owner, PauseKind kind);
    // Some living owner holds a pause of this kind.
    [[nodiscard]] static bool AnyHolds(PauseKind kind);
    [[nodiscard]] static float TimeScale();
};

} // namespace game
