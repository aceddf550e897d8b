/*
 * Runs the battle board in a real scene: most tests call BuildBattle with two deck lists, where
 * empty lists give a board with both headquarters but no cards, then place units and read tiles,
 * costs, statuses and counters. Headquarters are ordinary units on tiles, and their damage also
 * shows in the manager's life point counters. Turn events are raised by hand, so a test decides
 * when a turn starts or ends. Tests that expect exact playable tiles first remove the locations
 * the setup scattered. The card fan is checked as plain geometry without a scene, and the last
 * fixture builds the default board instead of the radius-3 one.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"

#include <algorithm>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// Tile ids on the radius-3 fixture: west headquarters 15, east headquarters 21, centre 18.
constexpr int BLUE_HQ = 15;
// Rows of the radius-3 hexagon hold 4, 5, 6, 7, 6, 5 and 4 tiles. The middle row therefore starts
// at 4 + 5 + 6 = 15 and ends at 21.
constexpr int RED_HQ = 21;
constexpr int CENTRE = 18;

// Sorted, so a test can compare a tile set with a literal list whatever order the board keeps. The
// pointers are followed unchecked, so the list must hold no null tile.
std::vector<int> Ids(const std::vector<TerrainTile*>& tiles)
{
    std::vector<int> ids;
    for (const TerrainTile* tile : tiles) {
        ids.push_back(tile->TileID);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class BattleBoardTest : public BattleFixture
{};

TEST_F(BattleBoardTest, BattleSceneFromTwoDecksPlacesHeadquartersUnitsAndPlayableTiles)
{
    BuildBattle({0, 2, 4}, {1, 3});
    ASSERT_NE(Manager, nullptr);
    ASSERT_NE(Board, nullptr);
    // A hexagon of radius 3 has 1 + 6 * (1 + 2 + 3) = 37 tiles.
    EXPECT_EQ(Board->Terrains().size(), 37u);
    EXPECT_EQ(Manager->PlayerDeckCount()[0]->Value(), 3);
    EXPECT_EQ(Manager->PlayerDeckCount()[1]->Value(), 2);
    EXPECT_EQ(Manager->DeckManager()[0]->deck->Count(), 3);
    EXPECT_EQ(Manager->TurnCount(), 0);

    TileUnit* blueHQ = Board->GetTile(BLUE_HQ)->Unit();
    ASSERT_NE(blueHQ, nullptr);
    EXPECT_TRUE(blueHQ->IsBuilding);
    EXPECT_FALSE(blueHQ->IsBlessed());
    EXPECT_EQ(blueHQ->TotalHP(), 30);
    EXPECT_EQ(blueHQ->TotalPower(), 0);
    EXPECT_EQ(blueHQ->ShownRarityFrame(), -1);
    EXPECT_TRUE(Board->GetTile(BLUE_HQ)->Indicator().GetBool("IsDominated"));
    EXPECT_EQ(Board->GetTile(RED_HQ)->IndicatorFaction(), static_cast<int>(UnitType::Red));

    // Two locations outside story mode; locations are never playable.
    int locations = 0;
    for (const auto& tile : Board->Terrains()) {
        locations += tile->IsLocation() ? 1 : 0;
    }
    EXPECT_GE(locations, 1);
    EXPECT_LE(locations, 2);

    // A location tile is not playable, so one left next to a headquarters would drop an id from
    // the exact lists below.
    ClearLocations();
    Board->UpdatePlayableTerrainForFaction(1, true);
    // These are the free neighbours of tile 15, which lies on the west edge and so has three of
    // them.
    EXPECT_EQ(Ids(Board->PlayableTile()), (std::vector<int>{9, 16, 22}));

    // Placing the unit also refreshes the playable list: tile 16 leaves it as occupied, and its
    // own neighbours 10, 17 and 23 join 9 and 22.
    TileUnit& knight = Place(0, UnitType::Blue, 16);
    EXPECT_EQ(knight.TotalHP(), 3);
    EXPECT_EQ(knight.TotalPower(), 2);
    EXPECT_EQ(knight.DeployCost(), 2);
    EXPECT_EQ(Board->GetTile(16)->CurrentFaction, UnitType::Blue);
    EXPECT_EQ(Ids(Board->PlayableTile()), (std::vector<int>{9, 10, 17, 22, 23}));

    Board->UpdatePlayableTerrainForFaction(2, false);
    EXPECT_EQ(Ids(Board->PlayableTile()), (std::vector<int>{14, 20, 27}));
    Board->UpdateDominatedTerrain();
    // Blue holds tiles 15 and 16, Red just 21. The counters are indexed from 0 for Blue, while the
    // playable update above takes 1 for Blue and 2 for Red.
    EXPECT_EQ(Manager->CurrentFactionTerrain()[0]->Value(), 2);
    EXPECT_EQ(Manager->CurrentFactionTerrain()[1]->Value(), 1);
}

TEST_F(BattleBoardTest, DeployCostByTierFormSinsAndBurden)
{
    BuildBattle({}, {});
    // Burden and Special are added to the cost of the unit's tier and form, and the sum is held
    // within 1 to 99. For unit 4 that is 3 + 1 = 4, or 3 + 200 = 203 cut to 99.
    struct Case
    {
        int Id;
        int Burden;
        int Special;
        int Expected;
    };
    const Case cases[] = {
        {0, 0, 0, 2},    // Leader base form
        {1, 0, 0, 1},    // Leader blessed form: 2 - 1
        {3, 0, 0, 1},    // Follower blessed form: 0 clamped to 1
        {4, 1, 0, 4},    // Commander with one redeploy burden
        {4, 0, 200, 99}, // clamped to 99
        {2, -5, 0, 1},   // a negative burden still leaves 1
    };
    for (const Case& c : cases) {
        // A fresh unit for each row keeps the costs set for one case out of the next.
        TileUnit& unit = NewUnit(c.Id, UnitType::Blue);
        unit.BurdenCost = c.Burden;
        unit.SpecialCost = c.Special;
        EXPECT_EQ(unit.DeployCost(), c.Expected) << "unit " << c.Id;
    }
    TileUnit& item = NewUnit(4, UnitType::Blue);
    item.BurdenCost = 1;
    // The cost starts at 3 + 1 = 4 and drops by 3 to 1, using up the burden on the way. The later
    // call with a positive value must not push it below 1 or raise it.
    item.ApplyPersistentDeployCostReduction(-3);
    EXPECT_EQ(item.DeployCost(), 1);
    EXPECT_EQ(item.BurdenCost, 0);
    item.ApplyPersistentDeployCostReduction(4);
    EXPECT_EQ(item.DeployCost(), 1);
}

TEST_F(BattleBoardTest, RotationTurnsSidesOneHexStep)
{
    BuildBattle({}, {});
    TileUnit& unit = NewUnit(0, UnitType::Blue);
    // A copy, because the rotations below change the unit's own sides.
    const std::vector<SideType> start = unit.SideTypes();
    unit.Rotate(true, true);
    for (int d = 0; d < 6; ++d) {
        // A step to the right moves the side at direction d to d + 1, and direction 5 wraps to 0.
        EXPECT_EQ(unit.SideTypes()[static_cast<std::size_t>((d + 1) % 6)],
                  start[static_cast<std::size_t>(d)]);
    }
    unit.Rotate(true, true);
    unit.Rotate(true, true);
    EXPECT_EQ(unit.RotateTime(), 3);
    for (int d = 0; d < 6; ++d) {
        EXPECT_EQ(unit.SideTypes()[static_cast<std::size_t>((d + 3) % 6)],
                  start[static_cast<std::size_t>(d)]);
    }
    for (int i = 0; i < 3; ++i) {
        unit.Rotate(true, true);
    }
    EXPECT_EQ(unit.RotateTime(), 0);
    EXPECT_EQ(unit.SideTypes(), start);
    // One step back from 0 wraps to 5, so the rotation count stays within 0 to 5.
    unit.Rotate(false, true);
    EXPECT_EQ(unit.RotateTime(), 5);
}

TEST_F(BattleBoardTest, SwapDefendAndOffenseKeepsNoneAndEffectedTile)
{
    BuildBattle({}, {});
    TileUnit& unit = NewUnit(0, UnitType::Blue);
    unit.SwapDefendAndOffenseSides();
    const auto& sides = unit.SideTypes();
    EXPECT_EQ(sides[0], SideType::Defend);
    // A defending side may turn into either attacking kind, so both are accepted. In the other
    // direction both kinds become Defend.
    EXPECT_TRUE(sides[1] == SideType::Attack || sides[1] == SideType::Range);
    EXPECT_EQ(sides[2], SideType::None);
    EXPECT_EQ(sides[3], SideType::Defend);
    EXPECT_EQ(sides[4], SideType::EffectedTile);
    EXPECT_EQ(sides[5], SideType::Defend);
}

TEST_F(BattleBoardTest, StatusesAndTheirCleansing)
{
    BuildBattle({}, {});
    TileUnit& unit = NewUnit(0, UnitType::Blue);
    unit.Stun();
    EXPECT_TRUE(unit.IsDebuff());
    EXPECT_EQ(unit.GetCurrentEffectData(), EffectData{});
    // The stun outlasts two turn ends and goes with the third. While it lasts the unit reports an
    // empty effect.
    Manager->EndOfTurn.Raise();
    Manager->EndOfTurn.Raise();
    EXPECT_TRUE(unit.IsStun);
    Manager->EndOfTurn.Raise();
    EXPECT_FALSE(unit.IsStun);

    unit.ChangeDeBuffStat(-1, -5);
    EXPECT_TRUE(unit.Weaken());
    EXPECT_TRUE(unit.Blight());
    // The power of 2 less 5 would be -3, but the total stops at 0. The base value is kept, so
    // removing the debuff brings back 2.
    EXPECT_EQ(unit.TotalPower(), 0);
    unit.SetInjuryState(true);
    unit.RemoveEffect();
    EXPECT_TRUE(unit.WasRemoveEffect());
    unit.RemoveDebuff();
    EXPECT_FALSE(unit.IsDebuff());
    EXPECT_EQ(unit.TotalPower(), 2);
    EXPECT_TRUE(unit.IsEffectShown(UnitEffect::Cure));
}

TEST_F(BattleBoardTest, DamageHealAndHeadquarters)
{
    BuildBattle({}, {});
    TileUnit& unit = NewUnit(4, UnitType::Blue);
    // Healing an undamaged unit must not store negative damage. If it did, the 3 damage that
    // follows would leave 5 HP instead of 2.
    unit.ModifyDamageToken(-3, true);
    EXPECT_FALSE(unit.IsEffectShown(UnitEffect::Heal));
    unit.ModifyDamageToken(3, true);
    EXPECT_EQ(unit.TotalHP(), 2);
    unit.ModifyDamageToken(-10, true);
    EXPECT_EQ(unit.TotalHP(), 5);

    unit.SetCharmCount(1);
    unit.Charmed(UnitType::Red, false);
    // A hit far above the unit's 5 HP does not destroy it while it is charmed: it ends up with 4
    // HP on Blue's side.
    unit.ModifyDamageToken(40, true);
    EXPECT_EQ(unit.TotalHP(), 4);
    EXPECT_EQ(unit.UnitFaction(), UnitType::Blue);

    TileUnit* redHQ = Board->GetTile(RED_HQ)->Unit();
    redHQ->ModifyDamageToken(4, true);
    EXPECT_EQ(Manager->PlayerLP()[1]->Value(), 26);
    // The argument names the side whose headquarters was hit, not the side that dealt the damage.
    EXPECT_TRUE(Manager->HeadquartersDamagedBy(UnitType::Red));
    redHQ->ModifyDamageToken(-10, true);
    EXPECT_EQ(Manager->PlayerLP()[1]->Value(), 30);
    EXPECT_FALSE(Manager->HeadquartersDamagedBy(UnitType::Blue));
}

TEST_F(BattleBoardTest, ArrivalLocationsActOncePerNeighbour)
{
    BuildBattle({}, {});
    ClearLocations();
    const auto& defs = Board->AvailableTerrainData();
    // The definitions are indexed by terrain type, so their order must follow the enum. The three
    // tiles touch the centre and must be set before the unit arrives, since arrival is what
    // triggers them.
    Board->GetTile(17)->UpdateTerrainImage(defs[static_cast<std::size_t>(TerrainType::ThornPath)]);
    Board->GetTile(19)->UpdateTerrainImage(defs[static_cast<std::size_t>(TerrainType::ThornPath)]);
    Board->GetTile(12)->UpdateTerrainImage(defs[static_cast<std::size_t>(TerrainType::TrainingArea)]);
    TileUnit& unit = Place(4, UnitType::Blue, CENTRE);
    // 5 HP + 1 training, 2 damage from the two thorn paths; attack 4 + 1.
    EXPECT_EQ(unit.TotalHP(), 4);
    EXPECT_EQ(unit.TotalPower(), 5);
    auto* queue = Manager->AbilityActivationQueue();
    const auto& popups = queue->NotiAbilityActivations;
    EXPECT_EQ(std::count_if(popups.begin(), popups.end(), [](const auto& popup) { return popup->IsShown(); }), 2);

    // A location tile is never playable, even next to the side's unit.
    Board->UpdatePlayableTerrainForFaction(1, false);
    const auto playable = Ids(Board->PlayableTile());
    EXPECT_EQ(std::count(playable.begin(), playable.end(), 17), 0);

    // Asking also claims the effect for the turn, so a second call fails until the next turn
    // starts.
    EXPECT_TRUE(Board->TryUseLocationEffectTypeThisTurn(TerrainType::HolyShrine));
    EXPECT_FALSE(Board->TryUseLocationEffectTypeThisTurn(TerrainType::HolyShrine));
    Manager->StartOfTurn.Raise();
    EXPECT_TRUE(Board->TryUseLocationEffectTypeThisTurn(TerrainType::HolyShrine));
}

TEST_F(BattleBoardTest, EnemyTauntRestrictsPlayableTiles)
{
    BuildBattle({}, {});
    ClearLocations();
    Place(0, UnitType::Blue, 16);
    TileUnit& taunter = Place(3, UnitType::Red, 30);
    Vesk::Core::UnitData tauntData = taunter.Data();
    tauntData.Effect = EffectData{EffectType::Trait, EffectTargetType::Self, EffectResult::Taunt, 0, 0, {}};
    // The unit list gets a changed copy under the same id, and the reset makes the placed unit
    // take up the new effect.
    Data->UnitList[3] = std::make_shared<Vesk::Core::UnitData>(tauntData);
    taunter.ResetUnitStat();
    Board->UpdatePlayableTerrainForFaction(1, false);
    // Tile 30 shares no neighbour with Blue's tiles 15 and 16, so the taunt has replaced Blue's
    // usual choice rather than narrowed it.
    EXPECT_EQ(Ids(Board->PlayableTile()), Ids(Board->GetTile(30)->ConnectedTerrains()));
    EXPECT_TRUE(taunter.IsEffectShown(UnitEffect::Taunted));
}

TEST(CardsPileLayoutTest, FanForOneToFiveCards)
{
    struct Case
    {
        int Count;
        float FirstAngle;
    };
    // Width grows by 2.5 per card from 1; up to four cards the limit of 5 degrees per gap decides,
    // five cards span the arc itself (2 asin(6.75 / 45.81) = 16.95 degrees).
    const Case cases[] = {{1, 0.0f}, {2, 2.5f}, {3, 5.0f}, {4, 7.5f}, {5, 8.47279f}};
    for (const Case& c : cases) {
        const float width = 1.0f + 2.5f * static_cast<float>(c.Count);
        const auto slots = CardsPile::FanLayout(c.Count, 0.5f, width, 5.0f, -0.005f);
        ASSERT_EQ(static_cast<int>(slots.size()), c.Count);
        // Four cards have three gaps of 5 degrees, 15 in all, so the outer cards lean 7.5 each
        // way. Five would need 20, more than the arc's 16.95, so they lean half of that.
        EXPECT_NEAR(slots.front().Angle, c.FirstAngle, 1e-4f) << c.Count;
        EXPECT_NEAR(slots.back().Angle, -c.FirstAngle, 1e-4f) << c.Count;
        EXPECT_NEAR(slots.front().X, -slots.back().X, 1e-3f);
    }
    const auto single = CardsPile::FanLayout(1, 0.5f, 3.5f, 5.0f, -0.005f);
    EXPECT_NEAR(single[0].Y, 0.5f, 1e-4f);
    EXPECT_NEAR(single[0].X, 0.0f, 1e-4f);
}

TEST_F(BattleBoardTest, DrawFromEmptyDeckReshufflesTheDiscardPile)
{
    BuildBattle({0, 2, 4}, {});
    DemoScript& blue = *Manager->DeckManager()[0];
    while (blue.deck->Count() > 0) {
        // Adding to the discard pile leaves the deck as it is, so back() still names the same card
        // on the next line. Removing first would discard a different card.
        blue.discard->Add(blue.deck->Cards().back(), false);
        blue.deck->Remove(blue.deck->Cards().back());
    }
    // The test moved the cards itself, so it also brings the shown counters in line with the
    // piles.
    blue.DeckCount()->SetValue(0);
    blue.DiscardCount()->SetValue(3);
    engine::Random::InitState(11);
    // The three discarded cards return to the deck and one is drawn at once, which leaves 2 in the
    // deck and 1 in hand.
    blue.SpawnCard();
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "Reshuffled discard pile back into deck."));
    EXPECT_EQ(blue.DeckCount()->Value(), 2);
    EXPECT_EQ(blue.DiscardCount()->Value(), 0);
    EXPECT_EQ(blue.hand->Count(), 1);

    while (blue.deck->Count() > 0) {
        blue.SpawnCard();
    }
    // Both piles are empty now, so the draw logs its two messages and gives up.
    blue.SpawnCard();
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "No cards in the discard pile to reshuffle."));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Info, "No more cards left to draw."));
}

} // namespace
} // namespace test

namespace test {
namespace {

class ShippedBoardTest : public BattleFixture
{};

TEST_F(ShippedBoardTest, ShippedBoardAndLocationsBuildTheBattle)
{
    // Layout and locations are left unset, so the scene builder falls back to its own board of 34
    // tiles.
    Vesk::BattleSceneConfig config;
    config.BlueDeck.Units = {0, 2};
    config.RedDeck.Units = {1};
    Vesk::BuildBattleScene(Engine().ActiveScene(), config);
    Step();
    auto* board = Engine().FindObjectOfType<Vesk::Gameplay::TerrainManager>(true);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->Terrains().size(), 34u);
    EXPECT_EQ(board->AvailableTerrainData()[1].Name, "Location_Fort_Name");
    auto* tile0 = board->GetTile(0);
    EXPECT_EQ(tile0->Neighbour(0), board->GetTile(7));
    EXPECT_EQ(tile0->Neighbour(2), nullptr);
    // Ids run from 0 to 33, and an id outside that range gives null instead of failing.
    EXPECT_EQ(board->GetTile(-1), nullptr);
    EXPECT_EQ(board->GetTile(34), nullptr);
    // Every neighbour points back in the opposite direction.
    for (const auto& tile : board->Terrains()) {
        for (int d = 0; d < 6; ++d) {
            if (auto* n = tile->Neighbour(d)) {
                EXPECT_EQ(n->Neighbour((d + 3) % 6), tile.Get());
            }
        }
    }
    ASSERT_NE(board->GetTile(13)->Unit(), nullptr);
    EXPECT_TRUE(board->GetTile(13)->Unit()->IsBuilding);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace test
