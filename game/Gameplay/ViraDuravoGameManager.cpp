#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include "engine/core/Time.hpp"
#include "game/Gameplay/Session.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::Gameplay {

namespace {

constexpr std::size_t ALL_SLOTS = 3;
constexpr std::size_t PLAYER_SLOTS = 2;

std::vector<ViraDuravoGameManager::SharedInt> MakeCounters(std::size_t count, int value)
{
    std::vector<ViraDuravoGameManager::SharedInt> counters;
    for (std::size_t i = 0; i < count; ++i) {
        counters.push_back(std::make_shared<engine::ObservableInt>(value));
    }
    return counters;
}

template <class T>
const T* SideEntry(const std::vector<T>& list, int side)
{
    return side >= 0 && side < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(side)] : nullptr;
}

// A side the list lacks keeps the list as it is.
template <class T>
void SetSideEntry(std::vector<T>& list, int side, T value)
{
    if (side >= 0 && side < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(side)] = value;
    }
}

engine::ObservableInt* CounterAt(const std::vector<ViraDuravoGameManager::SharedInt>& list, int side)
{
    const auto* entry = SideEntry(list, side);
    return entry == nullptr ? nullptr : entry->get();
}

} // namespace

ViraDuravoGameManager::ViraDuravoGameManager() : _turn(std::make_shared<engine::ObservableInt>(0))
{
    ResetBattleState(0, 0);
}

