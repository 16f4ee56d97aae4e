#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/StackTrace.h"

namespace platform {

// A service callback that may belong to a scene object: once that object is destroyed the
// callback is skipped instead of reaching into it. Without an owner it always runs.
class OwnedCallback {
public:
    using Callback = std::function<void()>;

    OwnedCallback() = default;
    OwnedCallback(Callback callback, const engine::Object* owner) : callback_(std::move(callback))
    {
        if (owner != nullptr) {
            slot_ = owner->InstanceId();
            generation_ = owner->Generation();
        }
    }

    [[nodiscard]] bool OwnerAlive() const { return slot_ == 0 || engine::Object::IsAlive(slot_, generation_); }

    // Runs the callback unless it is empty or its owner is gone.
    void operator()() const
    {
        if (callback_ && OwnerAlive())
            callback_();
    }

    // As the call, but an exception is logged naming `where` instead of stopping the caller's
    // walk over its other listeners.
    void RunGuarded(std::string_view where) const
    {
        try {
            (*this)();
        } catch (...) {
            engine::LogCurrentException(where);
        }
    }

private:
    Callback callback_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

} // namespace platform
