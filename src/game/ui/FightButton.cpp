/*
 * Leaves the current scene for the next level when its button is pressed. Other code can register
 * one function, shared by all FightButtons, that StartLevel runs just before it loads the scene.
 */
#include "game/ui/FightButton.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/frame/LevelManager.h"

namespace game {

ENGINE_COMPONENT(FightButton) { type.Field("button", &FightButton::button); }

namespace {

FightButton::ForceStartLevelSetter& Setter()
{
    // Created on first use, so a setter can be registered before any button exists.
    static FightButton::ForceStartLevelSetter setter;
    return setter;
}

} // namespace

void FightButton::SetForceStartLevelSetter(ForceStartLevelSetter setter) { Setter() = std::move(setter); }

void FightButton::Awake()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Add(this, &FightButton::StartLevel);
    else
        engine::Log::Error("FightButton on '{}' has no button; the city cannot be left for the level from it", gameObject().name());
}

void FightButton::OnDestroy()
{
    if (engine::Button* pressed = button.Get())
        pressed->onClick().Remove(this, &FightButton::StartLevel);
}

void FightButton::StartLevel()
{
    if (levelRequested_)
        return;
    LevelManager* levels = LevelManager::Instance();
    const std::string sceneName = levels != nullptr ? levels->NextSceneName() : std::string();
    if (sceneName.empty()) {
        engine::Log::Error("FightButton on '{}': no level to start", gameObject().name());
        return;
    }
    // Set only once a scene name is known, so a failed press can be tried again, while further
    // presses after a good one are ignored.
    levelRequested_ = true;
    // Calling an empty std::function throws, so a missing setter is skipped.
    if (Setter())
        Setter()();
    engine::SceneManager::LoadScene(sceneName);
}

} // namespace game
