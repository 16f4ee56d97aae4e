/*
 * Works out the opacity, interaction and touch blocking that apply to an object by walking from it
 * up through the groups above. Nothing is cached, so each query sees the groups as they are now.
 * Interactability is also pushed: changes that can alter it call RefreshSelectables, so that the
 * selectables below update their tint.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct CanvasGroupFields {
    // Fields bind straight to the members and so bypass the setters; Awake brings a bad alpha back
    // into range.
    static void Describe(TypeBuilder<CanvasGroup>& type)
    {
        type.Field("alpha", &CanvasGroup::alpha_)
            .Field("interactable", &CanvasGroup::interactable_)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    }
};

ENGINE_COMPONENT(CanvasGroup) { CanvasGroupFields::Describe(type); }

namespace {

// Calls `visit` for each active group from `object` upwards, until `visit` says stop or a
// group ignores its parents.
template <typename Visit>
void WalkGroups(const GameObject& object, Visit visit)
{
    for (const GameObject* at = &object; at != nullptr; at = at->parent())
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled())
                continue;
            // A group that ignores its parents has already been visited here, so its own setting
            // still counts.
            if (!visit(*group) || group->ignoreParentGroups())
                return;
        }
}

} // namespace

float CanvasGroup::AlphaAt(const GameObject& object)
{
    float alpha = 1.0f;
    // Factors multiply: a group at 0.5 below one at 0.4 gives 0.2, and no group at all gives 1.
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object)
{
    bool interactable = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        interactable = group.interactable();
        // Returning the value ends the walk at the first group that refuses; one refusal outweighs
        // the groups above it.
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object)
{
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        blocks = group.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

void CanvasGroup::Awake()
{
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    // Non-finite values become 1, while -0.3 becomes 0.
    if (!(alpha_ >= 0.0f && alpha_ <= 1.0f)) {
        Log::Error("CanvasGroup on '{}': alpha {} is outside [0, 1]; clamped", name(), alpha_);
        alpha_ = std::clamp(std::isfinite(alpha_) ? alpha_ : 1.0f, 0.0f, 1.0f);
    }
}

void CanvasGroup::EngineEnable() { RefreshSelectables(); }
void CanvasGroup::EngineDisable() { RefreshSelectables(); }

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool interactable)
{
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    RefreshSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    ignoreParentGroups_ = ignore;
    RefreshSelectables();
}

void CanvasGroup::RefreshSelectables() const
{
    for (Selectable* selectable : gameObject().GetComponentsInChildren<Selectable>(true))
        selectable->RefreshTint();
}

} // namespace engine
