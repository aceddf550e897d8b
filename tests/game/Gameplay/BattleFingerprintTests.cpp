/*
 * Checks that a battle's fingerprint is both sensitive and repeatable. The first test changes one
 * part of a battle at a time, expects a different fingerprint and description, undoes the change
 * and expects the old ones back. The second sets up two clients alike, gives them the same
 * commands and compares their fingerprints after each action. Both clients live in one process, so
 * code that touches a client first makes its engine the active one through ActiveScope.
 * Fingerprints are compared once the battles have settled, after steps or a wait.
 */
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "game/Gameplay/BattleFingerprint.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

class BattleFingerprintTest : public BattleFlowFixture
{
protected:
    static std::uint64_t Print(Client& client)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        return BattleFingerprint::Of(*client.Battle);
    }

    // The readable form of the same state, printed when two fingerprints differ so that the
    // differing part can be found.
    static std::string Describe(Client& client)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        return BattleFingerprint::Describe(*client.Battle);
    }

    // One field of a battle changed and put back: the change returns what restores it.
    struct FieldCase
    {
        const char* Name;
        std::function<std::function<void()>(Client&)> Change;
    };

    // Moves the card at an index of one pile to an index of another (-1: the end).
    static void MoveCard(CardsPile& from, int index, CardsPile& to, int toIndex)
    {
        // The card is taken out before it is added, so both arguments may be the same pile.
        // toIndex then counts positions in the pile without the card.
        engine::GameObject* card = from.Cards().at(static_cast<std::size_t>(index));
        from.Remove(card);
        to.Add(card, toIndex, false);
    }

    // The same card onto the same tile, turned and deployed, on both clients; false without a card.
    bool DeployOnEach()
    {
        // Each client has its own card and tile objects, so the choice made on blue is carried
        // over as a hand index and a tile id, not as pointers.
        int handIndex = -1;
        int tileId = -1;
        {
            // The block ends blue's scope before the loops below enter one for each client.
            engine::Engine::ActiveScope scope(*blue.Engine);
            TileUnit* card = AffordableCard(blue);
            TerrainTile* tile = FightingTile(blue);
            if (card == nullptr || tile == nullptr) {
                // Leaves before either client has received a command, so both stay in the same
                // state.
                return false;
            }
            const auto side = static_cast<std::size_t>(blue.Battle->CurrentPlayerTurnIndex());
            const auto cards = blue.Battle->PlayerHand()[side]->Cards();
            handIndex = static_cast<int>(std::find(cards.begin(), cards.end(), &card->GetGameObject()) -
                                         cards.begin());
            tileId = tile->TileID;
        }
        for (auto* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            Manager& m = *client->Battle;
            const auto side = static_cast<std::size_t>(m.CurrentPlayerTurnIndex());
            auto* card = m.PlayerHand()[side]
                             ->Cards()
                             .at(static_cast<std::size_t>(handIndex))
                             ->GetComponent<TileUnit>();
            m.CommandUnit(*card, *client->Board->GetTile(tileId));
        }
        Step(2);
        // An ASSERT returns without a value and so cannot be used in a function that returns bool.
        // A difference is recorded here and the run goes on.
        EXPECT_EQ(Print(blue), Print(red)) << "after the command";
        for (auto* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            client->Battle->RotateRight();
        }
        Step(2);
        EXPECT_EQ(Print(blue), Print(red)) << "after the rotation";
        for (auto* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            // The deployment is still running when this returns. The caller has to wait for the
            // playing phase before it compares the clients.
            client->Battle->Deploy();
        }
        return true;
    }
};

