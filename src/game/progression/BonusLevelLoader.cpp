/*
 * Reads the stored rotation index, loads the bonus level it points at, and goes back to the saved
 * regular level when a bonus level is left. OnEnable prepares the instance: it finds the level
 * manager, brings the index into range, subscribes to the hub and hands PlayerProgress the tally
 * function; OnDisable takes the subscriptions and the tally back. The static queries go through
 * SceneLoader, so they can answer before OnEnable has run. Both methods that load a scene share
 * loadRequested_, so the first request wins and later ones are dropped.
 */
#include "game/progression/BonusLevelLoader.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerProgress.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_RECORD(BonusLevel) { type.Field("sceneName", &BonusLevel::sceneName).Field("levelIcon", &BonusLevel::levelIcon); }

ENGINE_COMPONENT(BonusLevelLoader)
{
    type.Field("levelManager", &BonusLevelLoader::levelManager).Field("bonusLevels", &BonusLevelLoader::bonusLevels);
}

namespace {

// What a bonus level counts and pays. Until a wave spawner hands over its totals, the enemies
// placed in the scene are the tally.
std::optional<PlayerProgress::BonusLevelTally> BonusLevelTally()
{
    // Nothing at all on a regular level, which is different from a tally of zero enemies.
    if (!BonusLevelLoader::IsOnBonusLevel())
        return std::nullopt;
    const std::vector<PlayerProgress::LevelEnemy>& enemies = PlayerProgress::GetCurrentLevelEnemies();
    // Summed in 64 bits and cut to the int32 range at the end, so many large rewards cannot wrap
    // round to a negative sum.
    std::int64_t reward = 0;
    for (const PlayerProgress::LevelEnemy& enemy : enemies)
        reward += enemy.rewardForKill;
    return PlayerProgress::BonusLevelTally{SaturateToInt32(static_cast<std::int64_t>(enemies.size())), SaturateToInt32(reward)};
}

} // namespace

const BonusLevelLoader* BonusLevelLoader::SceneLoader()
{
    if (const BonusLevelLoader* loader = enabled_.Get())
        return loader;
    return engine::FindObjectOfType<BonusLevelLoader>();
}

bool BonusLevelLoader::IsBonusLevel(const std::string& sceneName)
{
    const BonusLevelLoader* loader = SceneLoader();
    if (loader == nullptr)
        return false;
    return std::any_of(loader->bonusLevels.begin(), loader->bonusLevels.end(),
                       [&sceneName](const BonusLevel& level) { return level.sceneName == sceneName; });
}

bool BonusLevelLoader::IsOnBonusLevel() { return IsBonusLevel(engine::SceneManager::GetActiveScene().name()); }

bool BonusLevelLoader::IsNextLevelBonus()
{
    const BonusLevelLoader* loader = SceneLoader();
    const LevelManager* manager = loader != nullptr ? loader->levelManager.Get() : nullptr;
    if (manager == nullptr)
        return false;
    const std::vector<PlayableLevel>& levels = manager->PlayableLevels();
    // The next index is checked against the level list first; one outside it answers false instead
    // of reading past the end.
    const std::optional<std::size_t> next = IndexInRange(manager->GetClampedNextSceneIndex(), levels.size());
    return next && IsBonusLevel(levels[*next].sceneName);
}

void BonusLevelLoader::OnEnable()
{
    enabled_ = engine::Ref<BonusLevelLoader>(this);
    if (!levelManager)
        levelManager = engine::Ref<LevelManager>(engine::FindObjectOfType<LevelManager>());
    // UpdateLevelIndex wraps at this count, so a list changed after enabling is not noticed there.
    maxLevelCount = static_cast<int>(bonusLevels.size());
    // The raw stored value goes into the member first because CheckedNextIndex reads it from there
    // and names it in its warning. An empty list yields no index, and 0 stands in.
    nextLevelIndex = PreferenceKeys::Read(GameConstants::PrefsNextBonusLevel);
    nextLevelIndex = static_cast<int>(CheckedNextIndex().value_or(0));
    if (IsOnBonusLevel())
        KeepSequencerOff();
    // Kept so that OnDisable unsubscribes from the same hub that was subscribed to here.
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnRestartScene.Add(this, &BonusLevelLoader::ReturnToRegularLevel);
        hub->OnLoadNextScene.Add(this, &BonusLevelLoader::ReturnToRegularLevel);
    }
    PlayerProgress::SetBonusLevelSource(&BonusLevelTally);
}

