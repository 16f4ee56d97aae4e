/*
 * Decides which hints may appear and which attacks the player may use meanwhile. Hints ask
 * CanShowTutorial, which combines the local switch, the remote variant, the level pairs and the
 * stored flag. The tap and hold hints also record their name here, and the two attack rules
 * compare that name with the variant. The registered instance installs these rules on AttackModes
 * and takes them back when it is destroyed.
 */
#include "game/tutorial/TutorialsActivityStatus.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/GameConstants.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/AttackModes.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteTutorialsConfig.h"

namespace game {

ENGINE_RECORD(TutorShowLevelPair) { type.Field("TutorialName", &TutorShowLevelPair::TutorialName).Field("ShowLevel", &TutorShowLevelPair::ShowLevel); }

ENGINE_COMPONENT(TutorialsActivityStatus)
{
    type.Field("isTutorialsEnabled", &TutorialsActivityStatus::isTutorialsEnabled)
        .Field("tutorsShowLevelPairs", &TutorialsActivityStatus::tutorsShowLevelPairs)
        .Check([](const TutorialsActivityStatus& status, engine::LoadContext& context) {
            for (const TutorShowLevelPair& pair : status.tutorsShowLevelPairs)
                if (pair.TutorialName.empty())
                    context.FailAt("tutorsShowLevelPairs", "a pair has no TutorialName");
        });
}

void TutorialsActivityStatus::Awake()
{
    // The duplicate leaves before touching the instance or the attack rules, and the matching test
    // in OnDestroy keeps its end from resetting what the first one installed.
    if (instance_.Get() != nullptr && instance_.Get() != this) {
        engine::Log::Error("A second TutorialsActivityStatus on '{}' is ignored; the first one decides", gameObject().name());
        return;
    }
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The rules are handed over as functions, so each call judges by the hint name and variant of
    // that moment.
    AttackModes::SetRules(&TutorialsActivityStatus::IsTapAttackAvailable, &TutorialsActivityStatus::IsHoldAttackAvailable);
}

void TutorialsActivityStatus::OnDestroy()
{
    if (instance_.Get() != this)
        return;
    instance_ = nullptr;
    AttackModes::Reset();
}

void TutorialsActivityStatus::SetCurrentDisplayTutorial(std::string tutorName) { currentDisplayTutorial_ = std::move(tutorName); }

bool TutorialsActivityStatus::CanShowTutorial(std::string_view tutorialName)
{
    // The order matters: with hints switched off, the level test is not reached, and so a missing
    // pair is not logged as an error.
    const TutorialsActivityStatus* status = Instance();
    return status != nullptr && RemoteTutorialsConfig::CurrentVariant() != TutorialsConfig::Disabled && status->isTutorialsEnabled &&
           IsTutorialMustShowOnThisLevel(tutorialName) && !IsTutorialAlreadyShown(tutorialName);
}

bool TutorialsActivityStatus::IsTutorialMustShowOnThisLevel(std::string_view tutorialName)
{
    const TutorialsActivityStatus* status = Instance();
    if (status == nullptr)
        return false;
    const TutorShowLevelPair* pair = status->PairOf(tutorialName);
    if (pair == nullptr) {
        engine::Log::Error("Hint '{}' has no pair in tutorsShowLevelPairs of '{}'; it never shows", tutorialName, status->gameObject().name());
        return false;
    }
    // The level must match exactly: a pair with ShowLevel 3 allows its hint on level 3, but not on
    // level 4 if it was missed.
    return PlayerProgress::CurrentUILevel() == pair->ShowLevel;
}

const TutorShowLevelPair* TutorialsActivityStatus::PairOf(std::string_view tutorialName) const
{
    // The first match wins, so of two pairs with one name and levels 2 and 5 only level 2 counts.
    // The returned pointer leads into the vector and is valid only until the list changes.
    const auto found = std::find_if(tutorsShowLevelPairs.begin(), tutorsShowLevelPairs.end(),
                                    [tutorialName](const TutorShowLevelPair& pair) { return pair.TutorialName == tutorialName; });
    return found != tutorsShowLevelPairs.end() ? &*found : nullptr;
}

// The hint's name is itself the key of the stored flag, so renaming the scene object makes a hint
// already shown count as new.
bool TutorialsActivityStatus::IsTutorialAlreadyShown(std::string_view tutorialName) { return PreferenceKeys::IsFlagSet(tutorialName); }

void TutorialsActivityStatus::SetTutorialShown(std::string_view tutorialName) { PreferenceKeys::SetFlag(tutorialName); }

bool TutorialsActivityStatus::IsTapAttackAvailable()
{
    return !(currentDisplayTutorial_ == GameConstants::HoldTutorialName && RemoteTutorialsConfig::CurrentVariant() == TutorialsConfig::OnHoldTutorOnlyHold);
}

bool TutorialsActivityStatus::IsHoldAttackAvailable()
{
    const TutorialsConfig variant = RemoteTutorialsConfig::CurrentVariant();
    // Both restricting variants withhold the hold attack after the tap hint. Under
    // OnHoldTutorOnlyHold the sides swap once the hold hint records its name: hold becomes
    // available and tap does not. The restriction follows the recorded name, so hiding the hint
    // does not lift it.
    return !(currentDisplayTutorial_ == GameConstants::TapTutorialName &&
             (variant == TutorialsConfig::OnTapTutorOnlyTap || variant == TutorialsConfig::OnHoldTutorOnlyHold));
}

} // namespace game
