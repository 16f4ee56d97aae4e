#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/frame/Singleton.h"
#include "game/progression/ProgressionData.h"

namespace game {

class Observer;

// Counts won levels towards the next hand skin. Unlike the guns, only the next skin in table order
// is ever tested, it is counted on the win itself, and reaching the shop never gives it away: a
// skin is worn once it is bought or found. At most one skin moves per win; a bonus level moves
// none.
//
// A skin that stands in no table entry cannot be answered for: each question logs an error naming
// it (once per scene) and answers as for a skin that is locked and can never be had.
class HandsSkinProgress : public Singleton<HandsSkinProgress> {
public:
    engine::AssetRef<game::ProgressionData> progressionData;

    // Progress
    void UpdateNextHandsSkinProgress();
    void TryUnlockNextHandsSkinToShop();
    // The first skin of the table not in the shop yet; Standard when all are.
    [[nodiscard]] static HandsSkin NextHandsSkinToUnlockToShop();
    [[nodiscard]] static int NextHandsSkinProgress();

    // States of a skin
    [[nodiscard]] static bool IsHandsSkinUnlockedToShop(HandsSkin skin);
    [[nodiscard]] static bool IsHandsSkinUnlockedToUse(HandsSkin skin);
    // Every skin but None is owned.
    [[nodiscard]] static bool IsAllHandsSkinsUnlocked();
    void UnlockHandsSkinToShop(HandsSkin skin);
    // The newly owned skin is worn at once.
    void UnlockHandsSkinToUse(HandsSkin skin);

    // Table values
    [[nodiscard]] static int LevelsCountToGet(HandsSkin skin);
    [[nodiscard]] static int HandsSkinCost(HandsSkin skin);
    // The sprite of the skin's entry; empty (a plain rectangle) for a skin the table does not name.
    [[nodiscard]] static std::string HandsSkinImage(HandsSkin skin);

    // Developer operations for buttons
    void UnlockAllHandsSkinsToUse();
    void UnlockAllHandsSkinsToShop();
    void UnlockNextHandsSkinToShop();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static HandsSkinProgress* Tables();
    void BuildDictionary();
    // The skin's table entry; nothing (reported) for a skin the table does not name.
    [[nodiscard]] const HandsSkinProgression* Entry(HandsSkin skin);
    void CountWonLevel();

    std::map<HandsSkin, HandsSkinProgression> handsSkinProgressionDictionary;

    std::vector<HandsSkin> order_;
    std::set<HandsSkin> reportedMissing_;
    engine::Ref<Observer> hub_;
    bool dictionaryBuilt_ = false;
    bool winCounted_ = false;
};

} // namespace game
