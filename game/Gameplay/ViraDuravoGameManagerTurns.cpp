// The clock of a battle: phases, the first hand and the turn's draw, the turn change
// with command-point income and the turn sins, passing, the life-point check, the
// start-of-turn barrier and the end of the battle. All waits run on scaled time.

#include "engine/core/Log.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/Battle/BattleLogPanel.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// From this threat level on, a story battle takes Red's income ceiling from MaxCPByThreatLevel
// instead of MaxCP.
constexpr int RED_CEILING_THREAT_LEVEL = 3;
// The end-turn button stays locked up to and including this step; a negative step does not lock
// it.
constexpr int TUTORIAL_END_TURN_STEP = 3;
constexpr int TUTORIAL_CHANGE_TURN_STEP = 4;
constexpr const char* BLUE_BANNER_COLOR = "#2E60E6FF";
constexpr const char* RED_BANNER_COLOR = "#E6322EFF";

bool StoryBattle()
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr && data->StoryMode;
}

// Yields 0 outside a story battle, which is below RED_CEILING_THREAT_LEVEL, so callers need no
// separate story test.
int StoryThreatLevel()
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr && data->StoryMode ? data->CurrentSession.ThreatLevel.Value() : 0;
}

} // namespace

// Stores the phase before starting any sequence, because DelayBotPlay compares it after its waits.
// The cases only start the work; what follows runs in sequences. A phase without a case, such as
// Transition, is just stored.
void ViraDuravoGameManager::ChangePhase(Gameplay::Phase nextPhase)
{
    Phase = nextPhase;
    switch (nextPhase) {
    case Phase::FirstDraw:
        DrawPhaseExecution(IsTutorialScene ? 1 : DEFAULT_HAND_SIZE);
        break;
    case Phase::NextRoundSetup:
        DrawPhaseExecution(DEFAULT_UNIT_DRAW);
        break;
    case Phase::Playing: {
        ResetCameraForTurnStart();
        ToggleEndTurnButton(false);
        const bool blue = m_currentPlayerTurnIndex == 0;
        const bool story = StoryBattle();
        PhaseBannerColor = blue ? BLUE_BANNER_COLOR : RED_BANNER_COLOR;
        PhaseBannerText = blue ? (story ? "Notification_PlayerTurn" : "P1's Turn")
                               : (story ? "Notification_EnemyTurn" : "P2's Turn");
        // Has to be set before the wait for the end-turn button starts, since that wait ends as
        // soon as this flag is false.
        PhaseBannerShown = true;
        if (auto* log = BattleLogPanel.Get()) {
            log->StartTurnLog(m_currentPlayerTurnIndex, !story);
        }
        // A hide timer left over from an earlier banner would otherwise cut this one short.
        StopSequence(_phaseBannerRoutine);
        _phaseBannerRoutine = StartSequence(HidePhaseBanner());
        if (m_currentPlayerTurnIndex != 0 && PlayWithAI) {
            StartSequence(DelayBotPlay());
        } else {
            StartEnableEndTurnAfterPhaseDisplay();
        }
        break;
    }
    case Phase::EndRound:
        StartSequence(DelayEndGame());
        break;
    default:
        break;
    }
}

// Starts the draw and the planning phase side by side, so both delays count from the same moment
// and the order of their effects rests on the delay lengths. The value is the size of the first
// hand; once that is dealt, a call draws one card for the side to move.
void ViraDuravoGameManager::DrawPhaseExecution(int value)
{
    if (_isFirstHand) {
        _isFirstHand = false;
        StartSequence(DelayDraw(true, value));
    } else {
        StartSequence(DelayDraw(false, 0));
    }
    StartSequence(DelayPlaningPhase());
}

engine::Sequence ViraDuravoGameManager::DelayDraw(bool isFirstDraw, int drawCount)
{
    co_await engine::WaitSeconds(FIRST_DRAW_DELAY, engine::Clock::Scaled);
    if (isFirstDraw) {
        co_await DelayDrawFirstHand(drawCount);
    } else {
        DrawCard(0);
    }
}

