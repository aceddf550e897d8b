#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int CRIER = 100; // 5 HP, 3 attack
constexpr int ALLY = 101;  // 3 HP, 2 attack, no ability
constexpr int NEAR = 102;  // 4 HP, 1 attack, beside the crier
constexpr int FAR = 103;   // 6 HP, 4 attack, away from the crier

// What the war cry leaves: totals of each unit, whether the Red unit beside the crier died
// or changed sides, and the changes of the sides' numbers.
struct Outcome
{
    int CrierHP = 5;
    int CrierATK = 3;
    int AllyHP = 3;
    int AllyATK = 2;
    int NearHP = 4;
    int NearATK = 1;
    int FarHP = 6;
    int FarATK = 4;
    bool NearGone = false; // dead or destroyed
    UnitType NearSide = UnitType::Red;
    bool NearAbilityGone = false;
    bool NearInjured = false;
    bool CrierAbilityGone = false;
    bool AllyInjured = true;
    int BlueUnits = 2;
    int RedUnits = 2;
    int BlueBless = 0;
    int BlueHand = 0;
    int RedHand = 0;
    GameTime Time = GameTime::Morning;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "crier " << o.CrierHP << "/" << o.CrierATK << " ally " << o.AllyHP << "/" << o.AllyATK
               << " near " << o.NearHP << "/" << o.NearATK << " far " << o.FarHP << "/" << o.FarATK
               << " near gone " << o.NearGone << " near side " << static_cast<int>(o.NearSide)
               << " near ability gone " << o.NearAbilityGone << " crier ability gone " << o.CrierAbilityGone
               << " injured " << o.NearInjured << "/" << o.AllyInjured << " units " << o.BlueUnits << "/"
               << o.RedUnits << " bless " << o.BlueBless << " hands " << o.BlueHand << "/" << o.RedHand
               << " time " << static_cast<int>(o.Time);
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// The board a war cry acts on: the crier deploys on the centre with affected-tile sides
// towards a Red unit with a trait (direction 0), an empty tile (1) and an injured Blue ally
// (3); another Red unit stands away from it. Blue holds 2 blessing points. Crier and ally are blessed forms
// (no EvoToID).
class WarCryTest : public AbilityBoardFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        // The followers the summons pick from.
        using Vesk::Core::UnitTag;
        Data->UnitList[2]->Tags = {UnitTag::Valorien, UnitTag::None, UnitTag::None};
        Data->UnitList[3]->Tags = {UnitTag::Goblin, UnitTag::None, UnitTag::None};
        BuildBoard({{{5, 3}, {3, 2}, {4, 1}, {6, 4}}}, 0);
    }

    static std::vector<SideType> CrierSides()
    {
        std::vector<SideType> sides(6, SideType::None);
        for (int direction : {0, 1, 3}) {
            sides[static_cast<std::size_t>(direction)] = SideType::EffectedTile;
        }
        return sides;
    }

    Outcome Cry(const EffectData& fx);

    int NeighbourId(int direction) const { return TileId({direction}); }

    // A free tile two steps from the centre.
    int AwayId() const { return TileId({4, 4}); }
};

// The Red unit (1 attack) and the ally (2 attack) on the affected tiles are destroyed.
const Outcome BOTH_AFFECTED_DESTROYED = With([](Outcome& o) {
    o.AllyHP = 0;
    o.AllyATK = 0;
    o.NearHP = -995;
    o.NearGone = true;
    o.NearInjured = true;
    o.AllyInjured = false;
    o.BlueUnits = 1;
    o.RedUnits = 1;
});

struct WarCryCase
{
    EffectData Fx;
    Outcome Expected;
};

