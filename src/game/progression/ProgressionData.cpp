#include "game/progression/ProgressionData.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_RECORD(UpgradeProgressionStep)
{
    type.Field("cost", &UpgradeProgressionStep::cost).Field("resultValue", &UpgradeProgressionStep::resultValue);
}

ENGINE_RECORD(HandsSkinProgression)
{
    type.Field("handsSkinToGet", &HandsSkinProgression::handsSkinToGet)
        .Field("levelsCountToGet", &HandsSkinProgression::levelsCountToGet)
        .Field("cost", &HandsSkinProgression::cost);
}

ENGINE_RECORD(PolymorphSkinProgressionStep)
{
    type.Field("skinType", &PolymorphSkinProgressionStep::skinType).Field("cost", &PolymorphSkinProgressionStep::cost);
}

ENGINE_ASSET(ProgressionData)
{
    type.Field("gunProgression", &ProgressionData::gunProgression)
        .Field("eventGuns", &ProgressionData::eventGuns)
        .Field("handsSkinProgression", &ProgressionData::handsSkinProgression)
        .Field("polymorphSkinsProgression", &ProgressionData::polymorphSkinsProgression)
        .Field("damageMultiplierProgression", &ProgressionData::damageMultiplierProgression)
        .Field("moneyBonusProgression", &ProgressionData::moneyBonusProgression)
        .Field("playerHealthProgression", &ProgressionData::playerHealthProgression);
}

namespace {

constexpr float kLowestHealthResult = 2;

const char* TableName(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::DamageMultiplierUpgrade: return "damageMultiplierProgression";
    case UpgradeType::MoneyBonusUpgrade: return "moneyBonusProgression";
    case UpgradeType::PlayerHealthUpgrade: return "playerHealthProgression";
    }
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
    throw std::out_of_range("upgradeType");
}

std::optional<float> ProgressionData::ResultValueAt(UpgradeType upgradeType, int level) const
{
    const std::vector<UpgradeProgressionStep>& table = UpgradeProgression(upgradeType);
    if (table.empty())
        return std::nullopt;
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(level, 0, last))].resultValue;
}

namespace {

bool CheckUpgradeTables(const ProgressionData& data)
{
    bool sound = true;
    for (const auto& [upgradeType, name] : engine::EnumNames<UpgradeType>::kMembers) {
        if (data.UpgradeProgression(upgradeType).empty()) {
            engine::Log::Error("{}: {} has no step; {} plays its neutral value", data.assetPath(), TableName(upgradeType), name);
            sound = false;
        }
    }
    for (std::size_t i = 0; i < data.playerHealthProgression.size(); ++i) {
        if (data.playerHealthProgression[i].resultValue < kLowestHealthResult) {
            engine::Log::Error("{}: playerHealthProgression[{}] gives health {}; the player gets {}", data.assetPath(), i,
                               data.playerHealthProgression[i].resultValue, kLowestHealthResult);
            sound = false;
        }
    }
    return sound;
}

bool CheckGunTable(const ProgressionData& data, const engine::AssetRef<GunProgression>& table, const char* field,
                   std::map<GunType, const char*>& seen)
{
    if (table.Get() == nullptr) {
        engine::Log::Error("{}: {} names no gun table", data.assetPath(), field);
        return false;
    }
    bool sound = true;
    for (std::size_t i = 0; i < table->steps.size(); ++i) {
        const std::optional<GunType> gun = table->steps[i].Gun();
        if (!gun) {
            engine::Log::Error("{}: steps[{}] names no gun data", table->assetPath(), i);
            sound = false;
        } else if (const auto [it, added] = seen.emplace(*gun, field); !added) {
            engine::Log::Error("{}: {} stands in {} already; the second entry is ignored", table->assetPath(), engine::EnumName(*gun), it->second);
            sound = false;
        }
    }
    return sound;
}

bool CheckSkinTables(const ProgressionData& data)
{
    bool sound = true;
    for (const auto& [skin, name] : engine::EnumNames<HandsSkin>::kMembers) {
        if (skin == HandsSkin::None)
            continue;
        const bool present = std::any_of(data.handsSkinProgression.begin(), data.handsSkinProgression.end(),
                                         [skin = skin](const HandsSkinProgression& entry) { return entry.handsSkinToGet == skin; });
        if (!present) {
            engine::Log::Error("{}: handsSkinProgression has no entry for {}", data.assetPath(), name);
            sound = false;
        }
    }
    const bool hasGift = std::any_of(data.polymorphSkinsProgression.begin(), data.polymorphSkinsProgression.end(),
                                     [](const PolymorphSkinProgressionStep& step) { return step.skinType == PolymorphSkin::Gift; });
    if (!hasGift) {
        engine::Log::Error("{}: polymorphSkinsProgression has no entry for Gift", data.assetPath());
        sound = false;
    }
    return sound;
}

} // namespace

bool ProgressionData::CheckTables() const
{
    std::map<GunType, const char*> seen;
    const bool upgrades = CheckUpgradeTables(*this);
    const bool guns = CheckGunTable(*this, gunProgression, "gunProgression", seen);
    const bool eventGunTable = CheckGunTable(*this, eventGuns, "eventGuns", seen);
    const bool skins = CheckSkinTables(*this);
    return upgrades && guns && eventGunTable && skins;
}

} // namespace game
