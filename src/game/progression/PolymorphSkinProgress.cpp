/*
 * Answers which polymorph figures are owned, which one is chosen and what the table says of each.
 * Ownership and choice are read from the preference store and need no instance; cost and pictures
 * come from a dictionary that the singleton builds once from the progression tables. Entry is the
 * shared lookup behind cost and pictures, and each of its callers supplies its own answer for a
 * missing figure.
 */
#include "game/progression/PolymorphSkinProgress.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/PreferenceKeys.h"

namespace game {

ENGINE_COMPONENT(PolymorphSkinProgress) { type.Field("progressionData", &PolymorphSkinProgress::progressionData); }

void PolymorphSkinProgress::Awake() { BuildDictionary(); }

void PolymorphSkinProgress::BuildDictionary()
{
    if (dictionaryBuilt_)
        return;
    // Set before the tables are looked up, so a missing progressionData is logged once and leaves
    // the dictionary empty for good.
    dictionaryBuilt_ = true;
    const game::ProgressionData* data = ProgressionData::CheckedTablesOf(progressionData, "PolymorphSkinProgress", gameObject());
    if (data == nullptr)
        return;
    // Entries for None are left out, and emplace keeps the first entry of a figure named twice, as
    // the table check reports.
    for (const PolymorphSkinProgressionStep& step : data->polymorphSkinsProgression)
        if (step.skinType != PolymorphSkin::None)
            skinsProgressionDictionary.emplace(step.skinType, step);
}

bool PolymorphSkinProgress::IsSkinUnlocked(PolymorphSkin skin)
{
    // Gift needs no stored flag, which makes it a fallback CurrentSkin can always return.
    if (skin == PolymorphSkin::Gift)
        return true;
    return skin != PolymorphSkin::None && PreferenceKeys::IsMemberFlagSet(skin, PreferenceKeys::kIsUnlocked);
}

void PolymorphSkinProgress::UnlockSkin(PolymorphSkin skin)
{
    if (skin == PolymorphSkin::None) {
        engine::Log::Error("PolymorphSkinProgress '{}': None is no figure to own", gameObject().name());
        return;
    }
    PreferenceKeys::SetMemberFlag(skin, PreferenceKeys::kIsUnlocked);
}

PolymorphSkin PolymorphSkinProgress::CurrentSkin()
{
    const std::string_view key = PreferenceKeys::PrefsCurrentPolymorphSkin;
    const int stored = PreferenceKeys::Read(key);
    // The stored number may match no member, so it is converted with a check and not cast.
    const std::optional<PolymorphSkin> skin = EnumFromNumber<PolymorphSkin>(stored);
    if (skin && *skin != PolymorphSkin::None && IsSkinUnlocked(*skin))
        return *skin;
    engine::Log::Warning("\"{}\" holds {}, which is no owned figure; the polymorph gun makes Gift", key, stored);
    return PolymorphSkin::Gift;
}

void PolymorphSkinProgress::ChangeCurrentSkin(PolymorphSkin skin)
{
    if (skin == PolymorphSkin::None) {
        engine::Log::Error("None is no figure for the polymorph gun; the chosen figure stays");
        return;
    }
    // Ownership is not checked here; CurrentSkin checks it on each read and answers Gift for a
    // figure not owned.
    engine::Prefs::SetInt(PreferenceKeys::PrefsCurrentPolymorphSkin, static_cast<int>(skin));
}

const PolymorphSkinProgressionStep* PolymorphSkinProgress::Entry(PolymorphSkin skin)
{
    PolymorphSkinProgress* progress = Instance();
    if (progress == nullptr)
        return nullptr;
    // Needed when a lookup comes before this object's Awake.
    progress->BuildDictionary();
    // The pointer stays good while the singleton lives, since the map does not change after it is
    // built.
    if (const auto found = progress->skinsProgressionDictionary.find(skin); found != progress->skinsProgressionDictionary.end())
        return &found->second;
    // insert reports true only the first time a figure is added, so repeated questions about it
    // log one error.
    if (progress->reportedMissing_.insert(skin).second)
        engine::Log::Error("PolymorphSkinProgress '{}': the figure table names no {}; it cannot be bought", progress->gameObject().name(),
                           engine::EnumName(skin));
    return nullptr;
}

int PolymorphSkinProgress::SkinCost(PolymorphSkin skin)
{
    const PolymorphSkinProgressionStep* step = Entry(skin);
    return step != nullptr ? step->cost : ProgressionData::kUnreachable;
}

std::string PolymorphSkinProgress::SkinSprite(PolymorphSkin skin)
{
    const PolymorphSkinProgressionStep* step = Entry(skin);
    return step != nullptr ? step->icon : std::string();
}

std::string PolymorphSkinProgress::SkinButtonSprite(PolymorphSkin skin)
{
    const PolymorphSkinProgressionStep* step = Entry(skin);
    return step != nullptr ? step->buttonIcon : std::string();
}

} // namespace game
