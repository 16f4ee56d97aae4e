// Checks the first-fight pictures of every level that scripts/screenshots.sh takes (the script
// test "render.level_screenshots" names them in SPELLHANDS_LEVEL_SCREENSHOTS, separated by ':');
// these cases are left out of the ordinary test list.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/Contrast.h"

namespace render {
namespace {

using testing::Contrast;
using testing::Picture;

TEST(LevelScreenshotTest, EveryLevelShowsItsEnemiesApartFromTheGround)
{
    const std::vector<std::string> files = testing::PicturesNamedIn("SPELLHANDS_LEVEL_SCREENSHOTS");
    if (files.empty())
        GTEST_SKIP() << "run by the script test render.level_screenshots, which takes the pictures";
    for (const std::string& file : files) {
        Picture picture;
        ASSERT_TRUE(picture.Load(file.c_str())) << file << ": " << stbi_failure_reason();
        const Contrast contrast = Contrast::Of(picture);
        EXPECT_GT(contrast.standingOut, Contrast::kLeastStandingOut) << file << ": nothing in the fight stands out from the ground";
        ASSERT_GT(contrast.standingOut, 0) << file << ": nothing stands out from the ground";
        const engine::Color ground = contrast.ground;
        const engine::Color enemy = contrast.standsOut;
        std::printf("%s: ground (%.2f %.2f %.2f), what stands out (%.2f %.2f %.2f) in %d pixels\n", file.c_str(), ground.r, ground.g, ground.b,
                    enemy.r, enemy.g, enemy.b, contrast.standingOut);
        EXPECT_GT(contrast.LuminanceGap(), Contrast::kLeastLuminanceGap) << file;
    }
}

} // namespace
} // namespace render
