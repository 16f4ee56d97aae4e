#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/GroundedFixture.h"
#include "game/player/IPlayerTarget.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

namespace game::testing {
namespace {

// A player reduced to the seam: no route, no camera, no health component; it counts the points
// it loses. Enemies that fight it show they need nothing of the player's concrete classes.
class StandInTarget : public engine::Behaviour, public IPlayerTarget {
public:
    [[nodiscard]] const engine::Transform& Place() const override { return transform(); }
    [[nodiscard]] engine::Transform& View() const override { return transform(); }
    // Counts calls, not health, so a blow that lands twice shows as 2.
    void TakeDamage() override { ++pointsLost; }

    int pointsLost = 0;
};

// Registers the type so scene JSON can name it; the body is empty because there are no fields to
// load.
ENGINE_COMPONENT(StandInTarget) {}

// The frame with the bullet pool, a floor, the player given by `playerComponents` at the origin
// facing +z, its body tagged "Player" with a collider on the body's rigidbody below it, a camera
// and a held box; a tagged decoy with no player above it; and a control point 10 units ahead
// holding `enemies`.
std::string TargetScene(const std::string& playerComponents, const std::string& enemies = "")
{
    // Both arguments are pasted into JSON arrays, so they must be comma-separated elements without
    // surrounding brackets. An empty enemies string leaves a valid empty array.
    return R"({"objects": [
      {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                       {"type": "GameConstants"},
                                       {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"},
                                       {"type": "ObjectPooler", "pools": ["data/pools/Bullet.json", "data/pools/Confetti.json"]}]},
      {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 10], "components": [{"type": "BoxCollider", "size": [40, 1, 60]}]},
      {"name": "Player", "components": [)" + playerComponents + R"(], "children": [
        {"name": "Body", "tag": "Player", "components": [
          {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2}, {"type": "Rigidbody", "isKinematic": true}],
         "children": [{"name": "Helmet", "components": [{"type": "SphereCollider", "center": [0, 2.2, 0], "radius": 0.2}]}]},
        {"name": "Camera", "id": "camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
        {"name": "Held", "position": [3, 1, 0], "components": [{"type": "BoxCollider"}]}]},
      {"name": "Decoy", "tag": "Player", "position": [-5, 0, 0], "components": [{"type": "BoxCollider"}]},
      {"name": "Point", "id": "point", "position": [0, 0, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ControlPoint"}],
       "children": [)" + enemies + R"(]}
    ]})";
}

// Two components in one string, which works because the text goes inside an existing array. The
// camera reference resolves to the id given to the Camera child.
constexpr const char* kRealPlayer = R"({"type": "Player", "camera": {"ref": "camera"}}, {"type": "PlayerHealth"})";

class PlayerTarget : public GroundedFixture {
protected:
    void LoadRealPlayer()
    {
        LoadGrounded(TargetScene(kRealPlayer));
        player = engine::FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
    }
    Player* player = nullptr;
};

TEST_F(PlayerTarget, ThePlayerStandsOnItsOwnTransformAndIsSeenThroughItsCameraOrItselfWithoutOne)
{
    LoadRealPlayer();
    // The lookup goes by interface, so enemies can find the player without naming its class.
    IPlayerTarget* target = engine::FindObjectOfType<IPlayerTarget>();
    ASSERT_EQ(target, player);
    EXPECT_EQ(&target->Place(), &player->transform());
    EXPECT_EQ(&target->View(), &player->Camera()->transform());

    // Destroyed immediately, since the next line looks without a frame in between.
    engine::DestroyImmediate(&player->Camera()->gameObject());
    EXPECT_EQ(&target->View(), &player->transform());
}

TEST_F(PlayerTarget, EveryHurtCostsThePlayersHealthOnePoint)
{
    LoadRealPlayer();
    ASSERT_EQ(playerHealth->CurrentHealth(), 3.0f);
    IPlayerTarget& target = *player;
    // Both hurts come within one frame and both must count: 3 goes to 2 and then to 1.
    target.TakeDamage();
    EXPECT_EQ(playerHealth->CurrentHealth(), 2.0f);
    target.TakeDamage();
    EXPECT_EQ(playerHealth->CurrentHealth(), 1.0f);
}

