#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/frame/Singleton.h"
#include "game/progression/ProgressionData.h"

namespace game {

// The figures of the polymorph event, bought for Candy: which are owned and which one the
// polymorph gun makes. Gift is owned from the start.
class PolymorphSkinProgress : public Singleton<PolymorphSkinProgress> {
public:
    engine::AssetRef<game::ProgressionData> progressionData;

    [[nodiscard]] static bool IsSkinUnlocked(PolymorphSkin skin);
    // No event, and the chosen figure stays.
    void UnlockSkin(PolymorphSkin skin);

    // "CurrentPolymorphSkin" when it names an owned figure; Gift otherwise (logged), since None has
    // no figure to turn an enemy into.
    [[nodiscard]] static PolymorphSkin CurrentSkin();
    static void ChangeCurrentSkin(PolymorphSkin skin);

    // The price in Candy; ProgressionData::kUnreachable (logged) for a figure the table does not name.
    [[nodiscard]] static int SkinCost(PolymorphSkin skin);
    // The figure's pictures for shop items and for the polymorph gun's button; empty (a plain
    // rectangle) for a figure the table does not name.
    [[nodiscard]] static std::string SkinSprite(PolymorphSkin skin);
    [[nodiscard]] static std::string SkinButtonSprite(PolymorphSkin skin);

protected:
    void Awake() override;

private:
    void BuildDictionary();
    // The figure's table entry; nothing (logged once) for a figure the table does not name.
    [[nodiscard]] static const PolymorphSkinProgressionStep* Entry(PolymorphSkin skin);

    std::map<PolymorphSkin, PolymorphSkinProgressionStep> skinsProgressionDictionary;
    std::set<PolymorphSkin> reportedMissing_;
    bool dictionaryBuilt_ = false;
};

} // namespace game
