// Sins that act in a combat: on the striker's attack, on the strike, on a kill and on a push.

#include "tests/game/Gameplay/AbilityBoardFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include <algorithm>
#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int STRIKER = 100; // 10 HP, 4 attack
constexpr int STRUCK = 101;  // 4 HP, 2 attack: the striker's plain hit kills it
constexpr int BEHIND = 102;  // 4 HP, 1 attack, behind the struck unit
constexpr int RED_KILLS = 3; // Red's kill counters when the strike begins

// What the strike leaves: the striker's totals, whether the struck unit still stands, and
// Red's kill counters and WrathfulExecution flag.
struct Outcome
{
    int StrikerHP = 8;
    int StrikerATK = 4;
    bool StruckOnBoard = false;
    int RedKills = RED_KILLS + 1;
    int RedWrathCount = RED_KILLS + 1;
    bool RedArmed = false;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "striker " << o.StrikerHP << "/" << o.StrikerATK << " struck on board " << o.StruckOnBoard
               << " red kills " << o.RedKills << " wrath count " << o.RedWrathCount << " armed "
               << o.RedArmed;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

const EffectData BLOOD_BATH = {EffectType::BloodBath, EffectTargetType::Self, EffectResult::ATK, 1, 0, {}};

// A sin of one side (0 Blue, the struck unit's; 1 Red, the striker's) at level 1. Chance, when
// not -1, replaces the catalogue's parameter of a rolled sin; Facing is the struck unit's side
// toward the striker; Armed arms Red's WrathfulExecution before the strike.
struct StrikeSinCase
{
    const char* Name;
    SinAbility Ability;
    int Side;
    int Chance;
    EffectData StrikerFx;
    SideType Facing;
    bool Armed;
    Outcome Expected;

    static std::string Key(const StrikeSinCase& row) { return row.Name; }
};

// Shipped level-1 parameters: KillingSpree 3, BloodLust 1, WrathfulExecution 4.
const std::vector<StrikeSinCase> STRIKE_SIN_CASES = {
    // One attack per 3 kills of the side, read as each hit is dealt.
    {"KillingSpree", SinAbility::KillingSpree, 1, -1, {}, SideType::Attack, false, With([](Outcome& o) {
         o.StrikerATK = 5;
     })},
    {"KillingSpreeOfTheStruckSide", SinAbility::KillingSpree, 0, -1, {}, SideType::Attack, false, Outcome{}},
    // A blood bath's attack grows by the parameter, then by its kill.
    {"BloodLust", SinAbility::BloodLust, 1, -1, BLOOD_BATH, SideType::Attack, false,
     With([](Outcome& o) { o.StrikerATK = 6; })},
    {"BloodLustWithoutABloodBath", SinAbility::BloodLust, 1, -1, {}, SideType::Attack, false, Outcome{}},
    // A won roll counts the blood bath's kill twice.
    {"RagingReaperSure", SinAbility::RagingReaper, 1, 100, BLOOD_BATH, SideType::Attack, false,
     With([](Outcome& o) { o.StrikerATK = 6; })},
    {"RagingReaperNever", SinAbility::RagingReaper, 1, 0, BLOOD_BATH, SideType::Attack, false,
     With([](Outcome& o) { o.StrikerATK = 5; })},
    // The struck unit rolls as it strikes back and lives through the killing hit.
    {"FuryEmbraceSure", SinAbility::FuryEmbrace, 0, 100, {}, SideType::Attack, false, With([](Outcome& o) {
         o.StruckOnBoard = true;
         o.RedKills = RED_KILLS;
         o.RedWrathCount = RED_KILLS;
     })},
    {"FuryEmbraceNever", SinAbility::FuryEmbrace, 0, 0, {}, SideType::Attack, false, Outcome{}},
    // The armed flag pierces the Defend side with the struck unit's HP on top, and is spent at
    // the end even though the kill armed it again.
    {"WrathfulExecution",
     SinAbility::WrathfulExecution,
     1,
     -1,
     {},
     SideType::Defend,
     true,
     With([](Outcome& o) {
         o.StrikerHP = 10;
         o.RedWrathCount = 0;
     })},
    {"WrathfulExecutionUnarmed",
     SinAbility::WrathfulExecution,
     1,
     -1,
     {},
     SideType::Defend,
     false,
     With([](Outcome& o) {
         o.StrikerHP = 10;
         o.StruckOnBoard = true;
         o.RedKills = RED_KILLS;
         o.RedWrathCount = RED_KILLS;
     })},
    // The fourth kill arms the flag for the next attack.
    {"WrathfulExecutionArming",
     SinAbility::WrathfulExecution,
     1,
     -1,
     {},
     SideType::Attack,
     false,
     With([](Outcome& o) {
         o.RedWrathCount = 0;
         o.RedArmed = true;
     })},
};
const CoverageRows STRIKE_SIN_ROWS(CoverageKind::Sin, STRIKE_SIN_CASES, StrikeSinCase::Key);

class CombatSinTest : public AbilityBoardFixture
{
protected:
    void SetUp() override
    {
        AbilityBoardFixture::SetUp();
        BuildBoard({{{10, 4}, {4, 2}, {4, 1}, {2, 1}}}, 1);
    }

