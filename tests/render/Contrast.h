#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/Picture.h"

namespace render::testing {

// How the fight in a picture of the window stands out from the ground: the ground is the
// commonest colour (in steps of 1/16) in the band just below the horizon, over the hands and the
// banner; what stands out is a clear colour, far from the ground's, in the band the fight is in.
// Enemies must be the most saturated thing in view: grey figures on grey ground count nothing.
struct Contrast {
    engine::Color ground{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color standsOut{0.0f, 0.0f, 0.0f, 1.0f}; // the mean of what stands out
    int standingOut = 0;                             // pixels

    // Enough stands out, and on average apart in brightness too, so it reads on a dim screen.
    static constexpr int kLeastStandingOut = 1500;
    static constexpr float kLeastLuminanceGap = 0.2f;

    [[nodiscard]] static float Distance(engine::Color a, engine::Color b)
    {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
    }
    [[nodiscard]] static float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    [[nodiscard]] static float Saturation(engine::Color c)
    {
        const float most = std::max({c.r, c.g, c.b});
        const float least = std::min({c.r, c.g, c.b});
        return most > 0.0f ? (most - least) / most : 0.0f;
    }
    [[nodiscard]] static bool StandsOut(engine::Color c, engine::Color ground)
    {
        return Saturation(c) > 0.4f && std::max({c.r, c.g, c.b}) > 0.2f && Distance(c, ground) > 0.4f;
    }

    [[nodiscard]] float LuminanceGap() const { return std::abs(Luminance(ground) - Luminance(standsOut)); }

    [[nodiscard]] static engine::Color GroundColour(const Picture& picture)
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

    [[nodiscard]] static Contrast Of(const Picture& picture)
    {
        Contrast contrast;
        contrast.ground = GroundColour(picture);
        engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
        // The band the fight is in: over the hands, under the sky.
        for (int y = picture.height * 36 / 100; y < picture.height * 62 / 100; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const engine::Color c = picture.At(x, y);
                if (!StandsOut(c, contrast.ground))
                    continue;
                ++contrast.standingOut;
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
            }
        if (contrast.standingOut > 0) {
            const float n = static_cast<float>(contrast.standingOut);
            contrast.standsOut = {sum.r / n, sum.g / n, sum.b / n, 1.0f};
        }
        return contrast;
    }
};

// The pictures a script test names in an environment variable, separated by ':'.
[[nodiscard]] inline std::vector<std::string> PicturesNamedIn(const char* variable)
{
    std::vector<std::string> files;
    const char* list = std::getenv(variable);
    if (list == nullptr)
        return files;
    std::stringstream stream(list);
    for (std::string file; std::getline(stream, file, ':');)
        if (!file.empty())
            files.push_back(file);
    return files;
}

} // namespace render::testing
