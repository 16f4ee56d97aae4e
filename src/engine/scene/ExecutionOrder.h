#pragma once

#include <typeindex>
#include <typeinfo>

namespace engine {

// Per-type execution order for start, per-frame, per-step and late callbacks: lower runs first,
// ties keep creation order. Types not set run at 0. Set before objects of the type are created.
class ExecutionOrder {
public:
    static void Set(const std::type_info& type, int order);
    [[nodiscard]] static int Of(const std::type_info& type);

    template <typename T>
    static void Set(int order) { Set(typeid(T), order); }
};

} // namespace engine
