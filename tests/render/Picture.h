#pragma once

#include <cmath>
#include <cstddef>
#include <memory>

#include <stb_image.h>

#include "engine/math/Math.h"

namespace render::testing {

// A PNG the window saved, read back as RGB with rows from the bottom, as the screen counts them.
struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    [[nodiscard]] bool Load(const char* file)
    {
        int channels = 0;
        pixels.reset(stbi_load(file, &width, &height, &channels, 3));
        return pixels != nullptr;
    }

    [[nodiscard]] engine::Color At(int x, int yFromBottom) const
    {
        const int y = height - 1 - yFromBottom;
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }

    // Pixels of the colour family in the rows from the bottom up to `heightShare` of the picture.
    [[nodiscard]] int Count(bool (*family)(engine::Color), float heightShare = 1.0f) const
    {
        int count = 0;
        const int rows = static_cast<int>(static_cast<float>(height) * heightShare);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                count += family(At(x, y)) ? 1 : 0;
        return count;
    }
};

[[nodiscard]] inline bool Near(engine::Color a, engine::Color b, float tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace render::testing
