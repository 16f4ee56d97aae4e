/*
 * Keeps one shared list of holds, each pairing an owner with a kind, and derives the engine's time
 * scale from it. Hold and Release first drop entries of destroyed owners, and set the scale only
 * when they add or remove an entry themselves. The queries leave the list alone and disregard dead
 * owners.
 */
#include "game/frame/GamePause.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace game {

namespace {

struct Hold {
    engine::Ref<const engine::Object> owner;
    PauseKind kind;
};

std::vector<Hold>& Holds()
{
    static std::vector<Hold> holds;
    return holds;
}

void ForgetGoneOwners()
{
    std::erase_if(Holds(), [](const Hold& hold) { return hold.owner.Get() == nullptr; });
}

auto Find(const engine::Object& owner, PauseKind kind)
{
    return std::find_if(Holds().begin(), Holds().end(), [&](const Hold& hold) { return hold.owner == &owner && hold.kind == kind; });
}

void ApplyTimeScale() { engine::Time::SetTimeScale(GamePause::TimeScale()); }

} // namespace

bool GamePause::Hold(const engine::Object& owner, PauseKind kind)
{
    ForgetGoneOwners();
    const bool added = Find(owner, kind) == Holds().end();
    if (added) {
        Holds().push_back({engine::Ref<const engine::Object>(&owner), kind});
        ApplyTimeScale();
    }
    return added;
}

bool GamePause::Release(const engine::Object& owner, PauseKind kind)
{
    ForgetGoneOwners();
    const auto hold = Find(owner, kind);
    const bool removed = hold != Holds().end();
    if (removed) {
        Holds().erase(hold);
        ApplyTimeScale();
    }
    return removed;
}

bool GamePause::IsHeld(const engine::Object& owner, PauseKind kind)
{
    const auto hold = Find(owner, kind);
    return hold != Holds().end() && hold->owner.Get() != nullptr;
}

bool GamePause::AnyHolds(PauseKind kind)
{
    // Needs the word struct because inside GamePause the plain name Hold means the member
    // function.
    return std::any_of(Holds().begin(), Holds().end(), [kind](const struct Hold& hold) { return hold.kind == kind && hold.owner.Get() != nullptr; });
}

float GamePause::TimeScale()
{
    // A full stop outranks gun selection: with Freeze and GunSelection both held the scale is 0,
    // and releasing the freeze brings it to 0.001, not 1.
    if (AnyHolds(PauseKind::Pause) || AnyHolds(PauseKind::Freeze))
        return 0.0f;
    if (AnyHolds(PauseKind::GunSelection))
        return kGunSelectionTimeScale;
    return 1.0f;
}

} // namespace game
