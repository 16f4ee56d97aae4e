/*
 * Takes hand skins from locked to the shop and then to use, with the win count and each skin's
 * flags kept in the stored preferences. A win raised by the hub runs through CountWonLevel to
 * UpdateNextHandsSkinProgress, which stores the higher count and then tests the first skin in
 * table order that is not yet in the shop. Putting a skin in the shop sets the shared count back
 * to 0, so the next one starts counting from there. Questions about a skin go through Tables and
 * Entry, which build the dictionary when needed and report an unlisted skin.
 */
#include "game/progression/HandsSkinProgress.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/frame/GameConstants.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/Saturation.h"

namespace game {

ENGINE_COMPONENT(HandsSkinProgress) { type.Field("progressionData", &HandsSkinProgress::progressionData); }

void HandsSkinProgress::Awake()
{
    BuildDictionary();
    hub_ = engine::Ref<Observer>(Observer::Instance());
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Add(this, &HandsSkinProgress::CountWonLevel);
}

void HandsSkinProgress::OnDestroy()
{
    // The stored hub_ is used instead of asking Observer::Instance() again, so the handler is
    // removed from the same hub that took it in Awake.
    if (Observer* hub = hub_.Get())
        hub->OnWinLevel.Remove(this, &HandsSkinProgress::CountWonLevel);
}

void HandsSkinProgress::BuildDictionary()
{
    if (dictionaryBuilt_)
        return;
    // Set before the tables are fetched, so a failed fetch is not tried again; the dictionary then
    // stays empty and every skin counts as unlisted.
    dictionaryBuilt_ = true;
    const game::ProgressionData* data = ProgressionData::CheckedTablesOf(progressionData, "HandsSkinProgress", gameObject());
    if (data == nullptr)
        return;
    for (const HandsSkinProgression& entry : data->handsSkinProgression) {
        // The first entry of a skin wins: for entries A, B, A the second A fails to emplace and is
        // skipped, so order_ holds A, B and agrees with the dictionary.
        if (entry.handsSkinToGet == HandsSkin::None || !handsSkinProgressionDictionary.emplace(entry.handsSkinToGet, entry).second)
            continue;
        order_.push_back(entry.handsSkinToGet);
    }
}

HandsSkinProgress* HandsSkinProgress::Tables()
{
    HandsSkinProgress* progress = Instance();
    if (progress != nullptr)
        progress->BuildDictionary();
    return progress;
}

// The returned pointer leads into the dictionary, which is filled once and not changed afterwards,
// so it holds as long as this object does. The insert into reportedMissing_ succeeds only the
// first time, which limits the error to one per skin.
const HandsSkinProgression* HandsSkinProgress::Entry(HandsSkin skin)
{
    if (const auto found = handsSkinProgressionDictionary.find(skin); found != handsSkinProgressionDictionary.end())
        return &found->second;
    if (reportedMissing_.insert(skin).second)
        engine::Log::Error("HandsSkinProgress '{}': the hand skin table names no {}; it counts as locked for good", gameObject().name(),
                           engine::EnumName(skin));
    return nullptr;
}

// ---- progress -------------------------------------------------------------------------------

int HandsSkinProgress::NextHandsSkinProgress()
{
    // A negative count (an edited store) counts as none won yet.
    return std::max(0, PreferenceKeys::Read(GameConstants::PrefsNextHandSkinProgress));
}

void HandsSkinProgress::CountWonLevel()
{
    // At most one count per win, whoever raises the win again.
    if (winCounted_)
        return;
    // Nothing sets this back, so it holds for the life of the object. It is set before the bonus
    // level test, so a win on a bonus level uses it up too.
    winCounted_ = true;
    UpdateNextHandsSkinProgress();
}

void HandsSkinProgress::UpdateNextHandsSkinProgress()
{
    if (BonusLevelLoader::IsOnBonusLevel())
        return;
    // The sum is formed in 64 bits, so adding 1 to a stored 2147483647 cannot overflow an int. It
    // must be stored before the unlock test, which reads the count back from the preferences.
    engine::Prefs::SetInt(GameConstants::PrefsNextHandSkinProgress,
                          SaturateToInt32(static_cast<std::int64_t>(NextHandsSkinProgress()) + 1));
    TryUnlockNextHandsSkinToShop();
}

// For a skin that needs 3 levels and a stored count of 2, the next win stores 3, 3 >= 3 holds, the
// skin enters the shop and the count returns to 0. A skin the table does not name has kUnreachable
// as its count.
void HandsSkinProgress::TryUnlockNextHandsSkinToShop()
{
    const HandsSkin next = NextHandsSkinToUnlockToShop();
    if (NextHandsSkinProgress() >= LevelsCountToGet(next))
        UnlockHandsSkinToShop(next);
}

HandsSkin HandsSkinProgress::NextHandsSkinToUnlockToShop()
{
    const HandsSkinProgress* progress = Tables();
    if (progress == nullptr)
        return HandsSkin::Standard;
    // Entries with a count of 0 are passed over, since they count as in the shop without a stored
    // flag. Standard is also the answer when no instance exists, so the result alone does not tell
    // these cases apart.
    for (HandsSkin skin : progress->order_)
        if (!IsHandsSkinUnlockedToShop(skin))
            return skin;
    return HandsSkin::Standard;
}

// ---- states ---------------------------------------------------------------------------------

bool HandsSkinProgress::IsHandsSkinUnlockedToShop(HandsSkin skin)
{
    HandsSkinProgress* progress = Tables();
    const HandsSkinProgression* entry = progress != nullptr ? progress->Entry(skin) : nullptr;
    return entry != nullptr && (entry->levelsCountToGet == 0 || PreferenceKeys::IsMemberFlagSet(skin, PreferenceKeys::kProgressToShop));
}

bool HandsSkinProgress::IsHandsSkinUnlockedToUse(HandsSkin skin)
{
    HandsSkinProgress* progress = Tables();
    const HandsSkinProgression* entry = progress != nullptr ? progress->Entry(skin) : nullptr;
    // Shop and use have separate flags under separate key parts; only a count of 0 makes a skin
    // both at once.
    return entry != nullptr && (entry->levelsCountToGet == 0 || PreferenceKeys::IsMemberFlagSet(skin, PreferenceKeys::kProgress));
}

bool HandsSkinProgress::IsAllHandsSkinsUnlocked()
{
    // Runs over the members of the enum and not over order_, so a skin the table leaves out keeps
    // the answer false.
    return std::all_of(engine::EnumNames<HandsSkin>::kMembers.begin(), engine::EnumNames<HandsSkin>::kMembers.end(), [](const auto& member) {
        return member.first == HandsSkin::None || IsHandsSkinUnlockedToUse(member.first);
    });
}

void HandsSkinProgress::UnlockHandsSkinToShop(HandsSkin skin)
{
    BuildDictionary();
    if (Entry(skin) == nullptr)
        return;
    PreferenceKeys::SetMemberFlag(skin, PreferenceKeys::kProgressToShop);
    // The count is shared by all skins and is cleared whichever skin is unlocked, even one already
    // in the shop. An unlisted skin has returned above and leaves it alone.
    engine::Prefs::SetInt(GameConstants::PrefsNextHandSkinProgress, 0);
}

void HandsSkinProgress::UnlockHandsSkinToUse(HandsSkin skin)
{
    BuildDictionary();
    if (Entry(skin) == nullptr)
        return;
    // Only the use flag is set; the shop flag and the win count stay as they were. Flag and
    // selection are stored before the event is raised, so a listener that reads them finds the new
    // skin.
    PreferenceKeys::SetMemberFlag(skin, PreferenceKeys::kProgress);
    engine::Prefs::SetInt(GameConstants::PrefsLastSelectedHandSkin, static_cast<int>(skin));
    if (Observer* hub = hub_.Get())
        hub->OnPlayerUnlockedHandsSkin.Raise(skin);
}

// ---- table values ---------------------------------------------------------------------------

int HandsSkinProgress::LevelsCountToGet(HandsSkin skin)
{
    HandsSkinProgress* progress = Tables();
    const HandsSkinProgression* entry = progress != nullptr ? progress->Entry(skin) : nullptr;
    return entry != nullptr ? entry->levelsCountToGet : ProgressionData::kUnreachable;
}

int HandsSkinProgress::HandsSkinCost(HandsSkin skin)
{
    HandsSkinProgress* progress = Tables();
    const HandsSkinProgression* entry = progress != nullptr ? progress->Entry(skin) : nullptr;
    return entry != nullptr ? entry->cost : ProgressionData::kUnreachable;
}

std::string HandsSkinProgress::HandsSkinImage(HandsSkin skin)
{
    HandsSkinProgress* progress = Tables();
    const HandsSkinProgression* entry = progress != nullptr ? progress->Entry(skin) : nullptr;
    return entry != nullptr ? entry->icon : std::string();
}

// ---- developer operations -------------------------------------------------------------------

void HandsSkinProgress::UnlockAllHandsSkinsToUse()
{
    BuildDictionary();
    // Each call also selects its skin and raises the unlock event, so the last skin of the table
    // ends up worn.
    for (HandsSkin skin : order_)
        UnlockHandsSkinToUse(skin);
}

void HandsSkinProgress::UnlockAllHandsSkinsToShop()
{
    BuildDictionary();
    for (HandsSkin skin : order_)
        UnlockHandsSkinToShop(skin);
}

void HandsSkinProgress::UnlockNextHandsSkinToShop() { UnlockHandsSkinToShop(NextHandsSkinToUnlockToShop()); }

} // namespace game