// Deals in rounds, one card from each deck per round, so the hands grow together: a count of 4
// takes four rounds with a pause after each. Gamepad selection opens only after the last pause.
engine::Sequence ViraDuravoGameManager::DelayDrawFirstHand(int drawCount)
{
    // The first hand ignores the hand limit.
    for (int i = 0; i < drawCount; ++i) {
        for (const auto& deck : _deckManager) {
            if (deck) {
                deck->SpawnCard();
            }
        }
        OnHandChange.Raise();
        co_await engine::WaitSeconds(FIRST_HAND_CARD_DELAY, engine::Clock::Scaled);
    }
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->SetGamepadGameplayReadyToSelect(true);
    }
}

// Leads from the deal into the first turn of a round. ChangeTurn does not come through here: it
// draws by itself and starts DelayStarOfTurn directly.
engine::Sequence ViraDuravoGameManager::DelayPlaningPhase()
{
    co_await engine::WaitSeconds(PLANNING_DELAY, engine::Clock::Scaled);
    if (IsEndGame) {
        co_return;
    }
    // Set before the toggle, which reads this flag and keeps the button locked while it is true.
    _isWaitingForTurnStartFlow = true;
    ToggleEndTurnButton(false);
    if (!IsTutorialScene) {
        DrawCard(0);
    }
    StartSequence(DelayStarOfTurn());
}

// Opens the barrier: the turn goes on only when the registered handlers have all reported through
// OnHandleStartOfTurnEnd. Reports are cleared first, so one from the previous turn cannot count
// again.
engine::Sequence ViraDuravoGameManager::DelayStarOfTurn()
{
    co_await engine::WaitSeconds(START_OF_TURN_DELAY, engine::Clock::Scaled);
    if (IsEndGame) {
        co_return;
    }
    _startOfTurnReported.clear();
    _barrierOpen = true;
    // Handlers that report at once must not end the barrier before every listener has run.
    _raisingStartOfTurn = true;
    StartOfTurn.Raise();
    _raisingStartOfTurn = false;
    // With no registered handler, or when all reported at once, the turn goes on now.
    CompleteBarrierIfReady();
}

void ViraDuravoGameManager::RegisMaxHandleStartOfTurnCount(const void* handler)
{
    if (handler != nullptr) {
        _startOfTurnHandlers.insert(handler);
    }
}

// Takes the handler out of both sets, because the barrier compares their sizes. With three
// handlers and two reports, removing the silent one leaves two against two, and an open barrier
// completes at once.
void ViraDuravoGameManager::UnregisMaxHandleStartOfTurnCount(const void* handler)
{
    _startOfTurnHandlers.erase(handler);
    _startOfTurnReported.erase(handler);
    CompleteBarrierIfReady();
}

void ViraDuravoGameManager::OnHandleStartOfTurnEnd(const void* handler)
{
    // Only a registered handler's first report of the open barrier counts.
    if (!_barrierOpen || !_startOfTurnHandlers.contains(handler)) {
        return;
    }
    _startOfTurnReported.insert(handler);
    CompleteBarrierIfReady();
}

// Comparing sizes is enough because reports are accepted from registered handlers only. Closing
// the barrier before the sequence starts keeps a late report from completing the same turn start
// twice.
void ViraDuravoGameManager::CompleteBarrierIfReady()
{
    if (!_barrierOpen || _raisingStartOfTurn || _startOfTurnReported.size() < _startOfTurnHandlers.size() ||
        _startOfTurnCompletionRoutine.IsRunning()) {
        return;
    }
    _barrierOpen = false;
    _startOfTurnCompletionRoutine = StartSequence(CompleteStartOfTurnWhenReady());
}

engine::Sequence ViraDuravoGameManager::CompleteStartOfTurnWhenReady()
{
    // All reports can be in while a summon or a fight still runs, and the Playing phase has to
    // wait for both.
    co_await engine::WaitUntil([this] { return !IsSummonSequenceActive() && !Combating; },
                               "no summon or combat running");
    // Dropped before the phase moves on, because a handle that still counts as running would hold
    // back the next barrier.
    _startOfTurnCompletionRoutine = {};
    if (!IsEndGame) {
        OnStartOfTurnEnd();
    }
}

