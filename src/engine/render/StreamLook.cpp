/*
 * Describes the stream's look to the type registry and corrects out-of-range numbers when the
 * component wakes. Bad values are logged and replaced by the nearest allowed ones, so a faulty
 * asset still gives a usable stream.
 */
#include "engine/render/StreamLook.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// A drawn stream never needs more than this many particles; more only costs pixel work.
constexpr int kMostParticles = 256;

// A friend of StreamLook, which lets it take pointers to the private fields.
struct StreamLookFields {
    static void Describe(TypeBuilder<StreamLook>& type)
    {
        type.Field("style", &StreamLook::style_)
            .Field("color", &StreamLook::color_)
            .Field("edgeColor", &StreamLook::edgeColor_)
            .Field("startWidth", &StreamLook::startWidth_)
            .Field("endWidth", &StreamLook::endWidth_)
            .Field("length", &StreamLook::length_)
            .Field("particles", &StreamLook::particles_);
    }
};

ENGINE_COMPONENT(StreamLook) { StreamLookFields::Describe(type); }

void StreamLook::Awake()
{
    if (length_ < 0.0f || startWidth_ < 0.0f || endWidth_ < 0.0f) {
        // One message covers all three values; the max calls then change only the negative ones.
        Log::Error("StreamLook on '{}': negative length or width; using 0", name());
        length_ = std::max(length_, 0.0f);
        startWidth_ = std::max(startWidth_, 0.0f);
        endWidth_ = std::max(endWidth_, 0.0f);
    }
    if (particles_ < 0 || particles_ > kMostParticles) {
        // Logged before clamping so that the message shows the original count: 300 is reported and
        // becomes 256, -5 becomes 0.
        Log::Error("StreamLook on '{}': {} particles is outside 0..{}; using the nearest", name(), particles_, kMostParticles);
        particles_ = std::clamp(particles_, 0, kMostParticles);
    }
}

} // namespace engine
