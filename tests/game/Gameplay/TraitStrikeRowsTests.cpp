#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/TraitRowsFixture.hpp"

#include <array>
#include <vector>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CENTRE = 18;
constexpr int BESIDE_RED_HQ = 20; // its neighbour in direction 1 is the Red headquarters

// An idle battle; each row stands a trait holder and one other unit and deploys the striker.
class TraitStrikeRowsTest : public TraitRowsFixture
{
protected:
    // A unit with one side of the type toward the direction, the others None.
    TileUnit& Stand(int id, UnitType faction, int tileId, int direction, SideType type,
                    const EffectData& fx = {})
    {
        std::vector<SideType> sides(6, SideType::None);
        sides[static_cast<std::size_t>(direction)] = type;
        return BattleFixture::Put(id, faction, tileId, sides, fx);
    }

    // Deploys the unit on its tile and lets the whole resolution and what follows it run.
    void Resolve(TileUnit& unit)
    {
        Manager->Combating = true;
        unit.CurrentTerrain()->Deploy(false);
        StepSeconds(6.0, engine::Clock::Scaled);
    }

    static int TileOf(const engine::Ref<TileUnit>& unit)
    {
        return unit && unit->CurrentTerrain() != nullptr ? unit->CurrentTerrain()->TileID : -1;
    }
};

// The striker of unit 70 (2 HP, 4 attack) against a unit of 20 HP or the Red headquarters.
struct WeaknessCase
{
    const char* Name;
    EffectData Fx;
    SideType Own;
    bool Ranged;
    SideType Facing;
    bool AtHeadquarters;
    int StruckHp; // the Red side's life points for the headquarters
    SideType FacingAfter;
};

constexpr EffectData WEAKNESS{ET::Trait, TT::Self, ER::ATK, 0, 0, SC::WeaknessExploit};

