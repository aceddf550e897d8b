// The unit's answers to the battle's turn, time-of-day, hand and death events, and the
// effect displays combat shares with them. Every handler runs inside the event's raise.

#include "game/Game/Equipment.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr int IMPERIAL_SHOUT_DAMAGE = 3;
constexpr int ONSEN_DAMAGE = 1;
constexpr int HEAL_SOUND = 4;

int HandCount(const ViraDuravoGameManager& manager, UnitType faction)
{
    const int index = static_cast<int>(faction) - 1;
    if (index < 0 || index >= static_cast<int>(manager.PlayerHand().size())) {
        return 0;
    }
    const CardsPile* pile = manager.PlayerHand()[static_cast<std::size_t>(index)].Get();
    return pile == nullptr ? 0 : pile->Count();
}

} // namespace

bool TileUnit::OwnTurn() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && manager->CurrentPlayerTurnIndex() + 1 == static_cast<int>(_unitFaction);
}

void TileUnit::GainSpendableCommandPoints(int amount, bool recomputePlayable)
{
    auto* manager = _viraDuravoGameManager.Get();
    engine::ObservableInt* points =
        manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(SideListIndex());
    if (points == nullptr || SideListIndex() > 1) {
        return;
    }
    points->SetValue(points->Value() + amount);
    if (auto* board = _terrainManager.Get(); board != nullptr && recomputePlayable) {
        board->UpdatePlayableTerrainForFaction(static_cast<int>(_unitFaction), true);
    }
}

void TileUnit::HandleStartOfTurn()
{
    // The turn-long cost parts end with the turn.
    _bloodBathTurnDeployCostReduction = 0;
    BurdenCost = 0;
    AdditionalCost = 0;
    DeployCost(); // refreshes the cost label
    engine::Ref<TileUnit> self(this);
    if (TerrainTile* tile = _currentTerrain.Get();
        tile != nullptr && tile->GetLocationEffect(TerrainType::Onsen)) {
        ShowLocationPopup(TerrainType::Onsen);
        ShowEffect(UnitEffect::Burst, true);
        ModifyDamageToken(ONSEN_DAMAGE, true);
    }
    if (!self) {
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (TerrainTile* tile = _currentTerrain.Get(); tile != nullptr && manager != nullptr) {
        for (TerrainTile* neighbour : tile->ConnectedTerrains()) {
            if (neighbour->Data().Type != TerrainType::CommandSpire) {
                continue;
            }
            ShowLocationPopup(TerrainType::CommandSpire);
            const int turn = manager->CurrentPlayerTurnIndex();
            if ((_unitFaction == UnitType::Blue && turn == 0) ||
                (_unitFaction == UnitType::Red && turn == 1)) {
                GainSpendableCommandPoints(1, _unitFaction == UnitType::Blue);
            }
        }
    }
    ApplyTimedPlayerTraitEffectAtStartOfTurn();
}

void TileUnit::ApplyTimedPlayerTraitEffectAtStartOfTurn()
{
    if (!OwnTurn()) {
        return;
    }
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type != EffectType::Trait || fx.TargetType != EffectTargetType::Player) {
        return;
    }
    if (IsCurrentGameTimeDay()) {
        if (fx.SpecialEffectCondition == SpecialEffectCondition::AtDay) {
            ApplyTimedPlayerTraitEffect(SpecialEffectCondition::AtDay, fx);
        }
    } else if (fx.SpecialEffectCondition == SpecialEffectCondition::AtNight) {
        ApplyTimedPlayerTraitEffect(SpecialEffectCondition::AtNight, fx);
    }
}

void TileUnit::ApplyTimedPlayerTraitEffect(SpecialEffectCondition requiredCondition,
                                           const EffectData& effectData)
{
    if (!IsActiveOnField() || IsBuilding || effectData.TargetType != EffectTargetType::Player ||
        effectData.SpecialEffectCondition != requiredCondition ||
        effectData.Result != EffectResult::CurrentCP) {
        return;
    }
    GainSpendableCommandPoints(effectData.Value, true);
}

