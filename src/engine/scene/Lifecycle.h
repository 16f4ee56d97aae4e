#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;
class Component;
class GameObject;
class Transform;
struct Collision;

// The engine side of the lifecycle: it calls the hooks in their order, keeps the list of
// behaviours that receive per-frame callbacks, and performs activation and destruction.
// Every hook runs guarded: an exception is logged with its trace and the frame goes on.
class Lifecycle {
public:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Puts a detached tree under `parent` (nullptr: the active scene's root), at a world pose
    // when one is given, and brings it to life if it is active.
    static GameObject& Place(std::unique_ptr<GameObject> object, Transform* parent, const Pose* pose);

    // Activation and deactivation of a subtree whose root changed state.
    static void RefreshActive(GameObject& object);
    // Brings a freshly placed subtree to life: Awake and OnEnable for every active component,
    // ordered by execution order (ties in hierarchy order) when `byExecutionOrder` is set.
    static void Awaken(GameObject& root, bool byExecutionOrder);
    static void Awaken(const std::vector<GameObject*>& roots, bool byExecutionOrder);
    static void SetComponentEnabled(Component& component, bool enabled);
    static void ComponentAttached(Component& component);

    // Destruction: deferred to the end of the frame, or at once.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    static void DestroyNow(GameObject& object);
    // Several subtrees at once (a scene unload): all are disabled before any is destroyed.
    static void DestroyNow(const std::vector<GameObject*>& roots);
    static void DestroyNow(Component& component);
    static void FlushDestroyQueue();

    // Frame phases
    static void RunStartPhase();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void SendApplicationQuit();

    // Messages from engine systems to the behaviours of one object.
    static void SendTriggerEnter(GameObject& object, Collider& other);
    static void SendTriggerExit(GameObject& object, Collider& other);
    static void SendCollisionEnter(GameObject& object, const Collision& collision);
    static void SendAnimatorIK(GameObject& object, int layerIndex);

    [[nodiscard]] static std::size_t DispatchCount();
    static void Reset();

private:
    static void CallAwake(Component& component);
    static void CallOnEnable(Component& component);
    static void CallOnDisable(Component& component);
    static void CallOnDestroy(Component& component);
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void DestroyRoots(std::span<GameObject* const> roots);
    static void CollectActivated(GameObject& object, std::vector<GameObject*>& out);
    static void CollectDeactivated(GameObject& object, std::vector<GameObject*>& out);
    static void ListForDispatch(Behaviour& behaviour);
    static void UnlistFromDispatch(Behaviour& behaviour);
};

} // namespace engine
