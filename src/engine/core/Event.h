#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/StackTrace.h"

namespace engine {

// A multicast event: an ordered list of handlers.
// - A handler is an (object, member function) pair or an owned callable.
// - Adding twice runs twice; removing removes one occurrence (the last added).
// - A raise calls the handlers present when it began, in order, even if some are removed or
//   added meanwhile; raising allocates nothing.
// - A handler whose object has been destroyed is skipped and dropped, never called.
// - An exception escaping a handler is logged and the remaining handlers still run.
template <typename... Args>
class Event {
public:
    using Callable = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T>
    void Add(T* object, void (T::*method)(Args...))
    {
        Handler handler;
        handler.id = nextId_++;
        BindObject(handler, object);
        static_assert(sizeof(method) <= sizeof(handler.method));
        std::memcpy(handler.method, &method, sizeof(method));
        handler.call = [](void* target, const unsigned char* bytes, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(target)->*m)(args...);
        };
        Mutable().push_back(std::move(handler));
    }

    // An owned callable. When `owner` is given, the handler dies with it.
    HandlerId Add(Callable callable, const Object* owner = nullptr)
    {
        const HandlerId id = nextId_++;
        Handler handler;
        handler.id = id;
        handler.callable = std::make_shared<Callable>(std::move(callable));
        if (owner != nullptr) {
            handler.slot = owner->InstanceId();
            handler.generation = owner->Generation();
        }
        Mutable().push_back(std::move(handler));
        return id;
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...))
    {
        if (!handlers_)
            return;
        const void* target = static_cast<const void*>(object);
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            const Handler& h = (*handlers_)[i];
            if (h.target == target && h.call != nullptr && std::memcmp(h.method, &method, sizeof(method)) == 0) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Remove(HandlerId id)
    {
        if (!handlers_)
            return;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i].id == id) {
                auto& list = Mutable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    // Removes every handler bound to `object` (used when an object goes away).
    void RemoveAll(const void* object)
    {
        if (!handlers_)
            return;
        auto& list = Mutable();
        std::erase_if(list, [object](const Handler& h) { return h.target == object; });
    }

    void Clear() { handlers_.reset(); }

    void Raise(Args... args)
    {
        if (!handlers_)
            return;
        // Holding the list keeps it immutable for this raise: changes made meanwhile copy it.
        std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        bool sawDead = false;
        for (const Handler& h : *snapshot) {
            if (h.slot != 0 && !Object::IsAlive(h.slot, h.generation)) {
                sawDead = true;
                continue;
            }
            try {
                if (h.callable)
                    (*h.callable)(args...);
                else
                    h.call(h.target, h.method, args...);
            } catch (...) {
                LogCurrentException("an event handler");
            }
        }
        if (sawDead)
            DropDead();
    }

    void operator()(Args... args) { Raise(args...); }

    [[nodiscard]] std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    struct Handler {
        HandlerId id = 0;
        void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
        void (*call)(void*, const unsigned char*, Args...) = nullptr;
        std::shared_ptr<Callable> callable;
        std::uint32_t slot = 0; // liveness of the target object; 0 for plain objects
        std::uint32_t generation = 0;
    };

    template <typename T>
    static void BindObject(Handler& handler, T* object)
    {
        handler.target = static_cast<void*>(object);
        const Object* engineObject = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            engineObject = object;
        else if constexpr (std::is_polymorphic_v<T>)
            engineObject = dynamic_cast<const Object*>(object);
        if (engineObject != nullptr) {
            handler.slot = engineObject->InstanceId();
            handler.generation = engineObject->Generation();
        }
    }

    std::vector<Handler>& Mutable()
    {
        // Copy on write: a raise in progress keeps its own list.
        if (!handlers_)
            handlers_ = std::make_shared<std::vector<Handler>>();
        else if (handlers_.use_count() > 1)
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        return *handlers_;
    }

    void DropDead()
    {
        auto& list = Mutable();
        std::erase_if(list, [](const Handler& h) { return h.slot != 0 && !Object::IsAlive(h.slot, h.generation); });
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    HandlerId nextId_ = 1;
};

} // namespace engine
