/*
 * Checks the object pool through a pooler built in code with two pools and one group naming both.
 * A spawn takes the longest waiting copy from its pool or makes a new one, and a return hides the
 * object and queues it again. The pools, the group and the templates are fields of the fixture,
 * and the pooler points at them, so they must outlive it. Tests that need other lists build a
 * second pooler in the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/ObjectPooler.h"

namespace game::testing {
namespace {

class Pools : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        shotTemplate = engine::GameObject::CreateDetached("FireShot");
        coinTemplate = engine::GameObject::CreateDetached("CoinUI");
        // The pool points at the template without owning it. Its tag in the tests is the
        // template's name, as in SpawnObject("FireShot").
        shots.templateObject.object = shotTemplate.get();
        coins.templateObject.object = coinTemplate.get();
        coins.autoReturn = true;
        coins.autoReturnDelay = 1.0f;
        group.groupTag = "shots";
        group.poolsInGroup = {{1, {&shots, ""}}, {1, {&coins, ""}}};

        engine::GameObject& object = engine::GameObject::Create("Pooler");
        // Kept inactive while the lists are filled, so the pooler wakes with its pools and groups
        // in place.
        object.SetActive(false);
        pooler = &object.AddComponent<ObjectPooler>();
        pooler->pools = {{&shots, ""}, {&coins, ""}};
        pooler->poolGroups = {{&group, ""}};
        object.SetActive(true);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        // The templates go after the scene is torn down, because the pools still point at them
        // until then.
        shotTemplate.reset();
        coinTemplate.reset();
    }
    std::unique_ptr<engine::GameObject> shotTemplate;
    std::unique_ptr<engine::GameObject> coinTemplate;
    Pool shots;
    Pool coins;
    PoolGroup group;
    ObjectPooler* pooler = nullptr;
};

TEST_F(Pools, TheFirstSpawnMakesAHolderAndACopyThatIsReusedAfterItComesBack)
{
    engine::GameObject* shot = pooler->SpawnObject("FireShot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "FireShot");
    ASSERT_NE(shot->parent(), nullptr);
    EXPECT_EQ(shot->parent()->name(), "FireShotPool");
    EXPECT_EQ(shot->parent()->parent(), &pooler->gameObject());

    pooler->ReturnObject(*shot, "FireShot");
    // Were the object queued twice, the next two spawns would hand the same object to two users.
    pooler->ReturnObject(*shot, "FireShot"); // a second return is ignored
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(pooler->SpawnObject("FireShot"), shot);
    engine::GameObject* second = pooler->SpawnObject("FireShot");
    EXPECT_NE(second, shot) << "it was queued once only";
    EXPECT_EQ(shot->parent()->transform().childCount(), 2);
}

TEST_F(Pools, UnknownTagsAreLoggedWithTheirExactMessages)
{
    EXPECT_EQ(pooler->SpawnObject("Nope"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Threse is no pool with pooltag == Nope"));
    EXPECT_EQ(pooler->SpawnRandomObject("nogroup"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Threse is no poolgroup with grouptag == nogroup"));
    EXPECT_EQ(pooler->SpawnWeightedRandomObject("nogroup"), nullptr);
    engine::GameObject& stray = engine::GameObject::Create("Stray");
    // The same message was logged by the spawn above, so without clearing the log the last check
    // would pass whatever ReturnObject did.
    engine::Log::ClearRecent();
    pooler->ReturnObject(stray, "Nope");
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Threse is no pool with pooltag == Nope"));
}

TEST_F(Pools, AnAutomaticReturnHidesTheObjectAfterItsDelayAndStandsStillWhilePaused)
{
    engine::GameObject* coin = pooler->SpawnObject("CoinUI");
    engine::Time::SetTimeScale(0);
    // Sixty frames make one second here, so this is twice the return delay of 1.0 and still must
    // not hide the coin while the time scale is 0.
    Frames(120);
    EXPECT_TRUE(coin->activeSelf());
    engine::Time::SetTimeScale(1);
    Frames(60);
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(Pools, AStaleTimedReturnDoesNotHideAnObjectHandedOutAgain)
{
    engine::GameObject* shot = pooler->SpawnObject("FireShot");
    pooler->DelayedReturnObject(*shot, "FireShot", 1.0f);
    Frames(10);
    pooler->ReturnObject(*shot, "FireShot");
    ASSERT_EQ(pooler->SpawnObject("FireShot"), shot);
    // With the ten frames before, seventy have passed since the timer was set for sixty. A timer
    // that still held would have hidden the object by now.
    Frames(60);
    EXPECT_TRUE(shot->activeSelf()) << "the earlier hand-out's timer no longer applies";
}

TEST_F(Pools, AQueuedObjectDestroyedWhileWaitingIsSkipped)
{
    engine::GameObject* first = pooler->SpawnObject("FireShot");
    engine::GameObject* second = pooler->SpawnObject("FireShot");
    pooler->ReturnObject(*first, "FireShot");
    pooler->ReturnObject(*second, "FireShot");
    // The destroyed object waits at the front of the queue. The next spawn must step over it to
    // reach the second one, and the spawn after that finds the queue empty and makes a new copy.
    engine::DestroyImmediate(first);
    EXPECT_EQ(pooler->SpawnObject("FireShot"), second);
    engine::GameObject* fresh = pooler->SpawnObject("FireShot");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, second);
}

TEST_F(Pools, TheWeightedPickFavoursTheFirstMemberByOneDraw)
{
    struct Case {
        int first;
        int second;
        double expectedFirstShare;
    };
    // The shares fit a draw from 0 up to and including the total weight, where the first member
    // takes the numbers up to its own weight. Weights 1 and 1 give three numbers, two of them for
    // the first; weights 0 and 5 give six, one of them for the first. So even a weight of 0 is
    // picked at times.
    for (const Case c : {Case{1, 1, 2.0 / 3.0}, Case{0, 5, 1.0 / 6.0}}) {
        group.poolsInGroup = {{c.first, {&shots, ""}}, {c.second, {&coins, ""}}};
        engine::GameObject& object = engine::GameObject::Create("WeightedPooler");
        object.SetActive(false);
        ObjectPooler& weighted = object.AddComponent<ObjectPooler>();
        weighted.pools = {{&shots, ""}, {&coins, ""}};
        weighted.poolGroups = {{&group, ""}};
        object.SetActive(true);

        int firstCount = 0;
        // With 6000 draws the standard error of a share of 2/3 is about 0.006, so the margin of
        // 0.02 is a little over three of them.
        constexpr int kDraws = 6000;
        for (int i = 0; i < kDraws; ++i) {
            engine::GameObject* spawned = weighted.SpawnWeightedRandomObject("shots");
            ASSERT_NE(spawned, nullptr);
            firstCount += spawned->name() == "FireShot";
            // Returned at once, so the next draw can reuse the copy instead of filling the scene
            // with thousands.
            weighted.ReturnObject(*spawned, spawned->name());
        }
        EXPECT_NEAR(static_cast<double>(firstCount) / kDraws, c.expectedFirstShare, 0.02) << c.first << " and " << c.second;
    }
}

TEST_F(Pools, AnEmptyGroupYieldsNothingAndSaysSo)
{
    group.poolsInGroup.clear();
    engine::GameObject& object = engine::GameObject::Create("EmptyPooler");
    object.SetActive(false);
    ObjectPooler& empty = object.AddComponent<ObjectPooler>();
    empty.poolGroups = {{&group, ""}};
    object.SetActive(true);
    EXPECT_EQ(empty.SpawnRandomObject("shots"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "grouptag == shots"));
    // The weighted pick finds the group but no weight in it, so it logs another message than the
    // plain pick above.
    EXPECT_EQ(empty.SpawnWeightedRandomObject("shots"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "Return null with 0 weight. Maybe weight are not assigned."));
}

TEST_F(Pools, PoolsNamedOnlyByAGroupAreAddedWithAWarning)
{
    engine::GameObject& object = engine::GameObject::Create("GroupOnly");
    object.SetActive(false);
    ObjectPooler& partial = object.AddComponent<ObjectPooler>();
    // The group names both pools but this list holds just the shots, so resolving has to add the
    // coins, which makes two.
    partial.pools = {{&shots, ""}};
    partial.poolGroups = {{&group, ""}};
    object.SetActive(true);
    partial.TryResolveUnassignedPools();
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "There is CoinUI pool in shots pool group, but not in Pools! Added automatically."));
    EXPECT_EQ(partial.pools.size(), 2u);
    EXPECT_NE(partial.SpawnObject("CoinUI"), nullptr);
}

} // namespace
} // namespace game::testing
