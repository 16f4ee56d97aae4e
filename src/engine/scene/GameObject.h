#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
inline constexpr int Ground = 8;
[[nodiscard]] constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
inline constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// What queries hit unless told otherwise: everything but IgnoreRaycast.
inline constexpr std::uint32_t kDefaultQueryMask = kAll & ~Mask(IgnoreRaycast);
} // namespace Layers

// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
// Objects are owned by their scene (roots) or their parent (children); code holds Ref<GameObject>.
class GameObject final : public Object {
public:
    // Creates an object in the active scene, or under `parent`; live at once.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // An object outside every scene: for templates and for objects being loaded. Its components
    // get no callbacks until it is placed into a scene.
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    // Builds a detached tree: `child` (detached too) becomes the last child of this detached object.
    void AddDetachedChild(std::unique_ptr<GameObject> child);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    // The first component of type T (a class, a base or an interface), or nullptr.
    template <typename T>
    [[nodiscard]] T* GetComponent() const
    {
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (T* match = detail::ComponentCast<T>(component.get()))
                    return match;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : components_)
            if (!component->destroyed_)
                if (T* match = detail::ComponentCast<T>(component.get()))
                    out.push_back(match);
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object and its descendants in depth-first order; inactive ones only when asked.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy_)
            return;
        GetComponents(out);
        for (const auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object or its nearest ancestor carrying a T.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* object = this; object != nullptr; object = object->parent_)
            if (includeInactive || object->activeInHierarchy_)
                if (T* found = object->GetComponent<T>())
                    return found;
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Scene;

    explicit GameObject(std::string name);
    // Takes this object out of its parent's children or its scene's roots.
    std::unique_ptr<GameObject> DetachFromOwner();
    // The list that owns this object: its parent's children, its scene's roots, or none.
    [[nodiscard]] std::vector<std::unique_ptr<GameObject>>* Siblings() const;
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = Layers::Default;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true only while live in a scene
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <typename T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const { return gameObject_->GetComponentInChildren<T>(includeInactive); }
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const { return gameObject_->GetComponentInParent<T>(includeInactive); }

} // namespace engine
