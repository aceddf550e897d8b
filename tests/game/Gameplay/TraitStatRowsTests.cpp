#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/TraitRowsFixture.hpp"

#include "game/HandDeck/CardsPile.hpp"

#include <array>
#include <utility>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;

// A holder with a shipped unit's HP and attack and its trait.
struct Holder
{
    EffectData Fx;
    int Hp;
    int Atk;
};
// A row's expected total HP and attack of the holder.
using Totals = std::pair<int, int>;

// Units standing without combat; each row gives the holder its own HP, attack and trait.
class TraitStatRowsTest : public TraitRowsFixture
{
protected:
    TileUnit& PutHolder(const Holder& holder, UnitType faction, int tileId)
    {
        Define(HOLDER, holder.Hp, holder.Atk);
        return Put(HOLDER, faction, tileId, holder.Fx);
    }

    static Totals TotalsOf(TileUnit& unit) { return {unit.TotalHP(), unit.TotalPower()}; }
};

// Stats read from the board and the side while the trait holder stands on it.
struct StatTraitCase
{
    const char* Name;
    Holder Unit;
    UnitType Faction;
    int Allies;               // other units of the holder's side on the board
    int Enemies;              // units of the other side on the board
    std::array<int, 2> Bless; // Blue's and Red's blessings
    bool Injured;
    Totals Expected;
};

constexpr EffectData PER_ALLY_1{ET::Trait, TT::Self, ER::ATK, 1, 0, SC::PerAlly};                // unit 12
constexpr EffectData PER_ALLY_2{ET::Trait, TT::Self, ER::ATK, 2, 0, SC::PerAlly};                // unit 13
constexpr EffectData PER_BP_1{ET::Trait, TT::Self, ER::ATK, 1, 0, SC::perBP};                    // unit 136
constexpr EffectData PER_BP_2{ET::Trait, TT::Self, ER::ATK, 2, 0, SC::perBP};                    // unit 137
constexpr EffectData INJURED_DOUBLE{ET::Trait, TT::Self, ER::Double_ATK, 0, 0, SC::SelfInjured}; // 118

// Every unit of the side on the board counts, the holder included; headquarters and enemies do not.
const std::vector<StatTraitCase> STAT_TRAIT_CASES = {
    {"one per ally, alone", {PER_ALLY_1, 3, 1}, UnitType::Blue, 0, 2, {0, 0}, false, {3, 2}},
    {"one per ally, with two", {PER_ALLY_1, 3, 1}, UnitType::Blue, 2, 2, {0, 0}, false, {3, 4}},
    {"two per ally, with two", {PER_ALLY_2, 4, 2}, UnitType::Blue, 2, 0, {0, 0}, false, {4, 8}},
    {"red counts red allies", {PER_ALLY_2, 4, 2}, UnitType::Red, 1, 3, {0, 0}, false, {4, 6}},
    {"one per blessing", {PER_BP_1, 5, 3}, UnitType::Blue, 0, 0, {3, 1}, false, {5, 6}},
    {"two per blessing", {PER_BP_2, 6, 4}, UnitType::Blue, 1, 0, {3, 1}, false, {6, 10}},
    {"red reads red blessings", {PER_BP_1, 5, 3}, UnitType::Red, 0, 0, {3, 1}, false, {5, 4}},
    {"no blessing, no bonus", {PER_BP_2, 6, 4}, UnitType::Blue, 0, 0, {0, 5}, false, {6, 4}},
    {"healthy keeps its attack", {INJURED_DOUBLE, 4, 4}, UnitType::Blue, 0, 0, {0, 0}, false, {4, 4}},
    {"injured doubles its attack", {INJURED_DOUBLE, 4, 4}, UnitType::Blue, 0, 0, {0, 0}, true, {4, 8}},
};
const CoverageRows STAT_TRAIT_ROWS(CoverageKind::Ability, STAT_TRAIT_CASES, [](const StatTraitCase& row) {
    return CoverageKeys::AbilityKey(row.Unit.Fx);
});

TEST_F(TraitStatRowsTest, SelfTraitsReadTheBoardTheBlessingsAndTheInjury)
{
    const std::vector<int> around = {Neighbour(CENTRE, 0), Neighbour(CENTRE, 1), Neighbour(CENTRE, 2),
                                     Neighbour(CENTRE, 3), Neighbour(CENTRE, 4)};
    for (const StatTraitCase& c : STAT_TRAIT_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        Manager->PlayerBlessCountAt(0)->SetValue(c.Bless[0]);
        Manager->PlayerBlessCountAt(1)->SetValue(c.Bless[1]);
        TileUnit& holder = PutHolder(c.Unit, c.Faction, CENTRE);
        const UnitType other = c.Faction == UnitType::Blue ? UnitType::Red : UnitType::Blue;
        std::size_t next = 0;
        for (int i = 0; i < c.Allies; ++i) {
            Put(OTHER, c.Faction, around.at(next++));
        }
        for (int i = 0; i < c.Enemies; ++i) {
            Put(OTHER, other, around.at(next++));
        }
        holder.SetInjuryState(c.Injured);
        EXPECT_EQ(TotalsOf(holder), c.Expected);
    }
}

// A trait that grows with every retreat of its unit; the growth stays on the card in the hand.
struct RetreatGrowthCase
{
    const char* Name;
    Holder Unit;
    int Retreats;
    Totals Expected;
};

constexpr EffectData PER_RETREAT_1{ET::Trait, TT::Self, ER::HP_ATK, 1, 1, SC::perRetreat}; // unit 150
constexpr EffectData PER_RETREAT_2{ET::Trait, TT::Self, ER::HP_ATK, 2, 2, SC::perRetreat}; // unit 151

const std::vector<RetreatGrowthCase> RETREAT_GROWTH_CASES = {
    {"once", {PER_RETREAT_1, 3, 1}, 1, {4, 2}},
    {"each retreat adds again", {PER_RETREAT_1, 3, 1}, 3, {6, 4}},
    {"blessed form, twice", {PER_RETREAT_2, 4, 2}, 2, {8, 6}},
    {"a war cry with the condition grows nothing",
     {EffectData{ET::WarCry, TT::Self, ER::HP_ATK, 1, 1, SC::perRetreat}, 3, 1},
     2,
     {3, 1}},
};
const CoverageRows RETREAT_GROWTH_ROWS(CoverageKind::Ability, RETREAT_GROWTH_CASES,
                                       [](const RetreatGrowthCase& row) {
                                           return CoverageKeys::AbilityKey(row.Unit.Fx);
                                       });

TEST_F(TraitStatRowsTest, APerRetreatTraitGrowsPermanentlyWithEachRetreat)
{
    for (const RetreatGrowthCase& c : RETREAT_GROWTH_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        TileUnit& holder = PutHolder(c.Unit, UnitType::Blue, CENTRE);
        for (int i = 0; i < c.Retreats; ++i) {
            if (i > 0) {
                StandAgain(holder, CENTRE);
            }
            const int hand = Manager->PlayerHand()[0]->Count();
            holder.Retreat(true, UnitType::None);
            ASSERT_EQ(Manager->PlayerHand()[0]->Count(), hand + 1) << "retreat " << i;
            ASSERT_EQ(Board->GetTile(CENTRE)->Unit(), nullptr);
        }
        EXPECT_EQ(TotalsOf(holder), c.Expected);
        // The hand is emptied again for the next row.
        Manager->PlayerHand()[0]->Remove(&holder.GetGameObject());
        Engine().Destroy(holder.GetGameObject());
    }
}

} // namespace
} // namespace test