void ViraDuravoGameManager::OnStartOfTurnEnd()
{
    EndStartOfTurn.Raise();
    UpdateMainCharacterPanelTurnState(ShouldEnableMainCharacterTurnUI());
    ChangePhase(Phase::Playing);
}

engine::Sequence ViraDuravoGameManager::HidePhaseBanner()
{
    co_await engine::WaitSeconds(PHASE_BANNER_SECONDS, engine::Clock::Scaled);
    PhaseBannerShown = false;
}

void ViraDuravoGameManager::StartEnableEndTurnAfterPhaseDisplay()
{
    StopSequence(_enableEndTurnAfterPhaseDisplayRoutine);
    _enableEndTurnAfterPhaseDisplayRoutine = StartSequence(EnableEndTurnAfterPhaseDisplay());
}

engine::Sequence ViraDuravoGameManager::EnableEndTurnAfterPhaseDisplay()
{
    co_await engine::WaitUntil([this] { return !PhaseBannerShown; }, "the turn banner to hide");
    // Cleared before the toggle below, which would otherwise keep the button locked.
    _isWaitingForTurnStartFlow = false;
    _enableEndTurnAfterPhaseDisplayRoutine = {};
    ToggleEndTurnButton(!(PlayWithAI && m_currentPlayerTurnIndex != 0));
}

engine::Sequence ViraDuravoGameManager::DelayBotPlay()
{
    co_await engine::WaitUntil([this] { return !IsSummonSequenceActive(); }, "the summons to end");
    co_await engine::WaitSeconds(BOT_START_DELAY, engine::Clock::Scaled);
    _isWaitingForTurnStartFlow = false;
    // The battle may have ended or changed phase during the two waits, so the state is tested
    // again before a bot acts.
    if (IsEndGame || Phase != Phase::Playing) {
        co_return;
    }
    BotManager* bot = m_currentPlayerTurnIndex == 2   ? _greenBotManager.Get()
                      : m_currentPlayerTurnIndex == 1 ? _redBotManager.Get()
                                                      : nullptr;
    if (bot != nullptr) {
        bot->StartBotTurn();
    }
}

void ViraDuravoGameManager::SetCurrentPlayerTurnIndex(int index)
{
    m_currentPlayerTurnIndex = index;
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->SetCurrentPlayerIndex(index, true);
    }
}

