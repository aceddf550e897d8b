/*
 * Turns a unit definition into a battle card, brings the card back to a clean copy of that
 * definition, and answers who controls it and where it is. Setup has to link the battle manager
 * and the board before the rest is useful, and creation and headquarters set-up run it themselves
 * when it has not happened. The private copy in _data drives everything else: sides, base stats,
 * rarity and the ability in force are all derived from it, so it is assigned before any of them is
 * rebuilt. The queries read through the manager and board links and fall back to false or zero
 * when a link is empty.
 */
#include "game/Gameplay/TileUnit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/RoomClient.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr int SIDE_COUNT = 6;

// Null when there is no game data, so callers must test the result before cloning from it.
const Core::UnitData* TableDefinition(int id)
{
    const auto* gameData = Core::GameData::Instance();
    return gameData == nullptr ? nullptr : gameData->FindUnit(id).get();
}

} // namespace

void TileUnit::CreateUnit(const Core::UnitData& data, Gameplay::UnitType unitType, bool blessing)
{
    // A unit already wired to an explicit manager and board keeps those links; the scene search is
    // only the fallback.
    if (!_isInit) {
        Setup();
    }
    _data = data;
    _originalFaction = _unitFaction = unitType;
    _mainTexturePath =
        Core::GameData::GetSkinResourcePath(data.ID, Core::GameData::GetSelectedSkinIndex(data.ID));
    SetupRarity(data.EvoToID == 0 && !IsBuilding);
    _displayName = data.Name;
    _currentHp = data.HP;
    _currentPower = data.Attack;
    // Sides come back in the definition's order with blank indicators, so this has to precede
    // SetSideImage and the turns replayed at the end.
    RebuildSides();
    if (blessing) {
        _currentRotationAngle = 0.0f;
        TweenRotationRoot();
    }
    SetUnitFactionColor();
    SetSideImage();
    UpdateUnitParameter(false);
    // Replays the turns already counted in rotateTime on the fresh sides. They are passed as
    // uncounted because rotateTime is the loop's own bound.
    for (int i = 0; i < rotateTime; ++i) {
        Rotate(true, false);
    }
}

void TileUnit::Setup()
{
    auto& engine = engine::Engine::Current();
    auto* manager = engine.FindObjectOfType<ViraDuravoGameManager>(true);
    auto* board = engine.FindObjectOfType<TerrainManager>(true);
    _viraDuravoGameManager.Reset(manager);
    _terrainManager.Reset(board);
    JoinManagerEvents();
    RegisterCommandingRpcs();
    // Set even if a search found nothing, so later creation calls do not search again.
    _isInit = true;
}

void TileUnit::Setup(ViraDuravoGameManager& manager, TerrainManager& board)
{
    _viraDuravoGameManager.Reset(&manager);
    _terrainManager.Reset(&board);
    JoinManagerEvents();
    RegisterCommandingRpcs();
    _isInit = true;
}

void TileUnit::JoinManagerEvents()
{
    // Running Setup again replaces the old subscriptions instead of adding to them, so one event
    // does not reach the same handler twice.
    _managerSubscriptions.clear();
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    auto join = [this](engine::Event<>& event, void (TileUnit::*handler)()) {
        _managerSubscriptions.push_back(event.Subscribe([this, handler] { (this->*handler)(); }));
    };
    join(manager->StartOfTurn, &TileUnit::HandleStartOfTurn);
    join(manager->EndOfTurn, &TileUnit::HandleEndOfTurn);
    for (auto* day : {&manager->OnMorning, &manager->OnMidDay, &manager->OnNoon}) {
        join(*day, &TileUnit::HandleDay);
    }
    for (auto* night : {&manager->OnNight, &manager->OnMidNight, &manager->OnLateNight}) {
        join(*night, &TileUnit::HandleNight);
    }
    join(manager->OnHandChange, &TileUnit::HandleHandChange);
    join(manager->OnUnitDeath, &TileUnit::HandleUnitDeath);
    join(manager->OnAllyDeath, &TileUnit::HandleAllyDeath);
    join(manager->OnEnemyDeath, &TileUnit::HandleEnemyDeath);
    join(manager->OnItemUse, &TileUnit::HandleItemUse);
    // StartOfTurn is joined here as well as above, so a turn start both runs its handler and
    // refreshes the playable look.
    for (auto* playable : {&manager->OnDeploy, &manager->StartOfTurn, &manager->OnPlayerCPUpdate}) {
        join(*playable, &TileUnit::UpdatePlayableVFX);
    }
    // This event carries a view id, so it cannot go through the join helper, which takes events
    // without arguments.
    _managerSubscriptions.push_back(
        manager->OnRequestRefused.Subscribe([this](int unitViewId) { HandleRequestRefused(unitViewId); }));
}

void TileUnit::OnDestroy()
{
    ReleasePointerState();
    // The handlers capture this unit's raw pointer, so the subscriptions must not outlive it.
    _managerSubscriptions.clear();
}

