#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int STRIKER = 100; // 10 HP, 3 attack
constexpr int STRUCK = 101;  // 3 HP, 2 attack: the striker's hit kills it
constexpr int BACK = 102;    // 4 HP, 1 attack, behind the struck unit
constexpr int GUARD = 103;   // 3 HP, 2 attack, behind the striker

// What the kill leaves: totals of each unit, whether a unit stands on the struck unit's
// tile, the sides' units on the board, the changes of hands, Blue's death pile and Red's gold.
struct Outcome
{
    int StrikerHP = 10;
    int StrikerATK = 3;
    UnitType StrikerSide = UnitType::Red;
    bool StruckOnBoard = false;
    int BackHP = 4;
    int BackATK = 1;
    int GuardHP = 3;
    int GuardATK = 2;
    int BlueUnits = 1;
    int RedUnits = 2;
    int BlueHand = 0;
    int RedHand = 0;
    int BlueDeathPile = 1;
    int RedGold = 0;
    int RedCP = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "striker " << o.StrikerHP << "/" << o.StrikerATK << " side "
               << static_cast<int>(o.StrikerSide) << " struck on board " << o.StruckOnBoard << " back "
               << o.BackHP << "/" << o.BackATK << " guard " << o.GuardHP << "/" << o.GuardATK << " units "
               << o.BlueUnits << "/" << o.RedUnits << " hands " << o.BlueHand << "/" << o.RedHand
               << " blue death pile " << o.BlueDeathPile << " red gold " << o.RedGold << " red cp "
               << o.RedCP;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// One kill: a Red striker deploys on the centre and its one attack side (direction 0)
// kills the Blue unit there. A Blue unit stands behind the struck one and a Red one behind
// the striker, neither beside the fight. Both sides hold cards and have cards left.
class KillAbilityTest : public AbilityBoardFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildBoard({{{10, 3}, {3, 2}, {4, 1}, {3, 2}}}, 1);
    }

    Outcome Kill(const EffectData& strikerFx, const EffectData& struckFx);
};

// A death wish is the struck unit's ability, a blood bath the striker's.
struct KillCase
{
    EffectData Fx;
    Outcome Expected;
};

const std::vector<KillCase> KILL_CASES = {
    // unit 128
    {{EffectType::DeathWish, EffectTargetType::Self, EffectResult::ReviveOnField, 0, 0,
      SpecialEffectCondition::ReviveOnDeathTile},
     With([](Outcome& o) {
         o.StruckOnBoard = true;
         o.BlueUnits = 2;
         o.BlueDeathPile = 0;
     })},
    // unit 85
    {{EffectType::DeathWish, EffectTargetType::Self, EffectResult::Return, 0, 0,
      SpecialEffectCondition::AtNight}, // not in the morning
     Outcome{}},
    // unit 10
    {{EffectType::DeathWish, EffectTargetType::Opponent, EffectResult::Gold, 2, 0, {}},
     With([](Outcome& o) { o.RedGold = 50; })},
    // unit 60
    {{EffectType::DeathWish, EffectTargetType::EnemyAdjacent, EffectResult::HP, -2, 0, {}},
     With([](Outcome& o) { o.StrikerHP = 8; })},
    // unit 25
    {{EffectType::DeathWish, EffectTargetType::EnemyAdjacent, EffectResult::Charm, 0, 0, {}},
     With([](Outcome& o) {
         o.StrikerSide = UnitType::Blue;
         o.BlueUnits = 2;
         o.RedUnits = 1;
     })},
    // unit 27
    {{EffectType::DeathWish, EffectTargetType::LowestAllyCost, EffectResult::TransferATK, 0, 0, {}},
     Outcome{}}, // 0 times the dying unit's attack moves nothing
    // unit 142
    {{EffectType::BloodBath, EffectTargetType::Self, EffectResult::HP, 2, 0, {}},
     With([](Outcome& o) { o.StrikerHP = 12; })},
    // unit 8
    {{EffectType::BloodBath, EffectTargetType::Self, EffectResult::ATK, 1, 0, {}},
     With([](Outcome& o) { o.StrikerATK = 4; })},
    // unit 9
    {{EffectType::BloodBath, EffectTargetType::Self, EffectResult::ATK, 2, 0,
      SpecialEffectCondition::PerKill},
     With([](Outcome& o) { o.StrikerATK = 5; })},
    // unit 86
    {{EffectType::BloodBath, EffectTargetType::Self, EffectResult::HP_ATK, 1, 1, {}}, With([](Outcome& o) {
         o.StrikerHP = 11;
         o.StrikerATK = 4;
     })},
    // unit 44
    {{EffectType::BloodBath, EffectTargetType::Player, EffectResult::Draw, 1, 0, {}},
     With([](Outcome& o) { o.RedHand = 1; })},
    // unit 68
    {{EffectType::BloodBath, EffectTargetType::AttackedEnemy, EffectResult::SummonOnField, 1, 0,
      SpecialEffectCondition::Summon_Skeleton1},
     With([](Outcome& o) {
         o.StruckOnBoard = true;
         o.RedUnits = 3;
     })},
    // unit 71
    {{EffectType::BloodBath, EffectTargetType::AttackedEnemy, EffectResult::InstantKill, 0, 0,
      SpecialEffectCondition::TargetInjured},
     With([](Outcome& o) { o.BlueDeathPile = 0; })}, // the dead unit leaves the battle
};
const CoverageRows KILL_ROWS(CoverageKind::Ability, KILL_CASES,
                             [](const KillCase& row) { return CoverageKeys::AbilityKey(row.Fx); });

