/*
 * Fields that name a prefab or a data asset by path, and the readers that fill them from JSON.
 * Load empties the field, accepts null as no target, and otherwise keeps the path and resolves it
 * through the content caches. The pointers are borrowed from those caches, so they last until the
 * cache is cleared. A copied field keeps its target, because templates and assets are shared and
 * not part of the cloned tree.
 */
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/data/FieldTraits.h"

namespace engine {

class GameObject;

// A design data asset: plain data shared by every object that names its file.
class DataAsset : public Object {
public:
    [[nodiscard]] const std::string& assetPath() const { return path_; }

private:
    friend class Content;
    // Set by Content after the file has been read; it is the normalized path that also keys the
    // cache.
    std::string path_;
};

// A prefab named by its path under content/: a template object tree to instantiate.
struct Prefab {
    const GameObject* object = nullptr;
    std::string path;

    [[nodiscard]] const GameObject* Get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
};

// A data asset of type T named by its path under content/.
template <typename T>
struct AssetRef {
    T* asset = nullptr;
    std::string path;

    [[nodiscard]] T* Get() const { return asset; }
    T* operator->() const { return asset; }
    explicit operator bool() const { return asset != nullptr; }
};

namespace detail {
const GameObject* LoadPrefabForField(const std::string& path, LoadContext& context);
Object* LoadAssetForField(const std::string& path, LoadContext& context);
} // namespace detail

template <>
struct FieldTraits<Prefab> {
    static void Load(Prefab& field, const nlohmann::json& value, LoadContext& context)
    {
        // Emptied first, so that null in an override clears what the prefab had set.
        field = Prefab();
        if (value.is_null())
            return;
        if (!value.is_string())
            context.Fail("expected the path of a prefab");
        field.path = value.get<std::string>();
        field.object = detail::LoadPrefabForField(field.path, context);
    }
    static void Copy(Prefab& target, const Prefab& source, const CloneMap&) { target = source; }
};

template <typename T>
struct FieldTraits<AssetRef<T>> {
    static void Load(AssetRef<T>& field, const nlohmann::json& value, LoadContext& context)
    {
        field = AssetRef<T>();
        if (value.is_null())
            return;
        if (!value.is_string())
            context.Fail("expected the path of a data asset");
        field.path = value.get<std::string>();
        Object* asset = detail::LoadAssetForField(field.path, context);
        // The loader returns whatever type the file declares, so the cast is what ties the file to
        // T.
        field.asset = dynamic_cast<T*>(asset);
        if (field.asset == nullptr)
            context.Fail(fmt::format("'{}' is not a {}", ShortText(field.path, kShortPathLimit), ShortTypeName(typeid(T))));
    }
    static void Copy(AssetRef<T>& target, const AssetRef<T>& source, const CloneMap&) { target = source; }
};

} // namespace engine
