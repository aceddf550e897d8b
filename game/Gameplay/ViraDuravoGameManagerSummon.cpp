// Summons on the board: resolving a summon code, creating the unit over its tile, its
// entry spin, the queue of summoned units deployed one at a time after each combat,
// requests held until combat is idle; each side's death pile; the baton pass; sounds.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/net/RoomClient.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/SummonCodes.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>
#include <string>

namespace Vesk::Gameplay {

namespace {

// A null object gives a null unit, so callers test one pointer for both an empty slot and a card
// that has no unit.
TileUnit* UnitOf(engine::GameObject* object)
{
    return object == nullptr ? nullptr : object->GetComponent<TileUnit>();
}

} // namespace

// With a zero or negative delay the listeners run inside this call; with a positive one they run
// later, on the scaled clock.
void ViraDuravoGameManager::PlaySfx(int clip, float delay)
{
    if (delay <= 0.0f) {
        OnPlaySfx.Raise(clip);
        return;
    }
    engine::Engine::Current().Tweens().DelayedCall(
        *this, delay, [this, clip] { OnPlaySfx.Raise(clip); }, engine::Clock::Scaled);
}

// Also false while there is no game data, so callers need no separate check for that.
bool ViraDuravoGameManager::IsValidUnitId(int unitId)
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr && data->FindUnit(unitId) != nullptr;
}

// Gathers the ids that match both tag and tier, then draws one of them. Without game data or a
// match it returns -1, which TryResolveSummonIdForSinglePlayer rejects as a negative id; its
// switch has already run by then, so the -1 is not read as a summon code again.
int ViraDuravoGameManager::GetRandomUnitID(Core::UnitTag tag, Core::UnitTier tier)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return -1;
    }
    std::vector<int> ids;
    for (const auto& unit : data->UnitList) {
        if (unit != nullptr && unit->tier == tier &&
            std::find(unit->Tags.begin(), unit->Tags.end(), tag) != unit->Tags.end()) {
            ids.push_back(unit->ID);
        }
    }
    // The upper bound has to be exclusive for the index to stay in range: with three ids the draw
    // is 0, 1 or 2.
    return ids.empty()
               ? -1
               : ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// Takes one of two paths. In an online versus room the master instantiates a networked object that
// carries the id, faction and owner; otherwise the overload taking a definition builds a local
// unit, which is then placed and has its stats reset. The owner number matters only on the
// networked path. The result can be null on either path, so callers must test it.
TileUnit* ViraDuravoGameManager::SpawnUnit(engine::Vector2 pos, int unitId, UnitType faction,
                                           int ownerActorNumber)
{
    const auto* data = Core::GameData::Instance();
    const auto definition = data == nullptr ? nullptr : data->FindUnit(unitId);
    if (definition == nullptr) {
        engine::Log::Error(
            "[SpawnUnit] Invalid unit id " + std::to_string(unitId) + " for faction " + FactionName(faction) +
            ". UnitList count: " + std::to_string(data == nullptr ? 0 : data->UnitList.size()));
        return nullptr;
    }
    if (TestVersusMode && InOnlineRoom()) {
        // One object for the whole room, made by the master; every client registers its copy.
        auto* client = engine::net::RoomClient::Current();
        // Null is the normal answer on a client that is not the master, and no error is logged
        // here for it.
        if (!client->IsMasterClient()) {
            return nullptr;
        }
        engine::GameObject* object =
            client->Instantiate("TileUnit", pos, 0.0f, {unitId, static_cast<int>(faction), ownerActorNumber});
        return object == nullptr ? nullptr : object->GetComponent<TileUnit>();
    }
    TileUnit* unit = SpawnUnit(*definition, faction);
    if (unit != nullptr) {
        unit->GetGameObject().SetPosition(pos);
        unit->ResetUnitStat();
    }
    return unit;
}

// A default ActionRefusal means the summon is allowed. Only the tile's existence is tested;
// whether it is free is tested by CanSummonOnTerrain, which FlushPostCombatSummons calls before
// Summon.
ActionRefusal ViraDuravoGameManager::CheckSummon(const SummonRequest& request) const
{
    return request.Tile ? ActionRefusal{} : ActionRefusal{ActionRefusal::Kind::NoTile};
}

