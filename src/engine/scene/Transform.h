#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// Conventions: Y up, forward +Z, right +X; a child's world pose is its parent's pose applied to
// its local pose. Every write bumps `version`, which systems that mirror poses (physics) watch.
// The world pose is kept from the last read until this transform or an ancestor is written or
// moved in the hierarchy, so reads in a row cost no walk up the chain.
class Transform final : public Component {
public:
    // Local pose
    [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
    [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    void SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation);

    // World pose
    [[nodiscard]] glm::vec3 position() const;
    [[nodiscard]] glm::quat rotation() const;
    [[nodiscard]] glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    [[nodiscard]] glm::vec3 forward() const;
    [[nodiscard]] glm::vec3 right() const;
    [[nodiscard]] glm::vec3 up() const;
    // Turns the object so that its forward (or up) axis is the given world direction.
    void SetForward(glm::vec3 direction);
    void SetUp(glm::vec3 direction);
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0, 1, 0});
    void Translate(glm::vec3 worldOffset);
    void Rotate(glm::vec3 eulerDegrees); // about the local axes

    [[nodiscard]] glm::mat4 localToWorldMatrix() const;
    [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
    [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;
    [[nodiscard]] glm::vec3 TransformVector(glm::vec3 localVector) const;

    // Hierarchy
    [[nodiscard]] Transform* parent() const;
    [[nodiscard]] Transform& root();
    // Moves this object under `parent` (nullptr: the scene root). With worldPositionStays the
    // world pose is kept; otherwise the local pose is kept as it was.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A descendant by name or by a "Child/Grandchild" path; nullptr when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

    // Changes on every write to this transform's local pose (not its parents').
    [[nodiscard]] std::uint32_t version() const { return version_; }
    // Changes whenever this transform's world pose may have changed since it was last read: a
    // write to it or to an ancestor, or a change in its chain of ancestors. Reading it reads the
    // world pose, so equal values tell that nothing above has been touched in between.
    [[nodiscard]] std::uint64_t worldVersion() const { return World().worldVersion_; }
    // Changes on every write to any transform's local pose or parent: a system that mirrors
    // poses can skip its check of every chain when this has not moved.
    [[nodiscard]] static std::uint64_t writeCount() { return writes_; }

private:
    friend class GameObject;
    friend class Lifecycle;
    Transform() = default;
    void Touch()
    {
        ++version_;
        ++writes_;
        MarkWorldDirty();
    }
    // Called for this transform whenever it or an ancestor is written or its chain of ancestors
    // changes. A transform whose world pose is stale has stale descendants too, which lets the
    // walk stop there.
    void MarkWorldDirty();
    void RefreshWorld() const;
    const Transform& World() const
    {
        if (worldDirty_)
            RefreshWorld();
        return *this;
    }

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint32_t version_ = 0;
    mutable bool worldDirty_ = true;
    std::uint64_t worldVersion_ = 1;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    static inline std::uint64_t writes_ = 0;
};

} // namespace engine
