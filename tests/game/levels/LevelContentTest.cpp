/*
 * Loads shipped level scenes and checks what is built into them, without playing them.
 * LevelContent loads the scene named by the test parameter, runs one frame and gathers the player
 * and its control points; the test bodies then read those two members and search the live scene
 * for the rest. The same checks run over two suites, the regular levels and the grounded-boss
 * levels. The last test loads no level scene: it merges kLevels with kBossLevels into the expected
 * control order and compares that with the level list assets and the build list. The order inside
 * these tables therefore matters as much as the names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/Content.h"
#include "engine/localization/Localization.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRandomWalking.h"
#include "game/enemies/ShootingEnemy.h"
#include "game/frame/LevelManager.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/Observer.h"
#include "game/frame/PlayableLevels.h"
#include "game/player/ControlPoint.h"
#include "game/player/Finish.h"
#include "game/player/FireGun.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/player/IRouteEnemy.h"
#include "game/player/IceGun.h"
#include "game/player/InflationGun.h"
#include "game/player/LightningGun.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerHealthVignette.h"
#include "game/player/PoisonGun.h"
#include "game/player/StoneGun.h"
#include "game/player/TelekinesisGun.h"
#include "game/player/WaterGun.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/progression/HandsSkinProgress.h"
#include "game/progression/LevelPaletteChanger.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"

namespace game::testing {
namespace {

// The regular levels, in the order of the control list.
const std::vector<std::string> kLevels{"Level01_Training", "Level02_Yard",     "Level03_Depot",    "Level04_Rooftops", "Level05_Pinewood",
                                       "Level06_Snowfield", "Level07_Dock",     "Level08_Market",   "Level09_Quarry",   "Level10_Railyard",
                                       "Level11_Canyon",   "Level12_Harbour",  "Level13_Factory",  "Level14_Glacier",  "Level15_Plaza",
                                       "Level16_Orchard",  "Level17_Skyline",  "Level18_Shipyard", "Level19_Ramparts", "Level20_Summit"};

// One shipped level scene, loaded as the game loads it, after its first frame.
class LevelContent : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Localization and analytics go in before the scene loads, and the log is cleared just before
    // it, so whatever loading logs stays for the log test to find. A fatal failure here makes
    // GoogleTest skip the test body, which is why the bodies use the player and route.back()
    // without checking them again.
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Localization::LoadTable("Localization"); // as the boot scene leaves it
        platform::Services::Install<platform::JsonLinesAnalytics>(); // the level reports its start
        engine::Log::ClearRecent(); // what the test's own set-up said is not the level's
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(GetParam()));
        Frames(1);
        player = engine::FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        for (const engine::Ref<ControlPoint>& point : player->ControlPoints()) {
            ASSERT_TRUE(point) << "a route entry names no control point";
            route.push_back(point.Get());
        }
        ASSERT_FALSE(route.empty());
    }
    void TearDown() override
    {
        engine::Localization::Unload();
        GameFixture::TearDown();
        // The services go last, so they are still installed while GameFixture tears down.
        platform::Services::UninstallAll();
    }

    // Matches any root whose name contains the part, case included, and returns the first in root
    // order; null when none does.
    [[nodiscard]] static engine::GameObject* RootNamedWith(const std::string& part)
    {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name().find(part) != std::string::npos)
                return root;
        return nullptr;
    }
    // Where the player's body stands at the point: a little above its place.
    [[nodiscard]] static bool PlaceIsInsideOwnTrigger(const ControlPoint& point)
    {
        // One unit up from the place, probed with a sphere of radius 0.05, so this is nearly a
        // test of a single point. A trigger that merely comes close to the body does not count.
        const glm::vec3 body = point.PlayerPosition()->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
        const engine::Collider* own = point.GetComponent<engine::Collider>();
        // The mask takes in all layers because route triggers sit on IgnoreRaycast. The result is
        // searched for this point's own collider, so standing inside a neighbour's trigger does
        // not pass.
        const std::vector<engine::Collider*> touched = engine::Physics::OverlapSphere(body, 0.05f, engine::Layers::kAll);
        return own != nullptr && own->isTrigger && std::find(touched.begin(), touched.end(), own) != touched.end();
    }

    // Both members point into the loaded scene and own nothing, so they must not be used once
    // another scene replaces it. The route keeps the player's own order of points, which the
    // checks on the last and the last but one rely on.
    Player* player = nullptr;
    std::vector<ControlPoint*> route;
};

TEST_P(LevelContent, TheRouteHasThreeToSevenTriggeredPointsAJumpAndEndsOnAnEmptyPointInsideTheFinish)
{
    EXPECT_GE(route.size(), 3u);
    EXPECT_LE(route.size(), 7u);
    int jumps = 0;
    for (const ControlPoint* point : route) {
        const std::string& name = point->gameObject().name();
        EXPECT_EQ(point->gameObject().layer(), engine::Layers::IgnoreRaycast) << name << ": shots pass through route triggers";
        // The next check dereferences this pointer, so a missing place has to end the test here
        // instead of being noted and passed over.
        ASSERT_NE(point->PlayerPosition(), nullptr) << name;
        EXPECT_TRUE(PlaceIsInsideOwnTrigger(*point)) << name << ": arriving enters the point";
        jumps += point->moveTypeToNextPoint == MoveTypeToNextPoint::Jump ? 1 : 0;
    }
    EXPECT_GE(jumps, 1) << "a jump or more per level";
    // No point follows the last one, so a jump from it would have no landing place.
    EXPECT_NE(route.back()->moveTypeToNextPoint, MoveTypeToNextPoint::Jump) << "the jump leads somewhere";

    const ControlPoint& last = *route.back();
    EXPECT_TRUE(last.AllEnemies().empty());
    EXPECT_NE(last.GetComponent<Finish>(), nullptr) << "the player's place at the end is inside the finish";
    // Together with the check above, this makes the last point's Finish the only one found in the
    // scene.
    EXPECT_EQ(engine::FindObjectsOfType<Finish>().size(), 1u);
    // A grounded boss fights alone at the last point before the finish.
    const bool bossLevel = GetParam().find("boss") != std::string::npos;
    // The last point is left out, as it must be empty. With five points i runs from 0 to 3, and i
    // = 3 gives 3 + 2 == 5, the boss's point, where exactly one enemy is wanted; the points before
    // it need two to five. Adding to i instead of subtracting from the size keeps the unsigned
    // arithmetic from wrapping.
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        if (bossLevel && i + 2 == route.size()) {
            EXPECT_EQ(route[i]->AllEnemies().size(), 1u) << route[i]->gameObject().name();
            continue;
        }
        EXPECT_GE(route[i]->AllEnemies().size(), 2u) << route[i]->gameObject().name();
        EXPECT_LE(route[i]->AllEnemies().size(), 5u) << route[i]->gameObject().name();
    }
}

TEST_P(LevelContent, EveryEnemyBelongsToAPointStandsOnTheGroundAndPaysForItsDefeat)
{
    // Totals are compared, not identities: an enemy standing in the scene but listed at no point
    // makes the found count larger, and one listed at two points makes this sum larger.
    std::size_t onRoute = 0;
    for (const ControlPoint* point : route)
        onRoute += point->AllEnemies().size();
    const std::vector<Enemy*> enemies = engine::FindObjectsOfType<Enemy>();
    EXPECT_EQ(enemies.size(), onRoute) << "no enemy stands outside the route";
    for (const Enemy* enemy : enemies) {
        const std::string& name = enemy->gameObject().name();
        engine::RaycastHit hit;
        // The ray starts half a unit above the enemy and is one unit long, so the ground may lie
        // up to half a unit above or below its position. For an enemy at height 2 it runs from 2.5
        // down to 1.5. Triggers are ignored, so a route trigger cannot pass for ground.
        const bool grounded = engine::Physics::Raycast(enemy->Position() + glm::vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, 1.0f, hit,
                                                       engine::Layers::Mask(engine::Layers::Ground), engine::QueryTriggers::Ignore);
        EXPECT_TRUE(grounded) << name << " at " << enemy->Position().x << ", " << enemy->Position().y << ", " << enemy->Position().z;
        EXPECT_GT(enemy->rewardForKill, 0) << name;
    }
}

// Thrown out of its place, a striker runs back, a closing-in shooter walks back and a walker
// strolls back to where it started; a shooter that holds its place never moves again. Its point
// stays winnable only while the shooter can be hit wherever it stands up, so its ground must end
// within the guns' reach: a throw past the ground's edge kills it when it tries to stand up.
TEST_P(LevelContent, EveryShooterThatHoldsItsPlaceStandsOnAGroundThatEndsWithinTheGunsReach)
{
    // Ends as the shortest ray distance among the guns, so that the rule holds whichever gun is in
    // hand. Zero means no gun seen yet: distances of 40, 25 and 30 give 40, then 25, then 25.
    // Empty gun slots are skipped, and a holder with none filled fails the check below.
    float reach = 0.0f;
    for (const engine::Ref<Gun>& gun : engine::FindObjectOfType<GunsHolder>()->guns)
        if (gun)
            reach = reach == 0.0f ? gun->maxRayDistance : std::min(reach, gun->maxRayDistance);
    ASSERT_GT(reach, 0.0f);
    // A body lying at the ground's edge, with its head over it.
    constexpr float kBodyOverTheEdge = 1.0f;
    for (const ControlPoint* point : route) {
        const glm::vec3 place = point->PlayerPosition()->transform().position();
        for (const engine::Ref<IRouteEnemy>& entry : point->AllEnemies()) {
            // The cast gives null both for an empty entry and for an enemy of another kind, so one
            // null test skips both. The other two conditions leave out the shooters that walk by
            // themselves.
            const auto* shooter = dynamic_cast<const ShootingEnemy*>(entry.Get());
            if (shooter == nullptr || shooter->moveWhenTooFar || shooter->GetComponent<EnemyRandomWalking>() != nullptr)
                continue;
            const std::string name = point->gameObject().name() + "/" + shooter->gameObject().name();
            const engine::GameObject* ground = shooter->ground();
            ASSERT_NE(ground, nullptr) << name;
            const auto* box = ground->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << name << " stands on " << ground->name();
            // The collider's centre and size are in the ground's own space, so the object's scale
            // and position only come in with the matrix below. A centre of 0 and a size of 10 give
            // -5 to 5 on that axis.
            const engine::Bounds local{box->center - box->size * 0.5f, box->center + box->size * 0.5f};
            const engine::Bounds world = local.Transformed(ground->transform().localToWorldMatrix());
            // On a flat rectangle the spot farthest from a given place is always a corner, so the
            // four top corners stand for the whole surface. With a reach of 30, a corner 28 away
            // gives 29 and passes, while one 29.5 away gives 30.5 and fails.
            for (const float x : {world.min.x, world.max.x})
                for (const float z : {world.min.z, world.max.z})
                    EXPECT_LE(glm::length(glm::vec3(x, world.max.y, z) - place) + kBodyOverTheEdge, reach)
                        << name << " on " << ground->name() << ": the corner " << x << ", " << z << " is out of reach";
        }
    }
}

TEST_P(LevelContent, TheSceneHasTheRootsTheSunAndTheSurroundingsAPaletteRecolours)
{
    const engine::GameObject* ground = RootNamedWith("Ground");
    ASSERT_NE(ground, nullptr);
    // Without this, a root with no children would skip the loop and pass; the decor and the cubes
    // are guarded the same way.
    ASSERT_GT(ground->transform().childCount(), 0);
    for (int i = 0; i < ground->transform().childCount(); ++i) {
        const engine::GameObject& floor = ground->transform().GetChild(i)->gameObject();
        // The enemy test casts its ray against this layer alone, so a floor on another layer would
        // leave the enemies on it counted as ungrounded.
        EXPECT_EQ(floor.layer(), engine::Layers::Ground) << floor.name();
        EXPECT_NE(floor.GetComponent<engine::Collider>(), nullptr) << floor.name();
        EXPECT_NE(floor.GetComponent<engine::MeshRenderer>(), nullptr) << floor.name();
    }
    const engine::GameObject* decor = RootNamedWith("Decor");
    ASSERT_NE(decor, nullptr);
    ASSERT_GT(decor->transform().childCount(), 0);
    for (int i = 0; i < decor->transform().childCount(); ++i)
        EXPECT_NE(decor->transform().GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    const engine::GameObject* cubes = RootNamedWith("Cubes");
    ASSERT_NE(cubes, nullptr);
    ASSERT_GT(cubes->transform().childCount(), 0);
    for (int i = 0; i < cubes->transform().childCount(); ++i) {
        const engine::Transform& cube = *cubes->transform().GetChild(i);
        ASSERT_GT(cube.childCount(), 0) << cube.gameObject().name();
        // The renderer is looked for on the cube's first child, not on the cube itself, so the
        // order of a cube's children matters.
        const auto* look = cube.GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(look, nullptr) << cube.gameObject().name();
        EXPECT_EQ(look->materialCount(), 2) << cube.gameObject().name();
    }

    const engine::Light* sun = engine::Light::Sun();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->gameObject().name(), "Sun");
    EXPECT_EQ(sun->type(), engine::LightType::Directional);
    const engine::RenderSettings* surroundings = engine::RenderSettings::Find();
    ASSERT_NE(surroundings, nullptr);
    EXPECT_TRUE(surroundings->fog());
    EXPECT_NE(surroundings->skybox(), nullptr);
}

TEST_P(LevelContent, TheServicesArePresentOnceAndTheRigCarriesTheElementGunsAndTheHealth)
{
    // An exact count catches a service placed twice as well as one left out.
    EXPECT_EQ(engine::FindObjectsOfType<Observer>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<ObjectPooler>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PlayerProgress>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<GunProgress>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<HandsSkinProgress>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PolymorphSkinProgress>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<BonusLevelLoader>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelPaletteChanger>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Player>().size(), 1u);

    // Bullets and rockets look for the health above the body tagged as the player's.
    const engine::GameObject* body = nullptr;
    // The loop does not stop at the first match: if several colliders carry the tag, the last one
    // found is checked.
    for (engine::Collider* collider : player->gameObject().GetComponentsInChildren<engine::Collider>())
        if (collider->gameObject().CompareTag("Player"))
            body = &collider->gameObject();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetComponentInParent<PlayerHealth>(), nullptr);
    const PlayerHealthVignette* vignette = engine::FindObjectOfType<PlayerHealthVignette>();
    ASSERT_NE(vignette, nullptr);
    EXPECT_TRUE(vignette->vignette);

    const GunsHolder& holder = *engine::FindObjectOfType<GunsHolder>();
    // Looks a gun up by its type value and gives null when the holder has none. A cast of null is
    // null too, so each check below fails both for a missing gun and for one whose type value
    // disagrees with its class.
    auto gunOf = [&holder](GunType type) -> Gun* {
        for (const engine::Ref<Gun>& gun : holder.guns)
            if (gun && gun->gunType == type)
                return gun.Get();
        return nullptr;
    };
    EXPECT_NE(dynamic_cast<FireGun*>(gunOf(GunType::FireGun)), nullptr);
    EXPECT_NE(dynamic_cast<LightningGun*>(gunOf(GunType::LightningGun)), nullptr);
    EXPECT_NE(dynamic_cast<TelekinesisGun*>(gunOf(GunType::TelekinesisGun)), nullptr);
    EXPECT_NE(dynamic_cast<IceGun*>(gunOf(GunType::IceGun)), nullptr);
    EXPECT_NE(dynamic_cast<StoneGun*>(gunOf(GunType::StoneGun)), nullptr);
    EXPECT_NE(dynamic_cast<PoisonGun*>(gunOf(GunType::PoisonGun)), nullptr);
    EXPECT_NE(dynamic_cast<WaterGun*>(gunOf(GunType::WaterGun)), nullptr);
    EXPECT_NE(dynamic_cast<InflationGun*>(gunOf(GunType::InflationGun)), nullptr);
}

TEST_P(LevelContent, LoadingAndStandingStillLogsNoErrorOrWarning)
{
    // These frames pass without input and come on top of the one run in SetUp. Plain log lines are
    // allowed; errors, exceptions and warnings are not.
    Frames(120);
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception &&
                    entry.type != engine::LogType::Warning)
            << entry.message;
}

// The scene name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so the entries of kLevels must keep to that.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelContent, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
// A grounded-boss level is a regular level whose last fighting point holds the boss.
INSTANTIATE_TEST_SUITE_P(GroundedBossLevels, LevelContent, ::testing::Values("Level08_boss_Foundry", "Level16_boss_Mine"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

using LevelLists = GameFixture;

// The control list plays every regular level in build order, with a boss level after the third,
// eighth, twelfth and sixteenth; the other lists are drawn from it as their names say: the levels
// of surroundings, then those and the levels of enemies (every regular level), then those and the
// bosses. Each opens with the training level, played once, and then repeats. Only the boss levels
// read as such on the road, and the regular level checks above do not fit their boss routes.
struct BossAfter {
    // Counted from zero into kLevels: 2 means after Level03_Depot.
    std::size_t regularIndex; // the boss level follows this regular level
    const char* scene;
};
const std::vector<BossAfter> kBossLevels{
    {2, "Level04_RobotBoss"}, {7, "Level08_boss_Foundry"}, {11, "Level12_RobotBossCupid"}, {15, "Level16_boss_Mine"}};
// (The depot comes second there, so that the list in force shows from its second level.)
const std::vector<std::string> kSurroundingsLevels{"Level01_Training", "Level03_Depot",    "Level02_Yard",  "Level04_Rooftops",
                                                   "Level05_Pinewood", "Level07_Dock",     "Level09_Quarry", "Level17_Skyline"};

[[nodiscard]] bool IsBossLevel(const std::string& scene)
{
    // Compares the characters of the names, since a std::string stands on the left, and needs the
    // whole name to match.
    return std::any_of(kBossLevels.begin(), kBossLevels.end(), [&scene](const BossAfter& boss) { return scene == boss.scene; });
}

TEST_F(LevelLists, EveryListOpensWithTheTrainingLevelAndRepeatsBuiltLevelsOfTheControlList)
{
    // Each boss goes in right after its regular level, which shifts all later levels by one. The
    // bosses land at indices 3, 9, 14 and 19, and the 20 regular levels with 4 bosses make 24
    // entries.
    std::vector<std::string> control;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        control.push_back(kLevels[i]);
        for (const BossAfter& boss : kBossLevels)
            if (boss.regularIndex == i)
                control.emplace_back(boss.scene);
    }
    struct ListCase {
        const char* path;
        std::vector<std::string> expected;
    };
    const std::vector<ListCase> lists{{"data/levels/Control.json", control},
                                      {"data/levels/Enviro.json", kSurroundingsLevels},
                                      {"data/levels/EnviroEnemies.json", kLevels},
                                      {"data/levels/EnviroEnemiesBoss.json", control}};
    ASSERT_TRUE(engine::Content::LoadBuildList());
    const std::vector<std::string>& build = engine::SceneManager::BuildList();
    // The build list must hold the boot scene and the whole control list, so at least 25 entries
    // for 24. Stopping here also keeps the slice taken at the end of the test within the vector.
    ASSERT_GT(build.size(), control.size());
    EXPECT_EQ(build.front(), "0Preload");
    for (const ListCase& list : lists) {
        const char* path = list.path;
        const PlayableLevels* levels = engine::Content::Asset<PlayableLevels>(path);
        ASSERT_NE(levels, nullptr) << path;
        EXPECT_TRUE(levels->IsUsable()) << path;
        ASSERT_GE(levels->levels.size(), 3u) << path;
        std::vector<std::string> names;
        for (std::size_t i = 0; i < levels->levels.size(); ++i) {
            const PlayableLevel& level = levels->levels[i];
            // Only the first entry is played once; every later one must be marked repeatable.
            EXPECT_EQ(level.repeatable, i != 0) << path << " " << level.sceneName;
            // Searching for "oss" finds both spellings, as in Level04_RobotBoss and
            // Level08_boss_Foundry. The two sides must agree, so a regular level with these
            // letters in its name would fail as well.
            EXPECT_EQ(level.sceneName.find("oss") != std::string::npos, IsBossLevel(level.sceneName))
                << level.sceneName << ": the road shows a boss for the boss levels only";
            EXPECT_NE(std::find(build.begin(), build.end(), level.sceneName), build.end()) << level.sceneName << " is built";
            names.push_back(level.sceneName);
        }
        // Compares length, order and names at once, so an extra, missing or swapped level fails
        // even when each entry passed on its own.
        EXPECT_EQ(names, list.expected) << path;
    }
    // Skips the boot scene at index 0 and takes as many entries as the control list has, here 1 to
    // 24. Scenes built after those may come in any order.
    const std::vector<std::string> firstAfterBoot(build.begin() + 1, build.begin() + 1 + static_cast<long>(control.size()));
    EXPECT_EQ(firstAfterBoot, control) << "the control list's order follows the boot scene";
}

} // namespace
} // namespace game::testing
