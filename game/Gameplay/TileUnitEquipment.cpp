// Items on a unit: a consumable acts once when used on it; an equipment piece sets its
// values when put on and keeps them until it is removed or the unit is reset (the reset
// puts the piece on again a moment later, rebuilding the values from zero).

#include "engine/core/Log.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <array>

namespace Vesk::Gameplay {

namespace {

// Applies items to a unit along two paths. A consumable first triggers the unit's sin bonuses,
// then runs its usage once or twice, with damage and healing both going through ModifyDamageToken,
// where a negative amount heals. An equipment piece is stored, the numeric equipment values are
// cleared, and its ability writes them anew before the unit's parameters are refreshed. Clearing
// before applying is what keeps repeated equipping from stacking those numbers.
constexpr int PERCENT = 100;
// A marker, not an amount: ApplyConsumableHp swaps it for the unit's own maximum, so it never
// reaches ModifyDamageToken as -9999.
constexpr int FULL_HEAL = -9999;
constexpr int HEX_DIRECTIONS = 6;

// The side type an item row names, or nothing for a value outside the enumeration.
bool ToSideType(int value, SideType& type, const Core::Item& item)
{
    // Checking only the two ends relies on None and PierceRange being the lowest and highest
    // enumerators with no gaps between them. On failure type keeps its old value, so callers must
    // test the result before using it.
    if (value < static_cast<int>(SideType::None) || value > static_cast<int>(SideType::PierceRange)) {
        engine::Log::Warning(item.Name + " names side type " + std::to_string(value) +
                             ", which does not exist; the side change is skipped.");
        return false;
    }
    type = static_cast<SideType>(value);
    return true;
}

} // namespace

// The sin bonuses are paid once per item used, whatever the item's kind; only the usage itself can
// be doubled. The deploy cost display is refreshed at the end because both the burden and the
// usage may have changed it.
void TileUnit::ConsumeItem(const Core::Item& consumeItem)
{
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->NotifyAbility(_unitFaction, consumeItem.ResourcePath, consumeItem.Description, false);
    }
    if (HaveSinLevel(SinAbility::RefreshingFeast)) {
        BurdenCost -= SinParam(SinAbility::RefreshingFeast);
    }
    // A lucky roll repeats the whole usage, not just its numbers: a StatMod with SubParam 2 adds 2
    // power twice, 4 in total, and its hit point part also lands twice.
    int count = 1;
    if (HaveSinLevel(SinAbility::FeastOfPlenty) &&
        Core::GameData::ReturnSuccessChance(SinParam(SinAbility::FeastOfPlenty))) {
        count = 2;
    }
    if (HaveSinLevel(SinAbility::UnstoppableDevour)) {
        ChangeUnitParameter(SinParam(SinAbility::UnstoppableDevour), 0, false);
    }
    if (HaveSinLevel(SinAbility::OverflowingSustenance)) {
        if (const auto* board = _terrainManager.Get()) {
            const int heal = SinParam(SinAbility::OverflowingSustenance);
            for (TileUnit* ally : board->GetAllAlly(_unitFaction)) {
                // The sign is flipped because positive amounts are damage. A sin parameter of 3 is
                // passed as -3 for each unit that GetAllAlly returns.
                ally->ModifyDamageToken(-heal, true);
            }
        }
    }
    if (const auto* consumable = dynamic_cast<const Core::Consumable*>(&consumeItem)) {
        for (int i = 0; i < count; ++i) {
            ApplyConsumableUsage(*consumable);
        }
    }
    UpdateVisualDeployCost(DeployCost());
}

// Turns Param into a damage amount, positive to hurt and negative to heal. For a unit with a MaxHP
// of 8, FULL_HEAL becomes -8, while a Param of 2 stays 2 and also shows the burst.
void TileUnit::ApplyConsumableHp(const Core::Consumable& consumable)
{
    const int p = consumable.Param == FULL_HEAL ? -MaxHP() : consumable.Param;
    if (p > 0) {
        ShowEffect(UnitEffect::Burst, true);
    }
    ModifyDamageToken(p, true);
}