TEST_F(PlayerTarget, OnlyTheCollidersOfThePlayersBodyLeadToThePlayer)
{
    LoadRealPlayer();
    struct Row {
        const char* touched;
        bool isPlayer;
    };
    // The rows separate the conditions. Helmet has no tag of its own but sits under the body and
    // its rigidbody. Held is a child of the player yet outside the body. Decoy has the tag but no
    // player above it, and Ground has neither.
    for (const Row& row : {Row{"Body", true}, Row{"Helmet", true}, Row{"Held", false}, Row{"Decoy", false}, Row{"Ground", false}}) {
        SCOPED_TRACE(row.touched);
        IPlayerTarget* expected = row.isPlayer ? player : nullptr;
        const engine::Collider* touched = Find<engine::Collider>(row.touched);
        ASSERT_NE(touched, nullptr);
        EXPECT_EQ(PlayerOfBody(*touched), expected);
    }
}

class EnemiesAgainstAStandIn : public PlayerTarget {
protected:
    void LoadStandIn(const std::string& enemies = "")
    {
        LoadGrounded(TargetScene(R"({"type": "StandInTarget"})", enemies));
        standIn = engine::FindObjectOfType<StandInTarget>();
        ASSERT_NE(standIn, nullptr);
    }

    StandInTarget* standIn = nullptr;
};

TEST_F(EnemiesAgainstAStandIn, AStrikersBlowLandsOnTheTargetItFoundAtStart)
{
    LoadStandIn(GroundedEnemyJson("Striker", "[0, 0, 5]", "StrikingEnemy", R"("attackPeriod": 1, "movementSpeed": 3)"));
    StrikingEnemy* striker = Find<StrikingEnemy>("Striker");
    ASSERT_NE(striker, nullptr);
    // Checked before the point is entered, so the target must have been found at start.
    EXPECT_EQ(striker->Player(), standIn);
    int swings = 0;
    striker->OnAttack.Add([&swings] { ++swings; });

    EnterPoint();
    const double enteredAt = engine::Time::time();
    // Stops at the first swing, and the limit of ten seconds of game time turns a striker that
    // does not arrive into a failure instead of an endless loop.
    while (swings == 0 && engine::Time::time() - enteredAt < 10.0)
        Frames(1);
    ASSERT_EQ(swings, 1);
    EXPECT_EQ(standIn->pointsLost, 0) << "the blow lands half a second after the swing";
    // Waits for the delay plus a small margin. With an attack period of one second, the blow of a
    // second swing could not have landed yet, so exactly one point is lost.
    RunSeconds(StrikingEnemy::kBlowDelay + 0.05);
    EXPECT_EQ(standIn->pointsLost, 1);
}

TEST_F(EnemiesAgainstAStandIn, ABulletHurtsTheTargetAboveTheBodyItTouchesAndGoesBack)
{
    LoadStandIn();
    const engine::GameObject* pistol = engine::Content::Prefab("prefabs/weapons/Pistol.json");
    ASSERT_NE(pistol, nullptr);
    // Placed eight units in front of the player and turned to face it. The body's capsule reaches
    // from 0 to 2 in height, so a shot at 1.2 meets it.
    EnemyGun& gun = *engine::Instantiate(*pistol, {0, 1.2f, 8}, glm::quat(1, 0, 0, 0)).GetComponent<EnemyGun>();
    gun.transform().SetForward({0, 0, -1});
    gun.Fire();
    Bullet* bullet = engine::FindObjectOfType<Bullet>();
    ASSERT_NE(bullet, nullptr);

    RunSeconds(1.2);
    EXPECT_EQ(standIn->pointsLost, 1);
    // The bullet comes from a pool and is switched off, not destroyed, which is why the pointer
    // can still be used here.
    EXPECT_FALSE(bullet->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