// Online the request is sent on, elsewhere it is applied at once. onEnd runs straight after that,
// without waiting for the entry spin or the deployment, and it does not run at all when the
// request is refused.
void ViraDuravoGameManager::Summon(const SummonRequest& request, std::function<void()> onEnd)
{
    if (Refused(CheckSummon(request))) {
        return;
    }
    if (TestVersusMode && InOnlineRoom()) {
        RequestSummon(request);
    } else {
        ApplySummon(request);
    }
    if (onEnd) {
        onEnd();
    }
}

// Turns request.Code into a real unit id in place. Codes without a case pass through as unit ids.
// On false the caller must spawn nothing. isSummonedInjured is set only by the two revivals.
bool ViraDuravoGameManager::TryResolveSummonIdForSinglePlayer(SummonRequest& request, bool& isSummonedInjured)
{
    isSummonedInjured = false;
    bool revival = false;
    const UnitType faction = request.Faction;
    TileUnit* tileUnit = request.Unit.Get();
    // A reference, so every assignment below changes the request that ApplySummon goes on to spawn
    // from.
    int& summonID = request.Code;
    const int index = GetFactionIndex(faction);
    switch (summonID) {
    case SUMMON_CODE_REVIVE: {
        CardsPile* pile = index >= 0 && index < static_cast<int>(_deathPile.size())
                              ? _deathPile[static_cast<std::size_t>(index)].Get()
                              : nullptr;
        if (pile == nullptr || pile->Count() == 0) {
            engine::Log::Warning(std::string("[Summon] Revive requested for ") + FactionName(faction) +
                                 ", but death pile is empty.");
            return false;
        }
        const auto cards = pile->Cards();
        engine::GameObject* card =
            cards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))];
        TileUnit* revived = UnitOf(card);
        // The id and the injury are read while the card's object still exists; it is destroyed a
        // few lines down.
        summonID = revived == nullptr ? -1 : revived->Data().ID;
        isSummonedInjured = revived != nullptr && revived->Injury();
        pile->Remove(card);
        // The discard counter follows the pile by hand, so each removal from the pile needs its
        // own decrement, held at zero or above.
        auto& count = *_playerDiscardCount[static_cast<std::size_t>(index)];
        count.SetValue(std::max(0, count.Value() - 1));
        // The revived card's old object leaves with the pile entry; the summon makes a new one.
        if (card != nullptr) {
            engine::Engine::Current().Destroy(*card);
        }
        revival = true;
        break;
    }
    case -6:
        if (tileUnit == nullptr) {
            engine::Log::Warning("[Summon] Self revive requested but source unit is not in the death pile.");
            return false;
        }
        // The id must be read before RemoveFromDeathPile, which destroys the unit's object when it
        // succeeds.
        summonID = tileUnit->Data().ID;
        if (!RemoveFromDeathPile(*tileUnit)) {
            engine::Log::Warning("[Summon] Self revive requested but source unit is not in the death pile.");
            return false;
        }
        isSummonedInjured = true;
        revival = true;
        break;
    case -5:
        // Picks one of the table's entries 0 to 2.
        summonID = SkeletonSummonIds[static_cast<std::size_t>(engine::Random::Range(0, 3))];
        break;
    case -4:
        if (tileUnit == nullptr) {
            engine::Log::Warning("[Summon] Duplicate summon requested without a source tile unit.");
            return false;
        }
        // A blessed variant has the id just above its base unit. Copying a blessed unit with id 41
        // therefore starts from 40, and the blessing step below may raise it to 41 again if the
        // summoner is blessing.
        summonID = tileUnit->Data().ID - (tileUnit->IsBlessed() ? 1 : 0);
        break;
    case -3:
        summonID = ROCK_UNIT_ID;
        break;
    case -2:
        summonID = GetRandomUnitID(Core::UnitTag::Goblin, Core::UnitTier::Follower);
        break;
    case -1:
        summonID = GetRandomUnitID(Core::UnitTag::Valorien, Core::UnitTier::Follower);
        break;
    default:
        break;
    }
    // Catches the -1 of a failed random draw or of a card without a unit, as well as any negative
    // code that has no case above.
    if (summonID < 0) {
        engine::Log::Warning(std::string("[Summon] Unable to resolve summon id for faction ") +
                             FactionName(faction) + ".");
        return false;
    }
    // A blessing summoner upgrades base id 40 to 41 if that unit exists, and otherwise keeps 40.
    // Revived units are left out, so they return with the id they had in the pile.
    if (!revival && request.SummonerIsBlessing) {
        if (IsValidUnitId(summonID + 1)) {
            ++summonID;
        } else {
            engine::Log::Warning("[Summon] Missing blessed variant for unit " + std::to_string(summonID) +
                                 ". Using base unit instead.");
        }
    }
    // The last gate for ids that came in as plain codes, which nothing above has looked up.
    if (!IsValidUnitId(summonID)) {
        const auto* data = Core::GameData::Instance();
        engine::Log::Error("[Summon] Resolved invalid unit id " + std::to_string(summonID) + " for faction " +
                           FactionName(faction) + ". UnitList count: " +
                           std::to_string(data == nullptr ? 0 : data->UnitList.size()));
        return false;
    }
    return true;
}

