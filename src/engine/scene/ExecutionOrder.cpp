/*
 * Keeps one table of execution orders keyed by exact type, so a derived class does not inherit its
 * base's order; setting a type again replaces its value.
 */
#include "engine/scene/ExecutionOrder.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::type_index, int>& Orders()
{
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}
} // namespace

void ExecutionOrder::Set(const std::type_info& type, int order) { Orders()[std::type_index(type)] = order; }

int ExecutionOrder::Of(const std::type_info& type)
{
    const auto& orders = Orders();
    // Uses find, not operator[], so asking about an unset type adds no entry.
    const auto it = orders.find(std::type_index(type));
    return it == orders.end() ? 0 : it->second;
}

} // namespace engine
