#include "tests/game/Gameplay/BattleFlowFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include "game/HandDeck/CardsPile.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

// What a turn change leaves: whether the side that ended plays again, and the spendable
// points and hand of the side whose turn begins, and the death-wish count of the one ending.
struct Outcome
{
    bool SamePlays = false;
    int Spendable = 4; // income 3, plus 1 at the turn change
    int Hand = 1;      // the turn's draw into an empty hand
    int EndingDeathWishes = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "same plays " << o.SamePlays << " spendable " << o.Spendable << " hand " << o.Hand
               << " ending death wishes " << o.EndingDeathWishes;
}

enum class Holder
{
    Ending,  // the side whose turn ends
    Starting // the side whose turn would begin
};

class TurnHandOverSinTest;

using TurnSinCase = SinRow<std::function<void(TurnHandOverSinTest&)>, Outcome, Holder>;

// A local versus battle on the shipped decks and sin catalogue, before its first draw. The
// side that won the coin toss ends its first turn; both sides have income 3 and empty hands.
class TurnHandOverSinTest : public BattleFlowFixture, public ::testing::WithParamInterface<TurnSinCase>
{
public:
    void SetUp() override
    {
        BattleFlowFixture::SetUp();
        SetupLocalVersus(blue);
        _scope = std::make_unique<engine::Engine::ActiveScope>(*blue.Engine);
        Vesk::GameDataSceneValues::Apply(*blue.Data, blue.Engine->GetResources());
        EndingSide = blue.Battle->CurrentPlayerTurnIndex();
        for (int side = 0; side < 2; ++side) {
            blue.Battle->PlayerCommandPoint()[static_cast<std::size_t>(side)]->SetValue(3);
            blue.Battle->CurrentPlayerCommandPoint()[static_cast<std::size_t>(side)]->SetValue(0);
        }
    }

    void TearDown() override
    {
        _scope.reset();
        BattleFlowFixture::TearDown();
    }

    int Side(Holder holder) const { return holder == Holder::Ending ? EndingSide : 1 - EndingSide; }

    // A unit of the side stands on the next free playable tile.
    void StandUnit(Holder holder)
    {
        TerrainTile* tile = nullptr;
        for (TerrainTile* playable : blue.Board->PlayableTile()) {
            tile = tile == nullptr && playable->Unit() == nullptr ? playable : tile;
        }
        ASSERT_NE(tile, nullptr);
        auto& unit = blue.Engine->ActiveScene().CreateObject("Unit").AddComponent<TileUnit>();
        unit.Setup(*blue.Battle, *blue.Board);
        unit.CreateUnit(*blue.Data->UnitList.at(8), static_cast<UnitType>(Side(holder) + 1), false);
        unit.SetCurrentTerrain(tile);
        tile->SetUnit(&unit);
        unit.SetCurrentState(UnitState::Deploy);
        tile->Deploy(false);
    }

    void DrawInto(Holder holder) { blue.Battle->DrawCardForPlayerIndex(Side(holder)); }
    void DeathWishes(int count)
    {
        blue.Battle->DeathWishCount[static_cast<std::size_t>(EndingSide)]->SetValue(count);
    }

    int EndingSide = 0;

private:
    std::unique_ptr<engine::Engine::ActiveScope> _scope;
};

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// Shipped parameters: EnviousSurge 1, JealousRestraint 1, GrudgeKeeper 4, OverwhelmingMight 1.
const std::vector<TurnSinCase> TURN_SIN_CASES = {
    // The first turn change starts the second side's first turn: its bonus.
    {"EnviousSurgeOfTheSideMovingSecond", SinAbility::EnviousSurge, Holder::Starting, nullptr,
     With([](Outcome& o) { o.Spendable = 5; })},
    {"EnviousSurgeOfTheFirstMover", SinAbility::EnviousSurge, Holder::Ending, nullptr, Outcome{}},
    // One card for the empty hand, then the turn's draw.
    {"JealousRestraintOnAnEmptyHand", SinAbility::JealousRestraint, Holder::Starting, nullptr,
     With([](Outcome& o) { o.Hand = 2; })},
    {"JealousRestraintWithACardInHand", SinAbility::JealousRestraint, Holder::Starting,
     [](TurnHandOverSinTest& t) { t.DrawInto(Holder::Starting); }, With([](Outcome& o) { o.Hand = 2; })},
    // At four death wishes the count restarts and the ending side plays again.
    {"GrudgeKeeperAtItsCount", SinAbility::GrudgeKeeper, Holder::Ending,
     [](TurnHandOverSinTest& t) { t.DeathWishes(4); }, With([](Outcome& o) { o.SamePlays = true; })},
    {"GrudgeKeeperBelowItsCount", SinAbility::GrudgeKeeper, Holder::Ending,
     [](TurnHandOverSinTest& t) { t.DeathWishes(3); }, With([](Outcome& o) { o.EndingDeathWishes = 3; })},
    {"OverwhelmingMightWithMoreUnits", SinAbility::OverwhelmingMight, Holder::Starting,
     [](TurnHandOverSinTest& t) { t.StandUnit(Holder::Starting); }, With([](Outcome& o) { o.Spendable = 5; })},
    {"OverwhelmingMightWithAsManyUnits", SinAbility::OverwhelmingMight, Holder::Starting,
     [](TurnHandOverSinTest& t) {
         t.StandUnit(Holder::Starting);
         t.StandUnit(Holder::Ending);
     },
     Outcome{}},
};
const CoverageRows TURN_SIN_ROWS(CoverageKind::Sin, TURN_SIN_CASES, TurnSinCase::Key);

TEST_P(TurnHandOverSinTest, ActsWhenTheTurnChanges)
{
    const TurnSinCase& row = GetParam();
    Sin held;
    held.Ability = row.Ability;
    held.Level = 1;
    blue.Battle->SetSins(Side(row.Side), {held});
    if (row.Before) {
        row.Before(*this);
    }
    blue.Battle->ChangeTurn();

    Manager& m = *blue.Battle;
    const int starting = m.CurrentPlayerTurnIndex();
    const auto at = static_cast<std::size_t>(starting);
    EXPECT_EQ(
        (Outcome{starting == EndingSide, m.CurrentPlayerCommandPoint()[at]->Value(), m.PlayerHand()[at]->Count(),
                 m.DeathWishCount[static_cast<std::size_t>(EndingSide)]->Value()}),
        row.Expected);
}

INSTANTIATE_TEST_SUITE_P(TurnHandOverSins, TurnHandOverSinTest, ::testing::ValuesIn(TURN_SIN_CASES),
                         TurnSinCase::TestName);

} // namespace
} // namespace test
