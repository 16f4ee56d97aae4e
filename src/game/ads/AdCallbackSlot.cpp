/*
 * Keeps a slot's callbacks in the order they were added and hands them over as one batch to be
 * run.
 */
#include "game/ads/AdCallbackSlot.h"

#include <utility>

namespace game {

void AdCallbackSlot::Add(Handler handler, const engine::Object* owner) { handlers_.emplace_back(std::move(handler), owner); }

AdCallbackSlot::Handlers AdCallbackSlot::Take()
{
    Handlers taken;
    // Swapping with a fresh vector means a running handler can call Add without changing the list
    // that Run is looping over.
    taken.swap(handlers_);
    return taken;
}

void AdCallbackSlot::Run(const Handlers& handlers, const std::string& slotName)
{
    for (const platform::OwnedCallback& handler : handlers)
        handler.RunGuarded(slotName);
}

} // namespace game
