#include "render/ViewVolume.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

engine::Bounds Cube(glm::vec3 centre, float half) { return {centre - glm::vec3(half), centre + glm::vec3(half)}; }

// An eye at the origin looking down -Z, 90 degrees each way, seeing from 0.5 to 50 metres; and
// the sun's square, an orthographic box. What is left out must lie wholly outside; anything that
// reaches in, even by a corner past a side plane, stays.
TEST(ViewVolumeTest, LeavesOutOnlyBoxesWhollyOutside)
{
    const glm::mat4 eye = glm::perspective(glm::radians(90.0f), 1.0f, 0.5f, 50.0f) *
                          glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -20.0f, 20.0f);
    struct Case {
        const char* what;
        const glm::mat4& volume;
        engine::Bounds box;
        bool touches;
    };
    const Case cases[] = {
        {"ahead", eye, Cube({0.0f, 0.0f, -10.0f}, 1.0f), true},
        {"behind the eye", eye, Cube({0.0f, 0.0f, 10.0f}, 1.0f), false},
        {"beside, out of the side plane", eye, Cube({30.0f, 0.0f, -10.0f}, 1.0f), false},
        {"straddling the side plane", eye, Cube({10.5f, 0.0f, -10.0f}, 1.0f), true},
        {"beyond the far plane", eye, Cube({0.0f, 0.0f, -60.0f}, 1.0f), false},
        {"reaching in over the far plane", eye, Cube({0.0f, 0.0f, -51.0f}, 2.0f), true},
        {"round the eye itself", eye, Cube({0.0f, 0.0f, 0.0f}, 1.0f), true},
        {"a flat ground plane under the eye", eye, {{-50.0f, -1.0f, -50.0f}, {50.0f, -1.0f, 50.0f}}, true},
        {"in the sun's square", sun, Cube({9.0f, 0.0f, 0.0f}, 0.5f), true},
        {"outside the sun's square", sun, Cube({12.0f, 0.0f, 0.0f}, 0.5f), false},
        {"below the sun's depth range", sun, Cube({0.0f, 0.0f, 25.0f}, 1.0f), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewVolume(c.volume).Touches(c.box), c.touches) << c.what;
}

} // namespace
} // namespace render
