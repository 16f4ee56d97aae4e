#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "platform/OwnedCallback.h"

namespace game {

// One outcome slot of the ad manager: the handlers of the one pending request, in the order
// they were added. A handler given an owner (and every member handler) is skipped once its
// object is gone, so an outcome that arrives after its scene has gone calls into nothing.
class AdCallbackSlot {
public:
    using Handler = std::function<void()>;
    using Handlers = std::vector<platform::OwnedCallback>;

    void Add(Handler handler, const engine::Object* owner = nullptr);
    template <typename T>
    void Add(T* object, void (T::*method)())
    {
        Add([object, method] { (object->*method)(); }, object);
    }

    // Hands the handlers over and leaves the slot empty, so that handlers which the running
    // ones add belong to the next request.
    [[nodiscard]] Handlers Take();
    void Clear() { handlers_.clear(); }

    [[nodiscard]] std::size_t Count() const { return handlers_.size(); }
    [[nodiscard]] bool Empty() const { return handlers_.empty(); }

    // Runs handlers taken from a slot; one that throws is logged under `slotName` and the rest
    // still run.
    static void Run(const Handlers& handlers, const std::string& slotName);

private:
    Handlers handlers_;
};

} // namespace game
