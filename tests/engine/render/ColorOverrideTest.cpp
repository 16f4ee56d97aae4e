/*
 * Checks that one colour override, applied to materials of different colours, gives the result of
 * blending each material separately. The override records leans without knowing any slot colour,
 * and a colour is supplied only when the result is asked for. A second test covers the untouched
 * state and full replacement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ColorOverride.h"

namespace engine::testing {
namespace {

void ExpectNear(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

struct Lean {
    Color target;
    float step;
};

struct LeanCase {
    const char* name;
    std::vector<Lean> leans;
};

// One override must show, for slots of different colours, what leaning each slot's own colour
// frame by frame would: including a change of target half-way and a lean after a replacement.
TEST(ColorOverride, LeaningShowsWhatLerpingEachSlotsOwnColourWould)
{
    // The slots differ in alpha as well as in red, green and blue, so a blend that skipped alpha
    // would fail.
    const Color slots[] = {{0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.1f, 0.0f, 0.5f}};
    // Each lean keeps (1 - step) of what was there. Steps of 0.25, 0.25 and 0.5 leave 0.75 * 0.75
    // * 0.5 = 0.28125 of the slot's own colour, while a step of 1 leaves none.
    const LeanCase cases[] = {
        {"one lean", {{Color::red, 1.0f / 3.0f}}},
        {"leans towards one target", {{Color::red, 0.25f}, {Color::red, 0.25f}, {Color::red, 0.5f}}},
        {"a new target half-way", {{Color::red, 0.3f}, {Color::red, 0.3f}, {Color::blue, 0.3f}, {Color::blue, 0.6f}}},
        {"a step of nothing", {{Color::red, 0.0f}}},
        {"a full step lands on the target", {{Color::blue, 0.2f}, {Color::red, 1.0f}}},
    };
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColorOverride tint;
        Color lerped[] = {slots[0], slots[1]};
        for (const Lean& lean : c.leans) {
            tint.LeanTowards(lean.target, lean.step);
            for (Color& own : lerped)
                own = Lerp(own, lean.target, lean.step);
        }
        for (int slot = 0; slot < 2; ++slot)
            ExpectNear(tint.MainColor(slots[slot]), lerped[slot]);
    }
}

TEST(ColorOverride, ANewOverrideKeepsTheMaterialsColourAndAReplacementDrawsItsColourExactly)
{
    const Color material{0.2f, 0.4f, 0.6f, 1};
    ColorOverride tint;
    EXPECT_EQ(tint.MainColor(material), material);

    const Color defeated{0.3f, 0.3f, 0.3f, 1};
    tint.Replace(defeated);
    EXPECT_EQ(tint.MainColor(material), defeated);
    // A different material colour must give the same answer, since a replacement leaves no share
    // for it.
    EXPECT_EQ(tint.MainColor(Color::white), defeated);

    tint.LeanTowards(Color::red, 0.5f);
    // The lean starts from the replacement colour, so the material's colour must not come back in.
    ExpectNear(tint.MainColor(material), Lerp(defeated, Color::red, 0.5f));
}

} // namespace
} // namespace engine::testing
