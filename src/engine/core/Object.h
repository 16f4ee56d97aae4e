#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The base of everything that can be destroyed. Each live object owns a slot in a global table;
// a slot's generation changes when its object dies, which is how a Ref tells that its object
// is gone without ever touching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint32_t InstanceId() const { return slot_; }
    [[nodiscard]] std::uint32_t Generation() const { return generation_; }

    // True from the call of Destroy until the object is freed at the end of the frame.
    [[nodiscard]] bool IsPendingDestroy() const { return pendingDestroy_; }

    [[nodiscard]] static bool IsAlive(std::uint32_t slot, std::uint32_t generation);
    [[nodiscard]] static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    [[nodiscard]] static std::size_t LiveCount();

private:
    friend class Lifecycle;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool pendingDestroy_ = false;
};

} // namespace engine