// Abilities of shipped units (their ids in the comments), each with what it does on the board.
const std::vector<WarCryCase> WAR_CRY_CASES = {
    // unit 0
    {{EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1, 0, {}},
     With([](Outcome& o) { o.CrierHP = 6; })},
    // unit 98
    {{EffectType::WarCry, EffectTargetType::Self, EffectResult::ATK, 1, 0,
      SpecialEffectCondition::DoubleAtNight},
     With([](Outcome& o) { o.CrierATK = 4; })},
    // unit 94
    {{EffectType::WarCry, EffectTargetType::Self, EffectResult::ATK, 1, 0,
      SpecialEffectCondition::perNonAbiAlly},
     With([](Outcome& o) { o.CrierATK = 4; })},
    // unit 90
    {{EffectType::WarCry, EffectTargetType::Self, EffectResult::HP_ATK, 1, 1,
      SpecialEffectCondition::PerBlessedAlly},
     With([](Outcome& o) {
         o.CrierHP = 7;
         o.CrierATK = 5;
     })},
    // unit 34
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Destroy, 0, 0,
      SpecialEffectCondition::LessAtk},
     BOTH_AFFECTED_DESTROYED},
    // unit 105
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Destroy, 0, 0,
      SpecialEffectCondition::EATKMoreThanHP}, // no attack above the crier's 5 HP
     Outcome{}},
    // unit 141
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Destroy, 0, 0,
      SpecialEffectCondition::EHPMoreThanATK}, // reads attack against attack: none above 3
     Outcome{}},
    // unit 35
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Destroy, 0, 0,
      SpecialEffectCondition::EATKLessThanHP},
     BOTH_AFFECTED_DESTROYED},
    // unit 18
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Heal, 2, 0, {}},
     Outcome{}}, // no war-cry result: the injury stays
    // unit 104
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Retreat, 0, 0,
      SpecialEffectCondition::DestroyIfFail},
     With([](Outcome& o) {
         o.BlueUnits = 1;
         o.RedUnits = 1;
         o.BlueHand = 1;
         o.RedHand = 1;
     })},
    // unit 50
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::SwapHP_ATK, 0, 0, {}},
     With([](Outcome& o) {
         o.AllyHP = 2;
         o.AllyATK = 3;
         o.NearHP = 1;
         o.NearATK = 4;
     })},
    // unit 106
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::AbiCopy, 0, 0, {}},
     // the copy of the ally, last in direction order, replaces the copy of the trait
     With([](Outcome& o) { o.CrierAbilityGone = true; })},
    // unit 140
    {{EffectType::WarCry, EffectTargetType::AffectedTile, EffectResult::Refine, 0, 0, {}},
     Outcome{}}, // sides without attack have nothing to pierce
    // unit 30
    {{EffectType::WarCry, EffectTargetType::Player, EffectResult::BlessingPoint, 1, 0, {}},
     With([](Outcome& o) { o.BlueBless = 1; })},
    // unit 31
    {{EffectType::WarCry, EffectTargetType::Player, EffectResult::BlessingPoint, 2, 0,
      SpecialEffectCondition::MoreATK},
     With([](Outcome& o) { o.BlueBless = 2; })},
    // unit 24
    {{EffectType::WarCry, EffectTargetType::Player, EffectResult::Draw, 1, 0, {}},
     With([](Outcome& o) { o.BlueHand = 1; })},
    // unit 108
    {{EffectType::WarCry, EffectTargetType::EnemyAdjacent, EffectResult::ATK, -1, 0, {}},
     With([](Outcome& o) { o.NearATK = 0; })},
    // unit 114
    {{EffectType::WarCry, EffectTargetType::Allies, EffectResult::HP, 1, 0, {}}, With([](Outcome& o) {
         o.CrierHP = 6;
         o.AllyHP = 4;
     })},
    // unit 6
    {{EffectType::WarCry, EffectTargetType::Allies, EffectResult::ATK, 1, 0, {}}, With([](Outcome& o) {
         o.CrierATK = 4;
         o.AllyATK = 3;
     })},
    // unit 148
    {{EffectType::WarCry, EffectTargetType::Allies, EffectResult::ATK, 1, 0,
      SpecialEffectCondition::NonAbiAlly},
     With([](Outcome& o) { o.AllyATK = 3; })},
    // unit 144
    {{EffectType::WarCry, EffectTargetType::Enemies, EffectResult::HP, -1, 1, {}}, With([](Outcome& o) {
         o.NearHP = 2;
         o.FarHP = 4;
     })},
    // unit 100
    {{EffectType::WarCry, EffectTargetType::Enemies, EffectResult::ATK, 0, -1,
      SpecialEffectCondition::DoubleAtDay},
     With([](Outcome& o) {
         o.NearATK = 0;
         o.FarATK = 3;
     })},
    // unit 20
    {{EffectType::WarCry, EffectTargetType::AffectedEnemy, EffectResult::RemoveAbility, 0, 0, {}},
     With([](Outcome& o) { o.NearAbilityGone = true; })},
    // unit 16
    {{EffectType::WarCry, EffectTargetType::RandomEnemy, EffectResult::HP, -2, 0, {}},
     With([](Outcome& o) { o.FarHP = 4; })},
    // unit 146
    {{EffectType::WarCry, EffectTargetType::HighestHPEnemy, EffectResult::HP, -2, 0, {}},
     With([](Outcome& o) { o.FarHP = 2; })}, // 2 for each blessing point
    // unit 138
    {{EffectType::WarCry, EffectTargetType::HighestATKEnemy, EffectResult::HP, -3, 0, {}},
     With([](Outcome& o) { o.FarHP = 3; })},
    // unit 76
    {{EffectType::WarCry, EffectTargetType::LowestATKEnemy, EffectResult::Charm, 0, 0, {}},
     With([](Outcome& o) {
         o.NearSide = UnitType::Blue;
         o.BlueUnits = 3;
         o.RedUnits = 1;
     })},
    // unit 64
    {{EffectType::WarCry, EffectTargetType::EmptyEffectedTile, EffectResult::SummonOnField, 0, 0,
      SpecialEffectCondition::Summon_Valorian1},
     With([](Outcome& o) { o.BlueUnits = 3; })},
    // unit 62
    {{EffectType::WarCry, EffectTargetType::EmptyEffectedTile, EffectResult::SummonOnField, 0, 0,
      SpecialEffectCondition::Summon_Goblin1},
     With([](Outcome& o) { o.BlueUnits = 3; })},
    // unit 66
    {{EffectType::WarCry, EffectTargetType::RandomPlayableTile, EffectResult::SummonOnField, 2, 0,
      SpecialEffectCondition::Summon_Rock},
     With([](Outcome& o) { o.BlueUnits = 4; })},
    // unit 113
    {{EffectType::WarCry, EffectTargetType::LowestEnemyCost, EffectResult::Injury, 0, 0, {}},
     Outcome{}}, // no war-cry target
    // unit 115
    {{EffectType::WarCry, EffectTargetType::HighestAllyCost, EffectResult::Recover, 0, 0, {}},
     Outcome{}}, // no war-cry target
};
const CoverageRows WAR_CRY_ROWS(CoverageKind::Ability, WAR_CRY_CASES,
                                [](const WarCryCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

class WarCryCaseTest : public WarCryTest, public ::testing::WithParamInterface<WarCryCase>
{};

// Deploys the crier with the ability on the board and reads what it left.
Outcome WarCryTest::Cry(const EffectData& fx)
{
    Data->UnitList[NEAR]->Effect =
        EffectData{EffectType::Trait, EffectTargetType::Self, EffectResult::Taunt, 0, 0, {}};
    const engine::Ref<TileUnit> near =
        Put(NEAR, UnitType::Red, NeighbourId(0), {}, *Data->UnitList[NEAR]->Effect);
    const engine::Ref<TileUnit> far = Put(FAR, UnitType::Red, AwayId());
    const engine::Ref<TileUnit> ally = Put(ALLY, UnitType::Blue, NeighbourId(3));
    ally->SetInjuryState(true);
    TileUnit& crier = Put(CRIER, UnitType::Blue, CENTRE, CrierSides(), fx);
    Manager->PlayerBlessCountAt(0)->SetValue(2);
    const int bless = 2;
    const int blueHand = HandCount(0);
    const int redHand = HandCount(1);

    Manager->Combating = true;
    crier.CurrentTerrain()->Deploy(false);
    StepSeconds(6.0, engine::Clock::Scaled);

    return {crier.TotalHP(),
            crier.TotalPower(),
            HpOf(ally),
            AtkOf(ally),
            HpOf(near),
            AtkOf(near),
            HpOf(far),
            AtkOf(far),
            !near || near->IsDeath(),
            near ? near->UnitFaction() : UnitType::None,
            near && near->GetCurrentEffectData().Type == EffectType::None,
            near && near->Injury(),
            crier.GetCurrentEffectData().Type == EffectType::None,
            ally && ally->Injury(),
            UnitsOf(UnitType::Blue),
            UnitsOf(UnitType::Red),
            Manager->PlayerBlessCountAt(0)->Value() - bless,
            HandCount(0) - blueHand,
            HandCount(1) - redHand,
            Manager->CurrentGameTime()};
}

TEST_P(WarCryCaseTest, ActsOnTheBoardWhenTheCrierDeploys)
{
    EXPECT_EQ(Cry(GetParam().Fx), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(ShippedWarCries, WarCryCaseTest, ::testing::ValuesIn(WAR_CRY_CASES),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

// A sin held by one side (0 Blue, the crier's; 1 Red) at level 1, with a war cry of 1 HP.
using WarCrySinCase = HeldSinCase<Outcome>;

const std::vector<WarCrySinCase> WAR_CRY_SIN_CASES = {
    // A unit with a war cry gains attack.
    {"BattleRoar", SinAbility::BattleRoar, 0, With([](Outcome& o) {
         o.CrierHP = 6;
         o.CrierATK = 4;
     })},
};
const CoverageRows WAR_CRY_SIN_ROWS(CoverageKind::Sin, WAR_CRY_SIN_CASES, WarCrySinCase::Key);

class WarCrySinTest : public WarCryTest, public ::testing::WithParamInterface<WarCrySinCase>
{};

TEST_P(WarCrySinTest, ActsWithTheWarCry)
{
    const WarCrySinCase& row = GetParam();
    HoldSin(row.Side, row.Ability);
    EXPECT_EQ(Cry({EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1, 0, {}}), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(WarCrySins, WarCrySinTest, ::testing::ValuesIn(WAR_CRY_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