// Takes the request by value because the resolution rewrites its code; the caller's copy keeps the
// original one. The steps are resolve, spawn, then prepare, and a failure at any of them ends the
// summon.
void ViraDuravoGameManager::ApplySummon(SummonRequest request)
{
    bool injured = false;
    if (CheckSummon(request).Refused() || !TryResolveSummonIdForSinglePlayer(request, injured)) {
        return;
    }
    TerrainTile& terrain = *request.Tile;
    const UnitType faction = request.Faction;
    TileUnit* unit = SpawnUnit(terrain.DeployPoint(), request.Code, faction,
                               TestVersusMode ? GetOwnerActorByFaction(faction) : 0);
    if (unit == nullptr) {
        engine::Log::Warning("[Summon] Failed to spawn unit " + std::to_string(request.Code) + " for " +
                             FactionName(faction) + " on tile " + std::to_string(terrain.TileID) + ".");
        return;
    }
    // The source is read again after the resolution: a self-revival destroys it.
    PrepareSummonedUnit(*unit, terrain, request.Unit.Get(), request.Condition, injured,
                        std::max(1, engine::Random::Range(0, 6)));
}

// The order matters: the stats are reset first so that the reset cannot undo the copied stats, the
// injury or the cost change that follow. The entry sequence starts last, on a unit that is fully
// set up.
void ViraDuravoGameManager::PrepareSummonedUnit(TileUnit& unit, TerrainTile& terrain, TileUnit* source,
                                                SpecialEffectCondition specCondition, bool injured,
                                                int rotations)
{
    unit.IsSummon = true;
    unit.ResetUnitStat();
    // A copy made this way loses its own effects and takes over the source's base stats and
    // equipment. If the source is gone, the unit stays as freshly spawned.
    if (specCondition == SpecialEffectCondition::DuplicateViaSilence && source != nullptr) {
        unit.RemoveEffect();
        unit.SetBaseStat(source->GetBaseStat());
        unit.Equip(source->CurrentEquipment());
        unit.UpdateUnitParameter(false);
    }
    unit.SetInjuryState(injured);
    if (specCondition == SpecialEffectCondition::Summon_Skeleton1) {
        // Takes the whole current deploy cost off the special cost: with a deploy cost of 3 and a
        // special cost of 0, the special cost becomes -3.
        unit.SpecialCost -= unit.DeployCost();
        unit.UpdateVisualDeployCost(1);
    }
    unit.AnimatorController().SetBool("IsSummon", true);
    // Stays set until a DelaySummon pass finds nothing left to deploy.
    IsSummoning = true;
    StartSequence(
        DelayDeploySummon(engine::Ref<TileUnit>(&unit), engine::Ref<TerrainTile>(&terrain), rotations));
}

