#include "game/frame/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerProgress.h"

namespace game {

ENGINE_COMPONENT(LevelManager)
{
    type.Field("scenesLoadType", &LevelManager::scenesLoadType)
        .Field("playableLevels", &LevelManager::playableLevels)
        .Field("controlLevels", &LevelManager::controlLevels);
}

namespace {

LevelManager::LevelListSource& Source()
{
    static LevelManager::LevelListSource source;
    return source;
}

bool IsSet(std::string_view flagKey) { return PreferenceKeys::Read(flagKey) == 1; }

} // namespace

void LevelManager::SetLevelListSource(LevelListSource source) { Source() = std::move(source); }

void LevelManager::Awake()
{
    // A scene that names only the control list plays it until another list is handed over.
    if (playableLevels.empty())
        PutInForce(controlLevels.Get());
    if (engine::SceneManager::GetActiveScene().name() == GameConstants::PreloadSceneName)
        return;
    PutInForce(Source() ? Source()() : nullptr);
    ReadCurrentSceneIndex();
}

void LevelManager::OnEnable()
{
    maxLevelCount = static_cast<int>(playableLevels.size());
    lengthTaken_ = true;
    if (Observer* hub = Observer::Instance()) {
        hub->OnWinLevel.Add(this, &LevelManager::SaveWonLevel);
        hub->OnLoadNextScene.Add(this, &LevelManager::LoadNextScene);
        hub->OnRestartScene.Add(this, &LevelManager::RestartScene);
    }
}

void LevelManager::OnDisable()
{
    if (Observer* hub = Observer::Instance()) {
        hub->OnWinLevel.Remove(this, &LevelManager::SaveWonLevel);
        hub->OnLoadNextScene.Remove(this, &LevelManager::LoadNextScene);
        hub->OnRestartScene.Remove(this, &LevelManager::RestartScene);
    }
}

void LevelManager::PutInForce(const game::PlayableLevels* list)
{
    if (list != nullptr && list->IsUsable()) {
        playableLevels = list->levels;
        return;
    }
    if (const game::PlayableLevels* control = controlLevels.Get(); control != nullptr && control != list && control->IsUsable()) {
        playableLevels = control->levels;
        return;
    }
    // Keep the list from the scene; the walk copes with it as best it can.
}

void LevelManager::SetLevels(const game::PlayableLevels& levelsAsset)
{
    PutInForce(&levelsAsset);
    ReadCurrentSceneIndex();
}

int LevelManager::Count() const
{
    // Before the first enable no length has been taken yet: the list is all there is.
    const int listLength = static_cast<int>(playableLevels.size());
    return lengthTaken_ ? std::min(maxLevelCount, listLength) : listLength;
}

bool LevelManager::IsRepeatable(int index) const
{
    return index >= 0 && index < static_cast<int>(playableLevels.size()) && playableLevels[static_cast<std::size_t>(index)].repeatable;
}

int LevelManager::FirstRepeatableIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (IsRepeatable(i))
            return i;
    return 0;
}

int LevelManager::CheckedIndex(int index) const
{
    if (IndexInRange(index, static_cast<std::size_t>(Count())))
        return index;
    const int fallback = FirstRepeatableIndex();
    engine::Log::Warning("Saved level index {} is outside the level list of {} levels; playing level {}", index, Count(), fallback);
    return fallback;
}

int LevelManager::GetCurrentSceneIndex() const { return CheckedIndex(PreferenceKeys::Read(GameConstants::PrefsCurrentScene)); }

void LevelManager::ReadCurrentSceneIndex() { currentSceneIndex = GetCurrentSceneIndex(); }

std::string LevelManager::NextSceneName() const
{
    if (Count() == 0) {
        engine::Log::Error("The level list is empty; there is no level to play");
        return {};
    }
    return playableLevels[static_cast<std::size_t>(GetCurrentSceneIndex())].sceneName;
}

int LevelManager::GetClampedNextSceneIndex() const
{
    const int next = currentSceneIndex + 1;
    return next >= Count() ? FirstRepeatableIndex() : next;
}

int LevelManager::GetSceneIndexFromUILevel(int uiLevel) const
{
    if (uiLevel <= 0)
        return -1;
    const int count = Count();
    if (count == 0)
        return -1;
    const bool anyRepeatable = std::any_of(playableLevels.begin(), playableLevels.begin() + count, [](const PlayableLevel& l) { return l.repeatable; });
    int index = -1;
    bool wrapped = false;
    for (int step = 0; step < uiLevel; ++step) {
        ++index;
        if (index >= count) {
            index = 0;
            wrapped = true;
        }
        while (wrapped && anyRepeatable && !IsRepeatable(index))
            index = index + 1 >= count ? 0 : index + 1;
    }
    return index;
}

