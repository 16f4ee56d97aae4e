/*
 * Exercises the LightningGun's two ways of firing, a held current and a single shot, against
 * conductors that record what they receive. Holding gathers conductors into the gun's conduction
 * path, which the bolt path mirrors as its points, and each frame of holding passes the current on
 * to them until ResetGun empties both. A shot instead spawns a pooled object that conducts once
 * with its own values. The tests also follow the scene's light, which the gun's visual dims while
 * the lightning is on.
 */
#include <gtest/gtest.h>

#include "ElementGunFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LightningBoltPath.h"
#include "game/enemies/ILightningObject.h"
#include "game/player/LightningGun.h"
#include "game/player/LightningGunVisual.h"

namespace game::testing {
namespace {

// A conductor that counts the current it is given, frame by frame.
class CountingConductor : public engine::Behaviour, public ILightningObject {
public:
    engine::GameObject* Center() override { return &gameObject(); }
    void Conduct(float fullEffectDamage, float effectTime) override
    {
        // Counting calls rather than noting a flag lets a test tell one conduction per frame from
        // several.
        ++conducts;
        lastDamage = fullEffectDamage;
        lastTime = effectTime;
    }
    int conducts = 0;
    float lastDamage = 0;
    float lastTime = 0;
};

class LightningGuns : public ElementGunFixture {
protected:
    std::string ExtraObjects() const override
    {
        // The text starts with a comma because it continues a list of scene objects that already
        // has an entry. The bolt and the path component start switched off, so a test that finds
        // the path enabled knows that the gun did it.
        return R"(,
          {"name": "Sun", "components": [{"type": "Light", "intensity": 1}]},
          {"name": "LightningGun", "position": [0, 1.5, 0], "components": [
            {"type": "LightningGunVisual", "id": "visual", "staticLightning": {"ref": "bolt"}, "dynamicLightning": {"ref": "path"},
             "blinkingLight": true},
            {"type": "LightningGun", "gunType": "LightningGun", "rayPlace": {"ref": "muzzle"}, "visual": {"ref": "visual"},
             "effectTime": 1, "fullEffectDamage": 10}],
           "children": [{"name": "Muzzle", "id": "muzzle", "position": [0, 0, 0.45]},
                        {"name": "Bolt", "id": "bolt", "active": false},
                        {"name": "Path", "components": [{"type": "LightningBoltPath", "id": "path", "enabled": false,
                                                         "points": [{"ref": "muzzle"}, {"ref": "farEnd"}]}]},
                        {"name": "FarEnd", "id": "farEnd", "position": [0, 0, 30]}]})";
    }
    CountingConductor& MakeConductor(const char* name, glm::vec3 position)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>().radius = 0.5f;
        return object.AddComponent<CountingConductor>();
    }
    LightningGun& Gun() { return TheGunOf<LightningGun>(); }
    void AimAt(glm::vec3 point) { Gun().transform().LookAt(point); }
    // Passes true because the component starts disabled and is disabled again on release, and must
    // still be found then.
    engine::LightningBoltPath& Path() { return *engine::FindObjectOfType<engine::LightningBoltPath>(true); }
};

TEST_F(LightningGuns, HoldingOverOneConductorThenAnotherKeepsBothInTheChainEachOncePerFrameUntilRelease)
{
    CountingConductor& a = MakeConductor("A", {-3, 1.5f, 10});
    CountingConductor& b = MakeConductor("B", {3, 1.5f, 10});
    AimAt(a.transform().position());
    Hold(Gun(), 10);
    EXPECT_EQ(a.conducts, 10);
    EXPECT_EQ(b.conducts, 0);
    AimAt(b.transform().position());
    Hold(Gun(), 10);
    EXPECT_EQ(a.conducts, 20) << "the aim has moved on, the current has not";
    EXPECT_EQ(b.conducts, 10);
    EXPECT_FLOAT_EQ(a.lastDamage, 10.0f);
    EXPECT_FLOAT_EQ(a.lastTime, 1.0f);
    ASSERT_EQ(Gun().conductionPath().size(), 2u);
    // The four points are one before the chain, then A and B in the order they were aimed at, then
    // the far end.
    ASSERT_EQ(Path().count(), 4);
    EXPECT_EQ(Path().points()[1].Get(), &a.transform());
    EXPECT_EQ(Path().points()[2].Get(), &b.transform());
    EXPECT_EQ(Path().points()[3]->gameObject().name(), "FarEnd") << "the far end stays last";
    EXPECT_TRUE(Path().enabled());

    Gun().ResetGun();
    Frames(5);
    EXPECT_EQ(a.conducts, 20);
    EXPECT_TRUE(Gun().conductionPath().empty());
    // Release removes the starting point as well as the conductors, so just one of the four points
    // is left.
    ASSERT_EQ(Path().count(), 1);
    EXPECT_EQ(Path().points()[0]->gameObject().name(), "FarEnd");
    EXPECT_FALSE(Path().enabled());
    EXPECT_FALSE(engine::FindObjectOfType<LightningGunVisual>()->staticLightning->activeSelf());
}

TEST_F(LightningGuns, AConductorRemovedFromTheChainIsSkippedAndTheOthersStillConduct)
{
    CountingConductor& a = MakeConductor("A", {-1, 0.5f, 10});
    CountingConductor& b = MakeConductor("B", {1, 0.5f, 10});
    AimAt({0, 0, 10}); // the floor between them
    // The ray runs along x = 0 and misses both spheres, which reach in no further than 0.5 from
    // that line. Both still join, so conductors near the point struck are gathered too.
    Hold(Gun(), 2);
    ASSERT_EQ(Gun().conductionPath().size(), 2u);
    engine::DestroyImmediate(&a.gameObject());
    // Aiming at the sky brings in nothing new, so what conducts now comes from the chain already
    // built: 2 frames before the removal and 3 after it give B its 5.
    AimAt({0, 30, 10});
    Hold(Gun(), 3);
    EXPECT_EQ(b.conducts, 5);
}

TEST_F(LightningGuns, TheSunFlickersDarkerWhileTheLightningIsOnAndBrightensAfter)
{
    engine::Light& sun = *engine::Light::Sun();
    AimAt({0, 30, 10});
    Hold(Gun(), 30);
    // The light starts at 1, so an upper bound of 0.5 proves the dimming, while the lower bound
    // keeps the flicker from going fully dark.
    EXPECT_LE(sun.intensity(), 0.5f + 1e-4f);
    EXPECT_GE(sun.intensity(), 0.1f - 1e-4f);
    Gun().ResetGun();
    RunSeconds(1.5);
    EXPECT_GE(sun.intensity(), 0.95f);
}

TEST_F(LightningGuns, ATapStrikesTheAimedPointAndConductsThroughWhatIsThereOnce)
{
    CountingConductor& a = MakeConductor("A", {0, 1, 10});
    Gun().Shot({0, 1, 10});
    ASSERT_EQ(Out("LightningShot").size(), 1u);
    EXPECT_EQ(Out("LightningShot").front()->transform().position(), glm::vec3(0, 1, 10));
    // Ten frames with a count of one show that the shot does not conduct again while its object is
    // still out.
    Frames(10);
    EXPECT_EQ(a.conducts, 1);
    EXPECT_FLOAT_EQ(a.lastDamage, 40.0f) << "the shot's own values";
    RunSeconds(0.6);
    EXPECT_TRUE(Out("LightningShot").empty()) << "its pool takes it back";
}

} // namespace
} // namespace game::testing
