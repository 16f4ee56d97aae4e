/*
 * Describes the progression tables to the data loader, checks them and reads upgrade values by
 * level. The record checks judge one entry by itself; TableFaults judges what needs whole tables,
 * such as gaps and duplicates, and collects its findings from the helpers in a fixed order. Two
 * callers use that list: the load check, which reports the first fault, and CheckTables, which
 * logs them all and remembers the verdict. CheckedTablesOf gives a singleton its tables after that
 * check.
 */
#include "game/progression/ProgressionData.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

void RequireCostNotNegative(int cost, engine::LoadContext& context)
{
    if (cost < 0)
        context.FailAt("cost", fmt::format("a cost of {} is negative", cost));
}

} // namespace

ENGINE_RECORD(UpgradeProgressionStep)
{
    type.Field("cost", &UpgradeProgressionStep::cost)
        .Field("resultValue", &UpgradeProgressionStep::resultValue)
        .Check([](const UpgradeProgressionStep& step, engine::LoadContext& context) {
            RequireCostNotNegative(step.cost, context);
            // A single step does not know which table it stands in, so the higher floor for health
            // is checked with the whole table in AddUpgradeTableFaults.
            if (step.resultValue < 0.0f)
                context.FailAt("resultValue", fmt::format("a result value of {} is negative", step.resultValue));
        });
}

ENGINE_RECORD(HandsSkinProgression)
{
    type.Field("handsSkinToGet", &HandsSkinProgression::handsSkinToGet)
        .Field("levelsCountToGet", &HandsSkinProgression::levelsCountToGet)
        .Field("cost", &HandsSkinProgression::cost)
        .Field("icon", &HandsSkinProgression::icon)
        .Check([](const HandsSkinProgression& skin, engine::LoadContext& context) {
            if (skin.levelsCountToGet < 0)
                context.FailAt("levelsCountToGet", fmt::format("{} levels to get a skin is negative", skin.levelsCountToGet));
            RequireCostNotNegative(skin.cost, context);
        });
}

ENGINE_RECORD(PolymorphSkinProgressionStep)
{
    type.Field("skinType", &PolymorphSkinProgressionStep::skinType)
        .Field("cost", &PolymorphSkinProgressionStep::cost)
        .Field("icon", &PolymorphSkinProgressionStep::icon)
        .Field("buttonIcon", &PolymorphSkinProgressionStep::buttonIcon)
        .Check([](const PolymorphSkinProgressionStep& step, engine::LoadContext& context) { RequireCostNotNegative(step.cost, context); });
}

// The table faults that Awake logs refuse the file when it is read.
ENGINE_ASSET(ProgressionData)
{
    type.Field("gunProgression", &ProgressionData::gunProgression)
        .Field("eventGuns", &ProgressionData::eventGuns)
        .Field("handsSkinProgression", &ProgressionData::handsSkinProgression)
        .Field("polymorphSkinsProgression", &ProgressionData::polymorphSkinsProgression)
        .Field("damageMultiplierProgression", &ProgressionData::damageMultiplierProgression)
        .Field("moneyBonusProgression", &ProgressionData::moneyBonusProgression)
        .Field("playerHealthProgression", &ProgressionData::playerHealthProgression)
        .Check([](const ProgressionData& data, engine::LoadContext& context) {
            const std::vector<ProgressionData::TableFault> faults = data.TableFaults();
            if (faults.empty())
                return;
            // One fault is enough to refuse the file, so only the first is told; the order of
            // calls in TableFaults decides which one that is.
            const ProgressionData::TableFault& first = faults.front();
            // A fault of a gun table is told by that table's file.
            if (first.asset != &data)
                context.Fail(fmt::format("{}: {}", first.asset->assetPath(), first.what));
            context.Fail(first.what);
        });
}

namespace {

constexpr float kLowestHealthResult = 2;

// Gives the field name as the data file spells it, so a fault message points to the table to edit.
// It must stay in step with the fields registered above.
const char* TableName(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return "damageMultiplierProgression";
    case UpgradeType::MoneyBonusUpgrade: return "moneyBonusProgression";
    case UpgradeType::PlayerHealthUpgrade: return "playerHealthProgression";
    }
    // Reached only by a number that is no member of the enum.
    return "?";
}

} // namespace