// Dispatches one use of a consumable; ConsumeItem may call it twice in a row, so a case must
// tolerate the state its first run left behind. Param and SubParam change meaning with the usage
// type: amounts in one case, side types in another.
void TileUnit::ApplyConsumableUsage(const Core::Consumable& consumable)
{
    SideType from = SideType::None;
    SideType to = SideType::None;
    switch (consumable.UsageType) {
    case Core::ItemUsageType::StatMod:
        _currentPower += consumable.SubParam;
        ApplyConsumableHp(consumable);
        if (consumable.SubParam > 0) {
            StatChange(true);
        }
        UpdateUnitParameter(false);
        break;
    case Core::ItemUsageType::StatModHP_AoE: {
        // The tile is taken first: the hit may kill the unit and take it off the board.
        const engine::Ref<TerrainTile> tile(_currentTerrain.Get());
        ApplyConsumableHp(consumable);
        // All neighbours are collected before the first of them is hit, so a death or a move
        // during the loop below cannot change who is struck. Each ref is read again just before
        // use, and missing tiles or empty ones leave a null entry.
        std::array<engine::Ref<TileUnit>, HEX_DIRECTIONS> around;
        if (const auto* centre = tile.Get()) {
            for (int d = 0; d < HEX_DIRECTIONS; ++d) {
                const TerrainTile* next = centre->Neighbour(d);
                around[static_cast<std::size_t>(d)] = next == nullptr ? nullptr : next->Unit();
            }
        }
        for (const auto& ref : around) {
            // Buildings are spared. The unit at the centre takes Param and its neighbours take
            // SubParam, so 3 and 1 mean 3 damage in the middle and 1 around it.
            if (TileUnit* unit = ref.Get(); unit != nullptr && !unit->IsBuilding) {
                unit->ShowEffect(UnitEffect::Burst, true);
                unit->ModifyDamageToken(consumable.SubParam, true);
            }
        }
        break;
    }
    case Core::ItemUsageType::Charm:
        if (const auto* manager = _viraDuravoGameManager.Get()) {
            // Turn indices start at 0 while the playing factions start one higher, so index 0
            // becomes faction value 1. The new owner is the player whose turn it is.
            Charmed(static_cast<UnitType>(manager->CurrentPlayerTurnIndex() + 1), false);
        }
        break;
    case Core::ItemUsageType::RemoveDeBuff:
        RemoveDebuff();
        break;
    case Core::ItemUsageType::SideMod:
        // Both values must be valid before any side is touched; a bad Param stops the test before
        // SubParam is even read.
        if (ToSideType(consumable.Param, from, consumable) &&
            ToSideType(consumable.SubParam, to, consumable)) {
            RemoveSpecificSideType(from, to);
        }
        break;
    case Core::ItemUsageType::Recover:
        ShowEffect(UnitEffect::Cure, true);
        SetInjuryState(false);
        break;
    case Core::ItemUsageType::Injury:
        SetInjuryState(true);
        break;
    case Core::ItemUsageType::Stun:
        Stun();
        break;
    case Core::ItemUsageType::DeBless:
        DeBless();
        break;
    case Core::ItemUsageType::Silence:
        RemoveEffect();
        break;
    case Core::ItemUsageType::WarcryActivate:
        if (auto* board = _terrainManager.Get(); board != nullptr && _currentTerrain.Get() != nullptr) {
            // Taken before the war cry and tested after it, since the abilities it runs could take
            // the board away while the raw pointer would still look usable.
            const engine::Ref<TerrainManager> boardRef(board);
            board->ExecuteWarCry(*this);
            // No combat ends after an item to deploy what the war cry summoned; start that step here.
            auto* manager = _viraDuravoGameManager.Get();
            if (manager != nullptr && manager->IsSummoning && boardRef && !boardRef->CalculateAttackRunning) {
                manager->StartDelaySummon(1, nullptr);
            }
        }
        break;
    case Core::ItemUsageType::DeployCost:
        ApplyPersistentDeployCostReduction(consumable.Param);
        break;
    case Core::ItemUsageType::SwapSide:
        SwapDefendAndOffenseSides();
        break;
    case Core::ItemUsageType::HpChannelATK:
        GetPeach();
        break;
    case Core::ItemUsageType::StatSwap:
        SwapHP_Attack();
        break;
    // These types do nothing at this point. They are listed instead of falling under a default, so
    // compiler warnings can point out a new usage type that lacks a case.
    case Core::ItemUsageType::None:
    case Core::ItemUsageType::RandomRevive:
    case Core::ItemUsageType::StatModATK_AoE:
        break;
    }
}

// Puts a piece on, either for the first time or again after a reset. Buildings and null items
// leave the unit untouched. The reEquip flag changes one thing only: the BloodSucker price is not
// charged again, because it is real damage and not a value to rebuild.
void TileUnit::Equip(const std::shared_ptr<Core::Item>& item, bool reEquip)
{
    if (IsBuilding || item == nullptr) {
        return;
    }
    _equipmentPicturePath = item->Icon;
    _equipmentBadgeShown = true;
    auto equipment = std::dynamic_pointer_cast<Core::Equipment>(item);
    if (equipment == nullptr) {
        return;
    }
    _currentEquipment = equipment;
    // Putting a piece on twice (two resets inside the delay) must not add its values twice.
    ClearEquipmentValues();
    ApplyEquipmentAbility(*equipment);
    if (!reEquip && equipment->Curse == Core::Curse::BloodSucker) {
        ModifyDamageToken(equipment->CursedParam, true);
    }
    UpdateUnitParameter(false);
}