// Closes the turn of the side to move, picks the next side, pays its command points, draws and
// starts its turn through the barrier. It leaves early when the battle is over, when both sides
// have passed, when the next side has passed or when that side has nothing left. Sins that add to
// the current points must come after the refill, which overwrites them.
void ViraDuravoGameManager::ChangeTurn()
{
    if (IsEndGame) {
        return;
    }
    const auto* data = Core::GameData::Instance();
    if (IsTutorialScene && TutorialStep() == TUTORIAL_CHANGE_TURN_STEP) {
        ProgressTutorialStep();
    }
    ChangePhase(Phase::Transition);
    const int i = m_currentPlayerTurnIndex;
    const auto side = static_cast<std::size_t>(i);

    // A parameter of 0 would grant an extra turn at every turn change; it grants none.
    if (const int grudge = SinParamAtIndex(i, SinAbility::GrudgeKeeper);
        HaveSinAtIndex(i, SinAbility::GrudgeKeeper) > 0 && grudge > 0 &&
        DeathWishCount[side]->Value() >= grudge) {
        // Only a story battle has an inventory open to close.
        if (i == 0) {
            CloseInventoryPanel();
        }
        // The whole count is spent: with a parameter of 3, a count of 5 gives one extra turn and
        // the other 2 are lost. RallyWasUse then keeps the same player when the next side is
        // chosen.
        DeathWishCount[side]->SetValue(0);
        RallyWasUse = true;
    }
    // Recorded for two readers: CalmRejuvenation just below, and SlumberingWill when this side's
    // next turn begins.
    _lastTurnUnspentCP[side] = _currentPlayerCommandPoint[side]->Value();
    if (HaveSinAtIndex(i, SinAbility::CalmRejuvenation) > 0 &&
        _playerLP[side]->Value() < _maxPlayerLP[side]) {
        // With 18 of 20 life points, 2 unspent points and a parameter of 3, the sum is 24 and the
        // cap brings it back to 20.
        const int healed = _playerLP[side]->Value() +
                           _lastTurnUnspentCP[side] * SinParamAtIndex(i, SinAbility::CalmRejuvenation);
        _playerLP[side]->SetValue(std::min(healed, _maxPlayerLP[side]));
        if (TileUnit* hq = (i == 0 ? PlayerHQ : EnemyHQ).Get()) {
            hq->UpdateUnitParameter(false);
        }
    }
    // Emptied before EndOfTurn is raised, so this clear cannot drop a summon that a listener
    // queues.
    SummonQueue.clear();
    EndOfTurn.Raise();
    ToggleEndTurnButton(false);
    HideMainCharacterAbilityPanels();
    CurrentSelectUnit.Reset();
    CurrentCommandUnit.Reset();
    _isCommanding = false;
    AddTo(_turn, 1);
    ProgressTime();
    if (auto* board = _terrainManager.Get()) {
        board->TraitCheck();
        for (TileUnit* unit : board->GetAllUnitInBattleField()) {
            unit->UpdateUnitParameter(false);
        }
    }
    if (_playerPass[0] && _playerPass[1]) {
        ChangePhase(Phase::EndRound);
        return;
    }

    // Index 1 moves on to 2, which wraps to 0 below. The flag is used up here, so one grant
    // repeats one turn.
    int next = RallyWasUse ? m_currentPlayerTurnIndex : m_currentPlayerTurnIndex + 1;
    RallyWasUse = false;
    if (next >= 2) {
        next = 0;
    }
    SetCurrentPlayerTurnIndex(next);
    _isWaitingForTurnStartFlow = true;
    ToggleEndTurnButton(false);
    const auto n = static_cast<std::size_t>(next);
    // A side that has passed is skipped by a complete further turn change, so EndOfTurn is raised
    // and the turn counter advances for it too. Had both sides passed, the check above would have
    // ended the round already.
    if (_playerPass[n]) {
        ChangeTurn();
        return;
    }

    // The ceiling limits only the regular income of one point. With a MaxCP of 10 and a bonus of
    // 2, a side at 11 rises to 12 and then stays there. Without game data only the bonus counts.
    int ceiling = (data == nullptr ? 0 : data->MaxCP) + _playerBonusCommandPoint[n];
    if (next == 1 && StoryThreatLevel() >= RED_CEILING_THREAT_LEVEL && data != nullptr) {
        ceiling = data->MaxCPByThreatLevel + _playerBonusCommandPoint[n];
    }
    if (_playerCommandPoint[n]->Value() < ceiling) {
        AddTo(_playerCommandPoint[n], 1);
    }
    if (_terrainManager) {
        _terrainManager->TraitCheck();
    }
    // LingeringMomentum follows the turn counter, whichever side's turn begins; a parameter of 0 gives
    // nothing.
    for (int holder = 0; holder < 2; ++holder) {
        if (HaveSinAtIndex(holder, SinAbility::LingeringMomentum) > 0) {
            const int param = SinParamAtIndex(holder, SinAbility::LingeringMomentum);
            // The test for a positive parameter also guards the remainder against division by
            // zero. With a parameter of 3, turn 6 gives a point and turn 7 does not. It runs
            // before the refill, so the side about to play can spend the point at once.
            if (param > 0 && TurnCount() % param == 0) {
                AddTo(_playerCommandPoint[static_cast<std::size_t>(holder)], 1);
            }
            break;
        }
    }
    // The refill replaces what was left from the last turn; unspent points carry over only through
    // SlumberingWill below.
    _currentPlayerCommandPoint[n]->SetValue(IsTutorialScene && next == 1 ? 0
                                                                         : _playerCommandPoint[n]->Value());
    // The parameter caps the carry-over: 4 unspent points with a parameter of 2 add 2.
    if (HaveSinAtIndex(next, SinAbility::SlumberingWill) > 0 && _lastTurnUnspentCP[n] > 0) {
        AddTo(_currentPlayerCommandPoint[n],
              std::min(_lastTurnUnspentCP[n], SinParamAtIndex(next, SinAbility::SlumberingWill)));
    }
    if (HaveSinAtIndex(next, SinAbility::OverwhelmingMight) > 0 && _terrainManager) {
        // A UnitType value is the player index plus one, so index 0 asks for type 1. Equal unit
        // counts give no bonus.
        const auto own = _terrainManager->GetAllAlly(static_cast<UnitType>(next + 1)).size();
        const auto other =
            _terrainManager->GetAllAlly(static_cast<UnitType>(GetOtherPlayerIndex(next) + 1)).size();
        if (own > other) {
            AddTo(_currentPlayerCommandPoint[n], SinParamAtIndex(next, SinAbility::OverwhelmingMight));
        }
    }
    // Compensates the side that did not play first. The flag is set even when neither side holds
    // the sin, so later turn changes skip this block while it stays set.
    if (!_enviousSurgeActivate) {
        if (_firstFactionPlay == 1 && HaveSin(UnitType::Red, SinAbility::EnviousSurge) > 0) {
            AddTo(_currentPlayerCommandPoint[1], SinParamAtIndex(1, SinAbility::EnviousSurge));
        } else if (_firstFactionPlay == 2 && HaveSin(UnitType::Blue, SinAbility::EnviousSurge) > 0) {
            AddTo(_currentPlayerCommandPoint[0], SinParamAtIndex(0, SinAbility::EnviousSurge));
        }
        _enviousSurgeActivate = true;
    }
    // Cleared only now, after SlumberingWill has read it.
    _lastTurnUnspentCP[n] = 0;
    const CardsPile* hand = _playerHand[n].Get();
    // Looks at the hand before the regular draw, so the extra cards come only to a side that
    // begins its turn with an empty hand.
    if (!IsTutorialScene && HaveSinAtIndex(next, SinAbility::JealousRestraint) > 0 && hand != nullptr &&
        hand->Count() == 0) {
        for (int k = 0; k < SinParamAtIndex(next, SinAbility::JealousRestraint); ++k) {
            DrawCard(0);
        }
    }
    // Also tested before the regular draw. A hand that is full here gets the points, while
    // DrawCard below turns the draw away.
    if (HaveSinAtIndex(next, SinAbility::GreedyReserves) > 0 && hand != nullptr &&
        hand->Count() >= _maxHand[n]) {
        AddTo(_currentPlayerCommandPoint[n], SinParamAtIndex(next, SinAbility::GreedyReserves));
    }
    if (!IsTutorialScene) {
        DrawCard(0);
    }
    if (_terrainManager) {
        _terrainManager->UpdatePlayableTerrainForFaction(next + 1, true);
    }
    // Every side can run out of everything; the battle then ends before the next turn starts.
    if (IsNothingLeft(next)) {
        BattleEnd(next == 0 ? 2 : 0);
        return;
    }
    StartSequence(DelayStarOfTurn());
}

