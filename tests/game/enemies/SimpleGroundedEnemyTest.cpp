/*
 * Follows a striking enemy on the ground through damage, telekinesis, inflation and death, and
 * checks what is left of it afterwards. The enemy, its health, its ragdoll and its effect
 * receivers work together here: a hit or a grab stops the enemy, the ragdoll takes over while it
 * hangs or lies, and a successful stand-up gives control back. Death by damage detaches the
 * ragdoll as a body that outlives the enemy, while a burst leaves none. Handler counts and defeat
 * counters show that each defeat is reported once and that nothing stays subscribed.
 */
#include <gtest/gtest.h>

#include "GroundedFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyTelekinesing.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"

namespace game::testing {
namespace {

// The shipped striker over the floor, 15 units before the player, with a roof to land on beside it.
class GroundedEnemy : public GroundedFixture {
protected:
    void SetUp() override
    {
        GroundedFixture::SetUp();
        LoadGrounded(GroundedSceneJson(R"({"prefab": "prefabs/enemies/StrikingEnemy.json", "position": [0, 0, 5], "rotation": [0, 180, 0]})",
                                       R"(, {"name": "Roof", "position": [6, 3, 15], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]})"));
        enemy = engine::FindObjectOfType<StrikingEnemy>();
        ASSERT_NE(enemy, nullptr);
        // Fetched while the enemy is alive, because after a death by damage the body can no longer
        // be reached through it.
        ragdoll = enemy->ragdoll.Get();
        grab = enemy->GetComponent<EnemyTelekinesing>();
        enemy->OnDefeated().Add([this] { ++defeats; });
        // Two frames let the enemy start up, so that tests can read its ground and its point
        // straight away.
        Frames(2);
    }
    [[nodiscard]] EnemyHealth& Health() const { return *enemy->EnemyHealth(); }

