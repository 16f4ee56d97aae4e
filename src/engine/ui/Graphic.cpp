/*
 * Common base behaviour of drawn UI elements: it finds the root canvas, combines the colours to
 * draw and decides whether a touch lands. Results are computed on each call from the hierarchy
 * above, so reparenting or changing a group needs no notification here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct GraphicFields {
    static void Describe(TypeBuilder<Graphic>& type) { type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_); }
};

ENGINE_COMPONENT(Graphic) { GraphicFields::Describe(type); }

void Graphic::Awake()
{
    if (rectTransform() == nullptr)
        Log::Error("{} on '{}' has no RectTransform; it is neither drawn nor touched", ShortTypeName(typeid(*this)), name());
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const
{
    // Starts at the graphic's own object and passes over nested canvases, which belong to the
    // outer one.
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        if (Canvas* found = object->GetComponent<Canvas>(); found != nullptr && found->isRootCanvas())
            return found;
    return nullptr;
}

Color Graphic::drawColor() const
{
    const float groups = CanvasGroup::AlphaAt(gameObject());
    // Groups affect only alpha: colour alpha 0.8, tint alpha 0.5 and groups at 0.5 give 0.2.
    return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groups};
}

bool Graphic::IsRaycastHit(glm::vec2 pixel) const
{
    if (!raycastTarget_ || !isActiveAndEnabled())
        return false;
    const RectTransform* shape = rectTransform();
    // The null test must come first; the walk up the groups runs only for a point inside the rect.
    return shape != nullptr && shape->ContainsScreenPoint(pixel) && CanvasGroup::BlocksRaycastsAt(gameObject());
}

} // namespace engine
