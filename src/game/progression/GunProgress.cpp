/*
 * Tracks which guns are in the shop and which can be used, from two tables built out of
 * ProgressionData and flags kept in the preferences. A won level is counted once, at the scene
 * change, and the count is compared with the next gun's requirement; reaching it opens the gun in
 * the shop and sets the count back to 0. The static queries go through Tables, which builds the
 * tables on first need, so they work before Awake has run. A gun in neither table is reported once
 * and counts as locked.
 */
#include "game/progression/GunProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/player/GunProgressionQueries.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/progression/ProgressionData.h"
#include "game/progression/Saturation.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"

namespace game {

ENGINE_COMPONENT(GunProgress) { type.Field("progressionData", &GunProgress::progressionData); }

namespace {

// In the bonus-level variant the guns from the black hole on come from bonus levels, not the shop.
constexpr int kFirstBonusLevelGun = static_cast<int>(GunType::BlackHoleGun);

void FillDictionary(const GunProgression* table, std::map<GunType, GunProgressionStep>& dictionary, std::vector<GunType>& order,
                    const std::map<GunType, GunProgressionStep>& taken)
{
    if (table == nullptr)
        return;
    for (const GunProgressionStep& step : table->steps) {
        const std::optional<GunType> gun = step.Gun();
        // Skips a step that names no gun, a gun in the taken table and a repeat within this table,
        // so the first entry for a gun wins. The emplace must come last, because it already stores
        // the step.
        if (!gun || taken.contains(*gun) || !dictionary.emplace(*gun, step).second)
            continue;
        // The map sorts by enum value; this list keeps the table's own order, which decides the
        // gun that is unlocked next.
        order.push_back(*gun);
    }
}

} // namespace

void GunProgress::Awake()
{
    BuildDictionaries();
    hub_ = engine::Ref<Observer>(Observer::Instance());
    if (Observer* hub = hub_.Get()) {
        hub->OnWinLevel.Add(this, &GunProgress::MarkLevelWon);
        hub->OnLoadNextScene.Add(this, &GunProgress::CountWonLevel);
    }
    // Without a gun table there is no progression to follow: the holder keeps its own answers.
    if (!progressionOrder_.empty()) {
        GunProgressionQueries::Install(&GunProgress::FirstStepGun, &GunProgress::IsGunUnlockedToUse);
        // OnDestroy resets the shared answers just when this instance installed them, so one
        // without a gun table leaves them alone.
        answersInstalled_ = true;
    }
}

void GunProgress::OnDestroy()
{
    if (answersInstalled_)
        GunProgressionQueries::Reset();
    if (Observer* hub = hub_.Get()) {
        hub->OnWinLevel.Remove(this, &GunProgress::MarkLevelWon);
        hub->OnLoadNextScene.Remove(this, &GunProgress::CountWonLevel);
    }
}

void GunProgress::BuildDictionaries()
{
    if (dictionariesBuilt_)
        return;
    // Set before the tables are read, so a failed read is not repeated, with its messages, on each
    // query.
    dictionariesBuilt_ = true;
    const ProgressionData* data = ProgressionData::CheckedTablesOf(progressionData, "GunProgress", gameObject());
    if (data == nullptr)
        return;
    FillDictionary(data->gunProgression.Get(), gunProgressionDictionary, progressionOrder_, {});
    // Filled second and checked against the first, so a gun named in both tables stays a
    // progression gun and is not treated as an event gun.
    FillDictionary(data->eventGuns.Get(), eventGunsDictionary, eventOrder_, gunProgressionDictionary);
}

GunProgress* GunProgress::Tables()
{
    // Null when no instance exists; the callers then fall back to locked, unreachable or empty
    // values.
    GunProgress* progress = Instance();
    if (progress != nullptr)
        progress->BuildDictionaries();
    return progress;
}

bool GunProgress::IsInATable(GunType gunType) const
{
    return gunProgressionDictionary.contains(gunType) || eventGunsDictionary.contains(gunType);
}

void GunProgress::ReportMissing(GunType gunType)
{
    // The insert succeeds once per gun, so a query made each frame logs a single error.
    if (reportedMissing_.insert(gunType).second)
        engine::Log::Error("GunProgress '{}': no gun table names {}; it counts as locked for good", gameObject().name(), engine::EnumName(gunType));
}

bool GunProgress::Knows(GunType gunType)
{
    if (IsInATable(gunType))
        return true;
    ReportMissing(gunType);
    return false;
}

const GunProgressionStep* GunProgress::ProgressionStep(GunType gunType)
{
    if (const auto found = gunProgressionDictionary.find(gunType); found != gunProgressionDictionary.end())
        return &found->second;
    // An event gun has no progression step, which is no error; it gets null without a report.
    if (!eventGunsDictionary.contains(gunType))
        ReportMissing(gunType);
    return nullptr;
}

// ---- progress -------------------------------------------------------------------------------

int GunProgress::ActualNextGunProgress()
{
    // A negative count (an edited store) counts as none won yet.
    return std::max(0, PreferenceKeys::Read(GameConstants::PrefsNextGunProgress));
}

int GunProgress::VisualNextGunProgress()
{
    const int stored = ActualNextGunProgress();
    GunProgress* progress = Tables();
    // Before the win, and on a bonus level, the stored count is already the right one to show.
    if (progress == nullptr || !progress->alreadyWinLevel || BonusLevelLoader::IsOnBonusLevel())
        return stored;
    const int next = SaturateToInt32(static_cast<std::int64_t>(stored) + 1);
    // Shows in advance what CountWonLevel will store. With 2 stored and a next gun that needs 3
    // levels, the new count 3 opens the gun and returns to 0, so 0 is shown; if the gun needs 5, 3
    // is shown.
    return progress->FirstQualifyingGun(next) ? 0 : next;
}

void GunProgress::CountWonLevel()
{
    // The level-end windows hand over once, but a second raise in the same scene must not count
    // the level twice.
    if (levelCounted_)
        return;
    levelCounted_ = true;
    UpdateNextGunProgress();
}

void GunProgress::UpdateNextGunProgress()
{
    if (BonusLevelLoader::IsOnBonusLevel())
        return;
    // Stored before the unlock check, which reads the count back from the preferences. The sum is
    // made in 64 bits so that the largest int does not overflow.
    engine::Prefs::SetInt(GameConstants::PrefsNextGunProgress, SaturateToInt32(static_cast<std::int64_t>(ActualNextGunProgress()) + 1));
    TryUnlockNextGunToShop();
}

// Goes through the guns in table order and skips any whose requirement is above the count, so a
// later gun with a lower requirement can be chosen first.
std::optional<GunType> GunProgress::FirstQualifyingGun(int progress)
{
    for (GunType gun : progressionOrder_) {
        if (IsGunUnlockedToShop(gun))
            continue;
        if (gunProgressionDictionary.at(gun).levelsCountToGet > progress)
            continue;
        return gun;
    }
    return std::nullopt;
}

void GunProgress::TryUnlockNextGunToShop()
{
    BuildDictionaries();
    const std::optional<GunType> gun = FirstQualifyingGun(ActualNextGunProgress());
    if (!gun)
        return;
    // One gun at most is opened per counted level, since this call also sets the count back to 0.
    UnlockGunToShop(*gun);
    // A gun that costs nothing has no purchase to wait for, so it becomes usable at once.
    if (gunProgressionDictionary.at(*gun).cost == 0)
        UnlockGunToUse(*gun);
}

GunType GunProgress::NextGunToUnlockToShop()
{
    const GunProgress* progress = Tables();
    if (progress == nullptr || progress->progressionOrder_.empty())
        return FirstStepGun();
    for (GunType gun : progress->progressionOrder_)
        if (!IsGunUnlockedToShop(gun))
            return gun;
    // With each gun already in the shop, the first of the table is returned, so the caller gets a
    // valid gun but cannot tell from it that none is left.
    return progress->progressionOrder_.front();
}

bool GunProgress::IsAllGunsUnlockedToShop()
{
    const bool bonusLevelVariant = RemoteUnlockingElementsConfig::CurrentVariant() == UnlockingElementsConfig::ElementsOnBonusLevels;
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers) {
        // Ends the walk at the first gun that bonus levels supply. The earlier ones have passed
        // the shop test by then, provided the names are listed in ascending enum order.
        if (bonusLevelVariant && static_cast<int>(gun) >= kFirstBonusLevelGun)
            return true;
        if (!IsGunUnlockedToShop(gun))
            return false;
    }
    return true;
}

