/*
 * Checks how field values are turned into JSON for display. A helper reduces the result to text:
 * the dumped JSON for plain kinds, or a word saying that the field is a reference or has no
 * readable form. Rotations get their own test, because their angles may differ while the rotation
 * is the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/FieldValue.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

template <typename M>
std::string Shown(const M& field)
{
    // The plain value is looked at first, so "nothing" means that neither a plain value nor a
    // reference was given.
    const FieldValue value = ReadFieldValue(field);
    return value.plain ? value.plain->dump() : (value.reference ? "reference" : "nothing");
}

TEST(FieldValue, PlainKindsReadInTheFormAFileWritesThem)
{
    struct Case {
        std::string shown;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {Shown(true), "true"},
        {Shown(-7), "-7"},
        {Shown(0.1f), "0.1"}, // not the double 0.10000000149011612 the float widens to
        {Shown(std::string("a \"b\"")), R"("a \"b\"")"},
        {Shown(glm::vec2(0.3f, -1.0f)), "[0.3,-1.0]"},
        {Shown(Color{1.0f, 0.2f, 0.0f, 0.5f}), "[1.0,0.2,0.0,0.5]"},
        {Shown(TextAnchor::MiddleCenter), R"("MiddleCenter")"},
        {Shown(Ref<Object>()), "reference"},
        {Shown(std::vector<int>{1, 2}), "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

// A rotation reads as Euler degrees that load the same rotation again (the angles themselves may
// come back as another spelling of it: -30 as 330).
TEST(FieldValue, ARotationReadsAsEulerDegreesThatLoadItAgain)
{
    for (const glm::vec3 degrees : {glm::vec3(10.0f, 45.0f, -30.0f), glm::vec3(0.0f, 180.0f, 0.0f), glm::vec3(-89.0f, 20.0f, 5.0f)}) {
        const glm::quat rotation = Euler(degrees);
        const FieldValue value = ReadFieldValue(rotation);
        // The asserts stop the test before the optional is dereferenced and the three elements are
        // indexed.
        ASSERT_TRUE(value.plain.has_value());
        ASSERT_EQ(value.plain->size(), 3U);
        const glm::vec3 read((*value.plain)[0].get<float>(), (*value.plain)[1].get<float>(), (*value.plain)[2].get<float>());
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product. It is the cosine of half the angle between the two, so a shortfall of 1e-5
        // allows about half a degree.
        EXPECT_NEAR(std::abs(glm::dot(Euler(read), rotation)), 1.0f, 1e-5f) << value.plain->dump();
    }
}

} // namespace
} // namespace engine::testing
