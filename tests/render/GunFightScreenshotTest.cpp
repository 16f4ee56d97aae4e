// Checks the fight pictures with every gun that scripts/screenshots.sh takes (the script test
// "render.gun_fight_screenshots" names them in SPELLHANDS_GUN_FIGHT_SCREENSHOTS, separated by
// ':', and their folder in SPELLHANDS_GUN_FIGHT_DIR); these cases are left out of the ordinary
// test list.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/EnumNames.h"
#include "game/GameTypes.h"
#include "render/Contrast.h"

namespace render {
namespace {

using testing::Contrast;
using testing::Picture;

class GunFightScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* folder = std::getenv("SPELLHANDS_GUN_FIGHT_DIR");
        if (folder == nullptr)
            GTEST_SKIP() << "run by the script test render.gun_fight_screenshots, which takes the pictures";
        folder_ = folder;
    }
    std::filesystem::path folder_;
};

TEST_F(GunFightScreenshotTest, EveryGunHasAFightPicture)
{
    for (const auto& [gun, name] : engine::EnumNames<game::GunType>::kMembers) {
        const std::filesystem::path picture = folder_ / ("fight-" + std::string(name) + ".png");
        EXPECT_TRUE(std::filesystem::exists(picture)) << "no fight picture with the " << name << ": " << picture;
    }
}

TEST_F(GunFightScreenshotTest, EveryFightShowsItsEnemiesApartFromTheGround)
{
    const std::vector<std::string> files = testing::PicturesNamedIn("SPELLHANDS_GUN_FIGHT_SCREENSHOTS");
    ASSERT_FALSE(files.empty()) << "no fight picture was taken";
    for (const std::string& file : files) {
        Picture picture;
        ASSERT_TRUE(picture.Load(file.c_str())) << file << ": " << stbi_failure_reason();
        const Contrast contrast = Contrast::Of(picture);
        std::printf("%s: ground (%.2f %.2f %.2f), what stands out (%.2f %.2f %.2f) in %d pixels\n", file.c_str(), contrast.ground.r,
                    contrast.ground.g, contrast.ground.b, contrast.standsOut.r, contrast.standsOut.g, contrast.standsOut.b, contrast.standingOut);
        EXPECT_GT(contrast.standingOut, Contrast::kLeastStandingOut) << file << ": nothing in the fight stands out from the ground";
        EXPECT_GT(contrast.LuminanceGap(), Contrast::kLeastLuminanceGap) << file;
    }
}

// Every fight is on the first level under its sun: a gun's effect may light the scene up, but
// none may dim it (a lightning that darkened the sun turned the ground dark green).
TEST_F(GunFightScreenshotTest, NoGunsEffectDarkensTheGround)
{
    const std::vector<std::string> files = testing::PicturesNamedIn("SPELLHANDS_GUN_FIGHT_SCREENSHOTS");
    ASSERT_FALSE(files.empty()) << "no fight picture was taken";
    std::vector<float> grounds;
    for (const std::string& file : files) {
        Picture picture;
        ASSERT_TRUE(picture.Load(file.c_str())) << file << ": " << stbi_failure_reason();
        grounds.push_back(Contrast::Luminance(Contrast::GroundColour(picture)));
    }
    std::vector<float> sorted = grounds;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const float usual = sorted[sorted.size() / 2];
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_GT(grounds[i], 0.85f * usual) << files[i] << ": the ground is darker than in the other fights";
}

} // namespace
} // namespace render
