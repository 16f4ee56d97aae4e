/*
 * Checks that a scene holding a TweenSetup sets the frame rate to 60 and makes tweens without an
 * ease of their own linear.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Tweens.h"
#include "game/GameFixture.h"

namespace game::testing {
namespace {

class TweenDefaults : public GameFixture {};

TEST_F(TweenDefaults, TweensWithoutAnEaseRunAtConstantSpeedAfterStart)
{
    engine::Tweens::SetDefaultEase(engine::Ease::InOutQuad);
    AddScene("Level", R"({"objects": [{"name": "Setup", "components": [{"type": "TweenSetup"}]}, {"name": "Mover"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    Frames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    engine::Transform& mover = engine::GameObject::Create("Walker").transform();
    engine::Tweens::Move(mover, {6, 0, 0}, 1.0f);
    Frames(15);
    // InOutQuad, set above as the starting default, would give 6 * 2 * 0.25 * 0.25 = 0.75 here; at
    // the halfway point both curves give 3.
    EXPECT_NEAR(mover.position().x, 1.5f, 1e-3f) << "a quarter of the way after a quarter of the time";
    Frames(15);
    EXPECT_NEAR(mover.position().x, 3.0f, 1e-3f);
}

} // namespace
} // namespace game::testing