void ViraDuravoGameManager::ResetBattleState(int startLP, int startBP)
{
    _cpSubscription.Reset();
    _playerLP = MakeCounters(ALL_SLOTS, startLP);
    _maxPlayerLP.assign(PLAYER_SLOTS, startLP);
    _playerCommandPoint = MakeCounters(PLAYER_SLOTS, 0);
    _playerBonusCommandPoint.assign(PLAYER_SLOTS, 0);
    _currentPlayerCommandPoint = MakeCounters(PLAYER_SLOTS, 0);
    _playerBlessCount = MakeCounters(ALL_SLOTS, startBP);
    _playerDeckCount = MakeCounters(PLAYER_SLOTS, 0);
    _playerDiscardCount = MakeCounters(PLAYER_SLOTS, 0);
    _currentFactionTerrain = MakeCounters(ALL_SLOTS, 0);
    DeathWishCount = MakeCounters(PLAYER_SLOTS, 0);
    WrathfulExecutionCount = MakeCounters(PLAYER_SLOTS, 0);
    KillingSpree = MakeCounters(PLAYER_SLOTS, 0);
    WarCryCount = MakeCounters(PLAYER_SLOTS, 0);
    _playerPass.assign(PLAYER_SLOTS, false);
    _maxHand.assign(PLAYER_SLOTS, DEFAULT_MAX_HAND);
    _lastTurnUnspentCP.assign(PLAYER_SLOTS, 0);
    _firstBlood.assign(PLAYER_SLOTS, false);
    _wrathfulExecution.assign(PLAYER_SLOTS, false);
    _headquartersDamagedByFaction.fill(false);
    // Each battle counts its turns from the start.
    _turn->SetValue(0);
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

engine::ObservableInt* ViraDuravoGameManager::PlayerLPAt(int side) const
{
    return CounterAt(_playerLP, side);
}

int ViraDuravoGameManager::MaxPlayerLPAt(int side) const
{
    const int* ceiling = SideEntry(_maxPlayerLP, side);
    return ceiling == nullptr ? 0 : *ceiling;
}

void ViraDuravoGameManager::WireSynergies(SynergyManager& synergies)
{
    _synergyManager.Reset(&synergies);
}

void ViraDuravoGameManager::AddMaxPlayerLP(int side, int amount)
{
    if (side >= 0 && side < static_cast<int>(_maxPlayerLP.size())) {
        _maxPlayerLP[static_cast<std::size_t>(side)] += amount;
    }
}

engine::ObservableInt* ViraDuravoGameManager::PlayerBlessCountAt(int side) const
{
    return CounterAt(_playerBlessCount, side);
}

engine::ObservableInt* ViraDuravoGameManager::CurrentPlayerCommandPointAt(int side) const
{
    return CounterAt(_currentPlayerCommandPoint, side);
}

void ViraDuravoGameManager::SetPlayerBonusCommandPoint(int side, int bonus)
{
    SetSideEntry(_playerBonusCommandPoint, side, bonus);
}

void ViraDuravoGameManager::AddCommandPointIncome(int side, int amount)
{
    if (side < 0 || static_cast<std::size_t>(side) >= _playerCommandPoint.size() ||
        static_cast<std::size_t>(side) >= _playerBonusCommandPoint.size()) {
        return;
    }
    auto& income = *_playerCommandPoint[static_cast<std::size_t>(side)];
    income.SetValue(income.Value() + amount);
    _playerBonusCommandPoint[static_cast<std::size_t>(side)] += amount;
}

void ViraDuravoGameManager::SetPlayerPass(int side, bool passed)
{
    SetSideEntry(_playerPass, side, passed);
}

void ViraDuravoGameManager::SetFirstBlood(int side, bool taken)
{
    SetSideEntry(_firstBlood, side, taken);
}

void ViraDuravoGameManager::SetWrathfulExecution(int side, bool armed)
{
    SetSideEntry(_wrathfulExecution, side, armed);
}

void ViraDuravoGameManager::AddActualCard(int side, TileUnit& unit)
{
    (side == 0 ? _1StPlayerActualCard : _2NdPlayerActualCard).emplace_back(&unit);
}

void ViraDuravoGameManager::Wire(TerrainManager& board, DemoScript& blueDeck, DemoScript& redDeck)
{
    _terrainManager.Reset(&board);
    _deckManager = {engine::Ref<DemoScript>(&blueDeck), engine::Ref<DemoScript>(&redDeck)};
    _playerHand.clear();
    _deathPile.clear();
    for (std::size_t side = 0; side < _deckManager.size(); ++side) {
        DemoScript& deck = *_deckManager[side];
        deck.Wire(_playerDeckCount[side], _playerDiscardCount[side]);
        _playerHand.emplace_back(deck.hand.Get());
        _deathPile.emplace_back(deck.discard.Get());
    }
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void ViraDuravoGameManager::WireInterface(UI::AbilityActivationQueue* queue)
{
    _abilityActivationQueue.Reset(queue);
}

void ViraDuravoGameManager::SetHeadquarters(TileUnit& blue, TileUnit& red)
{
    PlayerHQ.Reset(&blue);
    EnemyHQ.Reset(&red);
}

void ViraDuravoGameManager::SetSins(int playerIndex, std::vector<Sin> sins)
{
    if (playerIndex == 0) {
        _blueSins = std::move(sins);
    } else if (playerIndex == 1) {
        _redSins = std::move(sins);
    } else if (playerIndex == 2) {
        _greenSins = std::move(sins);
    }
}

void ViraDuravoGameManager::OnEnable()
{
    RoomBehaviour::OnEnable();
    _cpSubscription = _currentPlayerCommandPoint[0]->OnValueChanged.Subscribe(
        [this](int, int) { OnPlayerCPUpdate.Raise(); });
    _attackFinishedSubscription.Reset();
    if (auto* board = _terrainManager.Get()) {
        _attackFinishedSubscription =
            board->OnCalculateAttackFinished.Subscribe([this] { HandleCalculateAttackFinished(); });
    }
}

void ViraDuravoGameManager::OnDisable()
{
    _cpSubscription.Reset();
    _attackFinishedSubscription.Reset();
    RoomBehaviour::OnDisable();
}

void ViraDuravoGameManager::Update()
{
    _battleInput.Update();
}

void ViraDuravoGameManager::HandleCalculateAttackFinished()
{
    // A life-point check deferred while combat ran is carried out now.
    if (_pendingCheckLPAfterCombat && !IsEndGame) {
        _pendingCheckLPAfterCombat = false;
        CheckLP();
    }
}

const std::vector<Sin>* ViraDuravoGameManager::SinsOf(UnitType faction) const
{
    switch (faction) {
    case UnitType::Blue:
        return &_blueSins;
    case UnitType::Red:
        return &_redSins;
    case UnitType::Green:
        return &_greenSins;
    default:
        return nullptr;
    }
}

int ViraDuravoGameManager::HaveSin(UnitType faction, SinAbility ability) const
{
    if (const auto* sins = SinsOf(faction)) {
        for (const Sin& sin : *sins) {
            if (sin.Ability == ability) {
                return sin.Level;
            }
        }
    }
    return 0;
}

int ViraDuravoGameManager::SinParam(UnitType faction, SinAbility ability) const
{
    const int level = HaveSin(faction, ability);
    return level > 0 ? Session::GetSinParam(ability, level) : 0;
}

bool ViraDuravoGameManager::IsHandFull(UnitType faction) const
{
    const int index = static_cast<int>(faction) - 1;
    if (index < 0 || index >= static_cast<int>(_playerHand.size()) ||
        index >= static_cast<int>(_maxHand.size())) {
        return false;
    }
    const auto* hand = _playerHand[static_cast<std::size_t>(index)].Get();
    return hand != nullptr && hand->Count() >= _maxHand[static_cast<std::size_t>(index)];
}

void ViraDuravoGameManager::RemoveFromHand(TileUnit& unit)
{
    RemoveFromHand(unit, m_currentPlayerTurnIndex);
}

void ViraDuravoGameManager::RemoveFromHand(TileUnit& unit, int handIndex)
{
    if (handIndex < 0 || handIndex >= static_cast<int>(_playerHand.size())) {
        return;
    }
    if (auto* hand = _playerHand[static_cast<std::size_t>(handIndex)].Get()) {
        hand->Remove(&unit.GetGameObject());
        OnHandChange.Raise();
    }
}

void ViraDuravoGameManager::NotifyAbility(UnitType faction, const std::string& sprite,
                                          const std::string& descriptionKey, bool isSin)
{
    if (auto* queue = _abilityActivationQueue.Get()) {
        queue->AbilityActivated(faction, sprite, UI::VeskLocalizeManager::Localize(descriptionKey), isSin);
    }
}

void ViraDuravoGameManager::NotifyHeadquartersDamaged(UnitType faction)
{
    const auto index = static_cast<std::size_t>(faction);
    if (index < _headquartersDamagedByFaction.size()) {
        _headquartersDamagedByFaction[index] = true;
    }
}

bool ViraDuravoGameManager::HeadquartersDamagedBy(UnitType faction) const
{
    const auto index = static_cast<std::size_t>(faction);
    return index < _headquartersDamagedByFaction.size() && _headquartersDamagedByFaction[index];
}

TileUnit* ViraDuravoGameManager::GetSlothUnit(UnitType faction, const TileUnit* except) const
{
    const auto it = tmpSlothUnit.find(faction);
    if (it == tmpSlothUnit.end()) {
        return nullptr;
    }
    for (const auto& ref : it->second) {
        TileUnit* unit = ref.Get();
        if (unit != nullptr && unit != except && !unit->IsDeath() && unit->IsActiveOnField()) {
            return unit;
        }
    }
    return nullptr;
}

void ViraDuravoGameManager::TrackSlothUnit(TileUnit& unit)
{
    auto& tracked = tmpSlothUnit[unit.UnitFaction()];
    std::erase_if(tracked, [](const auto& ref) { return !ref; });
    for (const auto& ref : tracked) {
        if (ref.Get() == &unit) {
            return;
        }
    }
    tracked.emplace_back(&unit);
}

void ViraDuravoGameManager::SetGameTime(GameTime time)
{
    _currentGameTime = time;
    switch (time) {
    case GameTime::Morning:
        OnMorning.Raise();
        break;
    case GameTime::Midday:
        OnMidDay.Raise();
        break;
    case GameTime::Noon:
        OnNoon.Raise();
        break;
    case GameTime::Night:
        OnNight.Raise();
        break;
    case GameTime::Midnight:
        OnMidNight.Raise();
        break;
    case GameTime::LateNight:
        OnLateNight.Raise();
        break;
    }
}

} // namespace Vesk::Gameplay
