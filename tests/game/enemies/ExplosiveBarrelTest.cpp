/*
 * Checks the explosive barrel from what sets it off to what its blast does. A trigger raises
 * OnExploded at once and seizes nearby targets; about a tenth of a second later they are thrown
 * and damaged, and the barrel is deactivated. MakeBarrel counts explosions in a field, and the
 * tests come at it through elements, collisions, swelling, sound, removed targets and rearming.
 * Since the blast is delayed, each test must run enough frames before it looks at the effects.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Lifecycle.h"
#include "game/enemies/Explosion.h"
#include "game/enemies/ExplosiveBarrel.h"
#include "game/enemies/SimpleTelekinesingObject.h"

namespace game::testing {
namespace {

constexpr const char* kBarrel = "prefabs/enemies/props/ExplosiveBarrel.json";
constexpr const char* kBox = "prefabs/enemies/props/TelekinesisBox.json";
// The barrel's capsule is 1.44 high once scaled: it rests on the floor at this height.
constexpr glm::vec3 kBarrelAt{0, 0.72f, 0};

class Barrel : public PropsFixture {
protected:
    ExplosiveBarrel& MakeBarrel()
    {
        ExplosiveBarrel& barrel = Spawn<ExplosiveBarrel>(kBarrel, kBarrelAt);
        barrel.OnExploded().Add([this] { ++explosions; });
        return barrel;
    }
    // Returns null as long as no explosion effect exists in the scene.
    [[nodiscard]] static engine::GameObject* ExplosionEffect()
    {
        Explosion* effect = engine::FindObjectOfType<Explosion>();
        return effect != nullptr ? &effect->gameObject() : nullptr;
    }
    int explosions = 0;
};

TEST_F(Barrel, FireSetsItOffOnceSeizingWhatStandsNearAndThrowingAndDamagingItATenthOfASecondLater)
{
    UseDamageMultiplier(10);
    ExplosiveBarrel& barrel = MakeBarrel();
    SimpleTelekinesingObject& box = Spawn<SimpleTelekinesingObject>(kBox, {2, 0.4f, 0});
    EnemyHealth& enemy = MakeEnemy(100, {0, 1, 2});
    // Lets the box settle before its position is taken, and shows that the barrel's own contact
    // with the floor is too weak to set it off.
    Seconds(0.5f);
    ASSERT_EQ(explosions, 0) << "resting on the floor sets nothing off";
    const glm::vec3 boxAt = box.transform().position();

    // The checks up to the next Frames call see only the first phase: targets are held in place
    // without being attached to anything, and no damage is dealt yet.
    barrel.Fire(1, 1);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(box.IsCollected());
    EXPECT_TRUE(box.rigidbody->isKinematic());
    EXPECT_TRUE(receivers.telekinesing->IsCollected());
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_NEAR(glm::length(box.transform().position() - boxAt), 0.0f, 1e-4f) << "seized where it is";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);

    Frames(7); // 0.117 s
    // The push is the unit direction away from the barrel plus one full unit upwards, so it is
    // longer than 1 for a target level with the barrel.
    const glm::vec3 boxPush = glm::normalize(boxAt - kBarrelAt) + glm::vec3(0, 1, 0);
    EXPECT_FALSE(box.rigidbody->isKinematic());
    // A velocity of exactly 10 times the push would give 10 times its squared length. Only 80
    // percent is asked for, as the box is a real body that moves on after the throw.
    EXPECT_GT(glm::dot(box.rigidbody->velocity(), boxPush), 0.8f * 10.0f * glm::length(boxPush) * glm::length(boxPush));
    ASSERT_EQ(receivers.telekinesing->launchedWith.size(), 1u);
    const glm::vec3 enemyPush = glm::normalize(glm::vec3(0, 1, 2) - kBarrelAt) + glm::vec3(0, 1, 0);
    // The direction (0, 0.28, 2) has length 2.02, so the push is about (0, 1.14, 0.99) and the
    // launch about (0, 13.7, 11.9). The receiver records the vector it was given, hence the tight
    // tolerance.
    EXPECT_NEAR(glm::length(receivers.telekinesing->launchedWith[0] - enemyPush * 12.0f), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f - 2.0f * 40.0f) << "times the damage multiplier";

    engine::GameObject* effect = ExplosionEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(glm::length(effect->transform().position() - (kBarrelAt + glm::vec3(0, 1, 0))), 0.0f, 0.05f);
    EXPECT_TRUE(effect->GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(barrel.gameObject().activeSelf());

    // Spent barrels ignore every further trigger, and the half second gives a wrongly scheduled
    // second blast time to show.
    barrel.Fire(1, 1);
    barrel.Conduct(1, 1);
    barrel.TryExplode();
    Seconds(0.5f);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(receivers.telekinesing->launchedWith.size(), 1u);
}

TEST_F(Barrel, FireIceAndPoisonThroughTheirOwnInterfacesAllSetItOff)
{
    for (int element = 0; element < 4; ++element) {
        SCOPED_TRACE(element);
        explosions = 0;
        ExplosiveBarrel& barrel = MakeBarrel();
        // The casts pick the interface the call goes through, because three of them offer a Fire
        // of their own. The fourth case covers lightning through Conduct.
        if (element == 0)
            static_cast<IFiringObject&>(barrel).Fire(5, 2);
        if (element == 1)
            static_cast<IFreezingObject&>(barrel).Fire(5, 2);
        if (element == 2)
            static_cast<IPoisoningObjects&>(barrel).Fire(5, 2);
        if (element == 3)
            static_cast<ILightningObject&>(barrel).Conduct(5, 2);
        EXPECT_EQ(explosions, 1);
        // Removed at once, so that the next barrel does not appear inside this one.
        engine::DestroyImmediate(&barrel.gameObject());
    }
}

TEST_F(Barrel, OnlyACollisionPushingHarderThanTheThresholdSetsItOff)
{
    struct Row {
        float impulse;
        int explosions;
    };
    // The bound is exclusive: an impulse of exactly 2 does nothing, while 2.01 sets the barrel
    // off.
    for (const Row row : {Row{2.0f, 0}, Row{2.01f, 1}}) {
        SCOPED_TRACE(row.impulse);
        explosions = 0;
        ExplosiveBarrel& barrel = MakeBarrel();
        engine::Collision collision;
        // This finds the floor only while it is the scene's sole box collider, so a box added to
        // this test would change the result.
        collision.collider = engine::FindObjectOfType<engine::BoxCollider>(); // the floor
        collision.thisCollider = barrel.GetComponent<engine::Collider>();
        collision.impulse = {0, row.impulse, 0};
        engine::Lifecycle::SendCollisionEnter(barrel.gameObject(), collision);
        EXPECT_EQ(explosions, row.explosions);
        engine::DestroyImmediate(&barrel.gameObject());
    }
}

TEST_F(Barrel, ADroppedWeightSetsItOffThroughThePhysics)
{
    MakeBarrel();
    engine::GameObject& weight = engine::GameObject::Create("Weight");
    // Kept inactive until its radius, mass and height are set, so it does not enter the physics
    // half built.
    weight.SetActive(false);
    weight.transform().SetPosition({0, 4, 0});
    weight.AddComponent<engine::SphereCollider>().radius = 0.3f;
    weight.AddComponent<engine::Rigidbody>().SetMass(5);
    weight.SetActive(true);
    // The sphere's underside starts at 3.7 and the barrel's top is at 1.44, so it falls about 2.3
    // before it hits; 1.5 s is ample.
    Seconds(1.5f);
    EXPECT_EQ(explosions, 1);
}

TEST_F(Barrel, TheFirstSwellingDoublesRadiusAndSizeAndSetsItOffHalfASecondLater)
{
    ExplosiveBarrel& barrel = MakeBarrel();
    EnemyHealth& far = MakeEnemy(100, {7, 1, 0}); // beyond the radius of 5, within 10
    const glm::vec3 scale = barrel.transform().localScale();
    barrel.Inflate(0.1f, 1);
    // The second swelling must change nothing, or the radius would become 20 instead of 10.
    barrel.Inflate(0.1f, 1);
    EXPECT_FLOAT_EQ(barrel.explosionRadius, 10.0f);
    // The fuse is 0.5 s: 28 frames are 0.47 s, just before it, and the 4 more below make 0.53 s,
    // just after.
    Frames(28);
    EXPECT_EQ(explosions, 0);
    Frames(4);
    EXPECT_EQ(explosions, 1);
    EXPECT_NEAR(barrel.transform().localScale().y, scale.y * 2.0f, 1e-3f);
    // The blast needs its own tenth of a second after the explosion event before it hurts the far
    // enemy.
    Seconds(0.2f);
    EXPECT_LT(far.CurrentHealth(), 100.0f);
}

TEST_F(Barrel, ItsExplosionIsHeardFromAPooledEmitter)
{
    const engine::AudioClipPtr boom = engine::AudioClip::Generate("Boom", 1.0f, 8000, [](double) { return 0.2f; });
    std::vector<ExplosionType> asked;
    EnemyFeedback::hooks().explosionSound = [boom, &asked](ExplosionType type) {
        asked.push_back(type);
        return boom;
    };
    MakeBarrel().Fire(1, 1);
    // Comparing the whole list checks both the type asked for and that the sound was requested
    // just once.
    EXPECT_EQ(asked, std::vector<ExplosionType>{ExplosionType::Barrel});
    engine::AudioSource* emitter = engine::FindObjectOfType<engine::AudioSource>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->playingOneShots(), 1);
    EXPECT_NEAR(glm::length(emitter->transform().position() - kBarrelAt), 0.0f, 0.05f);
}

TEST_F(Barrel, TargetsRemovedBeforeTheBlastAreLeftAlone)
{
    ExplosiveBarrel& barrel = MakeBarrel();
    SimpleTelekinesingObject& box = Spawn<SimpleTelekinesingObject>(kBox, {2, 0.4f, 0});
    EnemyHealth& enemy = MakeEnemy(100, {0, 1, 2});
    barrel.Fire(1, 1);
    // Both targets are destroyed after being seized but before the blast, so the barrel must
    // notice that what it held is gone.
    engine::Destroy(&box.gameObject());
    engine::Destroy(&enemy.gameObject());
    Seconds(0.5f);
    EXPECT_NE(ExplosionEffect(), nullptr);
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

TEST_F(Barrel, ARearmedWarheadExplodesAgainWithItsFirstRadiusAndDropsTheOldSteps)
{
    ExplosiveBarrel& barrel = MakeBarrel();
    barrel.Inflate(0.1f, 1);
    barrel.Rearm();
    // The swelling would have set it off after half a second, so a full second without an
    // explosion shows that Rearm cancelled it.
    Seconds(1.0f);
    EXPECT_EQ(explosions, 0) << "the swelling's explosion belonged to the old warhead";
    EXPECT_FLOAT_EQ(barrel.explosionRadius, 5.0f);
    barrel.TryExplode();
    // Rearmed in the same frame, before the first explosion's delayed steps can run. Had they
    // survived, they would deactivate the barrel during the next half second.
    barrel.Rearm();
    Seconds(0.5f);
    EXPECT_TRUE(barrel.gameObject().activeSelf()) << "the old explosion's last step is dropped";
    barrel.TryExplode();
    // One explosion from each TryExplode, counted without another frame because the event is
    // raised inside the call.
    EXPECT_EQ(explosions, 2);
}

} // namespace
} // namespace game::testing
