#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak, generation-checked handle to an object or to an interface that an object implements.
// It reads as empty once its object has been destroyed; a destroyed object is never dereferenced.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) { Reset(pointer); }

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other)
        : pointer_(other.pointer_), slot_(other.slot_), generation_(other.generation_) {}

    [[nodiscard]] T* Get() const { return pointer_ != nullptr && Object::IsAlive(slot_, generation_) ? pointer_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Two handles are equal when they name the same object, alive or not.
    bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
    bool operator==(const T* other) const { return Get() == other; }

    [[nodiscard]] std::uint32_t Slot() const { return slot_; }
    [[nodiscard]] std::uint32_t SlotGeneration() const { return generation_; }

private:
    template <typename U>
    friend class Ref;

    void Reset(T* pointer)
    {
        pointer_ = pointer;
        slot_ = 0;
        generation_ = 0;
        if (pointer == nullptr)
            return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = pointer;
        else
            object = dynamic_cast<const Object*>(pointer);
        if (object == nullptr) {
            pointer_ = nullptr;
            return;
        }
        slot_ = object->InstanceId();
        generation_ = object->Generation();
    }

    T* pointer_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

template <typename T>
Ref<T> MakeRef(T* pointer) { return Ref<T>(pointer); }

} // namespace engine
