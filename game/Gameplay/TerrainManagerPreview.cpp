// The damage one strike would do, for the bot's estimates: the striker's attack and
// the sin bonus it would get, reduced as the struck unit's damage operation reduces a
// real hit. Rolls and positions (critical hits, evasion, blocks, extra hits) and the
// sloth shield are not part of it, and nothing is changed.

#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Game/UnitData.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr int LOWEST_HIT = 1;
constexpr int HALVING_DIFFICULTY = 1;

// What Blue's TalonTroops synergy takes off each hit the unit takes.
int TalonTroopsReduction(const TerrainManager& board, const TileUnit& defender)
{
    const SynergyManager* synergies = board.Synergies();
    return synergies == nullptr ? 0 : synergies->UnitBonus(defender, Core::UnitTag::TalonTroops, 3);
}

// The Blue headquarters takes less in a story battle, as a real hit does.
int HeadquartersShare(const TileUnit& defender, int damage)
{
    const auto* data = Core::GameData::Instance();
    if (!defender.IsBuilding || defender.UnitFaction() != UnitType::Blue || data == nullptr ||
        !data->StoryMode) {
        return damage;
    }
    if (data->CurrentDifficulty == 0) {
        return LOWEST_HIT;
    }
    return data->CurrentDifficulty == HALVING_DIFFICULTY ? damage / 2 : damage;
}

} // namespace

int TerrainManager::PreviewAttackDamage(TileUnit* attacker, TileUnit* defender) const
{
    if (attacker == nullptr || defender == nullptr) {
        return 0;
    }
    return PreviewDamageAfterDefense(defender,
                                     attacker->TotalPower() + PreviewSinBonusDamage(attacker, defender));
}

int TerrainManager::PreviewSinBonusDamage(TileUnit* attacker, TileUnit* defender) const
{
    if (attacker == nullptr || defender == nullptr || attacker->UnitFaction() == defender->UnitFaction()) {
        return 0;
    }
    // The preview must not spend an armed WrathfulExecution.
    bool wrathUnused = false;
    return CalculateSinBonusDamage(*attacker, *defender, wrathUnused);
}

int TerrainManager::PreviewDamageAfterDefense(TileUnit* defender, int rawDamage) const
{
    if (rawDamage <= 0 || defender == nullptr) {
        return 0;
    }
    int damage = rawDamage;
    const auto& equipment = defender->CurrentEquipment();
    if (equipment != nullptr && equipment->Ability == Core::EquipmentAbility::ToughnessMod) {
        damage -= defender->GetEquipmentParam();
    }
    damage = HeadquartersShare(*defender, damage - TalonTroopsReduction(*this, *defender));
    return damage < 2 || defender->WasCharmed() ? LOWEST_HIT : damage;
}

} // namespace Vesk::Gameplay
