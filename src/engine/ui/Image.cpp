/*
 * Holds an image's sprite name and fill settings and turns them into the geometry to draw:
 * FilledRect for horizontal and vertical fills, FilledArc for radial ones. Awake repairs values
 * that came in through the described fields, and the setters keep the same ranges afterwards,
 * which FilledArc relies on for its table lookup.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiAssets.h"

namespace engine {

struct ImageFields {
    static void Describe(TypeBuilder<Image>& type)
    {
        type.Base<Graphic>()
            .Field("sprite", &Image::sprite_)
            .Field("imageType", &Image::type_)
            .Field("fillMethod", &Image::fillMethod_)
            .Field("fillOrigin", &Image::fillOrigin_)
            .Field("fillAmount", &Image::fillAmount_)
            .Field("fillClockwise", &Image::fillClockwise_);
    }
};

ENGINE_COMPONENT(Image) { ImageFields::Describe(type); }

namespace {
const std::string kNoSprite;
} // namespace

int Image::MaxFillOrigin(FillMethod method) { return method == FillMethod::Radial360 ? 3 : 1; }

void Image::Awake()
{
    Graphic::Awake();
    CheckSprite();
    // The negated test also catches NaN; non-finite amounts become 1, a full image.
    if (!(fillAmount_ >= 0.0f && fillAmount_ <= 1.0f)) {
        Log::Error("Image on '{}': fill amount {} is outside [0, 1]; clamped", name(), fillAmount_);
        fillAmount_ = std::clamp(std::isfinite(fillAmount_) ? fillAmount_ : 1.0f, 0.0f, 1.0f);
    }
    if (fillOrigin_ < 0 || fillOrigin_ > MaxFillOrigin(fillMethod_)) {
        Log::Error("Image on '{}': fill origin {} does not exist for {} fills; using 0", name(), fillOrigin_, EnumName(fillMethod_));
        fillOrigin_ = 0;
    }
}

void Image::CheckSprite()
{
    // An empty name means no sprite was asked for and is not an error. The result is kept so that
    // drawSprite needs no lookup.
    spriteMissing_ = !sprite_.empty() && !UiAssets::Exists(UiAssetKind::Sprite, sprite_);
    if (spriteMissing_)
        Log::Error("Image on '{}': sprite '{}' does not exist; drawing a plain rectangle", name(), sprite_);
}

// Returns a reference, so the empty name must be an object that outlives the call.
const std::string& Image::drawSprite() const { return spriteMissing_ ? kNoSprite : sprite_; }

void Image::SetSprite(std::string sprite)
{
    // Setting the same name again skips the check, so a missing sprite is not logged repeatedly.
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    CheckSprite();
}

void Image::SetFillMethod(FillMethod method)
{
    fillMethod_ = method;
    // Going from a radial fill with origin 3 to a horizontal one leaves origin 1.
    fillOrigin_ = std::min(fillOrigin_, MaxFillOrigin(method));
}

void Image::SetFillOrigin(int origin) { fillOrigin_ = std::clamp(origin, 0, MaxFillOrigin(fillMethod_)); }

// A non-finite amount leaves the current one unchanged.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : fillAmount_; }

Rect Image::FilledRect() const
{
    const RectTransform* shape = rectTransform();
    Rect whole = shape != nullptr ? shape->rect() : Rect{};
    if (type_ != ImageType::Filled || fillMethod_ == FillMethod::Radial360)
        return whole;
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const float full = whole.size[axis];
    whole.size[axis] = full * fillAmount_;
    // Moves the start so that the far edge stays put. With min -100, size 200 and amount 0.25, the
    // size becomes 50 and min 50, so the edge is still at 100.
    if (fillOrigin_ == 1)
        whole.min[axis] += full - whole.size[axis];
    return whole;
}

Image::Arc Image::FilledArc() const
{
    if (type_ != ImageType::Filled || fillMethod_ != FillMethod::Radial360)
        return Arc{0.0f, 360.0f};
    constexpr float kOriginDegrees[] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    const float sweep = 360.0f * fillAmount_;
    // Origin 2, amount 0.25, clockwise: starts at 90 degrees and sweeps -90, covering the quarter
    // from top to right.
    return Arc{kOriginDegrees[fillOrigin_], fillClockwise_ ? -sweep : sweep};
}

} // namespace engine
