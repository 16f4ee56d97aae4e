/*
 * Keeps the enabled root canvases in one list sorted by drawing order and fits each to the screen.
 * Awake repairs unusable field values first, since scaleFactor divides by and takes logarithms of
 * them; enabling then registers the canvas, listens for screen resizes and runs Layout, and
 * disabling takes it out again. Changes of scaling or screen size lead back to Layout. Graphics
 * lists what a canvas draws by walking the objects under it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct CanvasFields {
    static void Describe(TypeBuilder<Canvas>& type)
    {
        type.Field("sortingOrder", &Canvas::sortingOrder_)
            .Field("scaleMode", &Canvas::scaleMode_)
            .Field("referenceResolution", &Canvas::referenceResolution_)
            .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
            .Field("scaleFactor", &Canvas::constantScale_)
            .Check(&Check);
    }
    // A scale factor of 0 or less would put every element at one point: content may not rely on
    // the fallback Awake gives. (Awake's other fallbacks still stand in for bad data.)
    static void Check(const Canvas& canvas, LoadContext& context)
    {
        if (!ScaleIsUsable(canvas.constantScale_))
            context.FailAt("scaleFactor", fmt::format("a scale factor of {} is not positive", canvas.constantScale_));
    }
    // NaN compares false and so counts as unusable, like 0 and negative scales.
    static bool ScaleIsUsable(float scale) { return scale > 0.0f; }
};

ENGINE_COMPONENT(Canvas) { CanvasFields::Describe(type); }
ENGINE_COMPONENT(GraphicRaycaster) {}

namespace {

constexpr glm::vec2 kDefaultReference{1080.0f, 1920.0f};

std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool DrawnBefore(const Canvas* a, const Canvas* b)
{
    // Equal sorting orders fall back to the creation serial, so the older canvas comes first and
    // the order does not depend on when each was enabled.
    return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder() : a->creationSerial() < b->creationSerial();
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out)
{
    if (!object.activeInHierarchy())
        return;
    // GetComponents adds to the end of the list, so only entries from this position on belong to
    // this object and need filtering. It is an index rather than an iterator because growing the
    // vector would invalidate an iterator. Parents are listed before their children, and an
    // inactive object hides its whole branch.
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    object.GetComponents(out);
    out.erase(std::remove_if(out.begin() + first, out.end(), [](const Graphic* graphic) { return !graphic->enabled(); }), out.end());
    for (const auto& child : object.children())
        CollectGraphics(*child, out);
}

} // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake()
{
    // The test is negated as a whole so that a NaN in either part is caught too.
    if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f)) {
        Log::Error("Canvas on '{}': reference resolution {}x{} is not positive; using 1080x1920", name(), referenceResolution_.x, referenceResolution_.y);
        referenceResolution_ = kDefaultReference;
    }
    if (!(matchWidthOrHeight_ >= 0.0f && matchWidthOrHeight_ <= 1.0f)) {
        Log::Error("Canvas on '{}': matchWidthOrHeight {} is outside [0, 1]; clamped", name(), matchWidthOrHeight_);
        // std::clamp would let a NaN through, so non-finite values are turned into 0 first; that
        // means infinity ends up at 0, not 1.
        matchWidthOrHeight_ = std::clamp(std::isfinite(matchWidthOrHeight_) ? matchWidthOrHeight_ : 0.0f, 0.0f, 1.0f);
    }
    if (!CanvasFields::ScaleIsUsable(constantScale_)) {
        Log::Error("Canvas on '{}': scale factor {} is not positive; using 1", name(), constantScale_);
        constantScale_ = 1.0f;
    }
    if (rectTransform() == nullptr)
        Log::Error("Canvas on '{}' has no RectTransform; its elements are laid out against a point", name());
}

void Canvas::EngineEnable()
{
    // A canvas nested under another is neither listed nor laid out by itself; its graphics are
    // collected with the root's.
    if (!isRootCanvas())
        return;
    Register();
    Screen::resized().Add(this, &Canvas::OnScreenResized);
    Layout();
}

void Canvas::EngineDisable()
{
    Screen::resized().Remove(this, &Canvas::OnScreenResized);
    std::erase(Registry(), this);
}

void Canvas::Register()
{
    std::vector<Canvas*>& canvases = Registry();
    // Taking the canvas out before searching keeps the list free of duplicates and still sorted
    // for upper_bound, even when its own sorting order has just changed.
    std::erase(canvases, this);
    canvases.insert(std::upper_bound(canvases.begin(), canvases.end(), this, DrawnBefore), this);
}

void Canvas::OnScreenResized() { Layout(); }

void Canvas::SetSortingOrder(int order)
{
    sortingOrder_ = order;
    // Only a listed canvas is moved. A disabled or nested one just stores the order, and must not
    // enter the list by this route.
    if (std::find(Registry().begin(), Registry().end(), this) != Registry().end())
        Register();
}

void Canvas::SetScaling(CanvasScaleMode mode, glm::vec2 referenceResolution, float matchWidthOrHeight)
{
    scaleMode_ = mode;
    // An unusable resolution is ignored and the previous one kept, so the divisions in scaleFactor
    // stay valid.
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
        referenceResolution_ = referenceResolution;
    matchWidthOrHeight_ = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    Layout();
}

void Canvas::SetScaleFactor(float constantScale)
{
    if (constantScale > 0.0f)
        constantScale_ = constantScale;
    Layout();
}

float Canvas::scaleFactor() const
{
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize)
        return constantScale_;
    const glm::vec2 screen = Screen::size();
    // Blending logarithms makes doubling one side and halving the other cancel out. With reference
    // 1080x1920, a 2160x1920 screen and match 0.5, the logs are 1 and 0, their blend is 0.5 and
    // the scale about 1.41; match 0 would give 2 and match 1 would give 1.
    const float byWidth = std::log2(screen.x / referenceResolution_.x);
    const float byHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

glm::vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

GraphicRaycaster* Canvas::raycaster() const
{
    GraphicRaycaster* found = GetComponent<GraphicRaycaster>();
    return found != nullptr && found->isActiveAndEnabled() ? found : nullptr;
}

bool Canvas::isRootCanvas() const
{
    // The search starts at the parent, so the canvas does not find itself.
    const GameObject* up = gameObject().parent();
    return up == nullptr || up->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::Layout()
{
    if (!isRootCanvas())
        return;
    const float scale = scaleFactor();
    const glm::vec2 screen = Screen::size();
    Transform& place = transform();
    RectTransform* shape = rectTransform();
    // Size and scale cancel out to cover the screen: at 1080x1920 with scale 2 the canvas is
    // 540x960 units, centred at (540, 960). With a RectTransform the change has to run inside
    // Reshape; without one, only the transform is placed.
    const auto apply = [&] {
        place.SetLocalPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        place.SetLocalScale({scale, scale, 1.0f});
        if (shape != nullptr) {
            shape->anchorMin_ = glm::vec2(0.0f);
            shape->anchorMax_ = glm::vec2(0.0f);
            shape->pivot_ = glm::vec2(0.5f);
            shape->sizeDelta_ = screen / scale;
            shape->layout_.pending = false;
        }
    };
    if (shape != nullptr)
        shape->Reshape(apply, false);
    else
        apply();
}

std::vector<Graphic*> Canvas::Graphics() const
{
    std::vector<Graphic*> graphics;
    Graphics(graphics);
    return graphics;
}

void Canvas::Graphics(std::vector<Graphic*>& graphics) const
{
    // The list is emptied first, so a caller can pass the same vector again and reuse its storage.
    graphics.clear();
    CollectGraphics(gameObject(), graphics);
}

} // namespace engine
