#pragma once

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

// The player as the enemies see it: where it stands and faces, what their eyes follow, and how a
// blow or a shot hurts it. The player implements it; an enemy finds it once and keeps a weak
// handle, so a player that is gone reads as empty.
class IPlayerTarget {
public:
    virtual ~IPlayerTarget() = default;

    // The transform that travels the route: the player's place and the way it faces.
    [[nodiscard]] virtual const engine::Transform& Place() const = 0;
    // What an enemy's gaze follows: the player's camera, or its place when it has none.
    [[nodiscard]] virtual engine::Transform& View() const = 0;
    // One point off the player's health; nothing when the player has no health.
    virtual void TakeDamage() = 0;
};

// The player whose body `touched` is, or nullptr. Only the body tagged as the player's counts:
// what the player holds hangs below the same object and is no part of it.
[[nodiscard]] IPlayerTarget* PlayerOfBody(const engine::Collider& touched);

} // namespace game