TEST_F(BattleFingerprintTest, EachPartOfTheBattleChangesTheFingerprintAndRestoringItRestoresIt)
{
    SetupLocalVersus(blue);
    ASSERT_TRUE(WaitForPlaying());
    using Int = std::shared_ptr<engine::ObservableInt>;
    // Raises a counter by one and returns the step back down. The returned function holds its own
    // shared pointer, so it does not depend on the caller's variable.
    const auto bump = [](const Int& counter) {
        counter->SetValue(counter->Value() + 1);
        return [counter] { counter->SetValue(counter->Value() - 1); };
    };
    const std::vector<FieldCase> cases = {
        {"life points", [&](Client& c) { return bump(c.Battle->PlayerLP()[1]); }},
        {"command points", [&](Client& c) { return bump(c.Battle->CurrentPlayerCommandPoint()[0]); }},
        {"blessing points", [&](Client& c) { return bump(c.Battle->PlayerBlessCount()[0]); }},
        {"kill counter", [&](Client& c) { return bump(c.Battle->KillingSpree[1]); }},
        {"dominated tiles", [&](Client& c) { return bump(c.Battle->CurrentFactionTerrain()[2]); }},
        {"turn", [&](Client& c) { return bump(c.Battle->Turn()); }},
        {"hand order",
         [](Client& c) {
             CardsPile& hand = *c.Battle->PlayerHand()[0];
             // A hand of A, B, C becomes B, C, A, and the restore takes the last card back to the
             // front. With a single card nothing would change, so the hand needs at least two.
             MoveCard(hand, 0, hand, -1);
             return [&hand] { MoveCard(hand, hand.Count() - 1, hand, 0); };
         }},
        {"deck order",
         [](Client& c) {
             CardsPile& deck = *c.Battle->DeckManager()[1]->deck;
             MoveCard(deck, 0, deck, -1);
             return [&deck] { MoveCard(deck, deck.Count() - 1, deck, 0); };
         }},
        {"discard pile",
         [](Client& c) {
             CardsPile& deck = *c.Battle->DeckManager()[0]->deck;
             CardsPile& discard = *c.Battle->DeckManager()[0]->discard;
             MoveCard(deck, 0, discard, -1);
             return [&deck, &discard] { MoveCard(discard, discard.Count() - 1, deck, 0); };
         }},
        {"pass flag",
         [](Client& c) {
             c.Battle->SetPlayerPass(1, true);
             return [&c] { c.Battle->SetPlayerPass(1, false); };
         }},
        {"sins",
         [](Client& c) {
             Sin sin;
             sin.Ability = SinAbility::GoldToGlory;
             sin.Level = 1;
             c.Battle->SetSins(1, {sin});
             // Restores to an empty list, which relies on this side having no sins when the battle
             // starts.
             return [&c] { c.Battle->SetSins(1, {}); };
         }},
        {"a unit's damage",
         [](Client& c) {
             TileUnit& hq = *c.Battle->PlayerHQ;
             hq.SetCurrentDamageToken(hq.CurrentDamageToken() + 1);
             return [&hq] { hq.SetCurrentDamageToken(hq.CurrentDamageToken() - 1); };
         }},
        {"a card's facing",
         [](Client& c) {
             TileUnit& card = *c.Battle->PlayerHand()[0]->Cards().front()->GetComponent<TileUnit>();
             // One step right is undone by one step left, so the facing returns to its old value.
             card.Rotate(true, true);
             return [&card] { card.Rotate(false, true); };
         }},
        {"a card's side",
         [](Client& c) {
             TileUnit& card = *c.Battle->PlayerHand()[1]->Cards().front()->GetComponent<TileUnit>();
             const SideType old = card.SideTypes().at(0);
             // Picks a kind that differs from the current one, as writing the same side again
             // would leave the fingerprint unchanged.
             card.SetSideType(0, old == SideType::Attack ? SideType::Defend : SideType::Attack);
             return [&card, old] { card.SetSideType(0, old); };
         }},
        {"a unit's status",
         [](Client& c) {
             TileUnit& hq = *c.Battle->EnemyHQ;
             hq.IsStun = true;
             return [&hq] { hq.IsStun = false; };
         }},
        {"a tile's side",
         [](Client& c) {
             TerrainTile& tile = *c.Board->PlayableTile().front();
             const UnitType old = tile.CurrentFaction;
             tile.CurrentFaction = old == UnitType::Red ? UnitType::Blue : UnitType::Red;
             return [&tile, old] { tile.CurrentFaction = old; };
         }},
        {"a unit's tile",
         [](Client& c) {
             TileUnit& hq = *c.Battle->PlayerHQ;
             TerrainTile* old = hq.CurrentTerrain();
             hq.SetCurrentTerrain(c.Board->PlayableTile().front());
             return [&hq, old] { hq.SetCurrentTerrain(old); };
         }},
        {"phase",
         [](Client& c) {
             c.Battle->Phase = Phase::EndRound;
             // Puts back a fixed phase rather than a saved one, which holds because the test
             // waited for Playing before it began.
             return [&c] { c.Battle->Phase = Phase::Playing; };
         }},
        {"turn index",
         [](Client& c) {
             const int old = c.Battle->CurrentPlayerTurnIndex();
             c.Battle->SetCurrentPlayerTurnIndex(1 - old);
             return [&c, old] { c.Battle->SetCurrentPlayerTurnIndex(old); };
         }},
        {"time of day",
         [](Client& c) {
             const GameTime old = c.Battle->CurrentGameTime();
             // The time's events switch day traits; the restore puts them back as they were.
             std::vector<std::pair<engine::Ref<TileUnit>, bool>> doubles;
             for (TileUnit* unit : c.Engine->FindObjectsOfType<TileUnit>(true)) {
                 doubles.emplace_back(unit, unit->DoubleAttackEnable());
             }
             c.Battle->SetGameTime(old == GameTime::Night ? GameTime::Morning : GameTime::Night);
             return [&c, old, doubles] {
                 // The time goes first, because its events set the double attack again. Restoring
                 // the flags before it would let those events overwrite them.
                 c.Battle->SetGameTime(old);
                 for (const auto& [unit, on] : doubles) {
                     unit->SetDoubleAttackEnable(on);
                 }
             };
         }},
        {"random stream",
         [](Client&) {
             const auto old = engine::Random::GetState();
             // Drawing one value moves the stream on without touching anything else in the battle,
             // so the fingerprint must include the generator's state.
             engine::Random::Value();
             return [old] { engine::Random::SetState(old); };
         }},
    };
    // Stays open for the whole loop, since both the changes and their restores work on blue's
    // engine, including its random stream.
    engine::Engine::ActiveScope scope(*blue.Engine);
    const std::uint64_t start = BattleFingerprint::Of(*blue.Battle);
    const std::string startText = BattleFingerprint::Describe(*blue.Battle);
    // The cases share one battle, so each restore must be complete. A leftover would fail its own
    // check and also spoil the cases after it.
    for (const FieldCase& field : cases) {
        const auto restore = field.Change(blue);
        EXPECT_NE(BattleFingerprint::Of(*blue.Battle), start) << field.Name;
        EXPECT_NE(BattleFingerprint::Describe(*blue.Battle), startText)
            << field.Name << " shows in the description";
        restore();
        EXPECT_EQ(BattleFingerprint::Of(*blue.Battle), start) << field.Name << " restored";
        EXPECT_EQ(BattleFingerprint::Describe(*blue.Battle), startText) << field.Name << " restored";
    }
}