// Reserves the tile, plays the spin and puts the unit into SummonQueue; the deployment itself is
// left to DelaySummon. Both arguments are Refs because the unit or the tile may be destroyed
// during the waits.
engine::Sequence ViraDuravoGameManager::DelayDeploySummon(engine::Ref<TileUnit> summonedUnit,
                                                          engine::Ref<TerrainTile> terrain, int rotations)
{
    if (!summonedUnit || !terrain) {
        co_return;
    }
    // DelaySummon waits for this count to reach zero, so every path past this point has to reach
    // the decrement at the end.
    ++PendingSummonSetupCount;
    // The summoned unit waits on its tile as a commanded unit does.
    terrain->SetUnit(summonedUnit.Get());
    terrain->Commanding = true;
    summonedUnit->SetCurrentTerrain(terrain.Get());
    summonedUnit->SetCurrentState(UnitState::Commanding);
    // The whole spin takes the same time however many turns it has: four rotations wait a quarter
    // of SUMMON_ENTRY_SECONDS each.
    const float step = SUMMON_ENTRY_SECONDS / static_cast<float>(rotations);
    for (int i = 0; i < rotations; ++i) {
        co_await engine::WaitSeconds(step, engine::Clock::Scaled);
        if (!summonedUnit) {
            // Leaves the loop rather than the sequence, so that the pending count is still
            // lowered.
            break;
        }
        summonedUnit->Rotate(true, true);
    }
    if (TileUnit* unit = summonedUnit.Get()) {
        unit->AnimatorController().SetBool("Select", false);
        ++unit->BurdenCost;
        unit->DeployCost();
        unit->SetSideImage();
        SummonQueue.emplace_back(unit);
    }
    PendingSummonSetupCount = std::max(0, PendingSummonSetupCount - 1);
}

// Keeps the request until combat is idle. If the board is idle already and no pass is active, a
// pass is started here; otherwise the request stays queued until a later DelaySummon flushes it.
void ViraDuravoGameManager::QueueSummonAfterCombat(const SummonRequest& request, TileUnit* sourceUnit,
                                                   bool cancelIfSourceRemoved)
{
    if (Refused(CheckSummon(request))) {
        return;
    }
    _postCombatSummonQueue.push_back({request, sourceUnit, cancelIfSourceRemoved});
    auto* board = _terrainManager.Get();
    if (board != nullptr && !board->CalculateAttackRunning && !_delaySummonActive) {
        StartDelaySummon(1, nullptr);
    }
}

// The tile must be empty. Location tiles refuse summons, except a graveyard when the condition is
// Summon_Skeleton1.
bool ViraDuravoGameManager::CanSummonOnTerrain(const TerrainTile* terrain,
                                               SpecialEffectCondition specCondition)
{
    return terrain != nullptr && terrain->Unit() == nullptr &&
           (!terrain->IsLocation() || (specCondition == SpecialEffectCondition::Summon_Skeleton1 &&
                                       terrain->Data().Type == TerrainType::Graveyard));
}

// Checks each request against the board as it is now, since the source may have died or the tile
// may have been taken since it was queued. Requests that no longer fit are dropped without a
// message.
void ViraDuravoGameManager::FlushPostCombatSummons()
{
    if (_postCombatSummonQueue.empty()) {
        return;
    }
    // The queue is emptied before the loop, so a request queued while these are handled goes into
    // the fresh queue and cannot disturb the iteration.
    const auto requests = std::move(_postCombatSummonQueue);
    _postCombatSummonQueue.clear();
    for (const auto& request : requests) {
        TileUnit* source = request.SourceUnit.Get();
        // A destroyed source counts as removed. Without the cancel flag the summon goes ahead even
        // when its source is gone.
        if (request.CancelIfSourceRemoved && (source == nullptr || source->RemovedFromBattleOnDeath())) {
            continue;
        }
        if (!CanSummonOnTerrain(request.Summon.Tile.Get(), request.Summon.Condition)) {
            continue;
        }
        SummonRequest summon = request.Summon;
        // Codes -4 and -6 need a source unit, so the queued one fills in when the request names
        // none.
        if (!summon.Unit) {
            summon.Unit = request.SourceUnit;
        }
        Summon(summon, nullptr);
    }
}

// The callback is stored, not tied to the pass started here: it runs when some pass finds the
// summon queue empty, which may be a later one.
void ViraDuravoGameManager::StartDelaySummon(int powShiftDelay, std::function<void()> onEnd)
{
    if (onEnd) {
        _pendingSummonSequenceCompleted.push_back(std::move(onEnd));
    }
    StartSequence(DelaySummon(powShiftDelay));
}