// Expects the equipment values to be zero already, as Equip leaves them; the cases that add would
// otherwise stack. Values taken from the battle, such as the side's LP or the number of blessed
// sides, are read once here and stay as they were until the piece is put on again.
void TileUnit::ApplyEquipmentAbility(const Core::Equipment& equipment)
{
    const int v = GetEquipmentParam(equipment);
    auto* manager = _viraDuravoGameManager.Get();
    SideType from = SideType::None;
    SideType to = SideType::None;
    switch (equipment.Ability) {
    case Core::EquipmentAbility::AttackMod:
        EquipmentBonusATK += v;
        break;
    case Core::EquipmentAbility::PierceMod:
        if (equipment.Upgraded) {
            // An upgraded piece makes both replacements, Attack to PierceAttack and Range to
            // PierceRange; a plain one leaves the choice of a single side to
            // ChangeOneSideToPierce.
            RemoveSpecificSideType(SideType::Attack, SideType::PierceAttack);
            RemoveSpecificSideType(SideType::Range, SideType::PierceRange);
        } else {
            ChangeOneSideToPierce();
        }
        break;
    case Core::EquipmentAbility::SideMod:
        // Here Param and SubParam are side types, so they are read directly from the piece and v
        // is not used.
        if (ToSideType(equipment.Param, from, equipment) && ToSideType(equipment.SubParam, to, equipment)) {
            if (equipment.Upgraded) {
                RemoveSpecificSideType(from, to);
            } else {
                AddSideToTargetSide(from, to);
            }
        }
        break;
    case Core::EquipmentAbility::KnockbackMod:
        _knockbackChance = v;
        break;
    case Core::EquipmentAbility::StunMod:
        StunChance = v;
        break;
    case Core::EquipmentAbility::RoyalAttackMod:
        if (const auto* lp = manager == nullptr ? nullptr : manager->PlayerLPAt(SideListIndex())) {
            // Multiplying before dividing keeps the fraction until the end, then rounds down: 25
            // LP at 10 percent gives 250 / 100 = 2.
            EquipmentBonusATK += lp->Value() * v / PERCENT;
        }
        break;
    case Core::EquipmentAbility::PreventDeathMod:
        PreventDeathChance += v;
        break;
    case Core::EquipmentAbility::EternalShieldMod:
        EternalShieldChance = v;
        break;
    case Core::EquipmentAbility::ReflectStunMod:
        ReflectStunChance = v;
        break;
    case Core::EquipmentAbility::BlessingAttackMod:
        EquipmentBonusATK += v * SideBlessCount();
        break;
    case Core::EquipmentAbility::BlessingHPMod:
        // Unlike the attack version above, the product is in hundredths: 3 blessed sides with a v
        // of 50 give 150 / 100 = 1 hit point.
        EquipmentBonusHP += SideBlessCount() * v / PERCENT;
        break;
    case Core::EquipmentAbility::HpMod:
        EquipmentBonusHP += v;
        break;
    case Core::EquipmentAbility::KnockbackDamageMod:
        _knockbackChance = PERCENT;
        break;
    case Core::EquipmentAbility::ExtentPlayableTile:
        if (auto* board = _terrainManager.Get()) {
            board->UpdatePlayableTerrainForFaction(static_cast<int>(_unitFaction), true);
        }
        break;
    default:
        // The others are read where they act: stats, cost, combat and death.
        break;
    }
}

// Does nothing for a unit without a piece. The parameters are refreshed last so that they are
// computed from the cleared values.
void TileUnit::RemoveEquipment()
{
    if (_currentEquipment == nullptr) {
        return;
    }
    _currentEquipment.reset();
    ClearEquipmentValues();
    DeathAttackPower = 0;
    _equipmentPicturePath.clear();
    _equipmentBadgeShown = false;
    UpdateUnitParameter(false);
}

// Covers numbers only. Sides altered by a piece are not restored here, and DeathAttackPower is
// left to RemoveEquipment, so a new value set by an ability needs its own reset in this list.
void TileUnit::ClearEquipmentValues()
{
    EquipmentBonusATK = EquipmentBonusHP = 0;
    _knockbackChance = StunChance = ReflectStunChance = EternalShieldChance = PreventDeathChance = 0;
}

} // namespace Vesk::Gameplay