// ---- states ---------------------------------------------------------------------------------

bool GunProgress::IsGunForEvent(GunType gunType)
{
    const GunProgress* progress = Tables();
    return progress != nullptr && progress->eventGunsDictionary.contains(gunType);
}

bool GunProgress::IsGunUnlockedToShop(GunType gunType)
{
    GunProgress* progress = Tables();
    if (progress == nullptr)
        return false;
    // Event guns need no flag to count as in the shop, and the early return keeps them from the
    // step lookup.
    if (progress->eventGunsDictionary.contains(gunType))
        return true;
    const GunProgressionStep* step = progress->ProgressionStep(gunType);
    // A requirement of 0 levels means available from the start, without a stored flag.
    return step != nullptr && (step->levelsCountToGet == 0 || PreferenceKeys::IsMemberFlagSet(gunType, PreferenceKeys::kProgressToShop));
}

bool GunProgress::IsGunUnlockedToUse(GunType gunType)
{
    GunProgress* progress = Tables();
    // Knows comes first so that a gun in no table is locked even if an old flag for it is still
    // stored.
    if (progress == nullptr || !progress->Knows(gunType))
        return false;
    const GunProgressionStep* step = progress->ProgressionStep(gunType);
    // A gun on trial counts as usable for as long as the trial is stored. An event gun has no
    // step, so it depends on the trial or its flag.
    return (step != nullptr && step->levelsCountToGet == 0) || IsGunTrial(gunType)
           || PreferenceKeys::IsMemberFlagSet(gunType, PreferenceKeys::kProgress);
}

