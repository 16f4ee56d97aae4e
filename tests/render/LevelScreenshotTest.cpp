// Checks the first-fight pictures of every level that scripts/screenshots.sh takes (the script
// test "render.level_screenshots" names them in SPELLHANDS_LEVEL_SCREENSHOTS, separated by ':');
// these cases are left out of the ordinary test list.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/Picture.h"

namespace render {
namespace {

using testing::Picture;

float Distance(engine::Color a, engine::Color b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float Saturation(engine::Color c)
{
    const float most = std::max({c.r, c.g, c.b});
    const float least = std::min({c.r, c.g, c.b});
    return most > 0.0f ? (most - least) / most : 0.0f;
}

// What stands out from the ground: a clear colour, far from the ground's. Enemies must be the
// most saturated thing in view; grey figures on grey ground count nothing here.
bool StandsOut(engine::Color c, engine::Color ground) { return Saturation(c) > 0.4f && std::max({c.r, c.g, c.b}) > 0.2f && Distance(c, ground) > 0.4f; }

// The ground is the commonest colour (in steps of 1/16) in the band below the horizon, over the
// hands and the banner.
engine::Color GroundColour(const Picture& picture)
{
    std::map<int, std::pair<int, engine::Color>> counts;
    for (int y = picture.height * 30 / 100; y < picture.height * 42 / 100; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const engine::Color c = picture.At(x, y);
            const int key = static_cast<int>(c.r * 15.99f) * 256 + static_cast<int>(c.g * 15.99f) * 16 + static_cast<int>(c.b * 15.99f);
            auto& [count, colour] = counts[key];
            ++count;
            colour = c;
        }
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return most->second.second;
}

std::vector<std::string> Pictures()
{
    std::vector<std::string> files;
    const char* list = std::getenv("SPELLHANDS_LEVEL_SCREENSHOTS");
    if (list == nullptr)
        return files;
    std::stringstream stream(list);
    for (std::string file; std::getline(stream, file, ':');)
        if (!file.empty())
            files.push_back(file);
    return files;
}

TEST(LevelScreenshotTest, EveryLevelShowsItsEnemiesApartFromTheGround)
{
    const std::vector<std::string> files = Pictures();
    if (files.empty())
        GTEST_SKIP() << "run by the script test render.level_screenshots, which takes the pictures";
    for (const std::string& file : files) {
        Picture picture;
        ASSERT_TRUE(picture.Load(file.c_str())) << file << ": " << stbi_failure_reason();
        const engine::Color ground = GroundColour(picture);
        int count = 0;
        engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        // The band the fight is in: over the hands, under the sky.
        for (int y = picture.height * 36 / 100; y < picture.height * 62 / 100; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const engine::Color c = picture.At(x, y);
                if (!StandsOut(c, ground))
                    continue;
                ++count;
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
            }
        EXPECT_GT(count, 1500) << file << ": nothing in the fight stands out from the ground";
        ASSERT_GT(count, 0) << file << ": nothing stands out from the ground";
        const engine::Color enemy{sum.r / count, sum.g / count, sum.b / count, 1.0f};
        std::printf("%s: ground (%.2f %.2f %.2f), what stands out (%.2f %.2f %.2f) in %d pixels\n", file.c_str(), ground.r, ground.g, ground.b,
                    enemy.r, enemy.g, enemy.b, count);
        // On average apart in brightness too, so they read apart on a dim screen as well.
        EXPECT_GT(std::abs(Luminance(ground) - Luminance(enemy)), 0.2f) << file;
    }
}

} // namespace
} // namespace render