TEST_F(BattleFingerprintTest, TheSameSeededActionsGiveTheSameFingerprintAfterEachAction)
{
    // Both clients get identical arguments. A difference in any of them could make the battles
    // diverge before the first command.
    SetupLocalVersus(blue, false, 47, 48, 777);
    SetupLocalVersus(red, false, 47, 48, 777);
    ASSERT_TRUE(WaitForPlaying());
    ASSERT_EQ(Print(blue), Print(red)) << Describe(blue) << "\n---\n" << Describe(red);
    const std::uint64_t start = Print(blue);
    int deployed = 0;
    for (int turn = 0; turn < 6; ++turn) {
        // A turn without an affordable card or a fitting tile skips the deployment but still goes
        // through the combat below.
        if (DeployOnEach()) {
            ++deployed;
            ASSERT_TRUE(WaitForPlaying()) << "turn " << turn;
            ASSERT_EQ(Print(blue), Print(red)) << "turn " << turn << "\n"
                                               << Describe(blue) << "\n---\n"
                                               << Describe(red);
        }
        int count = 0;
        for (auto* client : {&blue, &red}) {
            engine::Engine::ActiveScope scope(*client->Engine);
            // Read before Combat, so the wait can tell the next turn from this one. The value left
            // from the last client serves for both, because their fingerprints, which include the
            // turn, were equal.
            count = client->Battle->TurnCount();
            client->Battle->Combat();
        }
        ASSERT_TRUE(StepUntil([count](Client& c) {
            // A client that is ready but still on the old turn does not count, otherwise the wait
            // could end before the combat has played out. A finished battle ends it as well, since
            // no further turn would come.
            return c.Battle->IsEndGame || (ReadyToAct(c) && c.Battle->TurnCount() > count);
        })) << "turn "
            << turn << " ends";
        ASSERT_EQ(Print(blue), Print(red)) << "after turn " << turn;
    }
    // Two battles that stood still would also agree, so the state must differ from the start.
    EXPECT_NE(Print(blue), start) << "the battle moved on";
    // Up to two of the six turns may pass without a deployment.
    EXPECT_GE(deployed, 4) << "most turns fight, so the replay covers combat rolls";
}

} // namespace
} // namespace test