void GunProgress::UnlockGunToShop(GunType gunType)
{
    BuildDictionaries();
    if (!Knows(gunType))
        return;
    PreferenceKeys::SetMemberFlag(gunType, PreferenceKeys::kProgressToShop);
    // Levels counted so far are used up by this unlock, and the next gun starts from 0. The flag
    // and the count are both written before the event, so listeners read the new state.
    engine::Prefs::SetInt(GameConstants::PrefsNextGunProgress, 0);
    if (Observer* hub = hub_.Get())
        hub->OnFullProgressGun.Raise(gunType);
}

void GunProgress::UnlockGunToUse(GunType gunType)
{
    BuildDictionaries();
    if (!Knows(gunType))
        return;
    PreferenceKeys::SetMemberFlag(gunType, PreferenceKeys::kProgress);
    // A newly usable gun also becomes the selected one, so after several unlocks in a row the last
    // stays selected.
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(gunType));
    if (Observer* hub = hub_.Get())
        hub->OnPlayerUnlockedGun.Raise(gunType);
}

// ---- table values ---------------------------------------------------------------------------

int GunProgress::LevelsCountToGet(GunType gunType)
{
    GunProgress* progress = Tables();
    if (progress == nullptr)
        return ProgressionData::kUnreachable;
    // Handled before the step lookup because event guns have no level requirement; the unreachable
    // value keeps a comparison with a level count from passing.
    if (progress->eventGunsDictionary.contains(gunType)) {
        engine::Log::Warning("{0} is for event. It hasn't cost. It hasn't levels count to get.", engine::EnumName(gunType));
        return ProgressionData::kUnreachable;
    }
    const GunProgressionStep* step = progress->ProgressionStep(gunType);
    return step != nullptr ? step->levelsCountToGet : ProgressionData::kUnreachable;
}

int GunProgress::GunCost(GunType gunType)
{
    GunProgress* progress = Tables();
    if (progress == nullptr)
        return ProgressionData::kUnreachable;
    if (progress->eventGunsDictionary.contains(gunType)) {
        engine::Log::Warning("{0} is for event. It hasn't cost.", engine::EnumName(gunType));
        // Unlike an unknown gun, which costs the unreachable value, an event gun is given a cost
        // of 0.
        return 0;
    }
    const GunProgressionStep* step = progress->ProgressionStep(gunType);
    return step != nullptr ? step->cost : ProgressionData::kUnreachable;
}