// The list is taken out first, so a callback that calls StartDelaySummon registers for the next
// completion and does not change the list being walked.
void ViraDuravoGameManager::InvokePendingSummonSequenceCompleted()
{
    const auto callbacks = std::move(_pendingSummonSequenceCompleted);
    _pendingSummonSequenceCompleted.clear();
    for (const auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

// One pass flushes the held requests, waits for their entry spins, and then either deploys the
// first queued unit or, with none left, closes the combat and runs the callbacks. A pass deploys
// at most one unit; the others stay in SummonQueue for later passes.
engine::Sequence ViraDuravoGameManager::DelaySummon(int powShiftDelay)
{
    // Held requests use a fixed delay and ignore powShiftDelay. Without them, a powShiftDelay of 2
    // waits two steps.
    const float wait = _postCombatSummonQueue.empty() ? SUMMON_STEP_DELAY * static_cast<float>(powShiftDelay)
                                                      : SUMMON_STEP_DELAY_HELD;
    co_await engine::WaitSeconds(wait, engine::Clock::Scaled);
    // Tested after the wait because another pass or an attack calculation may have begun
    // meanwhile. Leaving here keeps the queue and the callbacks for a later pass.
    if (const auto* board = _terrainManager.Get();
        _delaySummonActive || (board != nullptr && board->CalculateAttackRunning)) {
        co_return;
    }
    _delaySummonActive = true;
    // The destructor lowers the flag on every way out of the coroutine, including the early
    // co_return below.
    struct ClearActive
    {
        bool& Flag;
        ~ClearActive() { Flag = false; }
    } clearActive{_delaySummonActive};
    FlushPostCombatSummons();
    float waited = 0.0f;
    // The timeout keeps a spin that does not finish from holding up the battle. A unit that ends
    // its spin later still joins SummonQueue.
    while (PendingSummonSetupCount > 0 && waited < SUMMON_ENTRY_TIMEOUT) {
        co_await engine::NextFrame();
        waited += engine::Time::Delta(engine::Clock::Scaled);
    }
    const auto gone = [](const engine::Ref<TileUnit>& ref) {
        const TileUnit* unit = ref.Get();
        return unit == nullptr || unit->CurrentTerrain() == nullptr || unit->IsDeath();
    };
    // Purged before the empty test, so a queue holding only dead or removed units counts as
    // finished. It also guarantees that the front entry taken below is not null, as nothing waits
    // in between.
    std::erase_if(SummonQueue, gone);
    if (SummonQueue.empty()) {
        IsSummoning = false;
        // Read again: the board may have gone while the summons settled.
        if (auto* board = _terrainManager.Get()) {
            board->InstantFinishAttackCalculation();
        } else {
            Combating = false;
        }
        InvokePendingSummonSequenceCompleted();
        co_return;
    }
    IsSummoning = true;
    Combating = true;
    ToggleEndTurnButton(false);
    TileUnit* next = SummonQueue.front().Get();
    // Removed before the deployment starts, so that a later pass cannot deploy the same unit
    // again.
    SummonQueue.erase(SummonQueue.begin());
    if (TerrainTile* tile = next->CurrentTerrain()) {
        tile->Commanding = false;
    }
    next->Deploying(false);
}

// Any faction other than Blue is reported as an enemy death. The side's event comes before the
// general one.
void ViraDuravoGameManager::CallDeath(UnitType faction)
{
    if (faction == UnitType::Blue) {
        OnAllyDeath.Raise();
    } else {
        OnEnemyDeath.Raise();
    }
    OnUnitDeath.Raise();
}

// The death events go by the unit's current faction, the pile and its counter by the original one,
// so a unit that changed sides returns to its first side's pile. The injury set here is what a
// later revival from the pile reads back.
void ViraDuravoGameManager::MoveToDeathPile(TileUnit& unit)
{
    CallDeath(unit.UnitFaction());
    unit.SetInjuryState(true);
    unit.GetGameObject().SetParent(nullptr, true);
    const int index = GetFactionIndex(unit.OriginalFaction());
    if (index < 0 || index >= static_cast<int>(_deathPile.size())) {
        return;
    }
    auto& count = *_playerDiscardCount[static_cast<std::size_t>(index)];
    count.SetValue(count.Value() + 1);
    if (CardsPile* pile = _deathPile[static_cast<std::size_t>(index)].Get()) {
        pile->Add(&unit.GetGameObject(), true);
    }
}

// On true the unit's object has been destroyed, and the caller must not use the unit afterwards.
// On false neither the pile nor the counter has changed.
bool ViraDuravoGameManager::RemoveFromDeathPile(TileUnit& unit)
{
    const int index = GetFactionIndex(unit.OriginalFaction());
    if (index < 0 || index >= static_cast<int>(_deathPile.size())) {
        return false;
    }
    CardsPile* pile = _deathPile[static_cast<std::size_t>(index)].Get();
    if (pile == nullptr || !pile->Contains(unit.GetGameObject())) {
        return false;
    }
    pile->Remove(&unit.GetGameObject());
    auto& count = *_playerDiscardCount[static_cast<std::size_t>(index)];
    count.SetValue(std::max(0, count.Value() - 1));
    engine::Engine::Current().Destroy(unit.GetGameObject());
    return true;
}

void ViraDuravoGameManager::StartBatonPass(UnitType faction, TerrainTile& terrain, int rotateTime,
                                           int buffDamage)
{
    (void)rotateTime; // the baton unit keeps the facing it had in the hand
    StartSequence(BatonPassSequence(faction, engine::Ref<TerrainTile>(&terrain), buffDamage));
}

// Draws a random unit from the hand, reserves the tile for it, slides it over and deploys it
// there. An empty hand, a missing tile or a drawn card without a unit ends the pass before
// anything has changed.
engine::Sequence ViraDuravoGameManager::BatonPassSequence(UnitType faction, engine::Ref<TerrainTile> terrain,
                                                          int buffDamage)
{
    const int index = GetFactionIndex(faction);
    CardsPile* hand = index >= 0 && index < static_cast<int>(_playerHand.size())
                          ? _playerHand[static_cast<std::size_t>(index)].Get()
                          : nullptr;
    if (hand == nullptr || hand->Count() == 0 || !terrain) {
        co_return;
    }
    const auto cards = hand->Cards();
    engine::Ref<TileUnit> baton(
        UnitOf(cards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cards.size())))]));
    if (!baton) {
        co_return;
    }
    if (buffDamage > 0) {
        baton->SetPermanentAbiBonusPower(baton->PermanentAbiBonusPower() + buffDamage);
        baton->StatChange(true);
    }
    // Taken out of the hand before the first wait, so the hand no longer holds the unit while it
    // moves.
    RemoveFromHand(*baton.Get(), index);
    baton->AnimatorController().SetBool("Select", true);
    // The vacated tile is held for the baton unit until it is commanded onto it.
    terrain->SetUnit(baton.Get());
    terrain->Commanding = true;
    co_await engine::WaitSeconds(BATON_PASS_STEP, engine::Clock::Scaled);
    if (!baton || !terrain) {
        co_return;
    }
    baton->AnimatorController().SetBool("IsDrag", true);
    // The move lasts exactly as long as the wait after it, so the unit has arrived when it is
    // commanded.
    engine::Engine::Current().Tweens().Move(baton->GetGameObject(), terrain->DeployPoint(), BATON_PASS_STEP);
    co_await engine::WaitSeconds(BATON_PASS_STEP, engine::Clock::Scaled);
    TileUnit* unit = baton.Get();
    TerrainTile* tile = terrain.Get();
    if (unit == nullptr || tile == nullptr) {
        // The hold is released only if the tile is empty; a unit standing there keeps its own
        // Commanding state.
        if (tile != nullptr && tile->Unit() == nullptr) {
            tile->Commanding = false;
        }
        co_return;
    }
    unit->SetCurrentTerrain(tile);
    unit->SetCurrentState(UnitState::Commanding);
    tile->SetUnit(unit);
    tile->Commanding = false;
    unit->AnimatorController().SetBool("IsDrag", false);
    unit->AnimatorController().SetTrigger("Command");
    Combating = true;
    unit->Deploying(false);
    unit->AnimatorController().SetBool("Select", false);
    OnDeployWithUnit.Raise(*unit);
    ++unit->BurdenCost;
    unit->DeployCost();
}

} // namespace Vesk::Gameplay