    // The side holds the sin at level 1; a chance of -1 keeps the catalogue's parameter.
    void HoldSinAt(int side, SinAbility ability, int chance)
    {
        if (chance >= 0) {
            auto sin = std::ranges::find(Data->AvailableSin, ability, &Sin::Ability);
            ASSERT_NE(sin, Data->AvailableSin.end());
            sin->Param = chance;
        }
        HoldSin(side, ability);
    }
};

class CombatStrikeSinTest : public CombatSinTest, public ::testing::WithParamInterface<StrikeSinCase>
{};

// A Red striker deploys on the centre and its one attack side (direction 0) strikes the Blue
// unit there, which answers with the side of the row.
TEST_P(CombatStrikeSinTest, ActsOnTheStrike)
{
    const StrikeSinCase& row = GetParam();
    std::vector<SideType> attack(6, SideType::None);
    attack[0] = SideType::Attack;
    std::vector<SideType> answer(6, SideType::None);
    answer[3] = row.Facing;
    Put(STRUCK, UnitType::Blue, TileId({0}), answer);
    TileUnit& striker = Put(STRIKER, UnitType::Red, CENTRE, attack, row.StrikerFx);
    Manager->KillingSpree[1]->SetValue(RED_KILLS);
    Manager->WrathfulExecutionCount[1]->SetValue(RED_KILLS);
    Manager->SetWrathfulExecution(1, row.Armed);
    HoldSinAt(row.Side, row.Ability, row.Chance);

    Manager->Combating = true;
    striker.CurrentTerrain()->Deploy(false);
    StepSeconds(8.0, engine::Clock::Scaled);

    EXPECT_EQ((Outcome{striker.TotalHP(), striker.TotalPower(),
                       Board->GetTile(TileId({0}))->Unit() != nullptr, Manager->KillingSpree[1]->Value(),
                       Manager->WrathfulExecutionCount[1]->Value(), Manager->WrathfulExecution()[1]}),
              row.Expected);
}

INSTANTIATE_TEST_SUITE_P(CombatStrikeSins, CombatStrikeSinTest, ::testing::ValuesIn(STRIKE_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---------- the push

// Damage taken by the pushed Blue unit and by the Blue unit it is pushed into.
struct PushSinCase
{
    const char* Name;
    int Side;
    int PushedDamage;
    int BehindDamage;

    static std::string Key(const PushSinCase& row) { return row.Name; }
};

// A push of 1 damage; PunishingBlow's shipped level-1 parameter is 1, and it belongs to the
// side opposite the pushed unit.
const std::vector<PushSinCase> PUSH_SIN_CASES = {
    {"PunishingBlow", 1, 2, 2},
    {"PunishingBlowOfThePushedSide", 0, 1, 1},
};
const CoverageRows PUSH_SIN_ROWS(CoverageKind::Sin, PUSH_SIN_CASES, PushSinCase::Key);

class PushSinTest : public CombatSinTest, public ::testing::WithParamInterface<PushSinCase>
{};

TEST_P(PushSinTest, AddsToTheKnockbackDamage)
{
    const PushSinCase& row = GetParam();
    const TileUnit& pushed = Put(STRUCK, UnitType::Blue, TileId({0}));
    const TileUnit& behind = Put(BEHIND, UnitType::Blue, TileId({0, 0}));
    HoldSin(row.Side, SinAbility::PunishingBlow);

    Board->GetTile(TileId({0}))->KnockBack(0, 1, nullptr);
    StepSeconds(1.0, engine::Clock::Scaled);

    EXPECT_EQ(pushed.CurrentDamageToken(), row.PushedDamage);
    EXPECT_EQ(behind.CurrentDamageToken(), row.BehindDamage);
    EXPECT_EQ(Board->GetTile(TileId({0}))->Unit(), &pushed) << "the way is blocked";
}

INSTANTIATE_TEST_SUITE_P(PushSins, PushSinTest, ::testing::ValuesIn(PUSH_SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace test
