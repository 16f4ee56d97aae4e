/*
 * Holds a light's settings and keeps intensity and range from going negative. The setters clamp
 * silently, while Awake corrects and logs values that were bound straight to the fields through
 * LightFields. Sun looks a light up in the scene on request.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"

namespace engine {

struct LightFields {
    static void Describe(TypeBuilder<Light>& type)
    {
        type.Field("lightType", &Light::type_)
            .Field("intensity", &Light::intensity_)
            .Field("color", &Light::color_)
            .Field("range", &Light::range_)
            .Field("spotAngle", &Light::spotAngle_);
    }
};

ENGINE_COMPONENT(Light) { LightFields::Describe(type); }

// Nothing is cached here, so each call searches again; callers that need the light often may want
// to hold on to the result.
Light* Light::Sun() { return FindObjectOfType<Light>(); }

void Light::Awake()
{
    // The same floor as in SetIntensity: -2 is logged and becomes 0.
    if (intensity_ < 0.0f) {
        Log::Error("Light on '{}': intensity {} is negative; using 0", name(), intensity_);
        intensity_ = 0.0f;
    }
    if (range_ < 0.0f) {
        Log::Error("Light on '{}': range {} is negative; using 0", name(), range_);
        range_ = 0.0f;
    }
}

void Light::SetIntensity(float intensity) { intensity_ = std::max(intensity, 0.0f); }
void Light::SetRange(float range) { range_ = std::max(range, 0.0f); }

} // namespace engine
