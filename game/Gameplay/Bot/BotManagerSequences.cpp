// The action sequences: the bot selects, drags, commands, turns and deploys a unit the
// way a player would, one timed step at a time, through the battle's own steps; then
// waits for the combat, books whether the unit survived, pauses and plans again.

#include "game/Gameplay/Bot/BotManager.hpp"
#include "engine/anim/ParameterId.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

namespace Vesk::Gameplay {

namespace {

// The unit's animator parameters, looked up once.
const engine::anim::ParameterId SELECT("Select");
const engine::anim::ParameterId IS_DRAG("IsDrag");

// Also true when the manager is gone, so callers may dereference it once this returned false.
bool Ended(const engine::Ref<ViraDuravoGameManager>& manager)
{
    return !manager || manager->IsEndGame;
}

// Carries the unit to where it waits on the tile, as a player's drag would.
engine::Sequence DragTo(TileUnit& unit, const TerrainTile& tile)
{
    // The wait lasts as long as the move, so the caller resumes when the unit should have arrived.
    // The unit may vanish meanwhile, which is why callers test their references again afterwards.
    unit.AnimatorController().SetBool(IS_DRAG, true);
    engine::Engine::Current().Tweens().Move(unit.GetGameObject(), tile.DeployPoint(), BotManager::DEPLOY_DELAY);
    co_await engine::WaitSeconds(BotManager::DEPLOY_DELAY, engine::Clock::Scaled);
}

} // namespace

void BotManager::AbortAction()
{
    // A unit or tile that went away mid-action makes the pass an idle one.
    if (!Ended(_viraDuravoGameManager)) {
        // The interaction state is put back before the idle pass, so a half-finished selection or
        // drag does not carry over. After the end of the game neither step runs.
        _viraDuravoGameManager->NormalizeBotTurnInteractionState(_botFaction);
        IdlePass();
    }
}

void BotManager::StartHandDeploy(const DeployDecision& decision)
{
    // The parts are handed over separately, so the running sequence does not depend on the
    // decision object staying unchanged.
    _actionSequence = StartSequence(HandDeploySequence(decision.Unit, decision.Terrain, decision.Direction));
}

void BotManager::RecommandAndDeployUnit(const DeployDecision& decision)
{
    _actionSequence = StartSequence(RecommandSequence(decision.Unit, decision.Terrain, decision.Direction));
}

// Runs right after the deploy and stores what RecordDeployOutcome needs once the combat is over.
// The facing must be the one really reached, as it decides whether the headquarters was attacked.
void BotManager::BookDeploy(TileUnit& unit, TerrainTile& tile, int facing)
{
    if (DecisionTargetsPlayerHQ(&unit, &tile, facing)) {
        ++_playerHQAttacksThisTurn;
    }
    _unitsPlayedThisTurn.insert(&unit);
    unit.AnimatorController().SetBool(SELECT, false);
    _pendingDeployUnit.Reset(&unit);
    _pendingDeployTerrain.Reset(&tile);
    _pendingDeployDirection = facing;
}

engine::Sequence BotManager::TurnTo(engine::Ref<TileUnit> unit, int facing)
{
    // Adding 6 keeps both distances from going negative. From 1 to 5 is 4 steps clockwise and 2
    // counter, so it turns counter twice; an equal facing needs no step.
    const int clockwise = (facing - unit->RotateTime() + 6) % 6;
    const int counter = (unit->RotateTime() - facing + 6) % 6;
    // Equal distances turn clockwise.
    const bool right = counter >= clockwise;
    const int steps = right ? clockwise : counter;
    for (int i = 0; i < steps && unit && !Ended(_viraDuravoGameManager); ++i) {
        _viraDuravoGameManager->ApplyRotate(right);
        co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    }
}

engine::Sequence BotManager::FinishAction()
{
    const double start = engine::Time::TimeSinceStart();
    // This wait gives up after the timeout, so a missing finish signal cannot hold the bot here.
    // The next wait has no time limit and ends only with the combat and summons, or with the game.
    co_await engine::WaitUntil(
        [this, start] { return _isAttackFinished || engine::Time::TimeSinceStart() - start >= ATTACK_FINISHED_TIMEOUT; },
        "the combat of the bot's action");
    // A slow combat or a summon after it is never overlapped by the next action.
    co_await engine::WaitUntil(
        [this] { return Ended(_viraDuravoGameManager) || (!_viraDuravoGameManager->Combating && !_viraDuravoGameManager->IsSummonSequenceActive()); },
        "the end of the combat and its summons");
    // Needed after a timeout, when the flag is still false. The outcome is then booked before
    // Planing, so the next plan already knows about a lost unit.
    _isAttackFinished = true;
    RecordDeployOutcome();
    co_await engine::WaitSeconds(ACTION_DELAY, engine::Clock::Scaled);
    _timeOutLoop = 0;
    Planing();
}

// The references are held by value and tested again after the waits, because the unit, the tile or
// the game can end while the sequence is suspended.
engine::Sequence BotManager::HandDeploySequence(engine::Ref<TileUnit> unit, engine::Ref<TerrainTile> tile,
                                                int direction)
{
    if (!unit || !tile || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    _isAttackFinished = false;
    unit->Selection(false);
    unit->AnimatorController().SetBool(SELECT, true);
    co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    if (!unit || !tile || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    co_await DragTo(*unit, *tile);
    if (!unit || !tile || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    // Commanding the unit also drops its drag and triggers its command animation.
    unit->ApplyCommandingUnit(*tile, true);
    const int facing = direction == DeployDecision::NO_DIRECTION ? engine::Random::Range(0, 6) : direction;
    // Turns clockwise only, unlike TurnTo: going from 0 to 5 takes five steps here.
    const int steps = (facing - unit->RotateTime() + 6) % 6;
    co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    for (int i = 0; i < steps && unit && !Ended(_viraDuravoGameManager); ++i) {
        _viraDuravoGameManager->ApplyRotate(true);
        co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    }
    if (!unit || !tile || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    // Cleared again just before the deploy, since a finish signalled during the earlier steps
    // would let FinishAction stop waiting at once.
    _isAttackFinished = false;
    _viraDuravoGameManager->ApplyDeploy();
    // The deploy can remove the unit, so both references are tested before booking. RotateTime is
    // read instead of the planned facing, in case the turning loop fell short.
    if (unit && tile) {
        BookDeploy(*unit, *tile, unit->RotateTime());
    }
    co_await FinishAction();
}

engine::Sequence BotManager::RecommandSequence(engine::Ref<TileUnit> unit, engine::Ref<TerrainTile> tile,
                                               int direction)
{
    if (Ended(_viraDuravoGameManager)) {
        co_return;
    }
    // Nothing has been selected yet, so a plain idle pass is enough and the interaction state
    // needs no reset.
    if (!unit || !tile || unit->CurrentTerrain() == nullptr) {
        IdlePass();
        co_return;
    }
    _isAttackFinished = false;
    engine::Ref<TerrainTile> start;
    // Remembers the tile the unit leaves, both to lift it from there and as the fallback if no
    // target tile can be resolved.
    start.Reset(unit->CurrentTerrain());
    unit->Selection(false);
    unit->AnimatorController().SetBool(SELECT, true);
    co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    if (!unit || !start || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    start->ApplyReCommandInternal(*unit);
    co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    if (!unit || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    engine::Ref<TerrainTile> resolved;
    // The target is resolved again after the wait and after the unit was lifted, so the planned
    // tile is only a wish. The direction is then resolved for the tile really chosen.
    resolved.Reset(ResolveRecommandTile(unit.Get(), tile.Get()));
    if (!resolved) {
        resolved = start;
    }
    const int facing = ResolveRecommandDirection(unit.Get(), resolved.Get(), direction);
    // A unit that stays on its tile skips the drag and the second command, and only turns.
    if (unit->CurrentTerrain() != resolved.Get()) {
        co_await DragTo(*unit, *resolved);
        if (!unit || !resolved || Ended(_viraDuravoGameManager)) {
            AbortAction();
            co_return;
        }
        unit->ApplyCommandingUnit(*resolved, true);
    }
    co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
    if (!unit || !resolved || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    co_await TurnTo(unit, facing);
    if (!unit || !resolved || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    // The board may have changed while the unit turned.
    const int check = ResolveRecommandDirection(unit.Get(), resolved.Get(), unit->RotateTime());
    // At most one correction is made, and the facing it reaches is booked without another check.
    if (check != unit->RotateTime()) {
        co_await engine::WaitSeconds(DEPLOY_DELAY, engine::Clock::Scaled);
        co_await TurnTo(unit, check);
    }
    if (!unit || !resolved || Ended(_viraDuravoGameManager)) {
        AbortAction();
        co_return;
    }
    _isAttackFinished = false;
    _viraDuravoGameManager->ApplyDeploy();
    if (unit && resolved) {
        BookDeploy(*unit, *resolved, unit->RotateTime());
    }
    co_await FinishAction();
}

void BotManager::RecordDeployOutcome()
{
    TileUnit* unit = _pendingDeployUnit.Get();
    TerrainTile* tile = _pendingDeployTerrain.Get();
    if (unit == nullptr || tile == nullptr) {
        return;
    }
    // A unit no longer on the tile it was deployed to counts as lost there, with the facing stored
    // at booking.
    if (tile->Unit() != unit) {
        MarkUnitLostAt(*tile, _pendingDeployDirection);
    }
    // Clearing the pending deploy keeps the same outcome from being booked twice.
    _pendingDeployUnit.Reset();
    _pendingDeployTerrain.Reset();
    _pendingDeployDirection = 0;
}

} // namespace Vesk::Gameplay
