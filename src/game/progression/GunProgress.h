#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/frame/Singleton.h"
#include "game/progression/GunProgression.h"

namespace game {

class Observer;
class ProgressionData;

// Counts won levels towards the next gun and unlocks the guns of the gun table in turn: first to
// the shop, then to use (at once for a free gun; a bought, rewarded or given gun later). It lends
// a gun for a trial and answers for the seasonal event guns, which stand outside the order.
// Everything it decides is stored at once, so the order survives restarts of the game.
//
// While it lives, the guns holder asks it which gun opens the progression and which guns may be
// held. A gun that stands in neither table cannot be answered for: each question logs an error
// naming it (once per scene) and answers as for a gun that is locked and can never be had.
class GunProgress : public Singleton<GunProgress> {
public:
    // The stored gun number that names no gun ("CurrentTrialGun", "NextNewGun").
    static constexpr int kNoGun = -1;

    engine::AssetRef<ProgressionData> progressionData;

    // Progress towards the next gun
    [[nodiscard]] static int ActualNextGunProgress();
    // What the gun progress window shows: after this scene's win, the increment the coming scene
    // change will store, or 0 when that increment brings a gun to the shop.
    [[nodiscard]] static int VisualNextGunProgress();
    // One more won level, then the unlock test; nothing while a bonus level is being left.
    void UpdateNextGunProgress();
    // At most one gun per call: the first step, in table order, not yet in the shop whose count
    // the stored progress reaches. A free gun is also unlocked to use.
    void TryUnlockNextGunToShop();
    [[nodiscard]] static GunType NextGunToUnlockToShop();
    [[nodiscard]] static bool IsAllGunsUnlockedToShop();

    // States of a gun
    [[nodiscard]] static bool IsGunUnlockedToShop(GunType gunType);
    [[nodiscard]] static bool IsGunUnlockedToUse(GunType gunType);
    [[nodiscard]] static bool IsGunForEvent(GunType gunType);
    void UnlockGunToShop(GunType gunType);
    // The newly owned gun becomes the selected one.
    void UnlockGunToUse(GunType gunType);

    // Table values. An event gun has neither count nor cost: a warning, and
    // ProgressionData::kUnreachable and 0.
    [[nodiscard]] static int LevelsCountToGet(GunType gunType);
    [[nodiscard]] static int GunCost(GunType gunType);
    // The gun's sprites from its step (the event step for an event gun); the polymorph gun shows
    // the button picture of the chosen figure instead. Empty for a gun in no table.
    [[nodiscard]] static std::string GunImage(GunType gunType);
    [[nodiscard]] static std::string GunButtonImage(GunType gunType);
    // The gun of the first step: the selection of a fresh install.
    [[nodiscard]] static GunType FirstStepGun();

    // A gun number kept under `key` ("CurrentTrialGun", "NextNewGun"): nothing for -1, and for a
    // number that names no gun of a table (logged).
    [[nodiscard]] static std::optional<GunType> StoredGun(std::string_view key);

    // Trial: the lent gun counts as usable until the trial is reset or replaced.
    [[nodiscard]] static bool IsGunTrial(GunType gunType);
    void SetGunTrial(GunType gunType);
    // Ends the trial; the highest-numbered owned gun becomes the selected one.
    void ResetGunTrial();

    // Developer operations for buttons
    void UnlockAllGunsToShop();
    void UnlockAllGunsToUse();
    void UnlockNextGunToShop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The singleton with its tables built; nothing (logged by the lookup) without one.
    [[nodiscard]] static GunProgress* Tables();
    void BuildDictionaries();
    [[nodiscard]] bool IsInATable(GunType gunType) const;
    // The gun's step of the gun table; nothing for an event gun, and for a gun in no table,
    // which is reported.
    [[nodiscard]] const GunProgressionStep* ProgressionStep(GunType gunType);
    // The gun data of the gun's step in either table; nothing for a gun in no table (reported).
    [[nodiscard]] static const SharedGunData* GunData(GunType gunType);
    [[nodiscard]] bool Knows(GunType gunType);
    void ReportMissing(GunType gunType);
    [[nodiscard]] std::optional<GunType> FirstQualifyingGun(int progress);
    void CountWonLevel();
    void MarkLevelWon() { alreadyWinLevel = true; }

    std::map<GunType, GunProgressionStep> gunProgressionDictionary;
    std::map<GunType, GunProgressionStep> eventGunsDictionary;
    bool alreadyWinLevel = false;

    // Both tables in their order, each gun once (a second entry is ignored, as the checks say).
    std::vector<GunType> progressionOrder_;
    std::vector<GunType> eventOrder_;
    std::set<GunType> reportedMissing_;
    std::set<std::string, std::less<>> reportedKeys_;
    engine::Ref<Observer> hub_;
    bool dictionariesBuilt_ = false;
    bool levelCounted_ = false;
    bool answersInstalled_ = false;
};

} // namespace game
