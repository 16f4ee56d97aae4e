/*
 * Checks that a transform's world pose stays right after changes anywhere in its chain of parents.
 * The expected pose is worked out afresh from local poses each time and compared with what the
 * transform reports, so a remembered world pose that was not refreshed shows up as a difference.
 * The tests therefore read the world poses once, make a change, and compare afterwards.
 */
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class TransformTest : public EngineFixture {};

// The world matrix from the local poses alone, walked up the chain.
glm::mat4 ComposedFromLocals(const Transform& transform)
{
    // Each parent is multiplied in from the left, so the leaf's own scale, rotation and
    // translation apply first. For a leaf at (0, 0, 2) under a middle scaled by 1.5, the offset
    // becomes (0, 0, 3) before the middle's turn and move are added.
    glm::mat4 world(1.0f);
    for (const Transform* each = &transform; each != nullptr; each = each->parent())
        world = glm::translate(glm::mat4(1.0f), each->localPosition()) * glm::mat4_cast(each->localRotation())
              * glm::scale(glm::mat4(1.0f), each->localScale()) * world;
    return world;
}

void ExpectWorldPoseFromLocals(const Transform& transform)
{
    // Position, matrix and rotation are read separately, because each could go stale without the
    // others.
    const glm::mat4 expected = ComposedFromLocals(transform);
    const glm::vec3 position = transform.position();
    // glm matrices are indexed by column, and column 3 holds the translation.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(position[i], expected[3][i], 1e-4f) << "position " << i;
    const glm::mat4 matrix = transform.localToWorldMatrix();
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(matrix[column][row], expected[column][row], 1e-4f) << "matrix " << column << "," << row;
    // Built from the local rotations and not taken from the matrix, which also contains scale.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Transform* each = &transform; each != nullptr; each = each->parent())
        rotation = each->localRotation() * rotation;
    // A quaternion and its negative stand for the same rotation, so the dot product may be 1 or
    // -1; abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(transform.rotation(), rotation)), 1.0f, 1e-5f);
}

// One row of the table: the name appears in failure messages, and the function gets all four
// transforms so that every row has the same signature, whichever of them it uses.
struct ChainChange {
    const char* name;
    std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> change;
};

// Every way an ancestor's pose or the chain can change reaches a leaf whose pose was just read.
TEST_F(TransformTest, AWorldPoseReadBeforeAChangeAboveItFollowsTheChange)
{
    const ChainChange changes[] = {
        {"the root moves", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalPosition({4, -1, 2}); }},
        {"the middle turns", [](Transform&, Transform& middle, Transform&, Transform&) { middle.Rotate({0, 90, 30}); }},
        {"the root scales", [](Transform& root, Transform&, Transform&, Transform&) { root.SetLocalScale({2, 1, 0.5f}); }},
        {"the middle is set in world space", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetPosition({-3, 0, 7}); }},
        {"the leaf goes under another, keeping its local pose",
         [](Transform&, Transform&, Transform& leaf, Transform& other) { leaf.SetParent(&other, false); }},
        {"the middle goes under another, keeping its world pose",
         [](Transform&, Transform& middle, Transform&, Transform& other) { middle.SetParent(&other, true); }},
        {"the middle becomes a root", [](Transform&, Transform& middle, Transform&, Transform&) { middle.SetParent(nullptr, false); }},
        {"another chain goes under the root",
         [](Transform& root, Transform&, Transform&, Transform& other) { other.SetParent(&root, false); }},
    };
    // Each round builds its own objects, so no change carries over into the next. The names repeat
    // without harm, since the test holds references and looks nothing up by name.
    for (const ChainChange& c : changes) {
        SCOPED_TRACE(c.name);
        Transform& root = GameObject::Create("Root").transform();
        Transform& middle = GameObject::Create("Middle", &root).transform();
        Transform& leaf = GameObject::Create("Leaf", &middle).transform();
        Transform& other = GameObject::Create("Other").transform();
        Transform& otherLeaf = GameObject::Create("OtherLeaf", &other).transform();
        // Every level above a checked leaf gets a pose of its own, so leaving out any one of them
        // gives a wrong result.
        root.SetLocalPositionAndRotation({1, 2, 3}, Euler({0, 30, 0}));
        middle.SetLocalPositionAndRotation({0, 1, 0}, Euler({10, 0, 0}));
        middle.SetLocalScale({1.5f, 1.5f, 1.5f});
        leaf.SetLocalPosition({0, 0, 2});
        other.SetLocalPositionAndRotation({-5, 0, 0}, Euler({0, -45, 0}));
        otherLeaf.SetLocalPosition({1, 0, 0});
        // Reading the world pose first is the point of the test: without it there would be no
        // earlier result that could wrongly be kept.
        for (const Transform* each : {&middle, &leaf, &otherLeaf})
            (void)each->position();

        c.change(root, middle, leaf, other);
        ExpectWorldPoseFromLocals(leaf);
        // The second leaf is checked in every round, but matters most in the last row, where its
        // chain goes under the root and the first leaf does not move.
        ExpectWorldPoseFromLocals(otherLeaf);
        // After a change above it, a change to the leaf's own pose must still come through.
        leaf.SetLocalRotation(Euler({0, 0, 60}));
        ExpectWorldPoseFromLocals(leaf);
    }
}

TEST_F(TransformTest, ACloneMadeFromAReadTreeAndPlacedUnderAParentTakesItsPoseFromThere)
{
    GameObject& original = GameObject::Create("Original");
    Transform& originalChild = GameObject::Create("Child", &original.transform()).transform();
    // The child's world pose is read next, before the copy is made, so a clone that took over that
    // result would report the original's place instead of its own.
    originalChild.SetLocalPosition({0, 1, 0});
    (void)originalChild.position();
    Transform& holder = GameObject::Create("Holder").transform();
    holder.SetLocalPositionAndRotation({10, 0, 0}, Euler({0, 90, 0}));

    GameObject& copy = Instantiate(original, &holder);
    const Transform& copiedChild = *copy.transform().GetChild(0);
    ExpectWorldPoseFromLocals(copiedChild);
    // The first check has just read the copy's pose, so moving the holder now also tests that the
    // clone is tied to its new parent and follows it.
    holder.SetLocalPosition({0, 5, 0});
    ExpectWorldPoseFromLocals(copiedChild);
}

} // namespace
} // namespace engine::testing
