#pragma once

#include <string>

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A picture on a UI element: a sprite stretched over the element's rect, tinted by the colour
// (alpha included); without a sprite, a plain rectangle in that colour. A filled image shows
// only the part given by its fill amount (0..1), growing from its fill origin:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial360   origin 0 bottom, 1 right, 2 top, 3 left; clockwise or not
// Setters keep the amount within 0..1 and the origin within the method's range. Out-of-range
// values or a sprite that does not exist in data are logged naming the object and replaced
// (the sprite by a plain rectangle).
class Image final : public Graphic {
public:
    // A radial fill as a sector: where it starts and how far it sweeps, in degrees
    // counter-clockwise from the element's +X axis (negative sweeps run clockwise).
    struct Arc {
        float startDegrees;
        float sweepDegrees;
    };

    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    // The sprite to draw: empty when none was given or the one given does not exist.
    [[nodiscard]] const std::string& drawSprite() const;
    void SetSprite(std::string sprite);

    [[nodiscard]] ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    [[nodiscard]] int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // The part of the element's own rect that is drawn: all of it unless the image is filled
    // horizontally or vertically.
    [[nodiscard]] Rect FilledRect() const;
    // The drawn sector of a radial fill (a whole turn when not filled radially).
    [[nodiscard]] Arc FilledArc() const;

    [[nodiscard]] static int MaxFillOrigin(FillMethod method);

protected:
    void Awake() override;

private:
    friend struct ImageFields;

    void CheckSprite();

    std::string sprite_;
    bool spriteMissing_ = false;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, {{engine::ImageType::Simple, "Simple"}, {engine::ImageType::Filled, "Filled"}});
ENGINE_ENUM_NAMES(engine::FillMethod, {{engine::FillMethod::Horizontal, "Horizontal"}, {engine::FillMethod::Vertical, "Vertical"}, {engine::FillMethod::Radial360, "Radial360"}});
