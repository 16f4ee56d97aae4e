#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/progression/GunProgression.h"
#include "game/progression/UpgradeType.h"

namespace engine {
class GameObject;
}

namespace game {

// One step of an upgrade table.
struct UpgradeProgressionStep {
    // Money to reach this step from the one before; never used for step 0.
    int cost = 0;
    // The effective value while the stored level is this step's index.
    float resultValue = 0;
};

// One hand skin of the hand skin table.
struct HandsSkinProgression {
    HandsSkin handsSkinToGet = HandsSkin::Standard;
    // Won levels needed, counted from when the previous skin reached the shop; 0: owned from the start.
    int levelsCountToGet = 0;
    int cost = 0; // in Money
    std::string icon; // shop items and the skin trial panel
};

// One figure of the polymorph skin table.
struct PolymorphSkinProgressionStep {
    PolymorphSkin skinType = PolymorphSkin::Gift;
    int cost = 0; // in Candy
    std::string icon;       // shop items
    std::string buttonIcon; // the polymorph gun's button and pictures while this figure is chosen
};

// The design tables of progression: the guns that progress unlocks, the seasonal event guns,
// the hand and polymorph skins, and the three upgrade tables. Read-only at run time.
//
// An upgrade table of n steps offers n - 1 upgrades: level L reads step L, and the step to L + 1
// costs that step's cost. Step 0 holds the value of a fresh install.
class ProgressionData : public engine::DataAsset {
public:
    // The level count and the price of what can never be had: an event gun's count, and both
    // values of a gun or skin that no table names.
    static constexpr int kUnreachable = std::numeric_limits<std::int32_t>::max();

    engine::AssetRef<GunProgression> gunProgression;
    engine::AssetRef<GunProgression> eventGuns;
    std::vector<HandsSkinProgression> handsSkinProgression;
    std::vector<PolymorphSkinProgressionStep> polymorphSkinsProgression;
    std::vector<UpgradeProgressionStep> damageMultiplierProgression;
    std::vector<UpgradeProgressionStep> moneyBonusProgression;
    std::vector<UpgradeProgressionStep> playerHealthProgression;

    // The table of an upgrade. Any other value throws std::out_of_range naming "upgradeType".
    [[nodiscard]] const std::vector<UpgradeProgressionStep>& UpgradeProgression(UpgradeType upgradeType) const;

    // The result value at `level`, held to the table (a level past the end reads the last step,
    // a negative one the first); nothing for an empty table.
    [[nodiscard]] std::optional<float> ResultValueAt(UpgradeType upgradeType, int level) const;

    // A fault of the tables: the asset it is in (this one or a gun table), what is wrong, and
    // what the game does instead (empty when nothing needs saying).
    struct TableFault {
        const engine::DataAsset* asset;
        std::string what;
        std::string instead;
    };
    // Upgrade tables need a step, health results at least 2; every gun stands exactly once in the
    // two gun tables together; each skin table names a skin at most once, the hand skins
    // Standard … Tanos and the polymorph Gift are present. A file with a fault does not load;
    // tables made in code are checked by CheckTables.
    [[nodiscard]] std::vector<TableFault> TableFaults() const;
    // Logs every fault with the asset and the field; true when there is none. The tables are
    // read-only once loaded, so only the first call logs and later ones (every progression
    // singleton asks at creation) give the same verdict.
    bool CheckTables() const;

    // The tables a progression singleton names in its field, checked; nothing when the field names
    // none, which is logged naming the singleton's type and object.
    [[nodiscard]] static const ProgressionData* CheckedTablesOf(const engine::AssetRef<ProgressionData>& field, std::string_view ownerType,
                                                                const engine::GameObject& owner);

private:
    mutable std::optional<bool> verdict_;
};

} // namespace game
