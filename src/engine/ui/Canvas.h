#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class GraphicRaycaster;
class RectTransform;

enum class CanvasScaleMode {
    ConstantPixelSize = 0,   // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize = 1, // the reference resolution is stretched over the screen
};

// A screen-space canvas: the root of a tree of UI elements drawn over the 3D view. The canvas
// places its own object so that world X and Y below it are screen pixels: at the screen's
// centre, scaled by the scale factor, its rect the screen's size in canvas units. It lays itself
// out again whenever the screen changes size.
//
// Drawing order: canvases by sorting order, then by creation; within a canvas, depth first in
// sibling order, so later siblings (and children) are drawn over earlier ones. Touches reach
// its elements only while a GraphicRaycaster on the canvas object is on.
//
// A canvas belongs at a scene root (or under objects that do not move). A canvas below another
// canvas is an ordinary part of the outer one.
class Canvas final : public Component {
public:
    // Every active root canvas in drawing order.
    [[nodiscard]] static const std::vector<Canvas*>& All();

    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    [[nodiscard]] CanvasScaleMode scaleMode() const { return scaleMode_; }
    [[nodiscard]] glm::vec2 referenceResolution() const { return referenceResolution_; }
    // 0 follows the width, 1 the height, between them a geometric blend.
    [[nodiscard]] float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetScaling(CanvasScaleMode mode, glm::vec2 referenceResolution, float matchWidthOrHeight);
    // Pixels per canvas unit now.
    [[nodiscard]] float scaleFactor() const;
    void SetScaleFactor(float constantScale);
    // The screen in canvas units.
    [[nodiscard]] glm::vec2 size() const;

    [[nodiscard]] RectTransform* rectTransform() const;
    // The raycaster that lets touches in, when present and on.
    [[nodiscard]] GraphicRaycaster* raycaster() const;
    [[nodiscard]] bool isRootCanvas() const;
    // The enabled graphics of active elements, in drawing order.
    [[nodiscard]] std::vector<Graphic*> Graphics() const;
    // The same into `graphics`, which is cleared first: a caller that keeps the list allocates
    // nothing once it has grown.
    void Graphics(std::vector<Graphic*>& graphics) const;

    void Layout();

protected:
    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

private:
    friend struct CanvasFields;

    void OnScreenResized();
    void Register();

    int sortingOrder_ = 0;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    float constantScale_ = 1.0f;
};

// The touch raycaster of a canvas: switch it off and the canvas's elements ignore touches.
class GraphicRaycaster final : public Component {};

} // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaleMode, {{engine::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                            {engine::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}});
