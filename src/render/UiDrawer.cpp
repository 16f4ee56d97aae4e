/*
 * Turns the scene's canvases into ImGui draw commands. Draw first stores the screen height and
 * collects the texts of masked input fields, then walks the canvases and sends images and texts
 * down their own paths. Scene positions have y up and ImGui has y down, so they pass through
 * ToDrawList, which flips them with the stored height. DrawServiceMarkers relies on that same
 * height rather than on its own argument, so Draw has to run first with the same screen size.
 */
#include "render/UiDrawer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <imgui.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ads/InGameAdPlacement.h"
#include "platform/publisher/CrossPromoView.h"
#include "render/ImageGeometry.h"
#include "render/TextureLibrary.h"

namespace render {

namespace {

constexpr const char* kMaskDot = "\xE2\x80\xA2"; // U+2022, drawn in place of each hidden character
constexpr float kLineSpacing = 1.15f;

// Clamps before scaling, since a channel outside 0..1 would spill into its neighbours' bits;
// adding 0.5 rounds to nearest, so 0.5 becomes 128.
ImU32 Packed(engine::Color color)
{
    auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

// Characters of a UTF-8 string, not bytes: a masked field hides each one behind one dot.
std::size_t CharacterCount(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: a two-byte letter such as
    // C3 A9 counts once, by its first byte.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Dots(std::size_t count)
{
    std::string dots;
    for (std::size_t i = 0; i < count; ++i)
        dots += kMaskDot;
    return dots;
}

} // namespace

UiDrawer::UiDrawer(TextureLibrary& textures, ImFont* font) : textures_(textures), font_(font) {}

void UiDrawer::Draw(ImDrawList& drawList, glm::vec2 screenSize)
{
    screenHeight_ = screenSize.y;
    // The pointers are good only while the scene's objects live, so the list is rebuilt on each
    // call, before any text is drawn.
    maskedTexts_.clear();
    for (const engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->masked() && field->textComponent() != nullptr)
            maskedTexts_.push_back(field->textComponent());
    for (const engine::Canvas* canvas : engine::Canvas::All())
        for (const engine::Graphic* graphic : canvas->Graphics()) {
            if (const auto* image = dynamic_cast<const engine::Image*>(graphic))
                DrawImage(drawList, *image);
            else if (const auto* text = dynamic_cast<const engine::Text*>(graphic))
                DrawText(drawList, *text);
        }
}

void UiDrawer::DrawImage(ImDrawList& drawList, const engine::Image& image) const
{
    const engine::RectTransform* shape = image.rectTransform();
    const engine::Color color = image.drawColor();
    if (shape == nullptr || color.a <= 0.0f)
        return;
    const std::vector<glm::vec2> outline = ImageOutline(image);
    if (outline.size() < 3)
        return;
    const std::string& sprite = image.drawSprite();
    // Without a sprite, the white texture leaves just the tint colour. Get may paint and upload a
    // recipe here, on the sprite's first use.
    const unsigned int textureId = sprite.empty() ? textures_.white().id : textures_.Get(sprite).id;
    const auto texture = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(textureId));
    // The element's own space to the screen: its transform, turned and scaled as it is.
    const glm::mat4 toScreen = image.transform().localToWorldMatrix();
    const engine::Rect whole = shape->rect();
    const ImU32 packed = Packed(color);

    drawList.PushTextureID(texture);
    const int triangles = static_cast<int>(outline.size()) - 2;
    // The counts must match the writes below exactly: 4 outline points reserve 4 vertices and 6
    // indices. The texture is pushed before this, so that the indices join a command that uses it.
    drawList.PrimReserve(triangles * 3, static_cast<int>(outline.size()));
    // Read after the reserve, which can restart the vertex numbering, and before the writes, which
    // advance it.
    const auto first = static_cast<ImDrawIdx>(drawList._VtxCurrentIdx);
    for (const glm::vec2 point : outline) {
        const glm::vec2 screen = ToDrawList(glm::vec2(toScreen * glm::vec4(point, 0.0f, 1.0f)));
        // Measured against the whole rect and not the outline, so an image cut to its fill shows
        // part of the picture instead of squeezing it.
        const glm::vec2 uv = TextureCoordinate(whole, point);
        drawList.PrimWriteVtx(ImVec2(screen.x, screen.y), ImVec2(uv.x, uv.y), packed);
    }
    // A fan around the first point, which suits a convex outline: 4 points give (0, 1, 2) and (0,
    // 2, 3).
    for (int i = 0; i < triangles; ++i) {
        drawList.PrimWriteIdx(first);
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
        drawList.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 2));
    }
    drawList.PopTextureID();
}

