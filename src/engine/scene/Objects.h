#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Copies `original` (a scene object or a prefab) with its subtree and registered component data;
// references inside the subtree point into the copy. The copy keeps the original's name and
// active flag and goes under `parent` (nullptr: the active scene's root) with its local pose.
// When it is active, its creation and enable hooks run inside this call.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
// The copy before it is placed anywhere: no hook has run.
[[nodiscard]] std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

// Destroys at the end of the frame (the object exists until then) or at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

// Every component of type T on active objects of the loaded scenes (the active scene first,
// then the objects that survive loads), in hierarchy order.
template <typename T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> found;
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            root->GetComponentsInChildren(found, includeInactive);
    return found;
}

template <typename T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false)
{
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive))
                return found;
    return nullptr;
}

} // namespace engine
