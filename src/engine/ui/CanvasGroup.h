#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Opacity and touch settings for a whole subtree of UI elements. Groups multiply down the
// hierarchy until one that ignores its parents' groups. An element under a non-interactable
// group still stops touches but does not react to them; under a group that does not block
// raycasts, touches pass through it to whatever lies below. A switched-off group has no effect.
class CanvasGroup final : public Component {
public:
    // Kept within [0, 1].
    [[nodiscard]] float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined effect of the groups on `object` and above it.
    [[nodiscard]] static float AlphaAt(const GameObject& object);
    [[nodiscard]] static bool InteractableAt(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycastsAt(const GameObject& object);

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend struct CanvasGroupFields;

    // Selectables below change their tint when interaction is allowed or refused.
    void RefreshSelectables() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