const std::vector<WeaknessCase> WEAKNESS_CASES = {
    {"an open back takes three hits", WEAKNESS, SideType::Attack, false, SideType::None, false, 8,
     SideType::None},
    {"a ranged side takes one hit", WEAKNESS, SideType::Attack, false, SideType::Range, false, 16,
     SideType::Range},
    {"a shield blocks them all", WEAKNESS, SideType::Attack, false, SideType::Defend, false, 20,
     SideType::None},
    {"a pierced shield takes one hit", WEAKNESS, SideType::PierceAttack, false, SideType::Defend, false, 16,
     SideType::None},
    {"a shot at an open back hits three times", WEAKNESS, SideType::Range, true, SideType::None, false, 8,
     SideType::None},
    {"a headquarters takes one hit", WEAKNESS, SideType::Attack, false, SideType::None, true, 26,
     SideType::None},
    {"without the trait one hit", EffectData{}, SideType::Attack, false, SideType::None, false, 16,
     SideType::None},
};
const CoverageRows WEAKNESS_ROWS(CoverageKind::Ability, WEAKNESS_CASES,
                                 [](const WeaknessCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

TEST_F(TraitStrikeRowsTest, WeaknessExploitStrikesAnOpenSideThreeTimes)
{
    Define(HOLDER, 2, 4);
    Define(OTHER, 20, 1);
    for (const WeaknessCase& c : WEAKNESS_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        Manager->PlayerLP()[1]->SetValue(30);
        if (c.AtHeadquarters) {
            TileUnit& striker = Stand(HOLDER, UnitType::Blue, BESIDE_RED_HQ, 1, c.Own, c.Fx);
            Resolve(striker);
            EXPECT_EQ(Manager->PlayerLP()[1]->Value(), c.StruckHp);
            continue;
        }
        const int target =
            c.Ranged ? Board->GetTile(CENTRE)->RangeNeighbour(0)->TileID : Neighbour(CENTRE, 0);
        TileUnit& struck = Stand(OTHER, UnitType::Red, target, 3, c.Facing);
        TileUnit& striker = Stand(HOLDER, UnitType::Blue, CENTRE, 0, c.Own, c.Fx);
        Resolve(striker);
        EXPECT_EQ(struck.TotalHP(), c.StruckHp);
        EXPECT_EQ(struck.SideTypes()[3], c.FacingAfter);
        EXPECT_EQ(striker.TotalHP(), 2);
        EXPECT_EQ(Manager->PlayerLP()[1]->Value(), 30);
    }
}

// A knockback trait holder (units 48 and 49) pushes whom it strikes and whom it counters.
struct KnockbackCase
{
    const char* Name;
    EffectData Fx;
    int Hp;
    int Atk;
    bool HolderStrikes; // else a Blue striker of 10 HP and 2 attack strikes the Red holder
    int StrikerHp;
    int StrikerTile; // directions from the centre: -1 the centre itself
    int StruckHp;
    int StruckTile;
};

constexpr EffectData PUSH{ET::Trait, TT::Self, ER::KnockBack, 0, 0, SC::None};                    // unit 48
constexpr EffectData PUSH_BLESSED{ET::Trait, TT::Self, ER::KnockBack, 0, 0, SC::PerBlessedEnemy}; // unit 49

// The struck unit stands next to the centre in direction 0; a push moves one tile on.
const std::vector<KnockbackCase> KNOCKBACK_CASES = {
    {"striking pushes the struck unit away", PUSH, 3, 4, true, 3, -1, 6, 0},
    {"countering pushes the striker back", PUSH, 3, 4, false, 6, 3, 1, -1},
    {"the blessed form pushes the struck unit away", PUSH_BLESSED, 4, 5, true, 4, -1, 5, 0},
    {"the blessed form pushes the striker back", PUSH_BLESSED, 4, 5, false, 5, 3, 2, -1},
};
const CoverageRows KNOCKBACK_ROWS(CoverageKind::Ability, KNOCKBACK_CASES,
                                  [](const KnockbackCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

TEST_F(TraitStrikeRowsTest, AKnockbackTraitPushesEveryUnitItStrikesOrCounters)
{
    const int near = Neighbour(CENTRE, 0);
    for (const KnockbackCase& c : KNOCKBACK_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        Define(HOLDER, c.Hp, c.Atk);
        Define(OTHER, 10, c.HolderStrikes ? 1 : 2);
        engine::Ref<TileUnit> struck;
        engine::Ref<TileUnit> striker;
        if (c.HolderStrikes) {
            struck = Stand(OTHER, UnitType::Red, near, 0, SideType::None);
            striker = Stand(HOLDER, UnitType::Blue, CENTRE, 0, SideType::Attack, c.Fx);
        } else {
            struck = Stand(HOLDER, UnitType::Red, near, 3, SideType::Attack, c.Fx);
            striker = Stand(OTHER, UnitType::Blue, CENTRE, 0, SideType::Attack);
        }
        Resolve(*striker);
        const auto tileAt = [&](int direction) {
            return direction < 0 ? CENTRE : Neighbour(CENTRE, direction);
        };
        const int struckTile = c.StruckTile < 0 ? near : Neighbour(near, c.StruckTile);
        EXPECT_EQ(TileOf(striker), tileAt(c.StrikerTile));
        EXPECT_EQ(TileOf(struck), struckTile);
        EXPECT_EQ(striker ? striker->TotalHP() : 0, c.StrikerHp);
        EXPECT_EQ(struck ? struck->TotalHP() : 0, c.StruckHp);
        EXPECT_EQ(Board->GetTile(tileAt(c.StrikerTile))->Unit(), striker.Get());
        EXPECT_EQ(Board->GetTile(struckTile)->Unit(), struck.Get());
    }
}

// A Red holder of units 126 and 127 struck for far more than its HP by a Blue striker.
struct DayGuardCase
{
    const char* Name;
    int Hp;
    int Atk;
    GameTime Time;
    bool Survives;
};

constexpr EffectData DAY_GUARD{ET::Trait, TT::Self, ER::PreventDead, 0, 0, SC::AtDay};

const std::vector<DayGuardCase> DAY_GUARD_CASES = {
    {"morning", 8, 3, GameTime::Morning, true},     {"midday", 10, 4, GameTime::Midday, true},
    {"noon", 8, 3, GameTime::Noon, true},           {"night", 8, 3, GameTime::Night, false},
    {"midnight", 10, 4, GameTime::Midnight, false}, {"late night", 10, 4, GameTime::LateNight, false},
};
const CoverageRows DAY_GUARD_ROWS(CoverageKind::Ability, std::array{DAY_GUARD}, CoverageKeys::AbilityKey);

TEST_F(TraitStrikeRowsTest, ADayGuardTraitSurvivesAtOneHpOnlyByDay)
{
    const int near = Neighbour(CENTRE, 0);
    Define(OTHER, 10, 30);
    for (const DayGuardCase& c : DAY_GUARD_CASES) {
        SCOPED_TRACE(c.Name);
        ClearBoard();
        Manager->SetGameTime(c.Time);
        Define(HOLDER, c.Hp, c.Atk);
        const engine::Ref<TileUnit> holder = Stand(HOLDER, UnitType::Red, near, 0, SideType::None, DAY_GUARD);
        TileUnit& striker = Stand(OTHER, UnitType::Blue, CENTRE, 0, SideType::Attack);
        const int discarded = Manager->PlayerDiscardCount()[1]->Value();
        Resolve(striker);
        if (c.Survives) {
            ASSERT_TRUE(holder);
            EXPECT_FALSE(holder->IsDeath());
            EXPECT_EQ(holder->TotalHP(), 1);
            EXPECT_EQ(Board->GetTile(near)->Unit(), holder.Get());
        } else {
            EXPECT_TRUE(!holder || holder->IsDeath());
            EXPECT_EQ(Board->GetTile(near)->Unit(), nullptr);
            EXPECT_EQ(Manager->PlayerDiscardCount()[1]->Value(), discarded + 1);
        }
    }
}

} // namespace
} // namespace test