bool TileUnit::GainPermanentByResult(const EffectData& fx, int times, bool showBuff)
{
    int hp = 0;
    int atk = 0;
    switch (fx.Result) {
    case EffectResult::ATK:
        atk = times * fx.Value;
        break;
    case EffectResult::HP:
        hp = times * fx.Value;
        break;
    case EffectResult::HP_ATK:
        hp = times * fx.Value;
        atk = times * fx.SubValue;
        break;
    default:
        return false;
    }
    _currentPermanentAbiBonusHp += hp;
    _currentPermanentAbiBonusPower += atk;
    if (showBuff) {
        ShowBuffVFXByAbiResult(fx.Result);
    }
    return true;
}

void TileUnit::HandleEndOfTurn()
{
    if (_isDeath) {
        return;
    }
    if (IsStun) {
        StunRecover();
    }
    if (!OwnTurn()) {
        return;
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (_currentEquipment != nullptr && _currentEquipment->Curse == Core::Curse::Rusted) {
        if (manager != nullptr) {
            manager->NotifyAbility(_unitFaction, _currentEquipment->ResourcePath,
                                   _currentEquipment->GetDescription(_currentEquipment->Upgraded), false);
        }
        ChangeDeBuffStat(0, _currentEquipment->CursedParam);
    }
    const EffectData fx = GetCurrentEffectData();
    if (IsInFieldOrHand() && fx.Type == EffectType::EndOfPlayerTurn &&
        fx.TargetType == EffectTargetType::Self &&
        fx.SpecialEffectCondition == SpecialEffectCondition::perCurrentCost) {
        const auto* points =
            manager == nullptr ? nullptr : manager->CurrentPlayerCommandPointAt(SideListIndex());
        const int cp = points == nullptr ? 0 : points->Value();
        if (cp > 0) {
            const int hpBefore = _currentPermanentAbiBonusHp;
            const int atkBefore = _currentPermanentAbiBonusPower;
            if (GainPermanentByResult(fx, cp, true)) {
                manager->ActiveEnvyAbility(_currentPermanentAbiBonusHp - hpBefore,
                                           _currentPermanentAbiBonusPower - atkBefore);
                NotifyAbilityActivated();
            }
            UpdateUnitParameter(false);
        }
    }
    if (_currentTerrain.Get() == nullptr && manager != nullptr &&
        manager->HaveSin(_unitFaction, SinAbility::RestfulRespite) > 0) {
        ModifyDamageToken(-manager->SinParam(_unitFaction, SinAbility::RestfulRespite), true);
    }
    BerserkImmortal = false;
}

void TileUnit::HandleDay()
{
    HandleTimeOfDay(true);
}

void TileUnit::HandleNight()
{
    HandleTimeOfDay(false);
}

void TileUnit::HandleTimeOfDay(bool day)
{
    const EffectData fx = GetCurrentEffectData();
    if (fx.Type != EffectType::Trait) {
        return;
    }
    if (fx.TargetType == EffectTargetType::Self &&
        fx.SpecialEffectCondition == SpecialEffectCondition::AtDay) {
        if (day && fx.Result == EffectResult::ATK && IsCurrentGameTimeDay() && IsActiveOnField()) {
            _currentPermanentAbiBonusPower += fx.Value;
            ShowBuffVFXByAbiResult(fx.Result);
            NotifyAbilityActivated();
        } else if (fx.Result == EffectResult::Double_ATK) {
            _doubleAttackEnable = day;
        }
        UpdateUnitParameter(false);
    }
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager != nullptr && manager->Phase == Phase::Playing) {
        ApplyTimedPlayerTraitEffect(day ? SpecialEffectCondition::AtDay : SpecialEffectCondition::AtNight,
                                    fx);
    }
}

void TileUnit::HandleHandChange()
{
    UpdateUnitParameter(false);
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const EffectData fx = GetCurrentEffectData();
    const bool greed = _data.ID == GREED_ID_1 || _data.ID == GREED_ID_2;
    if (greed) {
        // Greed grows with the opponent's hand and overrides the own-hand rule.
        _currentPermanentAbiBonusPower =
            HandCount(*manager, ViraDuravoGameManager::GetOppositeFaction(_unitFaction)) * fx.SubValue;
    } else if (fx.SpecialEffectCondition == SpecialEffectCondition::PerHand &&
               fx.TargetType == EffectTargetType::Self) {
        _currentPermanentAbiBonusPower =
            fx.Result == EffectResult::ATK ? HandCount(*manager, _unitFaction) * fx.Value : 0;
    } else {
        return;
    }
    UpdateUnitParameter(false);
}

