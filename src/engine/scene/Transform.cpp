/*
 * Stores each object's pose relative to its parent and derives the world pose from it on demand.
 * Writes to the local pose end in Touch, which bumps the counters and marks the cached world poses
 * of the subtree stale; the next world read refreshes them through the parent chain. World setters
 * convert their value into the parent's space and then go through the local setters. The hierarchy
 * methods move the owning pointers between child lists and scene root lists, and reparenting also
 * touches the pose because the ancestors changed.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Divides per axis and gives 0 where the divisor is nearly 0, so a flattened parent yields no
// infinite scale: (4, 6, 1) by (2, 0, 1) gives (2, 0, 1).
glm::vec3 SafeDivide(glm::vec3 a, glm::vec3 b)
{
    auto divide = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

} // namespace

void Transform::SetLocalPosition(glm::vec3 position) { localPosition_ = position; Touch(); }
// Normalising here keeps rounding errors from building up when rotations are multiplied onto the
// stored one again and again.
void Transform::SetLocalRotation(glm::quat rotation) { localRotation_ = glm::normalize(rotation); Touch(); }
void Transform::SetLocalScale(glm::vec3 scale) { localScale_ = scale; Touch(); }
void Transform::SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation)
{
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    // One Touch covers both writes, so version rises by one rather than two.
    Touch();
}

void Transform::MarkWorldDirty()
{
    // Refreshing a transform refreshes its ancestors first, so a stale one cannot have a fresh
    // descendant and the walk may stop. Two writes without a world read between them therefore
    // raise worldVersion only once, whereas version rises twice.
    if (worldDirty_)
        return;
    worldDirty_ = true;
    ++worldVersion_;
    for (const auto& child : gameObject().children_)
        child->transform_->MarkWorldDirty();
}

// Composes exactly as a walk up the chain on every read did, so cached and uncached poses are
// the same to the last bit.
void Transform::RefreshWorld() const
{
    // Scale applies first, then rotation, then translation. Under a parent at (10, 0, 0) with
    // scale 2 and no rotation, local position (1, 0, 0) becomes world (12, 0, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* up = parent()) {
        // World() refreshes a stale parent first, so the recursion climbs as far as the nearest
        // fresh ancestor.
        const Transform& above = up->World();
        worldMatrix_ = above.worldMatrix_ * local;
        worldPosition_ = glm::vec3(above.worldMatrix_ * glm::vec4(localPosition_, 1.0f));
        worldRotation_ = above.worldRotation_ * localRotation_;
        // Scales multiply per axis and ignore rotation, so under a rotated child of an unevenly
        // scaled parent this only approximates what the matrix does.
        worldScale_ = above.worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

glm::mat4 Transform::localToWorldMatrix() const { return World().worldMatrix_; }

// The inverse is computed on every call, not cached; it needs a non-zero scale on each axis up the
// chain.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return World().worldPosition_; }

glm::quat Transform::rotation() const { return World().worldRotation_; }

glm::vec3 Transform::lossyScale() const { return World().worldScale_; }

void Transform::SetPosition(glm::vec3 position)
{
    const Transform* up = parent();
    // Takes the world point into the parent's space: world (12, 0, 0) under a parent at (10, 0, 0)
    // with scale 2 is stored as (1, 0, 0).
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(glm::quat rotation)
{
    const Transform* up = parent();
    // World rotation is parent times local, so multiplying by the parent's inverse on the left
    // leaves the local part.
    SetLocalRotation(up != nullptr ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation)
{
    // The two steps are independent, since an object's own rotation does not affect its position.
    // Each one touches the transform, so version rises by two.
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(glm::vec3 direction) { SetRotation(LookRotation(direction)); }

void Transform::SetUp(glm::vec3 direction)
{
    // A direction too short to normalise leaves the rotation unchanged.
    if (glm::length(direction) < 1e-6f)
        return;
    const glm::vec3 from = up();
    const glm::vec3 to = glm::normalize(direction);
    // Applies the shortest turn from the current up axis to the wanted one. It multiplies on the
    // left because both axes are in world space.
    SetRotation(glm::rotation(from, to) * rotation());
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) { SetRotation(LookRotation(worldPoint - position(), worldUp)); }

void Transform::Translate(glm::vec3 worldOffset) { SetPosition(position() + worldOffset); }

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }

// The fourth component decides whether translation applies: 1 for points, 0 for vectors. With
// position (5, 0, 0), scale 2 and no rotation, (1, 0, 0) becomes (7, 0, 0) as a point, (2, 0, 0)
// as a vector and (1, 0, 0) as a direction, which is only rotated.
glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const { return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f)); }
glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const { return glm::inverse(rotation()) * worldDirection; }
glm::vec3 Transform::TransformVector(glm::vec3 localVector) const { return glm::vec3(localToWorldMatrix() * glm::vec4(localVector, 0.0f)); }

// ---- hierarchy -------------------------------------------------------------------------------

Transform* Transform::parent() const
{
    GameObject* up = gameObject().parent_;
    return up != nullptr ? up->transform_ : nullptr;
}

Transform& Transform::root()
{
    Transform* top = this;
    while (Transform* up = top->parent())
        top = up;
    return *top;
}

// Checks the move, records the world pose, passes ownership to the new list, then restores the
// pose if asked. Nothing is changed when the parent is already the current one, when the move
// would form a cycle or when the object is being destroyed.
void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject& self = gameObject();
    if (newParent == parent())
        return;
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Cannot put '{}' under its own descendant '{}'", self.name(), newParent->name());
        return;
    }
    if (self.destroying_)
        return;
    // Read before detaching, while the old chain of ancestors still defines the world pose.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    Scene* scene = self.scene_;
    std::unique_ptr<GameObject> owned = self.DetachFromOwner();
    if (!owned) {
        Log::Error("'{}' has no owner to be moved from", self.name());
        return;
    }
    if (newParent != nullptr) {
        GameObject& parentObject = newParent->gameObject();
        self.parent_ = &parentObject;
        parentObject.children_.push_back(std::move(owned));
        self.SetSceneRecursive(parentObject.scene_);
    } else {
        // An object moved to the root stays in its own scene, so one that survives loads keeps
        // doing so; the active scene is used only when it had none.
        Scene* target = scene != nullptr ? scene : &SceneManager::GetActiveScene();
        target->roots_.push_back(std::move(owned));
        self.SetSceneRecursive(target);
    }

    if (worldPositionStays) {
        const Transform* up = parent();
        // Fields are written directly so that the single Touch below covers them all. World scale
        // 4 under a parent of scale 2 is stored as 2.
        localPosition_ = up != nullptr ? up->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = up != nullptr ? glm::normalize(glm::inverse(up->rotation()) * worldRotation) : worldRotation;
        localScale_ = up != nullptr ? SafeDivide(worldScale, up->lossyScale()) : worldScale;
    }
    // Needed even when the local pose is kept, because new ancestors change the world pose of the
    // whole subtree.
    Touch();
    // Comes last, so the active state is worked out with the new parent and final pose in place.
    Lifecycle::RefreshActive(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const
{
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error("'{}' has no child at index {} (it has {})", name(), index, children.size());
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const
{
    const GameObject& self = gameObject();
    // Searches the list from the front, so the cost grows with the number of siblings. An object
    // without a sibling list reports 0.
    if (const auto* siblings = self.Siblings())
        for (std::size_t i = 0; i < siblings->size(); ++i)
            if ((*siblings)[i].get() == &self)
                return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    GameObject& self = gameObject();
    auto* list = self.Siblings();
    if (list == nullptr)
        return;
    auto& siblings = *list;
    const int current = GetSiblingIndex();
    // Out-of-range indices go to the nearest end, which SetAsLastSibling relies on with its huge
    // index.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current)
        return;
    // Taken out first, since erasing a slot that still owned the object would destroy it. The
    // target counts positions after the removal: moving A to 2 in {A, B, C} leaves {B, C}, then
    // gives {B, C, A}. Order does not affect poses, so no Touch is needed.
    std::unique_ptr<GameObject> owned = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(owned));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows the path one direct child per part, so a deeper object needs its full path. An empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject().children_)
            if (child->name() == part) {
                // The first child with the name is taken and later namesakes are not tried, even
                // if the rest of the path exists only under them.
                next = child->transform_;
                break;
            }
        if (next == nullptr)
            return nullptr;
        current = next;
        // Without a slash this was the last part, and the empty path ends the loop. "Arm/Hand"
        // goes on with "Hand".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, because the walk starts there rather than at its
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* each = this; each != nullptr; each = each->parent())
        if (each == &ancestor)
            return true;
    return false;
}

} // namespace engine
