#include "tests/game/Gameplay/PowerCoverage.hpp"
#include "tests/game/Gameplay/SinRows.hpp"

#include "engine/core/Random.hpp"
#include "game/Game/Equipment.hpp"

#include <ostream>

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr int STRIKER = 100; // 10 HP, 3 attack
constexpr int STRUCK = 101;  // 5 HP, 6 attack, no sides: it never strikes back
constexpr int FLANK = 102;   // 5 HP, 1 attack, beside the striker, out of its reach
// Shipped equipment 23: KnockbackDamageMod of 0, a piece that changes nothing in the hit.
constexpr int INERT_PIECE = 23;

// What the strike leaves: the striker's side and totals, the struck unit's HP (0 once dead
// or standing for a headquarters), whether it is still on the board and still wears its
// piece, the flank's HP and the change of each side's life points.
struct Outcome
{
    UnitType StrikerSide = UnitType::Red;
    int StrikerHP = 10;
    int StrikerATK = 3;
    int StruckHP = 2;
    bool StruckOnBoard = true;
    bool StruckEquipped = true;
    int FlankHP = 5;
    int BlueLP = 0;
    int RedLP = 0;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << "a striker of side " << static_cast<int>(o.StrikerSide) << " at " << o.StrikerHP
               << " HP and " << o.StrikerATK << " attack, struck hp " << o.StruckHP << " on board "
               << o.StruckOnBoard << " equipped " << o.StruckEquipped << " flank hp " << o.FlankHP << " lp "
               << o.BlueLP << "/" << o.RedLP;
}

Outcome With(const std::function<void(Outcome&)>& change)
{
    return test::With<Outcome>(change);
}

// How a row prepares the board before the strike.
struct Arrangement
{
    std::uint32_t Seed = 7;            // the gameplay stream just before the deployment
    bool StruckCharmedFromRed = false; // a Red unit charmed to Blue for two more hits
    bool StruckBuilding = false;       // the struck unit stands for Blue's headquarters
    bool StruckInjured = false;
    int StruckDamage = 0; // damage taken before, so the hit kills it
    int StruckHpDebuff = 0;
    int StrikerDamage = 0;
    int RedWarCries = -1;          // Red's war cries so far; the striker cries when set
    bool StrikerDeathWish = false; // the striker carries a death wish
};

// The holder is 0 Blue, the struck unit's side, or 1 Red, the striker's.
using StrikeSinCase = SinRow<Arrangement, Outcome>;

// One strike: a Red striker deploys on the centre and its one attack side (direction 0) hits
// the Blue unit on that neighbour, which wears an inert piece; a Blue unit stands behind the
// striker, beside it but out of its reach.
class StrikeSinTest : public SinBoardTest<StrikeSinCase>
{
protected:
    StrikeSinTest() : SinBoardTest({{{10, 3}, {5, 6}, {5, 1}, {3, 2}}}, 1) {}

    Outcome Strike(const Arrangement& before)
    {
        std::vector<SideType> attack(6, SideType::None);
        attack[0] = SideType::Attack;
        EffectData strikerFx;
        if (before.RedWarCries >= 0) {
            strikerFx = {EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1, 0, {}};
            Manager->WarCryCount[1]->SetValue(before.RedWarCries);
        } else if (before.StrikerDeathWish) {
            strikerFx = {EffectType::DeathWish, EffectTargetType::Opponent, EffectResult::Gold, 0, 0, {}};
        }
        const engine::Ref<TileUnit> flank = Put(FLANK, UnitType::Blue, TileId({3}));
        const engine::Ref<TileUnit> struck =
            Put(STRUCK, before.StruckCharmedFromRed ? UnitType::Red : UnitType::Blue, TileId({0}));
        if (before.StruckCharmedFromRed) {
            struck->Charmed(UnitType::Blue, false);
            struck->SetCharmCount(2);
        }
        struck->Equip(Data->AvailableEquipment.at(INERT_PIECE)->Clone());
        struck->IsBuilding = before.StruckBuilding;
        struck->SetInjuryState(before.StruckInjured);
        if (before.StruckDamage > 0) {
            struck->ModifyDamageToken(before.StruckDamage, true);
        }
        if (before.StruckHpDebuff > 0) {
            struck->ChangeDeBuffStat(-before.StruckHpDebuff, 0);
        }
        TileUnit& striker = Put(STRIKER, UnitType::Red, CENTRE, attack, strikerFx);
        if (before.StrikerDamage > 0) {
            striker.ModifyDamageToken(before.StrikerDamage, true);
        }
        const int blueLP = Manager->PlayerLP()[0]->Value();
        const int redLP = Manager->PlayerLP()[1]->Value();

        engine::Random::InitState(before.Seed);
        Manager->Combating = true;
        striker.CurrentTerrain()->Deploy(false);
        StepSeconds(8.0, engine::Clock::Scaled);

        return {striker.UnitFaction(),
                striker.TotalHP(),
                striker.TotalPower(),
                struck && !struck->IsBuilding && !struck->IsDeath() ? struck->TotalHP() : 0,
                Board->GetTile(TileId({0}))->Unit() != nullptr,
                struck && struck->CurrentEquipment() != nullptr,
                HpOf(flank),
                Manager->PlayerLP()[0]->Value() - blueLP,
                Manager->PlayerLP()[1]->Value() - redLP};
    }
};

