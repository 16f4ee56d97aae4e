/*
 * Copies game objects with their components and children, and offers null-tolerant entry points to
 * destruction. Cloning takes two passes: CloneShape builds a detached tree and records each
 * original with its copy, then CloneDetached copies the registered fields using that record.
 * Instantiate hands the finished tree to Lifecycle::Place, so hooks first run on a complete copy.
 */
#include "engine/scene/Objects.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {

// Work left for the field pass. The pointers stay valid because the original is not changed and
// the new tree owns the copies.
struct ClonePair {
    const Component* source;
    Component* copy;
    const TypeInfo* type;
};

std::unique_ptr<GameObject> CloneShape(const GameObject& original, CloneMap& map, std::vector<ClonePair>& pairs)
{
    std::unique_ptr<GameObject> copy = GameObject::CreateDetached(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    const Transform& from = original.transform();
    copy->transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
    map.Add(&original, copy.get());
    map.Add(&from, &copy->transform());

    for (const auto& component : original.components()) {
        // The new object already has its own Transform, whose values were set above; a component
        // queued for destruction is not carried over.
        if (component.get() == &from || component->IsPendingDestroy())
            continue;
        const Component& source = *component;
        const TypeInfo* type = TypeRegistry::Find(typeid(source));
        if (type == nullptr || !type->create) {
            Log::Error("'{}': component {} cannot be copied because its type is not registered",
                       original.name(), ShortTypeName(typeid(source)));
            continue;
        }
        std::unique_ptr<Object> created = type->create();
        auto* componentCopy = dynamic_cast<Component*>(created.get());
        if (componentCopy == nullptr)
            continue;
        // Ownership is given up only once the cast has succeeded; on the failing path above,
        // created still frees the object.
        created.release();
        // The copy is outside any scene, so attaching does not call Awake; that waits until the
        // fields are filled in.
        copy->AttachComponent(std::unique_ptr<Component>(componentCopy));
        componentCopy->SetEnabled(component->enabled());
        map.Add(component.get(), componentCopy);
        pairs.push_back({component.get(), componentCopy, type});
    }
    for (const auto& child : original.children()) {
        copy->AddDetachedChild(CloneShape(*child, map, pairs));
    }
    return copy;
}

} // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original)
{
    CloneMap map;
    std::vector<ClonePair> pairs;
    std::unique_ptr<GameObject> copy = CloneShape(original, map, pairs);
    // Starts only when the map is complete, so it already holds objects further down the tree than
    // the component being filled.
    for (const ClonePair& pair : pairs)
        for (const auto& bound : pair.type->AllFields()) {
            // A field may belong to a base class, so both sides are first converted to the type
            // that owns it. The const_cast serves only this conversion; the source is passed on as
            // const.
            void* target = bound.owner->asBase(*pair.copy);
            const void* source = bound.owner->asBase(const_cast<Component&>(*pair.source));
            bound.field->Copy(target, source, map);
        }
    return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent)
{
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    return Lifecycle::Place(std::move(copy), parent, nullptr);
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent)
{
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    const Lifecycle::Pose pose{position, rotation};
    return Lifecycle::Place(std::move(copy), parent, &pose);
}

void Destroy(GameObject* object)
{
    if (object != nullptr)
        Lifecycle::Destroy(*object);
}

void Destroy(Component* component)
{
    if (component != nullptr)
        Lifecycle::Destroy(*component);
}

void DestroyImmediate(GameObject* object)
{
    if (object != nullptr)
        Lifecycle::DestroyNow(*object);
}

void DestroyImmediate(Component* component)
{
    if (component != nullptr)
        Lifecycle::DestroyNow(*component);
}

} // namespace engine