void TileUnit::HandleUnitDeath()
{
    UpdateUnitParameter(false);
}

void TileUnit::HandleAllyDeath()
{
    const EffectData fx = GetCurrentEffectData();
    if (_unitFaction == UnitType::Blue && IsInFieldOrHand() &&
        fx.SpecialEffectCondition == SpecialEffectCondition::perDeathAlly &&
        fx.TargetType == EffectTargetType::Self) {
        GainPermanentByResult(fx, 1, true);
    }
    if (fx.SpecialEffectCondition == SpecialEffectCondition::TagTeam) {
        if (auto* board = _terrainManager.Get()) {
            board->CheckTagTeam();
        }
    }
    UpdateUnitParameter(false);
}

void TileUnit::HandleEnemyDeath()
{
    const EffectData fx = GetCurrentEffectData();
    if (_unitFaction == UnitType::Red && IsInFieldOrHand() &&
        fx.SpecialEffectCondition == SpecialEffectCondition::perDeathAlly &&
        fx.TargetType == EffectTargetType::Self) {
        GainPermanentByResult(fx, 1, false);
    }
    UpdateUnitParameter(false);
}

void TileUnit::ShowWarCry()
{
    engine::Ref<TileUnit> self(this);
    auto* manager = _viraDuravoGameManager.Get();
    const int side = SideListIndex();
    if (manager != nullptr && side >= 0 && side < static_cast<int>(manager->WarCryCount.size())) {
        auto& counter = *manager->WarCryCount[static_cast<std::size_t>(side)];
        counter.SetValue(counter.Value() + 1);
        const int param = manager->SinParam(_unitFaction, SinAbility::ImperialShout);
        if (manager->HaveSin(_unitFaction, SinAbility::ImperialShout) > 0 && counter.Value() >= param) {
            counter.SetValue(0);
            if (TerrainTile* tile = _currentTerrain.Get()) {
                std::vector<engine::Ref<TileUnit>> enemies;
                for (TileUnit* enemy : tile->GetEnemyAdjacentUnit(_unitFaction)) {
                    enemies.emplace_back(enemy);
                }
                for (const auto& enemy : enemies) {
                    if (TileUnit* hit = enemy.Get()) {
                        hit->ModifyDamageToken(IMPERIAL_SHOUT_DAMAGE, true);
                    }
                }
            }
        }
    }
    if (!self) {
        return;
    }
    ShowEffect(UnitEffect::Warcry, true);
    AnnounceAbilityShown(EffectType::WarCry);
    NotifyAbilityActivated();
    LogAbility("WarCry");
}

void TileUnit::ShowBloodBathVFX()
{
    NotifyAbilityActivated();
    LogAbility("BloodBath");
    ShowEffect(UnitEffect::Bloodbath, true);
    AnnounceAbilityShown(EffectType::BloodBath);
}

void TileUnit::ShowDeathWishVFX()
{
    NotifyAbilityActivated();
    LogAbility("DeathWish");
    ShowEffect(UnitEffect::DeathWish, true);
    AnnounceAbilityShown(EffectType::DeathWish);
}

void TileUnit::AnnounceAbilityShown(EffectType type)
{
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->OnAbilityTriggerShown.Raise(*this, type);
    }
}

void TileUnit::ShowBuffVFXByAbiResult(EffectResult result)
{
    const bool heal = result == EffectResult::HP || result == EffectResult::HP_ATK;
    const bool statUp = result == EffectResult::ATK || result == EffectResult::HP_ATK;
    if (heal) {
        ShowEffect(UnitEffect::Heal, true);
        if (auto* manager = _viraDuravoGameManager.Get()) {
            manager->PlaySfx(HEAL_SOUND);
        }
    }
    if (statUp) {
        ShowEffect(UnitEffect::StatUp, true);
    }
}

} // namespace Vesk::Gameplay