const std::vector<UpgradeProgressionStep>& ProgressionData::UpgradeProgression(UpgradeType upgradeType) const
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return damageMultiplierProgression;
    case UpgradeType::MoneyBonusUpgrade: return moneyBonusProgression;
    case UpgradeType::PlayerHealthUpgrade: return playerHealthProgression;
    }
    // There is no table to return a reference to, so a value outside the enum throws.
    throw std::out_of_range("upgradeType");
}

std::optional<float> ProgressionData::ResultValueAt(UpgradeType upgradeType, int level) const
{
    const std::vector<UpgradeProgressionStep>& table = UpgradeProgression(upgradeType);
    // Must come before the clamp: an empty table would make last -1, and std::clamp needs its low
    // bound not above its high one.
    if (table.empty())
        return std::nullopt;
    const int last = static_cast<int>(table.size()) - 1;
    // With four steps last is 3, so level 9 reads step 3 and level -1 reads step 0.
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))].resultValue;
}

namespace {

using TableFault = ProgressionData::TableFault;

void AddUpgradeTableFaults(const ProgressionData& data, std::vector<TableFault>& faults)
{
    // Asks for the table of every member, so a new UpgradeType without a case in
    // UpgradeProgression throws as soon as tables are checked.
    for (const auto& [upgradeType, name] : engine::EnumNames<UpgradeType>::kMembers)
        if (data.UpgradeProgression(upgradeType).empty())
            faults.push_back({&data, fmt::format("{} has no step", TableName(upgradeType)), fmt::format("{} plays its neutral value", name)});
    // Each step is checked, not just the first, so a low value anywhere in the table gets its own
    // fault with its index.
    for (std::size_t i = 0; i < data.playerHealthProgression.size(); ++i)
        if (data.playerHealthProgression[i].resultValue < kLowestHealthResult)
            faults.push_back({&data, fmt::format("playerHealthProgression[{}] gives health {}", i, data.playerHealthProgression[i].resultValue),
                              fmt::format("the player gets {}", kLowestHealthResult)});
}

// Adds one gun table's faults and notes its guns in seen, which maps a gun to the field where it
// was first met. Both gun tables go through the same map, so a repeat is found within one table
// and across the two.
void AddGunTableFaults(const ProgressionData& data, const engine::AssetRef<GunProgression>& table, const char* field,
                       std::map<GunType, const char*>& seen, std::vector<TableFault>& faults)
{
    // Leaves seen without this table's guns, which is why TableFaults skips the search for missing
    // guns in that case.
    if (table.Get() == nullptr) {
        faults.push_back({&data, fmt::format("{} names no gun table", field), {}});
        return;
    }
    for (std::size_t i = 0; i < table->steps.size(); ++i) {
        const std::optional<GunType> gun = table->steps[i].Gun();
        // emplace does not overwrite, so the iterator leads to the first place. A gun in both
        // tables, with gunProgression read first, gives a fault against the eventGuns asset saying
        // that it stands in gunProgression already.
        if (!gun)
            faults.push_back({table.Get(), fmt::format("steps[{}] names no gun data", i), {}});
        else if (const auto [it, added] = seen.emplace(*gun, field); !added)
            faults.push_back({table.Get(), fmt::format("{} stands in {} already", engine::EnumName(*gun), it->second), "the second entry is ignored"});
    }
}

// Every gun the game knows must stand in one of the two tables: a question about any other
// cannot be answered.
void AddGunsWithoutATable(const ProgressionData& data, const std::map<GunType, const char*>& seen, std::vector<TableFault>& faults)
{
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers)
        if (!seen.contains(gun))
            faults.push_back({&data, fmt::format("neither gunProgression nor eventGuns names {}", name), "it stays locked"});
}

// A skin named twice, or the member that names no skin, is a fault of the table; the first
// entry of a skin stands.
template <typename Skin, typename Entry>
void AddSkinEntryFaults(const ProgressionData& data, const std::vector<Entry>& table, const char* field, Skin Entry::*skinOf, Skin noSkin,
                        std::vector<TableFault>& faults)
{
    // The member pointer skinOf picks the field that holds the skin, so the same check serves
    // entries of different types.
    std::set<Skin> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Skin skin = table[i].*skinOf;
        // noSkin is never put into seen, so two such entries are both told as naming no skin and
        // neither as a repeat.
        if (skin == noSkin)
            faults.push_back({&data, fmt::format("{}[{}] names {}, which is no skin", field, i, engine::EnumName(skin)), "the entry is ignored"});
        else if (!seen.insert(skin).second)
            faults.push_back({&data, fmt::format("{}[{}] names {} again", field, i, engine::EnumName(skin)), "the second entry is ignored"});
    }
}