// A struck unit that dies: 2 damage taken before leaves it 3 HP for the striker's 3 attack.
constexpr Arrangement KILLED{.StruckDamage = 2};
constexpr Arrangement INJURED_AND_KILLED{.StruckInjured = true, .StruckDamage = 2};

// An injured unit that dies leaves the battle, its piece with it.
Outcome Killed(bool injured, const std::function<void(Outcome&)>& change = {})
{
    return With([injured, &change](Outcome& o) {
        o.StruckHP = 0;
        o.StruckOnBoard = false;
        o.StruckEquipped = !injured;
        if (change) {
            change(o);
        }
    });
}

// Shipped parameters: CovetStrike 25, EnchantedTouch 20, AlluringInfluence 20 and LastArouse 20
// (chances in 100), Chomper 3, InsatiableHunger 30, HonorOfDeath 1, ImperialShout 4, DesperateDesire 1.
const std::vector<StrikeSinCase> STRIKE_SIN_CASES = {
    {"CovetStrike", SinAbility::CovetStrike, 1, {.Seed = 6}, With([](Outcome& o) {
         o.StruckEquipped = false;
     })},
    {"CovetStrikeRollFailed", SinAbility::CovetStrike, 1, {.Seed = 2}, Outcome{}},
    // The charmed unit takes 1 from the hit and stays charmed, so its side's touch turns the striker.
    {"EnchantedTouch",
     SinAbility::EnchantedTouch,
     0,
     {.Seed = 6, .StruckCharmedFromRed = true},
     With([](Outcome& o) {
         o.StrikerSide = UnitType::Blue;
         o.StruckHP = 4;
     })},
    {"EnchantedTouchOnAnUncharmedUnit", SinAbility::EnchantedTouch, 0, {.Seed = 6}, Outcome{}},
    {"AlluringInfluence",
     SinAbility::AlluringInfluence,
     0,
     {.Seed = 6, .StruckBuilding = true},
     With([](Outcome& o) {
         o.StrikerSide = UnitType::Blue;
         o.StruckHP = 0;
         o.BlueLP = -3;
     })},
    {"AlluringInfluenceOnAUnit", SinAbility::AlluringInfluence, 0, {.Seed = 6}, Outcome{}},
    {"LastArouse",
     SinAbility::LastArouse,
     0,
     {.Seed = 38, .StruckInjured = true, .StruckDamage = 2},
     Killed(true, [](Outcome& o) { o.StrikerSide = UnitType::Blue; })},
    {"LastArouseOfAnUninjuredUnit",
     SinAbility::LastArouse,
     0,
     {.Seed = 38, .StruckDamage = 2},
     Killed(false)},
    // The dying unit's 6 attack over the parameter 3.
    {"Chomper", SinAbility::Chomper, 1, INJURED_AND_KILLED,
     Killed(true, [](Outcome& o) { o.StrikerATK = 5; })},
    {"ChomperOfAnUninjuredVictim", SinAbility::Chomper, 1, KILLED, Killed(false)},
    // 30 percent of the victim's 5 max HP heals 1.
    {"InsatiableHunger",
     SinAbility::InsatiableHunger,
     1,
     {.StruckDamage = 2, .StrikerDamage = 2},
     Killed(false, [](Outcome& o) { o.StrikerHP = 9; })},
    {"InsatiableHungerOnASmallVictim",
     SinAbility::InsatiableHunger,
     1,
     {.StruckHpDebuff = 2, .StrikerDamage = 2},
     Killed(false, [](Outcome& o) { o.StrikerHP = 8; })},
    // The dying unit's deploy cost of 1 times the parameter.
    {"HonorOfDeath", SinAbility::HonorOfDeath, 0, INJURED_AND_KILLED,
     Killed(true, [](Outcome& o) { o.RedLP = -1; })},
    {"HonorOfDeathOfAnUninjuredUnit", SinAbility::HonorOfDeath, 0, KILLED, Killed(false)},
    // The fourth war cry: 3 damage to each adjacent enemy, then the strike kills the struck unit.
    {"ImperialShout",
     SinAbility::ImperialShout,
     1,
     {.RedWarCries = 3},
     Killed(false,
            [](Outcome& o) {
                o.StrikerHP = 11;
                o.FlankHP = 2;
            })},
    {"ImperialShoutBeforeItsCount", SinAbility::ImperialShout, 1, {.RedWarCries = 2}, With([](Outcome& o) {
         o.StrikerHP = 11;
     })},
    {"DesperateDesire", SinAbility::DesperateDesire, 1, {.StrikerDeathWish = true}, With([](Outcome& o) {
         o.StrikerATK = 4;
         o.StruckHP = 1;
     })},
};
const CoverageRows STRIKE_SIN_ROWS(CoverageKind::Sin, STRIKE_SIN_CASES, StrikeSinCase::Key);

TEST_P(StrikeSinTest, ActsOnTheStrike)
{
    EXPECT_EQ(Strike(GetParam().Before), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(StrikeSins, StrikeSinTest, ::testing::ValuesIn(STRIKE_SIN_CASES),
                         StrikeSinCase::TestName);

} // namespace
} // namespace test
