/*
 * Forwards the engine's three update callbacks to the matching MonoCached lists through one shared
 * loop, Walk, and sets the frame rate target on waking.
 */
#include "game/frame/UpdateManager.h"

#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/MonoCached.h"

namespace game {

ENGINE_COMPONENT(UpdateManager) {}

namespace {

constexpr int kTargetFrameRate = 60;

template <typename Call>
void Walk(std::vector<MonoCached*>& list, Call call, const char* what)
{
    // Walks by index because a call may grow the list, which could invalidate an iterator.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The try sits inside the loop, so an entry that throws is logged and the rest still get
        // their call.
        try {
            call(*list[i]);
        } catch (...) {
            engine::LogCurrentException(what);
        }
    }
}

} // namespace

void UpdateManager::Awake() { engine::Time::SetTargetFrameRate(kTargetFrameRate); }

void UpdateManager::Update()
{
    Walk(MonoCached::customUpdates(), [](MonoCached& each) { each.CallCustomUpdate(); }, "CustomUpdate");
}

void UpdateManager::FixedUpdate()
{
    Walk(MonoCached::customFixedUpdates(), [](MonoCached& each) { each.CallCustomFixedUpdate(); }, "CustomFixedUpdate");
}

void UpdateManager::LateUpdate()
{
    Walk(MonoCached::customLateUpdates(), [](MonoCached& each) { each.CallCustomLateUpdate(); }, "CustomLateUpdate");
}

} // namespace game