class KillCaseTest : public KillAbilityTest, public ::testing::WithParamInterface<KillCase>
{};

// Deploys the striker with its ability beside the struck unit with its own and reads the kill.
Outcome KillAbilityTest::Kill(const EffectData& strikerFx, const EffectData& struckFx)
{
    std::vector<SideType> attack(6, SideType::None);
    attack[0] = SideType::Attack;
    const engine::Ref<TileUnit> back = Put(BACK, UnitType::Blue, TileId({0, 0}));
    const engine::Ref<TileUnit> guard = Put(GUARD, UnitType::Red, TileId({3}));
    Put(STRUCK, UnitType::Blue, TileId({0}), {}, struckFx);
    TileUnit& striker = Put(STRIKER, UnitType::Red, CENTRE, attack, strikerFx);
    const int blueHand = HandCount(0);
    const int redHand = HandCount(1);
    const int redGold = Manager->EnemyGold;
    const int redCp = Manager->CurrentPlayerCommandPoint()[1]->Value();

    Manager->Combating = true;
    striker.CurrentTerrain()->Deploy(false);
    StepSeconds(8.0, engine::Clock::Scaled);

    return {striker.TotalHP(),
            striker.TotalPower(),
            striker.UnitFaction(),
            Board->GetTile(TileId({0}))->Unit() != nullptr,
            HpOf(back),
            AtkOf(back),
            HpOf(guard),
            AtkOf(guard),
            UnitsOf(UnitType::Blue),
            UnitsOf(UnitType::Red),
            HandCount(0) - blueHand,
            HandCount(1) - redHand,
            Manager->PlayerDiscardCount()[0]->Value(),
            Manager->EnemyGold - redGold,
            Manager->CurrentPlayerCommandPoint()[1]->Value() - redCp};
}

TEST_P(KillCaseTest, ActsWhenTheStrikerKills)
{
    const KillCase& row = GetParam();
    const bool wish = row.Fx.Type == EffectType::DeathWish;
    EXPECT_EQ(Kill(wish ? EffectData{} : row.Fx, wish ? row.Fx : EffectData{}), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(ShippedKillAbilities, KillCaseTest, ::testing::ValuesIn(KILL_CASES),
                         [](const auto& row) { return "Row" + std::to_string(row.index); });

// A sin held by one side (0 Blue, the dying unit's; 1 Red, the striker's) at level 1.
using KillSinCase = HeldSinCase<Outcome>;

const std::vector<KillSinCase> KILL_SIN_CASES = {
    {"BloodPrice", SinAbility::BloodPrice, 1, With([](Outcome& o) { o.RedGold = 25; })},
    {"FirstBlood", SinAbility::FirstBlood, 1, With([](Outcome& o) { o.RedCP = 1; })},
    {"LanguidVitality", SinAbility::LanguidVitality, 1, With([](Outcome& o) {
         o.StrikerHP = 11;
         o.GuardHP = 4;
     })},
    // 1 more HP lets the struck unit live through the hit.
    {"LanguidVitalityOfTheDyingSide", SinAbility::LanguidVitality, 0, With([](Outcome& o) {
         o.StruckOnBoard = true;
         o.BackHP = 5;
         o.BlueUnits = 2;
         o.BlueDeathPile = 0;
     })},
    // Blue has fewer units once the struck one is dead.
    {"SpitefulAdvantageOfTheDyingSide", SinAbility::SpitefulAdvantage, 0,
     With([](Outcome& o) { o.BackATK = 2; })},
    {"RevengeReachOfTheDyingSide", SinAbility::RevengeReach, 0, With([](Outcome& o) { o.StrikerHP = 9; })},
};
const CoverageRows KILL_SIN_ROWS(CoverageKind::Sin, KILL_SIN_CASES, KillSinCase::Key);

class KillSinTest : public KillAbilityTest, public ::testing::WithParamInterface<KillSinCase>
{};

TEST_P(KillSinTest, ActsOnThePlainKill)
{
    const KillSinCase& row = GetParam();
    HoldSin(row.Side, row.Ability);
    EXPECT_EQ(Kill({}, {}), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(KillSins, KillSinTest, ::testing::ValuesIn(KILL_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
