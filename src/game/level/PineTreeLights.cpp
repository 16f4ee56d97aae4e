/*
 * Cycles a renderer's emission map through a list of pictures with random pauses. Start repairs or
 * rejects the scene data before it launches Flicker, which alternates NextPause with ShowNextMap;
 * _currentMapIndex carries the position of the next picture from one change to the following one.
 */
#include "game/level/PineTreeLights.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(PineTreeLights)
{
    type.Field("_flickPeriodRange", &PineTreeLights::_flickPeriodRange)
        .Field("_renderer", &PineTreeLights::_renderer)
        .Field("_emissionTextures", &PineTreeLights::_emissionTextures)
        .Field("_currentMapIndex", &PineTreeLights::_currentMapIndex);
}

void PineTreeLights::Start()
{
    if (!_renderer)
        _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (!_renderer) {
        engine::Log::Error("PineTreeLights on '{}' has no renderer; its lights stay dark", gameObject().name());
        return;
    }
    if (_emissionTextures.empty()) {
        engine::Log::Error("PineTreeLights on '{}' has no _emissionTextures; its lights stay dark", gameObject().name());
        return;
    }
    // With 3 pictures the valid indexes are 0 to 2. The list is known to hold a picture by now, so
    // 0 is a valid fallback.
    if (_currentMapIndex < 0 || _currentMapIndex >= static_cast<int>(_emissionTextures.size())) {
        engine::Log::Warning("PineTreeLights on '{}': _currentMapIndex {} is outside its {} pictures; starting at the first", gameObject().name(),
                             _currentMapIndex, _emissionTextures.size());
        _currentMapIndex = 0;
    }
    if (_flickPeriodRange.x > _flickPeriodRange.y) {
        engine::Log::Warning("PineTreeLights on '{}': _flickPeriodRange is given longest first; turned over", gameObject().name());
        std::swap(_flickPeriodRange.x, _flickPeriodRange.y);
    }
    StartSequence(Flicker());
}

// A range of -0.2 to 0.5 can draw -0.1, which becomes a pause of 0.
float PineTreeLights::NextPause() const { return std::max(0.0f, engine::Random::Range(_flickPeriodRange.x, _flickPeriodRange.y)); }

void PineTreeLights::ShowNextMap()
{
    engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr || _emissionTextures.empty())
        return;
    // The index is a public field that can change after Start checked it, so it is clamped again;
    // an empty list is turned away first, as its upper bound would be -1.
    const auto index = static_cast<std::size_t>(std::clamp(_currentMapIndex, 0, static_cast<int>(_emissionTextures.size()) - 1));
    renderer->material().SetTexture(EmissionMapName, _emissionTextures[index]);
    // With 3 pictures, showing index 1 leaves 2, and showing 2 leaves 0.
    _currentMapIndex = index + 1 >= _emissionTextures.size() ? 0 : static_cast<int>(index) + 1;
}

engine::Sequence PineTreeLights::Flicker()
{
    while (true) {
        co_await engine::Wait::Seconds(NextPause());
        ShowNextMap();
    }
}

} // namespace game
