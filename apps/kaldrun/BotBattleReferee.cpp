/*
 * Drives a battle turn by turn from Update: a change of side or turn count opens a new turn, the
 * side is started once the battle is ready, and the turn's end is asked for when that side has
 * nothing left to do. Begin has to come first, since Update and WouldAct do nothing without a
 * battle. Bot sides play through their own sequences, while a random side makes at most one
 * deployment per update. WouldAct looks for pending work without changing state, so a new
 * condition for acting in Update belongs there too. Finish closes the run and fills in the
 * outcome.
 */
#include "BotBattleReferee.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/sequence/SequenceScheduler.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BattleFingerprint.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <vector>

namespace Vesk {

using namespace Gameplay;

namespace {

// The versus decks sit under consecutive keys: 47 + draw % 5 gives 47 to 51.
constexpr int FIRST_VERSUS_DECK = 47;
constexpr int VERSUS_DECKS = 5;
constexpr std::size_t BLUE = 0;
constexpr std::size_t RED = 1;

// Random would fall into the default and read as Hard, but Begin skips random sides before it asks
// for a tier.
BotDifficultyTier TierOf(BotPlayer player)
{
    switch (player) {
    case BotPlayer::Easy:
        return BotDifficultyTier::Easy;
    case BotPlayer::Medium:
        return BotDifficultyTier::Medium;
    default:
        return BotDifficultyTier::Hard;
    }
}

} // namespace

std::string_view BotBattleReferee::NameOf(BotPlayer player)
{
    switch (player) {
    case BotPlayer::Easy:
        return "easy";
    case BotPlayer::Medium:
        return "medium";
    case BotPlayer::Hard:
        return "hard";
    case BotPlayer::Random:
        return "random";
    }
    return "";
}

void BotBattleReferee::Begin(ViraDuravoGameManager& battle, TerrainManager& board, std::array<BotPlayer, 2> players,
                             std::uint32_t seed)
{
    _battle.Reset(&battle);
    _board.Reset(&board);
    _firstPlaysBlue = FirstPlaysBlue(seed);
    // Turns the players from matchup order into side order. With seed 7 and {Hard, Easy}, the seed
    // is odd, so Blue is Easy and Red is Hard.
    _sidePlayers = _firstPlaysBlue ? players : std::array<BotPlayer, 2>{players[1], players[0]};
    _random.seed(seed);
    for (std::size_t side = BLUE; side <= RED; ++side) {
        if (_sidePlayers[side] == BotPlayer::Random) {
            continue;
        }
        auto& bot = GetGameObject().AddComponent<BotManager>();
        bot.Wire(battle, side == BLUE ? UnitType::Blue : UnitType::Red);
        // Versus reads as Hard to a bot; each side here plays its own tier.
        bot.SetDifficultyTier(TierOf(_sidePlayers[side]));
        bot.CardManager.Reset(battle.DeckManager()[side].Get());
        _bots[side].Reset(&bot);
    }
    // The battle itself is handed only the Red bot. This class reaches a Blue bot through _bots.
    battle.WireBattle(nullptr, nullptr, _bots[RED].Get(), nullptr, nullptr);

    // Each seed its own pair of the versus decks; the runner, not the battle, starts the bots.
    std::mt19937 decks(seed);
    auto& data = *Core::GameData::Instance();
    data.StoryMode = false;
    data.PlayWithBot = false;
    // The draws come from a generator of their own, so they use up nothing of _random's sequence.
    // Both draws may land on the same deck.
    data.P1VersusDeckData = *data.BattleDeckData.at(FIRST_VERSUS_DECK + decks() % VERSUS_DECKS);
    data.P2VersusDeckData = *data.BattleDeckData.at(FIRST_VERSUS_DECK + decks() % VERSUS_DECKS);
    // The referee sets the battle up now, not the versus scene when it starts.
    battle.SetupOnStart = false;
    battle.Setup();
}

bool BotBattleReferee::ReadyToAct() const
{
    const ViraDuravoGameManager& m = *_battle;
    // All of these must hold at once. While a banner, a combat, a summon or a command is still in
    // progress, Update just waits for a later frame.
    return m.Phase == Phase::Playing && !m.PhaseBannerShown && !m.Combating && !m.IsSummonSequenceActive() &&
           !m.IsCommanding() && !m.CurrentCommandUnit;
}

bool BotBattleReferee::WouldAct() const
{
    if (_finished || !_battle) {
        return false;
    }
    if (_battle->IsEndGame) {
        // The end has to be seen by an update too, because only that records the winner and the
        // fingerprint.
        return true;
    }
    if (!ReadyToAct()) {
        return false;
    }
    const auto side = static_cast<std::size_t>(_battle->CurrentPlayerTurnIndex());
    // The initial _turnSide of -1 becomes a huge unsigned value here, so the first turn counts as
    // new.
    const bool newTurn = side != static_cast<std::size_t>(_turnSide) || _battle->TurnCount() != _turnNumber;
    if (newTurn || !_turnStarted) {
        return true;
    }
    // Without a bot on the side, there is a next step to take until the turn's end has been asked
    // for.
    if (_turnEnded || side > RED || !_bots[side]) {
        return !_turnEnded;
    }
    return BotIsDone(*_bots[side]);
}

// Also true for a bot that has not started anything, so it is asked only once _turnStarted is set.
// StartTurn and this test therefore fall in different updates.
bool BotBattleReferee::BotIsDone(const BotManager& bot)
{
    // A bot plays its turn through its own sequences and ends it with nothing left running.
    return engine::Engine::Current().Sequences().RunningCount(bot) == 0;
}

// Tests the end of the battle first, then a new turn, then the time limit, and only then acts.
// Each call takes at most one of these ways out.
void BotBattleReferee::Update()
{
    if (_finished || !_battle) {
        return;
    }
    ViraDuravoGameManager& m = *_battle;
    if (m.IsEndGame) {
        const int result = m.LastBattleResult();
        // The battle's result is Blue's: 0 a Blue win, 2 a Red win, 1 a draw.
        if (result == 0 || result == 2) {
            const bool blueWon = result == 0;
            // Translates a side into a player. If Blue won on an odd seed, blueWon is true and
            // _firstPlaysBlue is false, so the winner is 1, the second player, who held Blue.
            _outcome.Winner = blueWon == _firstPlaysBlue ? 0 : 1;
        }
        Finish("");
        return;
    }
    const int side = m.CurrentPlayerTurnIndex();
    if (side != _turnSide || m.TurnCount() != _turnNumber) {
        _turnSide = side;
        _turnNumber = m.TurnCount();
        _turnStarted = false;
        _turnEnded = false;
        // The clock starts when the turn is noticed, not when the side begins to play, so time
        // spent waiting for the battle counts toward the limit.
        _turnStartTime = static_cast<float>(engine::Time::TimeSinceStart());
        // Counted before the test: turn 200 is still played, and noticing turn 201 ends the battle
        // as unfinished, with Turns at 201 and no failure text.
        if (++_outcome.Turns > MAX_TURNS) {
            _outcome.Unfinished = true;
            Finish("");
            return;
        }
    }
    if (engine::Time::TimeSinceStart() - _turnStartTime > TURN_LIMIT) {
        Finish("stuck in phase " + std::to_string(static_cast<int>(m.Phase)) + " turn " +
               std::to_string(m.TurnCount()) + " combating " + std::to_string(m.Combating) + " summoning " +
               std::to_string(m.IsSummonSequenceActive()));
        return;
    }
    // A side outside 0 and 1 has no player, so nothing is done and the time limit is what ends
    // such a turn.
    if (_turnEnded || !ReadyToAct() || side < 0 || side > static_cast<int>(RED)) {
        return;
    }
    if (!_turnStarted) {
        StartTurn(side);
        return;
    }
    if (BotManager* bot = _bots[static_cast<std::size_t>(side)].Get()) {
        if (BotIsDone(*bot)) {
            EndTurn(false);
        }
        return;
    }
    PlayRandomStep();
}

// Resets the deployment count that later decides between a pass and combat. A random side takes
// its first step at once, while a bot is only set going here.
void BotBattleReferee::StartTurn(int side)
{
    _turnStarted = true;
    _deployedThisTurn = 0;
    if (BotManager* bot = _bots[static_cast<std::size_t>(side)].Get()) {
        bot->StartBotTurn();
        return;
    }
    PlayRandomStep();
}

// Gathers the cards the side can pay for and the free plain tiles, then deploys one random
// pairing. When either list is empty the turn ends, so repeated calls spend the points card by
// card.
void BotBattleReferee::PlayRandomStep()
{
    ViraDuravoGameManager& m = *_battle;
    const auto side = static_cast<std::size_t>(m.CurrentPlayerTurnIndex());
    const int points = m.CurrentPlayerCommandPoint()[side]->Value();
    std::vector<TileUnit*> cards;
    for (engine::GameObject* card : m.PlayerHand()[side]->Cards()) {
        auto* unit = card->GetComponent<TileUnit>();
        if (unit != nullptr && unit->DeployCost() <= points) {
            cards.push_back(unit);
        }
    }
    std::vector<TerrainTile*> tiles;
    for (TerrainTile* tile : _board->PlayableTile()) {
        if (tile->IsFreePlain()) {
            tiles.push_back(tile);
        }
    }
    if (cards.empty() || tiles.empty()) {
        // A turn with no deployment is passed, while one with at least one deployment ends in
        // combat.
        EndTurn(_deployedThisTurn == 0);
        return;
    }
    // Card, tile and facing are drawn in this order, and another order would replay a seed
    // differently. The empty check above keeps the modulus from dividing by zero.
    TileUnit& card = *cards[_random() % cards.size()];
    TerrainTile& tile = *tiles[_random() % tiles.size()];
    const unsigned facing = _random() % 6;
    m.CommandUnit(card, tile);
    // An accepted command leaves the card as the current one. Anything else ends the run as a
    // failure, because the tile was chosen as free.
    if (m.CurrentCommandUnit.Get() != &card) {
        Finish("a free playable tile did not take the card");
        return;
    }
    // A facing of 0 to 5 is reached by that many right turns from the card's starting direction.
    for (unsigned turn = 0; turn < facing; ++turn) {
        m.RotateRight();
    }
    m.Deploy();
    // Deploying has to clear the current command. If it is still set, ReadyToAct would stay false
    // and the turn would only wait for its limit.
    if (m.CurrentCommandUnit) {
        Finish("a card the side can pay for did not deploy");
        return;
    }
    ++_deployedThisTurn;
}

void BotBattleReferee::EndTurn(bool pass)
{
    _turnEnded = true;
    if (pass) {
        _battle->Pass();
    } else {
        _battle->Combat();
    }
}

// An empty failure marks a regular end or an unfinished battle. The fingerprint is taken in every
// case, so failed runs can be compared as well.
void BotBattleReferee::Finish(std::string failure)
{
    _finished = true;
    _outcome.Failure = std::move(failure);
    _outcome.Fingerprint = BattleFingerprint::Of(*_battle);
}

} // namespace Vesk