void LevelManager::LinearStep()
{
    const int count = Count();
    if (count == 0)
        return;
    const bool anyRepeatable = std::any_of(playableLevels.begin(), playableLevels.begin() + count, [](const PlayableLevel& l) { return l.repeatable; });
    do {
        ++currentSceneIndex;
        if (currentSceneIndex >= count) {
            currentSceneIndex = 0;
            engine::Prefs::SetInt(GameConstants::PrefsIsLevelCirclePassed, 1);
        }
        if (!IsSet(GameConstants::PrefsIsLevelCirclePassed))
            break;
    } while (anyRepeatable && !IsRepeatable(currentSceneIndex));
}

void LevelManager::RandomStep()
{
    const bool random = scenesLoadType == ScenesLoadType::Random
                        || (scenesLoadType == ScenesLoadType::RandomAfterLinear && IsSet(GameConstants::PrefsIsLevelCirclePassed));
    if (!random)
        return;
    const int count = Count();
    if (count < 3) {
        currentSceneIndex = 0;
        return;
    }
    const int running = engine::SceneManager::GetActiveScene().buildIndex();
    int pick = engine::Random::Range(0, count);
    while (pick == running)
        pick = engine::Random::Range(0, count);
    currentSceneIndex = pick;
}

void LevelManager::UpdateCurrentScene()
{
    // The circle flag and the index it led to are saved together.
    engine::Prefs::Batch step;
    currentSceneIndex = CheckedIndex(currentSceneIndex);
    LinearStep();
    RandomStep();
    engine::Prefs::SetInt(GameConstants::PrefsCurrentScene, currentSceneIndex);
    engine::Log::Info("<color=red> Saved current scene prefs as currentSceneIndex=={0} </color>", currentSceneIndex);
}

void LevelManager::SaveWonLevel()
{
    // One win per scene; once a load has been asked for, this scene's level is no longer the one
    // the saved index follows from.
    if (winSaved_ || loadRequested_)
        return;
    winSaved_ = true;
    // The level and the number shown for it reach the disk together: a game ended between the two
    // would play one level under the other's number. The random step still sees the won level
    // running.
    engine::Prefs::Batch win;
    UpdateCurrentScene();
    if (PlayerProgress* progress = engine::FindObjectOfType<PlayerProgress>(); progress != nullptr && progress->isActiveAndEnabled())
        progress->CountWonLevel();
}

void LevelManager::LoadNextScene()
{
    // A scene carries out one load: a second request (a window handing over twice, a double
    // press) would advance the level twice.
    if (loadRequested_)
        return;
    loadRequested_ = true;
    engine::Log::Info("Load next scene. ");
    if (!winSaved_)
        UpdateCurrentScene();
    if (Count() == 0) {
        engine::Log::Error("The level list is empty; there is no next level to load");
        return;
    }
    engine::SceneManager::LoadScene(playableLevels[static_cast<std::size_t>(currentSceneIndex)].sceneName);
}

void LevelManager::RestartScene()
{
    if (loadRequested_)
        return;
    loadRequested_ = true;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void LevelManager::JumpOverBonusLevel()
{
    // The skip reaches the disk whole: the road's position, the skipped level and the advance of
    // the load that follows (none when the win has already advanced).
    engine::Prefs::Batch skip;
    // The level road's position moves on with the skipped level.
    engine::Prefs::SetInt(GameConstants::PrefsGlobalProgressCurrentLevel, PreferenceKeys::Read(GameConstants::PrefsGlobalProgressCurrentLevel) + 1);
    UpdateCurrentScene();
    if (Observer* hub = Observer::Instance())
        hub->OnLoadNextScene.Raise();
}

void LevelManager::CleanPrefs()
{
    for (std::string_view key : {GameConstants::PrefsCurrentScene, GameConstants::PrefsCurrentUILevel, GameConstants::PrefsIsLevelCirclePassed,
                                 GameConstants::PrefsCurrentPaletteIndex, GameConstants::PrefsNextPaletteProgress})
        engine::Prefs::DeleteKey(key);
}

void LevelManager::SetCurrentScene()
{
    engine::Prefs::SetInt(GameConstants::PrefsCurrentScene, currentSceneIndex);
    engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, currentSceneIndex);
}

} // namespace game