void TileUnit::SetupHQ()
{
    if (!IsBuilding) {
        return;
    }
    // The links must exist before the reset marks the headquarters' tile.
    if (!_isInit) {
        Setup();
    }
    Core::UnitData flag;
    flag.Name = "Flag_Title";
    flag.RealName = "Flag_Name";
    flag.Description = "Flag_AbilityDescription";
    flag.Attack = 0;
    flag.HP = 1;
    flag.Effect = EffectData{};
    flag.Tags.clear();
    flag.Side.assign(SIDE_COUNT, SideType::None);
    flag.PortraitPath = "Gameplay/Units/9999P";
    flag.tier = Core::UnitTier::Legendary;
    flag.ID = HQ_UNIT_ID;
    flag.EvoToID = 0;
    _data = flag;
    // For a building the reset skips the definition table, so the flag data built above survives
    // and supplies the stats. The tile is marked only if SetupTerrain or SetCurrentTerrain has
    // already given the unit one.
    ResetUnitStat();
    _animator.SetBool("IsStatic", true);
    // Must follow the reset, which ends by enabling the collider.
    _colliderEnabled = false;
}

void TileUnit::SetupTerrain(TerrainTile* terrain)
{
    _currentTerrain.Reset(terrain);
}

void TileUnit::SetCurrentTerrain(TerrainTile* tile)
{
    _currentTerrain.Reset(tile);
}

void TileUnit::ResetUnitStat()
{
    ShowEffect(UnitEffect::Seal, false);
    ShowEffect(UnitEffect::Stun, false);
    _sagePeachActiveTime = 0;
    _removeFromBattleOnDeath = _graveyardSummonPending = _deathAtEscapeRoute = _deathOnHand = false;
    ClearEquipmentValues();
    IsStun = false;
    _stunCount = 0;
    _animator.ResetTrigger("Deploy");
    wasRemoveEffect = false;
    ShowEffect(UnitEffect::Charmed, false);
    ShowEffect(UnitEffect::Taunted, false);
    _isDeath = _forceDeath = BerserkImmortal = false;
    _killCount = _bloodBathDeployCostReduction = _bloodBathTurnDeployCostReduction =
        _consumableDeployCostReduction = 0;

    // Read after the stun and removal flags are cleared, so neither hides the ability, but before
    // _data is reloaded, so the old copy decides. A Return ability keeps its accumulated burden
    // cost.
    if (GetCurrentEffectData().Result != EffectResult::Return) {
        BurdenCost = 0;
    }
    SpecialCost = AdditionalCost = 0;
    _isCharm = 0;
    // The side holding the unit at this moment becomes its own side, even if it got the unit by
    // charm.
    _originalFaction = _unitFaction;

    if (IsBuilding) {
        if (auto* tile = _currentTerrain.Get()) {
            tile->SetIndicatorState(TerrainTile::DominatedIndicator, true, 0.0f);
            tile->SetIndicatorFaction(static_cast<int>(_unitFaction));
        }
    } else if (const auto* table = TableDefinition(_data.ID)) {
        // Discards every change made to this unit's copy. If the table has no entry for the id,
        // the existing copy stays and the stats below are taken from it.
        _data = table->Clone();
        if (_data.EvoToID == 0) {
            _animator.SetTrigger("Blessed");
        }
        // Called for its refresh of the cost label; the modifiers were zeroed above so that the
        // label does not show old reductions.
        DeployCost();
    }
    SetupRarity(_data.EvoToID == 0 && !IsBuilding);

    _currentDamageToken = _debuffHp = _debuffPower = 0;
    _currentTerrainBonusHp = _currentTerrainBonusPower = 0;
    _currentTerrainKnockbackChance = _currentTerrainCounterCharm = 0;
    _currentFieldAbiBonusHp = _currentFieldAbiBonusPower = 0;
    _currentPermanentAbiBonusHp = _currentPermanentAbiBonusPower = 0;

    _displayName = _data.Name;
    _currentHp = _data.HP;
    _currentPower = _data.Attack;
    RebuildSides();

    // The angle and the turn count go back to zero together with the side order, otherwise the
    // model would face differently from the sides combat reads.
    _currentRotationAngle = 0.0f;
    TweenRotationRoot();
    rotateTime = 0;
    _animator.SetTrigger("_Reset");

    const EffectData effect = GetCurrentEffectData();
    if (effect.Type == EffectType::Trait && effect.TargetType == EffectTargetType::Self &&
        effect.SpecialEffectCondition == SpecialEffectCondition::AtDay &&
        effect.Result == EffectResult::Double_ATK) {
        // A reset can fall between two time-of-day events, so the flag is taken from the current
        // time: true by day, false by night.
        _doubleAttackEnable = IsCurrentGameTimeDay();
    }

    SetUnitFactionColor();
    RemoveCopiedAbility();
    UpdateUnitParameter(false);
    ClearBoolIndicator();
    ClearTileIndicator();
    HidePreCalculateParameter();
    if (_currentEquipment != nullptr) {
        RestoreEquipmentLater();
    }
    SetSideImage();
    _colliderEnabled = true;
}

