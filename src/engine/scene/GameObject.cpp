/*
 * Builds the object tree and keeps ownership in one place: a parent's child list, or the scene's
 * root list for objects without a parent. Parent and scene pointers only refer back and must
 * change together with those lists. Changes to activity and newly attached components are handed
 * to Lifecycle once the object's own state is up to date.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name))
{
    // Every object gets its transform first, so it is the first entry in components_; transform_
    // is a plain pointer to it.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Children go before our components, so a child never outlives the transform it hangs on.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& created = *object;
    if (parent != nullptr) {
        GameObject& parentObject = parent->gameObject();
        created.parent_ = &parentObject;
        // Taken from the parent, not the active scene, so a child of an object in another scene
        // joins that scene.
        created.SetSceneRecursive(parentObject.scene_);
        parentObject.children_.push_back(std::move(object));
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        created.SetSceneRecursive(&scene);
        scene.roots_.push_back(std::move(object));
    }
    // Runs last, when the object already has its owner and scene, so whatever this triggers sees
    // it in place in the tree.
    Lifecycle::RefreshActive(created);
    return created;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name)
{
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

void GameObject::AddDetachedChild(std::unique_ptr<GameObject> child)
{
    // The child was passed by value, so a refused one is destroyed when this call returns.
    if (scene_ != nullptr || child->scene_ != nullptr || child->parent_ != nullptr) {
        Log::Error("AddDetachedChild is for trees outside every scene ('{}' under '{}')", child->name_, name_);
        return;
    }
    child->parent_ = this;
    // Its world placement now depends on the new parent.
    child->transform_->MarkWorldDirty();
    children_.push_back(std::move(child));
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    Lifecycle::RefreshActive(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    // The owner must be set before Lifecycle hears of the component, because transform() and
    // name() go through it.
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    Lifecycle::ComponentAttached(attached);
    return attached;
}

std::vector<std::unique_ptr<GameObject>>* GameObject::Siblings() const
{
    // The parent is tested first because a child also has a scene, yet is not among that scene's
    // roots.
    if (parent_ != nullptr)
        return &parent_->children_;
    return scene_ != nullptr ? &scene_->roots_ : nullptr;
}

// Hands ownership to the caller; dropping the result destroys the object and its children. Null
// means no owning list holds it, as for the top of a detached tree. The scene pointer is left
// unchanged.
std::unique_ptr<GameObject> GameObject::DetachFromOwner()
{
    auto* siblings = Siblings();
    if (siblings == nullptr)
        return nullptr;
    const auto it = std::find_if(siblings->begin(), siblings->end(), [this](const auto& each) { return each.get() == this; });
    if (it == siblings->end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy this object while its method is
    // running.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings->erase(it);
    parent_ = nullptr;
    transform_->MarkWorldDirty();
    return owned;
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

} // namespace engine