// Reads the deck and discard counters rather than the piles themselves. A missing terrain manager
// counts as no units and a missing hand as an empty one.
bool ViraDuravoGameManager::IsNothingLeft(int playerIndex) const
{
    const auto side = static_cast<std::size_t>(playerIndex);
    const CardsPile* hand = _playerHand[side].Get();
    const bool noUnit =
        !_terrainManager || _terrainManager->GetAllAlly(static_cast<UnitType>(playerIndex + 1)).empty();
    return noUnit && (hand == nullptr || hand->Count() == 0) && _playerDeckCount[side]->Value() == 0 &&
           _playerDiscardCount[side]->Value() == 0;
}

void ViraDuravoGameManager::ApplyPass()
{
    // The dominated tiles are refreshed before the one turn change of the pass.
    if (_terrainManager) {
        _terrainManager->UpdateDominatedTerrain();
    }
    // Set before ChangeTurn, which ends the round as soon as it finds both flags true.
    _playerPass[static_cast<std::size_t>(m_currentPlayerTurnIndex)] = true;
    if (m_currentPlayerTurnIndex == 0) {
        PassButtonLabel = "PASSED";
        PassButtonInteractable = false;
    }
    ChangeTurn();
}

// Puts the verdict off while a fight or a summon runs and leaves a flag as a reminder. BattleEnd
// gets 0 when Red is down, 2 when Blue is down and 1 when both are, the same numbering ChangeTurn
// uses for a side with nothing left.
void ViraDuravoGameManager::CheckLP()
{
    if ((Combating || IsSummoning) && !IsEndGame) {
        _pendingCheckLPAfterCombat = true;
        return;
    }
    const bool blueDown = _playerLP[0]->Value() <= 0;
    const bool redDown = _playerLP[1]->Value() <= 0;
    if (blueDown) {
        _playerPass[0] = true;
    }
    if (redDown) {
        _playerPass[1] = true;
    }
    if (blueDown && redDown) {
        BattleEnd(1);
    } else if (blueDown) {
        BattleEnd(2);
    } else if (redDown) {
        BattleEnd(0);
    }
}

