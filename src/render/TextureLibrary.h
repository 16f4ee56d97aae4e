#pragma once

#include <map>
#include <string>
#include <string_view>

#include "render/SpriteRecipe.h"

namespace render {

// The window's textures by name, painted from the sprite recipes at start-up. A name with no
// recipe is logged once and shows the missing-picture checkerboard, so bad data is visible
// without stopping the game. Needs a current GL context.
class TextureLibrary {
public:
    static constexpr const char* kWhite = "White";
    static constexpr const char* kSoftDisc = "Default-Particle";
    static constexpr const char* kAdPlaceholder = "Placeholder.Ad";

    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    struct Texture {
        unsigned int id = 0;
        int width = 0;
        int height = 0;
    };

    // Never an empty texture: the placeholder stands in for unknown names.
    [[nodiscard]] const Texture& Get(std::string_view name);
    [[nodiscard]] bool Has(std::string_view name) const;
    // Whether a sprite recipe of this path was read at start-up.
    [[nodiscard]] bool HasRecipe(std::string_view name) const { return recipes_.contains(name); }
    [[nodiscard]] const Texture& white() { return Get(kWhite); }

private:
    const Texture& Upload(std::string name, const SpriteImage& image);

    std::map<std::string, SpriteRecipe, std::less<>> recipes_;
    std::map<std::string, Texture, std::less<>> textures_;
};

} // namespace render
