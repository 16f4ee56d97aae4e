#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine::detail {

// dynamic_cast<T*> for components, remembered per concrete type. Scene searches (GetComponent,
// FindObjectOfType) ask the same question of the same few classes thousands of times a frame,
// and a dynamic_cast walks the class hierarchy comparing type names every time. For one concrete
// class the answer, and where the T sits inside the object, never changes, so it is kept in a
// small table per T, keyed by the concrete class; a slot taken by another class is simply asked
// again. One table per thread: the answers are the same everywhere, but a slot is two words.
template <typename T>
[[nodiscard]] T* ComponentCast(Component* component)
{
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (component == nullptr)
            return nullptr;
        constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        constexpr std::size_t kSlots = 64;
        thread_local Slot slots[kSlots];
        const std::type_info* type = &typeid(*component);
        Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
        const auto address = reinterpret_cast<std::uintptr_t>(component);
        if (slot.type != type) {
            T* cast = dynamic_cast<T*>(component);
            slot.type = type;
            slot.offset = cast == nullptr ? kNotA : static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(cast) - address);
            return cast;
        }
        if (slot.offset == kNotA)
            return nullptr;
        return reinterpret_cast<T*>(address + static_cast<std::uintptr_t>(slot.offset));
    }
}

} // namespace engine::detail
