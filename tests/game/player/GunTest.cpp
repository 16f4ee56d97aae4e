/*
 * Checks how a gun turns a finger position or its muzzle direction into an aimed point, a hit and
 * a rotation. The fixture builds a camera with a gun in front of a wall whose distance is known,
 * then wires the gun by hand. Tests set the pointer, let a frame pass so the input is seen, and
 * call the gun's methods directly. Switching the wall off turns a hit into a miss, which exposes
 * results kept from an earlier cast.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Objects.h"
#include "engine/tween/Tweens.h"
#include "game/GameFixture.h"
#include "game/player/Gun.h"
#include "game/player/InputManager.h"

namespace game::testing {
namespace {

// A gun that rests the way every element gun does.
class RestingGun : public Gun {
public:
    void ResetGun() override { ResetToRest(); }
};

// The numbers below follow from this layout. The gun rests at (0.2, 1.3, 0.6) in the world and its
// muzzle at z 1.0. The wall is centred on z 12 and is one unit thick, so its near face is at 11.5.
// The target starts 80 units ahead of the holder.
constexpr const char* kScene = R"({"objects": [
  {"name": "Input", "components": [{"type": "InputManager"}]},
  {"name": "Camera", "id": "camera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}], "children": [
    {"name": "Holder", "position": [0.2, -0.3, 0.6], "children": [
      {"name": "Gun", "id": "gun", "children": [{"name": "Muzzle", "position": [0, 0, 0.4]}]},
      {"name": "Target", "id": "target", "position": [0, 0, 80]}]}]},
  {"name": "Wall", "position": [0, 1.6, 12], "components": [{"type": "BoxCollider", "size": [40, 40, 1]}]}
]})";

class Aiming : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Range", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Range"));
        camera = engine::FindObjectOfType<engine::Camera>();
        engine::GameObject& gunObject = camera->transform().Find("Holder/Gun")->gameObject();
        // The gun is added in code, so the references a scene would supply are assigned here
        // before the first frames run.
        gun = &gunObject.AddComponent<RestingGun>();
        gun->rayPlace = &gunObject.transform().Find("Muzzle")->gameObject();
        gun->target = &camera->transform().Find("Holder/Target")->gameObject();
        gun->followMouseRayHelper = camera;
        wall = engine::FindObjectOfType<engine::BoxCollider>();
        Frames(2);
    }
    void TearDown() override
    {
        // Pointer state is static and outlives the scene; without the reset a finger left down
        // would carry over into the next test.
        engine::Input::Reset();
        GameFixture::TearDown();
    }
    // Takes fractions of the screen, so {0.5, 0.5} is the centre at whatever size the screen has.
    static void Finger(bool down, glm::vec2 fractions) { engine::Input::SetPointer(down, fractions * engine::Screen::size()); }

    engine::Camera* camera = nullptr;
    RestingGun* gun = nullptr;
    engine::BoxCollider* wall = nullptr;
};

TEST_F(Aiming, TheFingerRayStopsAtWhatItMeetsOrThirtyUnitsOut)
{
    Finger(true, {0.5f, 0.5f});
    Frames(1);
    EXPECT_NEAR(gun->InputRaycastHitPoint().z, 11.5f, 1e-3f) << "the wall's near face";
    ASSERT_TRUE(gun->hit());
    EXPECT_EQ(gun->hit()->collider.Get(), wall);

    wall->SetEnabled(false);
    const glm::vec3 aim = gun->InputRaycastHitPoint();
    // The length is measured from the ray's origin, not from the gun, which sits off the camera's
    // axis.
    EXPECT_NEAR(glm::length(aim - gun->ray().origin), 30.0f, 1e-3f);
    EXPECT_NEAR(aim.x, 0.0f, 1e-3f);
    EXPECT_NEAR(aim.y, 1.6f, 1e-3f);
}

TEST_F(Aiming, AFingerRayThatMeetsNothingLeavesNothingAimedAt)
{
    Finger(true, {0.5f, 0.5f});
    Frames(1);
    (void)gun->InputRaycastHitPoint();
    // Establishes that there was a hit to forget; without it the later check could pass on a gun
    // that had not hit anything.
    ASSERT_TRUE(gun->hit());

    wall->SetEnabled(false);
    (void)gun->InputRaycastHitPoint();
    EXPECT_FALSE(gun->hit()) << "the wall met by the previous ray is not aimed at any more";
}

TEST_F(Aiming, InFollowModeTheTargetSitsUnderTheFingerAndTheGunTurnsTowardsIt)
{
    Finger(true, {0.8f, 0.7f});
    Frames(1);
    const glm::vec3 aim = gun->InputRaycastHitPoint();
    // Saved first because RotateGun expresses the aim in the gun's coordinates as they were before
    // the turn. Converting back with the turned matrix would give another point.
    const glm::mat4 gunBeforeTurn = gun->transform().localToWorldMatrix();
    gun->RotateGun();
    EXPECT_LT(glm::length(gun->Target()->transform().position() - aim), 1e-3f);
    EXPECT_LT(glm::length(glm::vec3(gunBeforeTurn * glm::vec4(gun->targetPosition(), 1.0f)) - aim), 1e-3f)
        << "the aim in the gun's own coordinates";

    const auto angleToAim = [&] {
        const glm::vec3 towards = glm::normalize(aim - gun->transform().position());
        // Rounding can push the dot product slightly past 1, where acos gives NaN, hence the
        // clamp.
        return glm::degrees(std::acos(std::clamp(glm::dot(gun->transform().forward(), towards), -1.0f, 1.0f)));
    };
    const float before = angleToAim();
    gun->RotateGun();
    EXPECT_LT(angleToAim(), before) << "a step of the frame's time times five";
    // The step depends on frame time, so the gun closes in over many frames instead of snapping to
    // the aim.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        gun->RotateGun();
    }
    EXPECT_LT(angleToAim(), 0.5f);
}

TEST_F(Aiming, InDragModeTheAimStaysInsideItsBoxAndResumesAfterAReset)
{
    gun->ChangeControls(false);
    // The first RotateGun sees the finger at its start and the second sees it moved, so the
    // difference becomes the drag. Lifting the finger for a frame ends the drag, so the jump to
    // the next starting point is not counted as movement.
    const auto swipe = [&](glm::vec2 from, glm::vec2 to) {
        Finger(true, from);
        Frames(1);
        gun->RotateGun();
        Finger(true, to);
        Frames(1);
        gun->RotateGun();
        Finger(false, to);
        Frames(1);
    };
    swipe({0.5f, 0.5f}, {0.6f, 0.55f});
    // A tenth of the screen's width moves the aim by 0.2 and a twentieth of its height by 0.1,
    // which is two units for a full screen.
    EXPECT_NEAR(gun->targetPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(gun->targetPosition().y, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(gun->targetPosition().z, 80.0f);
    // At two units a swipe, the 40 units of x are reached after about 20 swipes and the 20 units
    // of y after about 10, so the rest push against the limits.
    for (int i = 0; i < 40; ++i)
        swipe({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(gun->targetPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(gun->targetPosition().y, 20.0f);
    EXPECT_EQ(gun->Target()->transform().localPosition(), gun->targetPosition());
    // Crossing from 40 to -40 takes 40 such swipes; 80 leave plenty to press on the opposite edge.
    for (int i = 0; i < 80; ++i)
        swipe({1.0f, 1.0f}, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(gun->targetPosition().x, -40.0f);
    EXPECT_FLOAT_EQ(gun->targetPosition().y, -20.0f);

    gun->ResetGun();
    EXPECT_EQ(gun->Target()->transform().localPosition(), glm::vec3(0, 0, 80));
    swipe({0.5f, 0.5f}, {0.6f, 0.5f});
    // The reset centres the target object but keeps the stored aim: -40 plus the 0.2 of this swipe
    // gives -39.8.
    EXPECT_NEAR(gun->targetPosition().x, -39.8f, 1e-3f) << "the next attack resumes from the last aim";
}

TEST_F(Aiming, TheResetTurnsTheGunBackToRestOverHalfASecond)
{
    gun->transform().SetLocalRotation(engine::Euler({0, 40, 0}));
    gun->ResetGun();
    // Half a second is 30 frames at 60 per second, so 16 frames land just past the middle and 32
    // just past the end.
    Frames(16);
    const float halfway = glm::degrees(glm::angle(gun->transform().localRotation()));
    EXPECT_NEAR(halfway, 20.0f, 2.0f);
    Frames(16);
    EXPECT_LT(glm::degrees(glm::angle(gun->transform().localRotation())), 0.01f);
}

TEST_F(Aiming, TheMuzzleCastGathersTheCollidersAroundTheAimedPoint)
{
    engine::GameObject& near = engine::GameObject::Create("Near");
    // Near lies straight ahead of the muzzle, sharing its x and y, while Far is at the same depth
    // but almost eight units to the side. Distance from the aimed point is what separates them.
    near.transform().SetPosition({0.2f, 1.3f, 10.5f});
    near.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    engine::GameObject& far = engine::GameObject::Create("Far");
    far.transform().SetPosition({8, 1.3f, 10.5f});
    far.AddComponent<engine::BoxCollider>();
    Frames(2);

    gun->SetUpRay();
    EXPECT_EQ(gun->ray().origin, gun->rayPlace->transform().position());
    gun->TryCastRayToCacheHits();
    std::vector<std::string> names;
    for (const auto& hit : gun->hits())
        names.push_back(hit->gameObject().name());
    // Comparing vectors also pins the order of the hits.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Near"}));

    wall->SetEnabled(false);
    engine::Destroy(&near);
    // The destroyed box gets a frame to disappear before the next cast.
    Frames(1);
    gun->SetUpRay();
    gun->TryCastRayToCacheHits();
    EXPECT_TRUE(gun->hits().empty()) << "nothing within reach of the point thirty units ahead";
}

TEST_F(Aiming, AMuzzleCastThatMeetsNothingLeavesNothingAimedAt)
{
    gun->SetUpRay();
    gun->TryCastRayToCacheHits();
    ASSERT_TRUE(gun->hit());
    EXPECT_EQ(gun->hit()->collider.Get(), wall);

    wall->SetEnabled(false);
    // The ray is not set up again: the gun has not moved, so the wall is the one thing that
    // changed.
    gun->TryCastRayToCacheHits();
    EXPECT_FALSE(gun->hit()) << "the wall met by the previous cast is not aimed at any more";
}

} // namespace
} // namespace game::testing
