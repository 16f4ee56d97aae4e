/*
 * Checks when a trail gains and loses points as its object moves, stands, stops emitting, is
 * hidden, or time is frozen. The fixture makes a half-second trail, and Fly moves the object
 * before each frame so that the frame sees a new position.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class TrailRendererTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        trail = &GameObject::Create("Shot").AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
    }
    // Moves the shot one unit along X per frame.
    void Fly(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            trail->transform().Translate({1, 0, 0});
            Frames(1);
        }
    }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, AMovingObjectLeavesPointsThatFadeAfterTheTrailTime)
{
    Fly(10);
    EXPECT_EQ(trail->positionCount(), 10);
    // Points run from oldest to newest: after ten steps of one unit, index 9 is at x = 10.
    EXPECT_EQ(trail->GetPosition(9), glm::vec3(10, 0, 0));
    Fly(60);
    // 0.5 s at 60 frames a second is 30 points; one either way allows for rounding at the age
    // limit.
    EXPECT_LE(trail->positionCount(), 31) << "half a second of points at 60 frames a second";
    EXPECT_GE(trail->positionCount(), 29);
}

TEST_F(TrailRendererTest, AStandingObjectAddsNoPoints)
{
    Frames(10);
    // The single point is the place where the object stands.
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailRendererTest, OffItAddsNothingClearEmptiesItAndTimeScaleZeroFreezesIt)
{
    Fly(5);
    trail->SetEmitting(false);
    Fly(5);
    // Only ten frames have passed, well inside the trail time, so the first five points are still
    // there.
    EXPECT_EQ(trail->positionCount(), 5);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    trail->SetEmitting(true);
    Fly(5);
    Time::SetTimeScale(0.0f);
    // 120 frames are two seconds, four times the trail time, so points that aged in unscaled time
    // would be gone.
    Frames(120);
    EXPECT_EQ(trail->positionCount(), 5);
}

TEST_F(TrailRendererTest, HidingTheObjectClearsItsTrail)
{
    Fly(5);
    trail->gameObject().SetActive(false);
    EXPECT_EQ(trail->positionCount(), 0);
}

} // namespace
} // namespace engine::testing