const SharedGunData* GunProgress::GunData(GunType gunType)
{
    GunProgress* progress = Tables();
    if (progress == nullptr)
        return nullptr;
    // Looks at event guns first, since ProgressionStep gives null for them.
    if (const auto found = progress->eventGunsDictionary.find(gunType); found != progress->eventGunsDictionary.end())
        return found->second.sharedGunData.Get();
    const GunProgressionStep* step = progress->ProgressionStep(gunType);
    return step != nullptr ? step->sharedGunData.Get() : nullptr;
}

std::string GunProgress::GunImage(GunType gunType)
{
    // This gun's picture follows the chosen polymorph skin, so the table's icon is not used for
    // it.
    if (gunType == GunType::PolymorphGun)
        return PolymorphSkinProgress::SkinButtonSprite(PolymorphSkinProgress::CurrentSkin());
    const SharedGunData* data = GunData(gunType);
    return data != nullptr ? data->icon : std::string();
}

std::string GunProgress::GunButtonImage(GunType gunType)
{
    if (gunType == GunType::PolymorphGun)
        return PolymorphSkinProgress::SkinButtonSprite(PolymorphSkinProgress::CurrentSkin());
    const SharedGunData* data = GunData(gunType);
    return data != nullptr ? data->buttonIcon : std::string();
}

GunType GunProgress::FirstStepGun()
{
    const GunProgress* progress = Tables();
    // Needs a fallback because front on an empty list is undefined; FireGun is the answer without
    // tables.
    if (progress == nullptr || progress->progressionOrder_.empty())
        return GunType::FireGun;
    return progress->progressionOrder_.front();
}

std::optional<GunType> GunProgress::StoredGun(std::string_view key)
{
    const int stored = PreferenceKeys::Read(key);
    // The stored mark for no gun is a normal state, so it returns before the checks that may log a
    // warning.
    if (stored == kNoGun)
        return std::nullopt;
    const std::optional<GunType> gun = EnumFromNumber<GunType>(stored);
    GunProgress* progress = Tables();
    if (progress == nullptr)
        return std::nullopt;
    // The number must name a gun and that gun must be in a table; otherwise a leftover value could
    // select a gun without data.
    if (gun && progress->IsInATable(*gun))
        return gun;
    // Remembered per key, so a bad value is logged once for each key and not on each read.
    if (progress->reportedKeys_.emplace(key).second)
        engine::Log::Warning("\"{}\" holds {}, which names no gun of the gun tables; reading it as none", key, stored);
    return std::nullopt;
}

// ---- trial ----------------------------------------------------------------------------------

bool GunProgress::IsGunTrial(GunType gunType) { return StoredGun(GameConstants::PrefsCurrentTrialGun) == gunType; }

void GunProgress::SetGunTrial(GunType gunType)
{
    BuildDictionaries();
    if (!Knows(gunType))
        return;
    // The trial gun is selected at once; ResetGunTrial later moves the selection to an owned gun.
    engine::Prefs::SetInt(GameConstants::PrefsCurrentTrialGun, static_cast<int>(gunType));
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(gunType));
}

void GunProgress::ResetGunTrial()
{
    BuildDictionaries();
    // Must come before the search, because IsGunUnlockedToUse counts the trial gun as usable and
    // could pick it again.
    engine::Prefs::SetInt(GameConstants::PrefsCurrentTrialGun, kNoGun);
    std::optional<GunType> highestOwned;
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers)
        if (IsInATable(gun) && IsGunUnlockedToUse(gun))
            highestOwned = gun;
    if (highestOwned)
        engine::Prefs::SetInt(GameConstants::PrefsLastSelectedGun, static_cast<int>(*highestOwned));
}

// ---- developer operations -------------------------------------------------------------------

void GunProgress::UnlockAllGunsToShop()
{
    BuildDictionaries();
    // Each call raises its own event and clears the level count.
    for (GunType gun : progressionOrder_)
        UnlockGunToShop(gun);
}

void GunProgress::UnlockAllGunsToUse()
{
    // The shop flags come first, then the use flags, so no progression gun ends up usable but
    // missing from the shop. Event guns need the second flag alone.
    UnlockAllGunsToShop();
    for (GunType gun : progressionOrder_)
        UnlockGunToUse(gun);
    for (GunType gun : eventOrder_)
        UnlockGunToUse(gun);
}

void GunProgress::UnlockNextGunToShop() { UnlockGunToShop(NextGunToUnlockToShop()); }

} // namespace game
