#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/data/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

class FieldInfo;
class TypeInfo;

// A broken content file. The message names the file and the JSON path of the fault.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The state of reading one content file: where we are in it, the ids of its objects, and the
// references waiting for the whole file to be read.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(std::string_view message) const;
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] std::string PathText() const;

    // Fails at `key` below the current place: for checks that look at a whole object.
    [[noreturn]] void FailAt(std::string_view key, std::string_view message);

    // The place goes back to where it was when the scope ends.
    class Scope {
    public:
        Scope(LoadContext& context, std::size_t depth) : context_(&context), depth_(depth) {}
        Scope(const Scope&) = delete;
        ~Scope() { context_->path_.resize(depth_); }

    private:
        LoadContext* context_;
        std::size_t depth_;
    };
    [[nodiscard]] Scope Enter(std::string_view key);
    [[nodiscard]] Scope Enter(std::size_t index);
    // Several steps at once, for walks that keep a list of work instead of recursing and so
    // remember each item's place below their own.
    [[nodiscard]] Scope Enter(const std::vector<std::string>& steps);

    // Fails unless `json` is an object whose every key is in `allowed`; the message reads
    // "unknown <noun> 'key'" at the place of the stray key.
    void AllowOnlyKeys(const nlohmann::json& json, std::initializer_list<std::string_view> allowed, std::string_view noun = "key");

    void RegisterId(const std::string& id, Object& object);
    // `assign` receives the object named by `id` ("id" or "id/Child/Path") and says whether it
    // could take it; an unknown id or a refusal is a load error at the place of the reference.
    void DeferReference(std::string id, const std::type_info& wanted, std::function<bool(Object*)> assign);
    void ResolveReferences();

    // Nested data
    void LoadRecord(const std::type_info& type, void* record, const nlohmann::json& value);
    static void CopyRecord(const std::type_info& type, void* target, const void* source, const CloneMap& map);
    // Loads the registered fields of `object` from the members of `value`, skipping `reserved` keys,
    // then runs the checks its type and their bases registered (records: once their fields are read).
    void LoadFields(Object& object, const std::type_info& type, const nlohmann::json& value, const std::vector<std::string_view>& reserved);

    // Views an object named in a file as the type a field wants: a component of a named object,
    // the object of a named component, or the thing itself.
    template <typename T>
    [[nodiscard]] static T* As(Object* object)
    {
        if (object == nullptr)
            return nullptr;
        if (T* direct = dynamic_cast<T*>(object))
            return direct;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* component = dynamic_cast<Component*>(object))
                return &component->gameObject();
        } else {
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
                return gameObject->GetComponent<T>();
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] static Object* OwnerObject(T* pointer)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return pointer;
        else
            return dynamic_cast<Object*>(pointer);
    }

private:
    friend class Scope;
    void LoadField(const FieldInfo& field, void* target, const nlohmann::json& value);
    void Check(const TypeInfo& type, Object& object);

    struct Deferred {
        std::string id;
        std::string wantedType;
        std::string path;
        std::function<bool(Object*)> assign;
    };

    std::string file_;
    std::vector<std::string> path_;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<Deferred> deferred_;
};

} // namespace engine