// Takes 1 for Blue, 2 for Red and 0 for the side to move; other values draw nothing. A full hand
// returns before the deck is touched and without raising OnHandChange.
void ViraDuravoGameManager::DrawCard(int factionToDraw)
{
    int index = -1;
    if (factionToDraw == 1) {
        index = 0;
    } else if (factionToDraw == 2) {
        index = 1;
    } else if (factionToDraw == 0) {
        index = m_currentPlayerTurnIndex;
    }
    if (index < 0 || index >= static_cast<int>(_deckManager.size())) {
        return;
    }
    const auto side = static_cast<std::size_t>(index);
    const CardsPile* hand = _playerHand[side].Get();
    if (hand != nullptr && hand->Count() >= _maxHand[side]) {
        return;
    }
    if (DemoScript* deck = _deckManager[side].Get()) {
        deck->SpawnCard();
    }
    OnHandChange.Raise();
}

// Passing true is only a request. The tutorial step, the turn-start flow, a unit under command
// and, in versus mode, another player's turn can each keep the buttons locked, so a caller may ask
// early without unlocking them.
void ViraDuravoGameManager::ToggleEndTurnButton(bool on)
{
    const bool usable = !IsTutorialScene || TutorialStep() < 0 || TutorialStep() > TUTORIAL_END_TURN_STEP;
    bool interactable = on && usable && !_isWaitingForTurnStartFlow && !CurrentCommandUnit;
    if (TestVersusMode) {
        interactable = interactable && GetLocalPlayerTurnIndex() == m_currentPlayerTurnIndex;
    }
    EndTurnButtonInteractable = interactable;
    if (engine::ui::Button* normal = EndTurnButton.Get()) {
        normal->GetGameObject().SetActive(usable || !IsTutorialScene);
    }
    if (engine::ui::Button* highlighted = EndTurnButtonWithHighlight.Get()) {
        highlighted->GetGameObject().SetActive(false);
    }
    for (const auto* button : {&EndTurnButton, &EndTurnButtonWithHighlight, &DrawButton}) {
        if (engine::ui::Button* live = button->Get()) {
            live->SetInteractable(interactable);
        }
    }
    SetMainCharacterButtonInteractable(InventoryButton.Get(), interactable && ShouldShowInventoryButton());
    // Raised on each call, even when the state is the same as before.
    OnEndTurnButtonToggle.Raise(interactable);
    UpdateMainCharacterButtonsInteractable(ShouldEnableMainCharacterTurnUI() && interactable);
    RefreshEndTurnHighlightForCurrentPlayer();
}

void ViraDuravoGameManager::ResetSpecialVictoryState()
{
    _headquartersDamagedByFaction.fill(false);
    _flawlessCheck = true;
    AnnihilationCheck = false;
}

} // namespace Vesk::Gameplay
