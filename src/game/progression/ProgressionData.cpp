#include "game/progression/ProgressionData.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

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

// Every gun the game knows must stand in one of the two tables: a question about any other
// cannot be answered.
bool CheckEveryGunHasATable(const ProgressionData& data, const std::map<GunType, const char*>& seen)
{
    bool sound = true;
    for (const auto& [gun, name] : engine::EnumNames<GunType>::kMembers) {
        if (!seen.contains(gun)) {
            engine::Log::Error("{}: neither gunProgression nor eventGuns names {}; it stays locked", data.assetPath(), name);
            sound = false;
        }
    }
    return sound;
}

// A skin named twice, or the member that names no skin, is a fault of the table; the first
// entry of a skin stands.
template <typename Skin, typename Entry>
bool CheckSkinEntries(const ProgressionData& data, const std::vector<Entry>& table, const char* field, Skin Entry::*skinOf, Skin noSkin)
{
    bool sound = true;
    std::set<Skin> seen;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Skin skin = table[i].*skinOf;
        if (skin == noSkin) {
            engine::Log::Error("{}: {}[{}] names {}, which is no skin; the entry is ignored", data.assetPath(), field, i, engine::EnumName(skin));
            sound = false;
        } else if (!seen.insert(skin).second) {
            engine::Log::Error("{}: {}[{}] names {} again; the second entry is ignored", data.assetPath(), field, i, engine::EnumName(skin));
            sound = false;
        }
    }
    return sound;
}

bool CheckSkinTables(const ProgressionData& data)
{
    bool sound = CheckSkinEntries(data, data.handsSkinProgression, "handsSkinProgression", &HandsSkinProgression::handsSkinToGet, HandsSkin::None);
    sound = CheckSkinEntries(data, data.polymorphSkinsProgression, "polymorphSkinsProgression", &PolymorphSkinProgressionStep::skinType,
                             PolymorphSkin::None)
            && sound;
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
    if (verdict_)
        return *verdict_;
    std::map<GunType, const char*> seen;
    const bool upgrades = CheckUpgradeTables(*this);
    const bool guns = CheckGunTable(*this, gunProgression, "gunProgression", seen);
    const bool eventGunTable = CheckGunTable(*this, eventGuns, "eventGuns", seen);
    const bool everyGun = CheckEveryGunHasATable(*this, seen);
    const bool skins = CheckSkinTables(*this);
    verdict_ = upgrades && guns && eventGunTable && everyGun && skins;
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
    data->CheckTables();
    return data;
}

} // namespace game