void AddSkinTableFaults(const ProgressionData& data, std::vector<TableFault>& faults)
{
    AddSkinEntryFaults(data, data.handsSkinProgression, "handsSkinProgression", &HandsSkinProgression::handsSkinToGet, HandsSkin::None, faults);
    AddSkinEntryFaults(data, data.polymorphSkinsProgression, "polymorphSkinsProgression", &PolymorphSkinProgressionStep::skinType,
                       PolymorphSkin::None, faults);
    // Walks the enum and not the table, so a hand skin added to HandsSkin needs an entry before
    // the file passes.
    for (const auto& [skin, name] : engine::EnumNames<HandsSkin>::kMembers) {
        if (skin == HandsSkin::None)
            continue;
        // The capture copies skin into a variable of its own, because a structured binding cannot
        // be captured by name in every language version.
        const bool present = std::any_of(data.handsSkinProgression.begin(), data.handsSkinProgression.end(),
                                         [skin = skin](const HandsSkinProgression& entry) { return entry.handsSkinToGet == skin; });
        if (!present)
            faults.push_back({&data, fmt::format("handsSkinProgression has no entry for {}", name), {}});
    }
    // Of the polymorph figures only Gift is required here, the one PolymorphSkinProgress falls
    // back to. Another figure may be absent; it then has the price kUnreachable.
    const bool hasGift = std::any_of(data.polymorphSkinsProgression.begin(), data.polymorphSkinsProgression.end(),
                                     [](const PolymorphSkinProgressionStep& step) { return step.skinType == PolymorphSkin::Gift; });
    if (!hasGift)
        faults.push_back({&data, "polymorphSkinsProgression has no entry for Gift", {}});
}

} // namespace

std::vector<ProgressionData::TableFault> ProgressionData::TableFaults() const
{
    std::vector<TableFault> faults;
    // Filled by the two gun table calls and read by AddGunsWithoutATable, so those calls have to
    // come first.
    std::map<GunType, const char*> seen;
    AddUpgradeTableFaults(*this, faults);
    AddGunTableFaults(*this, gunProgression, "gunProgression", seen, faults);
    AddGunTableFaults(*this, eventGuns, "eventGuns", seen, faults);
    // With a gun table missing, each of its guns would be told as a fault of its own and bury the
    // one that matters.
    if (gunProgression.Get() != nullptr && eventGuns.Get() != nullptr)
        AddGunsWithoutATable(*this, seen, faults);
    AddSkinTableFaults(*this, faults);
    return faults;
}

bool ProgressionData::CheckTables() const
{
    // The stored verdict stands for the asset's lifetime: tables changed in code after the first
    // call are not checked again.
    if (verdict_)
        return *verdict_;
    const std::vector<TableFault> faults = TableFaults();
    for (const TableFault& fault : faults) {
        // An empty instead means there is no replacement behaviour to tell, so the message ends
        // after the fault.
        if (fault.instead.empty())
            engine::Log::Error("{}: {}", fault.asset->assetPath(), fault.what);
        else
            engine::Log::Error("{}: {}; {}", fault.asset->assetPath(), fault.what, fault.instead);
    }
    verdict_ = faults.empty();
    return *verdict_;
}

const ProgressionData* ProgressionData::CheckedTablesOf(const engine::AssetRef<ProgressionData>& field, std::string_view ownerType,
                                                        const engine::GameObject& owner)
{
    const ProgressionData* data = field.Get();
    if (data == nullptr) {
        engine::Log::Error("{} '{}' has no progressionData; nothing progresses", ownerType, owner.name());
        return nullptr;
    }
    // The verdict is not used: tables with faults are still returned, and the log tells what is
    // played in place of the faulty parts.
    data->CheckTables();
    return data;
}

} // namespace game