void BonusLevelLoader::OnDisable()
{
    PlayerProgress::SetBonusLevelSource(nullptr);
    if (Observer* hub = hub_.Get()) {
        hub->OnRestartScene.Remove(this, &BonusLevelLoader::ReturnToRegularLevel);
        hub->OnLoadNextScene.Remove(this, &BonusLevelLoader::ReturnToRegularLevel);
    }
    // Another loader may have been enabled since and taken this slot; its entry must stay.
    if (enabled_.Get() == this)
        enabled_ = {};
}

std::optional<std::size_t> BonusLevelLoader::CheckedNextIndex() const
{
    const std::optional<std::size_t> index = WrappedIndex(nextLevelIndex, bonusLevels.size());
    // The wrapped index alone does not tell whether wrapping was needed, so the stored number is
    // tested again to decide on the warning.
    if (index && !IndexInRange(nextLevelIndex, bonusLevels.size()))
        engine::Log::Warning("\"{}\" holds {}, outside the {} bonus levels of '{}'; playing bonus level {}", GameConstants::PrefsNextBonusLevel,
                             nextLevelIndex, bonusLevels.size(), gameObject().name(), *index);
    return index;
}

void BonusLevelLoader::KeepSequencerOff()
{
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    for (LevelManager* manager : engine::FindObjectsOfType<LevelManager>()) {
        // Managers of other loaded scenes and those already switched off are left alone.
        if (manager->gameObject().scene() != &scene || !manager->enabled())
            continue;
        engine::Log::Error("Bonus level '{}': the level sequencer on '{}' is switched on and would advance the regular level; switching it off",
                           scene.name(), manager->gameObject().name());
        manager->SetEnabled(false);
    }
}

void BonusLevelLoader::ReturnToRegularLevel()
{
    // On a regular level the sequencer loads the next scene; here the saved level it names is
    // the one to go back to, as it was before the bonus level.
    if (!IsOnBonusLevel() || loadRequested_)
        return;
    const LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        engine::Log::Error("Bonus level '{}' has no level sequencer to name the way back", engine::SceneManager::GetActiveScene().name());
        return;
    }
    const std::string regularLevel = manager->NextSceneName();
    // With no scene named, loadRequested_ stays clear, so a later event can try again.
    if (regularLevel.empty())
        return;
    loadRequested_ = true;
    engine::SceneManager::LoadScene(regularLevel);
}

void BonusLevelLoader::LoadBonusLevel()
{
    if (loadRequested_)
        return;
    const std::optional<std::size_t> index = CheckedNextIndex();
    if (!index) {
        engine::Log::Warning("BonusLevelLoader '{}' has no bonus level to load", gameObject().name());
        return;
    }
    loadRequested_ = true;
    // The wrapped value is written back so that UpdateLevelIndex steps on from the level really
    // loaded, not from a number outside the list.
    nextLevelIndex = static_cast<int>(*index);
    engine::SceneManager::LoadScene(bonusLevels[*index].sceneName);
    UpdateLevelIndex();
}

void BonusLevelLoader::UpdateLevelIndex()
{
    // With three levels the index goes 0, 1, 2 and back to 0. With one level or none,
    // maxLevelCount - 1 is 0 or -1, so it stays 0.
    nextLevelIndex = nextLevelIndex < 0 || nextLevelIndex >= maxLevelCount - 1 ? 0 : nextLevelIndex + 1;
    engine::Prefs::SetInt(GameConstants::PrefsNextBonusLevel, nextLevelIndex);
}

std::string BonusLevelLoader::NextLevelIcon() const
{
    // Wraps as CheckedNextIndex does but without its warning, so asking for the icon repeatedly
    // does not fill the log.
    const std::optional<std::size_t> index = WrappedIndex(nextLevelIndex, bonusLevels.size());
    return index ? bonusLevels[*index].levelIcon : std::string();
}

} // namespace game
