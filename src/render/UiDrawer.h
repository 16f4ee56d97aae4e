#pragma once

#include <vector>

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;

namespace engine {
class Graphic;
class Image;
class InputField;
class Text;
} // namespace engine

namespace render {

class TextureLibrary;

// Draws every canvas into an ImGui draw list: canvases in their drawing order, within each its
// graphics in sibling order. Images are sprites (or plain colour) over their element, cut to
// their fill; texts are their coloured runs, line by line, aligned in the element. Colours
// come from the model with tints and opacity groups applied. Buttons, sliders and input fields
// are made of images and texts and look as their model sets them (tint when pressed or not
// interactable, the fill and handle of a slider); a masked input field shows a dot for each
// character.
class UiDrawer {
public:
    UiDrawer(TextureLibrary& textures, ImFont* font);

    void Draw(ImDrawList& drawList, glm::vec2 screenSize);
    // Over the canvases: a placeholder where a shown cross-promotion view sits (its element's
    // rect, or around its object's place on screen) and the name of each shown in-game ad
    // placement at its place (the placement's surface shows the ad picture in 3D).
    void DrawServiceMarkers(ImDrawList& drawList, glm::vec2 screenSize) const;

private:
    void DrawImage(ImDrawList& drawList, const engine::Image& image) const;
    void DrawText(ImDrawList& drawList, const engine::Text& text) const;
    [[nodiscard]] bool IsMaskedInput(const engine::Text& text) const;
    [[nodiscard]] glm::vec2 ToDrawList(glm::vec2 screenPixel) const { return {screenPixel.x, screenHeight_ - screenPixel.y}; }

    TextureLibrary& textures_;
    ImFont* font_;
    float screenHeight_ = 0.0f;
    std::vector<const engine::Text*> maskedTexts_; // this frame's masked input fields' texts
};

} // namespace render