// Puts the carried piece's bonuses back one second after a reset has cleared them. The piece is
// tested again when the call fires because it may have been removed meanwhile, and the re-equip
// flag keeps this from counting as a first put-on.
void TileUnit::RestoreEquipmentLater()
{
    // Tied to this component, so the call dies with the unit and with its scene.
    engine::Engine::Current().Tweens().DelayedCall(
        *this, 1.0f,
        [this] {
            if (_currentEquipment != nullptr) {
                Equip(_currentEquipment, true);
            }
        },
        engine::Clock::Unscaled);
}

void TileUnit::RebuildSides()
{
    _sideTypes = _data.Side;
    // Forces exactly six sides: a definition listing four gets two None sides, and entries past
    // the sixth are dropped.
    _sideTypes.resize(SIDE_COUNT, SideType::None);
    _sideIndicators.assign(_sideTypes.size(), SideIndicator{});
    cacheSideTypesIndex.clear();
    for (int i = 0; i < static_cast<int>(_sideTypes.size()); ++i) {
        // Starts as the identity order, 0 to 5.
        cacheSideTypesIndex.push_back(i);
    }
}

// Not a pure query: when the ability is in force it also hides the Seal mark. A suppressed ability
// comes back as a default EffectData and leaves the mark as it was.
EffectData TileUnit::GetCurrentEffectData()
{
    const EffectData own = _data.Effect.value_or(EffectData{});
    if (wasRemoveEffect || IsStun ||
        (own.Type == EffectType::DeathWish && IsDeathWishDisabledByCurrentTerrain())) {
        return EffectData{};
    }
    ShowEffect(UnitEffect::Seal, false);
    return own;
}

bool TileUnit::IsBlessed() const
{
    // A form with nothing to evolve into counts as blessed. The headquarters flag also has EvoToID
    // 0, hence the building test.
    return _data.EvoToID == 0 && !IsBuilding;
}

bool TileUnit::IsMine() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return false;
    }
    if (manager->TestVersusMode) {
        // Without a room the local player counts as the master and so owns Blue; a client that is
        // not the master owns Red.
        const bool master = engine::net::RoomClient::Current() == nullptr ||
                            engine::net::RoomClient::Current()->IsMasterClient();
        return master ? _unitFaction == UnitType::Blue : _unitFaction == UnitType::Red;
    }
    // Outside versus mode, ownership follows the turn: turn index 0 matches the faction whose
    // value is 1.
    return static_cast<int>(_unitFaction) == manager->CurrentPlayerTurnIndex() + 1;
}

bool TileUnit::IsActiveOnField() const
{
    const auto* tile = _currentTerrain.Get();
    // The tile must also name this unit, since a tile link alone does not prove the unit occupies
    // it.
    return !_isDeath && tile != nullptr && tile->Unit() == this;
}

bool TileUnit::IsInFieldOrHand() const
{
    if (_isDeath) {
        return false;
    }
    // A linked tile settles the answer, so a unit whose tile holds another one is reported absent
    // without looking in the hand.
    if (const auto* tile = _currentTerrain.Get()) {
        return tile->Unit() == this;
    }
    const auto* manager = _viraDuravoGameManager.Get();
    const int hand = SideListIndex();
    // The index is the faction value minus one, so a value of 0 gives -1 and is rejected before
    // the list is read.
    if (manager == nullptr || hand < 0 || hand >= static_cast<int>(manager->PlayerHand().size())) {
        return false;
    }
    const auto* pile = manager->PlayerHand()[static_cast<std::size_t>(hand)].Get();
    return pile != nullptr && pile->Contains(GetGameObject());
}

bool TileUnit::IsCurrentGameTimeDay() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && IsDay(manager->CurrentGameTime());
}

int TileUnit::SideBlessCount() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    const auto* bless = manager == nullptr ? nullptr : manager->PlayerBlessCountAt(SideListIndex());
    return bless == nullptr ? 0 : bless->Value();
}

int TileUnit::AllyCountOnBoard() const
{
    const auto* board = _terrainManager.Get();
    return board == nullptr ? 0 : static_cast<int>(board->GetAllAlly(_unitFaction).size());
}

int TileUnit::SinParam(SinAbility ability) const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager == nullptr ? 0 : manager->SinParam(_unitFaction, ability);
}

bool TileUnit::HaveSinLevel(SinAbility ability) const
{
    const auto* manager = _viraDuravoGameManager.Get();
    return manager != nullptr && manager->HaveSin(_unitFaction, ability) > 0;
}

int TileUnit::KillingSpreeCount() const
{
    const auto* manager = _viraDuravoGameManager.Get();
    const int index = SideListIndex();
    // Same faction-based index as the hand lookup; a side outside the list has a spree of 0.
    if (manager == nullptr || index < 0 || index >= static_cast<int>(manager->KillingSpree.size())) {
        return 0;
    }
    return manager->KillingSpree[static_cast<std::size_t>(index)]->Value();
}

} // namespace Vesk::Gameplay
