#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The level on which a hint appears; the hint is the scene object of that name.
struct TutorShowLevelPair {
    std::string TutorialName;
    int ShowLevel = 0;
};

// Which hints may show and which attacks they leave to the player. One instance lives in the
// boot scene and survives scene changes. A hint shows on its level only, until the level is won
// once, and only while hints are switched on here and by the remote configuration. While the tap
// or hold hint is the one shown most recently in this run of the game, the remote variant may
// hold the player to the attack it teaches; it installs those rules on the player's attack
// modes.
class TutorialsActivityStatus : public engine::Behaviour {
public:
    // Data
    bool isTutorialsEnabled = true;
    std::vector<TutorShowLevelPair> tutorsShowLevelPairs;

    [[nodiscard]] static TutorialsActivityStatus* Instance() { return instance_.Get(); }
    // The name of the tap or hold hint shown most recently in this run; nothing clears it.
    [[nodiscard]] static const std::string& CurrentDisplayTutorial() { return currentDisplayTutorial_; }
    static void SetCurrentDisplayTutorial(std::string tutorName);

    [[nodiscard]] static bool CanShowTutorial(std::string_view tutorialName);
    [[nodiscard]] static bool IsTutorialMustShowOnThisLevel(std::string_view tutorialName);
    [[nodiscard]] static bool IsTutorialAlreadyShown(std::string_view tutorialName);
    static void SetTutorialShown(std::string_view tutorialName);

    [[nodiscard]] static bool IsTapAttackAvailable();
    [[nodiscard]] static bool IsHoldAttackAvailable();

    void SetTutorialsEnabled(bool enabled) { isTutorialsEnabled = enabled; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] const TutorShowLevelPair* PairOf(std::string_view tutorialName) const;

    static inline engine::Ref<TutorialsActivityStatus> instance_;
    static inline std::string currentDisplayTutorial_;
};

} // namespace game
