/*
 * Checks the list of points a lightning bolt runs through: where inserts land, what clearing
 * keeps, and what happens when a point's object is destroyed. Points are scene transforms placed
 * along the x axis, so a path can be compared as a plain list of x values.
 */
#include <gtest/gtest.h>

#include "engine/render/LightningBoltPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class LightningBoltPathTest : public EngineFixture {
protected:
    static Transform& Point(float x)
    {
        GameObject& object = GameObject::Create("P" + std::to_string(static_cast<int>(x)));
        object.transform().SetPosition({x, 0, 0});
        return object.transform();
    }
    // Reads the path through Positions(), so it shows the points that would be used, not the
    // number stored.
    static std::vector<float> Xs(const LightningBoltPath& bolt)
    {
        std::vector<float> xs;
        for (const glm::vec3& p : bolt.Positions())
            xs.push_back(p.x);
        return xs;
    }
};

TEST_F(LightningBoltPathTest, PointsInsertedJustBeforeTheFarEndKeepItLast)
{
    auto& bolt = GameObject::Create("Bolt").AddComponent<LightningBoltPath>();
    bolt.Add(Point(0));
    bolt.Add(Point(9));
    // With [0, 9] the count is 2, so 3 goes in at index 1, giving [0, 3, 9]. The count is then 3,
    // so 5 goes in at index 2.
    bolt.Insert(bolt.count() - 1, Point(3));
    bolt.Insert(bolt.count() - 1, Point(5));
    bolt.Insert(100, Point(11)); // beyond the end appends
    bolt.Insert(-4, Point(-1));  // before the start prepends
    EXPECT_EQ(Xs(bolt), (std::vector<float>{-1, 0, 3, 5, 9, 11}));
}

TEST_F(LightningBoltPathTest, ClearingDownToTheLastKeepsOnlyTheFarEnd)
{
    auto& bolt = GameObject::Create("Bolt").AddComponent<LightningBoltPath>();
    // Clearing an empty path has to be harmless, as there is no last point to keep.
    bolt.ClearToLast();
    EXPECT_EQ(bolt.count(), 0);
    bolt.Add(Point(1));
    bolt.Add(Point(2));
    bolt.Add(Point(7));
    bolt.ClearToLast();
    EXPECT_EQ(Xs(bolt), (std::vector<float>{7}));
}

TEST_F(LightningBoltPathTest, PointsWhoseObjectsAreGoneAreSkipped)
{
    auto& bolt = GameObject::Create("Bolt").AddComponent<LightningBoltPath>();
    Transform& doomed = Point(4);
    bolt.Add(Point(1));
    bolt.Add(doomed);
    bolt.Add(Point(8));
    DestroyImmediate(&doomed.gameObject());
    // The destroyed point still holds its place in the count, so count() can exceed the number of
    // positions returned.
    EXPECT_EQ(bolt.count(), 3);
    EXPECT_EQ(Xs(bolt), (std::vector<float>{1, 8}));
}

} // namespace
} // namespace engine::testing
