#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"

namespace game {

class LevelManager;
class Observer;

// An extra scene outside the level order.
struct BonusLevel {
    std::string sceneName;
    // The sprite shown on offers.
    std::string levelIcon;
};

// Knows the bonus levels, loads them in rotation and answers whether the loaded level is one.
// Leaving a bonus level, by a win or by a restart after a loss, goes back to the saved regular
// level; on a regular level the level sequencer alone loads the next scene.
//
// A bonus level must not advance the regular level, so a bonus scene holds its level sequencer
// switched off (it is there for the level list that names the way back). One left on is switched
// off here, with an error naming it, before a scene change can reach it.
//
// The list may be empty (no bonus level offered, the loader does nothing). A stored rotation
// index outside the list is wrapped into it, with a warning.
class BonusLevelLoader : public Singleton<BonusLevelLoader> {
public:
    engine::Ref<LevelManager> levelManager;
    std::vector<BonusLevel> bonusLevels;
    int nextLevelIndex = 0;
    int maxLevelCount = 0;

    // Whether the scene's bonus list names the scene; false in a scene without a loader.
    [[nodiscard]] static bool IsBonusLevel(const std::string& sceneName);
    [[nodiscard]] static bool IsOnBonusLevel();
    // Whether the level list entry after the current one is a bonus level.
    [[nodiscard]] static bool IsNextLevelBonus();

    [[nodiscard]] bool HasBonusLevels() const { return !bonusLevels.empty(); }
    // Replaces the running scene by the next bonus level and moves the rotation on; once per scene.
    void LoadBonusLevel();
    void UpdateLevelIndex();
    // The icon of the bonus level that LoadBonusLevel would load; empty without one.
    [[nodiscard]] std::string NextLevelIcon() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The scene's loader, also before it is enabled; nothing without one, and no error.
    [[nodiscard]] static const BonusLevelLoader* SceneLoader();
    [[nodiscard]] std::optional<std::size_t> CheckedNextIndex() const;
    void DropUnbuiltLevels();
    void KeepSequencerOff();
    void ReturnToRegularLevel();

    engine::Ref<Observer> hub_;
    bool loadRequested_ = false;
    static inline engine::Ref<BonusLevelLoader> enabled_;
};

} // namespace game