void UiDrawer::DrawText(ImDrawList& drawList, const engine::Text& text) const
{
    const engine::RectTransform* shape = text.rectTransform();
    if (shape == nullptr || font_ == nullptr)
        return;
    if (text.drawColor().a <= 0.0f)
        return;
    // Runs carry the colours as written; the tint of a pressed or disabled selectable and the
    // opacity groups above apply on top, as for every graphic.
    const engine::Color tint = text.tint();
    const float groups = engine::CanvasGroup::AlphaAt(text.gameObject());
    const glm::vec2 scale = glm::vec2(text.transform().lossyScale());
    // The absolute value keeps the size positive under a mirrored scale; font size 20 at scale 0.5
    // gives 10 pixels.
    const float size = static_cast<float>(text.fontSize()) * std::abs(scale.y);
    if (size < 1.0f)
        return;
    const engine::Rect box = shape->screenRect();
    const bool masked = IsMaskedInput(text);

    // Lines of runs, each run with its width, so lines can be aligned as a whole.
    struct Piece {
        std::string text;
        ImU32 color;
        float width;
    };
    std::vector<std::vector<Piece>> lines;
    for (const engine::TextRun& run : text.runs()) {
        if (run.line >= static_cast<int>(lines.size()))
            lines.resize(static_cast<std::size_t>(run.line) + 1);
        const engine::Color color{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a * groups};
        // Replaced before measuring, so alignment uses the width of the dots and not that of the
        // hidden text.
        std::string shown = masked ? Dots(CharacterCount(run.text)) : run.text;
        const float width = font_->CalcTextSizeA(size, 1e9f, 0.0f, shown.c_str()).x;
        lines[static_cast<std::size_t>(run.line)].push_back({std::move(shown), Packed(color), width});
    }
    if (lines.empty())
        return;

    // The alignment's values count row by row: 5 is column 2, row 1, so right and middle.
    const auto anchor = static_cast<int>(text.alignment());
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    const float lineHeight = size * kLineSpacing;
    // The last line adds its bare size without spacing: three lines of size 20 take 2 * 23 + 20 =
    // 66.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + size;
    const float top = box.max().y;
    // The top of the first line, with y up. For a box from 100 to 200 and a block of 66 it is 200,
    // 183 or 166; a block taller than the box spills over its edge.
    float y = row == 0 ? top : row == 1 ? box.center().y + blockHeight * 0.5f : box.min.y + blockHeight;
    for (const std::vector<Piece>& line : lines) {
        float width = 0.0f;
        for (const Piece& piece : line)
            width += piece.width;
        float x = column == 0 ? box.min.x : column == 1 ? box.center().x - width * 0.5f : box.max().x - width;
        for (const Piece& piece : line) {
            const glm::vec2 at = ToDrawList({x, y});
            drawList.AddText(font_, size, ImVec2(at.x, at.y), piece.color, piece.text.c_str());
            x += piece.width;
        }
        y -= lineHeight;
    }
}

void UiDrawer::DrawServiceMarkers(ImDrawList& drawList, glm::vec2 screenSize) const
{
    constexpr float kMarkerPixels = 120.0f; // a promotion view without a rect of its own
    const engine::Camera* camera = engine::Camera::main();
    // Where an object without a rect is on screen, or nothing when it is behind the camera.
    auto onScreen = [&](const engine::Component& component) -> std::optional<glm::vec2> {
        if (camera == nullptr)
            return std::nullopt;
        const glm::vec3 point = camera->WorldToScreenPoint(component.transform().position());
        if (point.z <= 0.0f)
            return std::nullopt;
        return glm::vec2(point);
    };
    // Stays at 14 up to a screen height of 672 and grows with it from there; 1080 gives 22.5.
    const float textSize = std::max(14.0f, screenSize.y / 48.0f);
    for (const platform::CrossPromoView* view : engine::FindObjectsOfType<platform::CrossPromoView>()) {
        if (!view->IsShown())
            continue;
        // An element's rect needs no camera; otherwise the box is 120 pixels square around the
        // object's point, and a view with neither is left out.
        engine::Rect box;
        if (const auto* shape = view->gameObject().GetComponent<engine::RectTransform>())
            box = shape->screenRect();
        else if (const auto centre = onScreen(*view))
            box = {*centre - glm::vec2(kMarkerPixels * 0.5f), glm::vec2(kMarkerPixels)};
        else
            continue;
        const glm::vec2 topLeft = ToDrawList({box.min.x, box.max().y});
        const glm::vec2 bottomRight = ToDrawList({box.max().x, box.min.y});
        drawList.AddRectFilled(ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y), IM_COL32(255, 255, 255, 230), 8.0f);
        drawList.AddRect(ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y), IM_COL32(230, 90, 30, 255), 8.0f, 0, 3.0f);
        if (font_ != nullptr)
            drawList.AddText(font_, textSize, ImVec2(topLeft.x + 6.0f, topLeft.y + 4.0f), IM_COL32(230, 90, 30, 255), "More games");
    }
    for (const platform::InGameAdPlacement* placement : engine::FindObjectsOfType<platform::InGameAdPlacement>()) {
        const auto centre = placement->IsShown() ? onScreen(*placement) : std::nullopt;
        if (!centre || font_ == nullptr)
            continue;
        const std::string label = "Ad: " + placement->placementName;
        const ImVec2 extent = font_->CalcTextSizeA(textSize, 1e9f, 0.0f, label.c_str());
        // Below the placement's centre, so the picture on its surface stays visible.
        const glm::vec2 at = ToDrawList(*centre) + glm::vec2(0.0f, textSize * 2.5f);
        // Centred on the point, with 4 pixels of padding at the sides and 2 above and below; added
        // before the text so that the text lies over it.
        drawList.AddRectFilled(ImVec2(at.x - extent.x * 0.5f - 4.0f, at.y - extent.y * 0.5f - 2.0f),
                               ImVec2(at.x + extent.x * 0.5f + 4.0f, at.y + extent.y * 0.5f + 2.0f), IM_COL32(0, 0, 0, 150), 4.0f);
        drawList.AddText(font_, textSize, ImVec2(at.x - extent.x * 0.5f, at.y - extent.y * 0.5f), IM_COL32_WHITE, label.c_str());
    }
}

bool UiDrawer::IsMaskedInput(const engine::Text& text) const
{
    return std::find(maskedTexts_.begin(), maskedTexts_.end(), &text) != maskedTexts_.end();
}

} // namespace render
