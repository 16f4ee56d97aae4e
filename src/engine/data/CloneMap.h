#pragma once

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

// Maps objects of a copied subtree to their copies, so references inside it follow the copy.
class CloneMap {
public:
    void Add(const Object* source, Object* copy) { map_[source] = copy; }
    // The copy of `source`, or `source` itself when it lies outside the copied subtree.
    [[nodiscard]] Object* Map(Object* source) const;

private:
    std::unordered_map<const Object*, Object*> map_;
};

} // namespace engine
