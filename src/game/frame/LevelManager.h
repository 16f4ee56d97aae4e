#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "game/frame/PlayableLevels.h"
#include "game/frame/Singleton.h"

namespace game {

// Knows the level list in force and which level is current; advances and saves the index on
// OnWinLevel, loads the next level on OnLoadNextScene and reloads the running scene on
// OnRestartScene.
//
// A win is saved when it is earned, together with the level number shown for it (PlayerProgress),
// so a game ended on the win screen starts at the next level; the OnLoadNextScene that follows
// loads it without advancing again. A next-level request without a win in the scene (a bonus level
// skipped, a scene's control) advances then.
//
// The saved index is outside data: every read uses the real length of the list, and an index
// outside it plays the first repeatable level instead (the stored value stays until the next
// advance writes a valid one). A list that cannot be walked (empty, or no repeatable level) is
// refused in favour of the control list. A scene carries out one load: once a next-level or
// restart load has been asked for, later requests in the same scene are ignored.
class LevelManager : public Singleton<LevelManager> {
public:
    ScenesLoadType scenesLoadType = ScenesLoadType::RandomAfterLinear;
    int currentSceneIndex = 0;
    std::vector<PlayableLevel> playableLevels;
    int maxLevelCount = 0;
    // The list used when no other usable list is given (scene data).
    engine::AssetRef<game::PlayableLevels> controlLevels;

    [[nodiscard]] const std::vector<PlayableLevel>& PlayableLevels() const { return playableLevels; }
    void SetLevels(const game::PlayableLevels& levelsAsset);
    // The saved index of the level to play, checked against the list; reads only.
    [[nodiscard]] int GetCurrentSceneIndex() const;
    // The scene of the saved index: the level that is to be played now.
    [[nodiscard]] std::string NextSceneName() const;
    [[nodiscard]] int GetClampedNextSceneIndex() const;
    [[nodiscard]] int GetSceneIndexFromUILevel(int uiLevel) const;
    void JumpOverBonusLevel();
    void CleanPrefs();
    void SetCurrentScene();

    // Where a level manager outside the boot scene takes its list from at creation: the remote
    // game-flow configuration installs its choice here. Without one, the control list is used.
    using LevelListSource = std::function<const game::PlayableLevels*()>;
    static void SetLevelListSource(LevelListSource source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ReadCurrentSceneIndex();
    void SaveWonLevel();
    void LoadNextScene();
    void RestartScene();
    void UpdateCurrentScene();
    void LinearStep();
    void RandomStep();
    void PutInForce(const game::PlayableLevels* list);
    [[nodiscard]] int Count() const;
    [[nodiscard]] int FirstRepeatableIndex() const;
    [[nodiscard]] bool IsRepeatable(int index) const;
    [[nodiscard]] int CheckedIndex(int index) const;

    bool lengthTaken_ = false;
    bool loadRequested_ = false;
    bool winSaved_ = false;
};

} // namespace game