    StrikingEnemy* enemy = nullptr;
    Ragdoll* ragdoll = nullptr;
    EnemyTelekinesing* grab = nullptr;
    int defeats = 0;
};

TEST_F(GroundedEnemy, AtStartItStandsOnItsGroundAndLooksAtThePlayersCamera)
{
    ASSERT_NE(enemy->ground(), nullptr);
    EXPECT_EQ(enemy->ground()->name(), "Ground");
    EXPECT_NEAR(enemy->transform().position().y, 0.0f, 1e-3f);
    EXPECT_EQ(enemy->parentPoint(), point);
}

TEST_F(GroundedEnemy, DamageStopsAndShakesItAndItFightsAgainWhenTheEffectEnds)
{
    EnterPoint();
    RunSeconds(0.5);
    ASSERT_TRUE(enemy->canMove());
    // The effect lasts 0.5 s. The checks right after the call see the enemy stopped, those after
    // 0.7 s see it fighting again.
    enemy->GetComponent<EnemyFiring>()->Fire(5, 0.5f);
    EXPECT_FALSE(enemy->canMove());
    EXPECT_FALSE(enemy->canAttack());
    EXPECT_FLOAT_EQ(enemy->animator->GetFloat(AnimatorHashes::MotionValue), 2.0f);
    EXPECT_TRUE(enemy->transform().Find("Emodji/Damaged")->gameObject().activeSelf());
    RunSeconds(0.7);
    EXPECT_TRUE(enemy->canMove());
    EXPECT_TRUE(enemy->canAttack());
    EXPECT_TRUE(enemy->transform().Find("Emodji/Angry")->gameObject().activeSelf());
}

TEST_F(GroundedEnemy, HeldByTelekinesisItHangsLimpFromItsSpineAndASecondGrabDoesNothing)
{
    int grabs = 0;
    grab->OnCollected().Add([&grabs] { ++grabs; });
    grab->Collect(nullptr, grab->Center()->transform().position() + glm::vec3(0, 1, 0));
    // A height of 5 is far from the first target, so if this grab were not ignored the position
    // checked at the end would give it away.
    grab->Collect(nullptr, glm::vec3(0, 5, 0));
    EXPECT_EQ(grabs, 1);
    EXPECT_TRUE(grab->IsCollected());
    EXPECT_TRUE(Health().IsCollected());
    EXPECT_TRUE(ragdoll->IsRagdollActive());
    EXPECT_TRUE(ragdoll->Spine()->isKinematic());
    RunSeconds(0.4);
    EXPECT_NEAR(grab->Center()->transform().position().y, 1.0f, 0.05f) << "carried where the first grab said";
}

TEST_F(GroundedEnemy, ThrownBackOntoItsGroundItStandsUpAndRunsAgain)
{
    EnterPoint();
    grab->Collect(nullptr, grab->Center()->transform().position());
    // Thrown without any speed, it simply drops back onto the ground it started on, which is the
    // condition for standing up again.
    grab->Launch(glm::vec3(0.0f));
    // A quarter of the recovery time, then the stand-up attempt recoverTime + 0.1..0.3 s later.
    const float recoverTime = Health().RecoverTime();
    // Covers the latest possible attempt, with 0.05 s to spare. For a recovery time of 2 s that is
    // 0.5 + 2 + 0.35 = 2.85 s.
    RunSeconds(recoverTime * 0.25 + recoverTime + 0.35);
    EXPECT_TRUE(Health().IsAlive());
    RunSeconds(2.0); // the stand-up animation
    EXPECT_FALSE(ragdoll->IsRagdollActive());
    EXPECT_TRUE(enemy->canMove());
    EXPECT_LT(Health().CurrentHealth(), Health().MaxHealth()) << "the throw cost a quarter of its health";
}

TEST_F(GroundedEnemy, LyingWhereItsGroundRayMeetsAnotherObjectItDiesWhenItTriesToStandUp)
{
    // The enemy is destroyed during the test, so its health is held by a Ref that can be tested
    // afterwards, where a plain pointer would dangle. The recovery time is read now for the same
    // reason.
    const engine::Ref<EnemyHealth> health(&Health());
    const float recoverTime = health->RecoverTime();
    grab->Collect(nullptr, grab->Center()->transform().position());
    grab->Launch(glm::vec3(0.0f));
    RunSeconds(1.0);
    // The awning is placed by where the body has come to rest, so one second is run first to let
    // it fall.
    const glm::vec3 spine = ragdoll->Spine()->transform().position();
    ASSERT_LT(spine.y, 0.5f) << "the body lies on the floor";
    // Something of the ground layer over the body now, a roof it was thrown under as it were: the
    // ray finds that instead of the enemy's own ground.
    engine::GameObject& awning = engine::GameObject::Create("Awning");
    awning.SetLayer(engine::Layers::Ground);
    awning.transform().SetPosition({spine.x, spine.y + 0.7f, spine.z});
    engine::BoxCollider& slab = awning.AddComponent<engine::BoxCollider>();
    // As a trigger the slab does not push the body lying beneath it, yet the ground ray still
    // meets it.
    slab.isTrigger = true;
    slab.size = {4, 0.1f, 4};
    // One second has already passed since the throw, so it is taken off the total wait of 1.25
    // recovery times plus 0.35 s.
    RunSeconds(recoverTime * 1.25 + 0.35 - 1.0);
    EXPECT_FALSE(health) << "the enemy is gone";
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(enemiesDefeated, 1);
}

TEST_F(GroundedEnemy, KilledByDamageItLeavesItsLimpBodyBehindForAWhile)
{
    // This reference stays good after the enemy has gone, because the model is detached from it
    // and left in the scene.
    engine::GameObject& model = ragdoll->gameObject();
    enemy->GetComponent<EnemyFiring>()->Fire(100000, 1);
    Frames(2);
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(enemiesDefeated, 1);
    EXPECT_EQ(pointsPassed, 1);
    EXPECT_EQ(engine::FindObjectOfType<StrikingEnemy>(), nullptr) << "the enemy is gone";
    EXPECT_TRUE(ragdoll->IsRagdollActive());
    EXPECT_EQ(model.transform().parent(), nullptr);
    // The body must still be there after about 3 s and be gone after about 8 s, so its exact
    // lifetime can change between those limits without breaking the test.
    RunSeconds(3);
    EXPECT_NE(engine::FindObjectOfType<Ragdoll>(), nullptr);
    RunSeconds(5);
    EXPECT_EQ(engine::FindObjectOfType<Ragdoll>(), nullptr) << "removed some seconds later";
}

TEST_F(GroundedEnemy, AGoneEnemyLeavesNoHandlerOnItsPointOrOnItsBodyLeftBehind)
{
    // The point may have other listeners, so its count is compared with the one before and must
    // fall by exactly one. The body's events belong to this enemy alone and must drop to zero.
    const std::size_t pointHandlers = point->OnPlayerEntered().Count();
    const std::size_t bodyHandlers = ragdoll->OnStandUp.Count() + ragdoll->OnRagdoll.Count();
    ASSERT_GE(pointHandlers, 1u);
    ASSERT_GE(bodyHandlers, 1u);
    // Death by damage is needed here: it leaves the ragdoll in the scene, so its events can still
    // be read once the enemy has gone.
    enemy->GetComponent<EnemyFiring>()->Fire(100000, 1);
    Frames(2);
    ASSERT_EQ(engine::FindObjectOfType<StrikingEnemy>(), nullptr);
    EXPECT_EQ(point->OnPlayerEntered().Count(), pointHandlers - 1) << "the next wave raises it without the gone enemy";
    EXPECT_EQ(ragdoll->OnStandUp.Count() + ragdoll->OnRagdoll.Count(), 0u);
}

TEST_F(GroundedEnemy, BurstByInflationItIsDefeatedTheConfettiDelayLaterAndGoesWhole)
{
    EnemyInflating& inflating = *enemy->GetComponent<EnemyInflating>();
    const float confettiDelay = inflating.confettiDelay;
    inflating.Inflate(0.05f, 5);
    // The limit of 300 frames makes a balloon that never bursts fail at the assertion below
    // instead of looping for ever.
    for (int frame = 0; frame < 300 && !inflating.alreadyInflated(); ++frame)
        Frames(1);
    ASSERT_TRUE(inflating.alreadyInflated());
    const double burstAt = engine::Time::time();
    EXPECT_EQ(defeats, 0);
    // Steps one frame at a time to catch the moment of defeat. The burst itself is only noticed at
    // the end of a frame, which the tolerance of 0.05 s allows for.
    while (defeats == 0 && engine::Time::time() - burstAt < 5)
        Frames(1);
    EXPECT_NEAR(engine::Time::time() - burstAt, confettiDelay, 0.05);
    EXPECT_EQ(enemiesDefeated, 1);
    Frames(2);
    EXPECT_EQ(engine::FindObjectOfType<StrikingEnemy>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Ragdoll>(), nullptr) << "no body is left behind";
    EXPECT_EQ(OutOf("Confetti"), 1);
}

} // namespace
} // namespace game::testing
