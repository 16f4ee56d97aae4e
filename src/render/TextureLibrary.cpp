/*
 * Holds GL textures by name and creates those of recipes late: the constructor reads the recipes
 * but uploads just four built-in pictures, and the first Get of a recipe's name paints and uploads
 * it. Get looks among the finished textures first, then among the recipes, and otherwise binds the
 * name to the checkerboard, so a repeated lookup ends at the first step. Construction, Get and
 * destruction can all make GL calls and need the context current.
 */
#include "render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace render {

namespace {

constexpr const char* kMissing = "Missing";

SpriteImage Plain(int side, std::uint8_t value)
{
    // The value goes into all four channels, alpha included, so 255 gives opaque white; a side of
    // 4 takes 64 bytes.
    return {side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, value)};
}

// White with alpha falling from the centre to the rim: the look of a particle without a texture.
SpriteImage SoftDisc()
{
    constexpr int kSide = 64;
    SpriteImage image = Plain(kSide, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
            // Corners lie further than 1 from the centre, so the clamp holds them at 0; the
            // squaring below turns a falloff of 0.5 into alpha 64.
            const float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(falloff * falloff * 255.0f));
        }
    return image;
}

SpriteImage AdPlaceholder()
{
    SpriteRecipe recipe;
    recipe.size = {128.0f, 64.0f};
    // The board keeps the default Rect from 0 to 1, so it fills the picture and shows as a border
    // around the frame.
    SpriteShape board;
    board.color = {0.95f, 0.95f, 0.9f, 1.0f};
    board.corner = 0.08f;
    SpriteShape frame;
    frame.kind = SpriteShapeKind::Rect;
    frame.min = {0.06f, 0.1f};
    frame.max = {0.94f, 0.9f};
    frame.color = {0.2f, 0.45f, 0.85f, 1.0f};
    SpriteShape play;
    play.kind = SpriteShapeKind::Polygon;
    play.points = {{0.42f, 0.3f}, {0.42f, 0.7f}, {0.6f, 0.5f}};
    play.color = engine::Color::white;
    recipe.shapes = {board, frame, play};
    return recipe.Paint();
}

} // namespace

TextureLibrary::TextureLibrary() : recipes_()
{
    for (auto& [name, recipe] : SpriteRecipes::LoadAll())
        recipes_.emplace(name, std::move(recipe));
    Upload(kWhite, Plain(4, 255));
    Upload(kSoftDisc, SoftDisc());
    Upload(kAdPlaceholder, AdPlaceholder());
    // Get reads this entry with at(), which throws if it is absent, so it has to be uploaded
    // before an unknown name is looked up.
    Upload(kMissing, SpriteRecipes::MissingPicture());
}

TextureLibrary::~TextureLibrary()
{
    // Unknown names share the placeholder's texture: delete each texture once.
    std::vector<GLuint> ids;
    for (const auto& [name, texture] : textures_)
        if (std::find(ids.begin(), ids.end(), texture.id) == ids.end())
            ids.push_back(texture.id);
    glDeleteTextures(static_cast<GLsizei>(ids.size()), ids.data());
}

bool TextureLibrary::Has(std::string_view name) const { return textures_.contains(name) || recipes_.contains(name); }

const TextureLibrary::Texture& TextureLibrary::Get(std::string_view name)
{
    if (const auto known = textures_.find(name); known != textures_.end())
        return known->second;
    if (const auto recipe = recipes_.find(name); recipe != recipes_.end())
        return Upload(std::string(name), recipe->second.Paint());
    engine::Log::Error("Texture '{}' has no sprite recipe under content/{}/; drawing the missing-picture placeholder", name,
                       SpriteRecipes::kFolder);
    // Just the id and size are copied, so both names share one GL texture.
    const Texture missing = textures_.at(kMissing);
    return textures_.emplace(std::string(name), missing).first->second;
}

const TextureLibrary::Texture& TextureLibrary::Upload(std::string name, const SpriteImage& image)
{
    Texture texture{0, image.width, image.height};
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The first row sent lands at v = 0, so with images stored top row first, v = 0 is the top of
    // the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return textures_.insert_or_assign(std::move(name), texture).first->second;
}

} // namespace render
