/*
 * Loads a minimal level with an event hub, a control point and an animated hostage, raises the
 * point-passed event and checks that the hostage's animator goes from idling to dancing.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"

namespace game::testing {
namespace {

class HostageDance : public GameFixture {};

TEST_F(HostageDance, EveryPassedPointMakesTheHostageDance)
{
    AddScene("Level", R"({"objects": [
      {"name": "Hub", "components": [{"type": "Observer"}]},
      {"name": "Point", "components": [{"type": "ControlPoint"}]},
      {"name": "Hostage", "components": [{"type": "Animator", "id": "a", "controller": "prefabs/player/HostageAnimator.json"},
                                         {"type": "Hostage", "animator": {"ref": "a"}}],
       "children": [{"name": "Body"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    // A frame runs before the event so the components have started and can respond to it.
    Frames(1);
    auto* animator = engine::FindObjectOfType<engine::Animator>();
    // Fixes the starting state, so that Dance later on must come from the event.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Observer::Instance()->OnPointPassed.Raise(*engine::FindObjectOfType<ControlPoint>());
    Frames(2);
    // Accepts a blend still in progress, where Dance is the next state and Idle remains the
    // current one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dance") || animator->GetNextAnimatorStateInfo(0).IsName("Dance"));
}

} // namespace
} // namespace game::testing
