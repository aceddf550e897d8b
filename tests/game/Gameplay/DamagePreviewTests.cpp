/*
 * Compares the damage the board previews for an attack with the damage a real deployment deals.
 * The fixture stands a striker and a struck unit on neighbouring tiles without combat. For each
 * table row a hook then adds sins, equipment or flags, the preview is read, and only then is the
 * hit played out, because it changes the HP both are measured by. The remaining tests look at
 * previews alone: missing units, allies, an armed execution and a synergy at each of its levels.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"

#include <functional>
#include <string>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::UnitTag;

// A striker on the centre tile whose only side faces the struck unit on its first
// neighbour; the struck unit faces nothing, so a real hit is one plain hit.
class DamagePreviewTest : public BattleFixture
{
protected:
    // STRIKER and STRUCK also serve as positions in Data->UnitList, so SetUp's two additions must
    // land at 5 and 6, right after five existing definitions.
    static constexpr int STRIKER = 5, STRUCK = 6, CENTRE = 18, HEADQUARTERS_LP = 20;
    // Shipped equipment 13: ToughnessMod, 1 off each hit, 2 when upgraded.
    static constexpr int TOUGHNESS_PIECE = 13;

    void SetUp() override
    {
        BattleFixture::SetUp();
        // The shipped sin catalogue: each sin tested here gives 1, and 2 when upgraded.
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources());
        // Story mode is off by default so that a Blue building takes full damage;
        // StoryHeadquarters turns it on for the rows that need it.
        Data->StoryMode = false;
        using Vesk::Core::UnitTier;
        // The index is the direction, so the one attack side at 0 points at Neighbour(0), where
        // Arrange puts the struck unit.
        std::vector<SideType> front(6, SideType::None);
        front[0] = SideType::Attack;
        Data->UnitList.push_back(Definition(STRIKER, UnitTier::Follower, 10, 3, 0, front));
        Data->UnitList.push_back(Definition(STRUCK, UnitTier::Follower, 10, 2, 0));
        BuildIdleBattle();
        // A building's TotalHP is its side's life points. 20 leaves room for the largest hit on
        // one, which is 7.
        for (int side = 0; side < 2; ++side) {
            Manager->PlayerLPAt(side)->SetValue(HEADQUARTERS_LP);
        }
    }

    // The pair of a row, standing on the board without combat.
    void Arrange(int strikerAttack, UnitType strikerSide, UnitType struckSide)
    {
        // The attack goes into the definition before the unit is created from it. Each call makes
        // a new pair and points striker and struck at it.
        Data->UnitList[STRIKER]->Attack = strikerAttack;
        striker = &Stand(STRIKER, strikerSide, CENTRE);
        struck = &Stand(STRUCK, struckSide, Board->GetTile(CENTRE)->Neighbour(0)->TileID);
    }

    // Links tile and unit by hand instead of calling the tile's Deploy, which is what starts the
    // fight in RealHit.
    TileUnit& Stand(int id, UnitType faction, int tileId)
    {
        TileUnit& unit = NewUnit(id, faction);
        TerrainTile* tile = Board->GetTile(tileId);
        tile->SetUnit(&unit);
        unit.SetCurrentTerrain(tile);
        unit.SetCurrentState(UnitState::Deploy);
        return unit;
    }

    // What the striker's deployment really takes off the struck unit (its side's LP for a building).
    int RealHit()
    {
        // Call this after the preview, since the hit lowers the HP. The result is a loss, so 10 HP
        // falling to 7 returns 3.
        const int before = struck->TotalHP();
        Manager->Combating = true;
        // The striker already stands on this tile; deploying it there sets off the strike, and six
        // scaled seconds let it play out.
        striker->CurrentTerrain()->Deploy(false);
        StepSeconds(6.0, engine::Clock::Scaled);
        return before - struck->TotalHP();
    }

    void Equip(TileUnit& unit, bool upgraded)
    {
        // Works on a clone, so that setting Upgraded does not alter the catalogue's own piece.
        auto piece = Data->AvailableEquipment.at(TOUGHNESS_PIECE)->Clone();
        // If entry 13 ever gets another ability, this fails here instead of showing up as a
        // puzzling damage number.
        ASSERT_EQ(piece->Ability, Vesk::Core::EquipmentAbility::ToughnessMod);
        piece->Upgraded = upgraded;
        unit.Equip(piece);
    }

    // Side 0 is Blue and side 1 is Red; level 1 is the plain sin and level 2 the upgraded one. A
    // row with several sins passes them in one call.
    void GiveSins(int side, const std::vector<std::pair<SinAbility, int>>& held)
    {
        std::vector<Sin> sins;
        for (const auto& [ability, level] : held) {
            Sin sin;
            sin.Ability = ability;
            sin.Level = level;
            sins.push_back(sin);
        }
        Manager->SetSins(side, sins);
    }

    TileUnit* striker = nullptr;
    TileUnit* struck = nullptr;
};

// Declared ahead because HitCase's hook takes the fixture by reference, while the fixture needs
// HitCase as its parameter type.
class DamagePreviewAgainstHitTest;

// Before runs once both units stand and ahead of the preview; null means no preparation. Preview
// and Real are separate because the sloth shield makes them differ.
struct HitCase
{
    const char* Name;
    int StrikerAttack;
    UnitType StrikerSide;
    UnitType StruckSide;
    std::function<void(DamagePreviewAgainstHitTest&)> Before;
    int Preview;
    int Real;
};

// The helpers are public because the row lambdas run outside the class and cannot reach the
// fixture's protected members.
class DamagePreviewAgainstHitTest : public DamagePreviewTest, public ::testing::WithParamInterface<HitCase>
{
public:
    // The fixture's helpers for the rows.
    void EquipStruck(bool upgraded) { Equip(*struck, upgraded); }
    void GiveBlue(SinAbility ability, int level) { GiveSins(0, {{ability, level}}); }
    void GiveRed(SinAbility ability, int level) { GiveSins(1, {{ability, level}}); }
    void GiveBlue(const std::vector<std::pair<SinAbility, int>>& held) { GiveSins(0, held); }
    TileUnit& Striker() { return *striker; }
    TileUnit& Struck() { return *struck; }
    // The struck unit stands for the Blue headquarters of a story battle.
    void StoryHeadquarters(int difficulty)
    {
        // The reduction needs story mode as well as the building flag. A hit of 7 then becomes 1,
        // 3 or 7 at difficulty 0, 1 or 2.
        Data->StoryMode = true;
        Data->CurrentDifficulty = difficulty;
        struck->IsBuilding = true;
    }
    void Sloth(UnitType side)
    {
        // The sloth unit shares the struck unit's definition, so the shield sides are there only
        // while it is created and are cleared again afterwards. It stands on neighbour 3, as
        // neighbour 0 is taken.
        std::vector<SideType> shield(6, SideType::Defend);
        Data->UnitList[STRUCK]->Side = shield;
        TileUnit& sloth = Stand(STRUCK, side, Board->GetTile(CENTRE)->Neighbour(3)->TileID);
        Data->UnitList[STRUCK]->Side = std::vector<SideType>(6, SideType::None);
        Manager->TrackSlothUnit(sloth);
    }
};

TEST_P(DamagePreviewAgainstHitTest, PreviewMatchesTheRealHit)
{
    const HitCase& row = GetParam();
    Arrange(row.StrikerAttack, row.StrikerSide, row.StruckSide);
    if (row.Before) {
        row.Before(*this);
    }
    // Read after the hook, which may already have wounded the unit: the injured DominantForce row
    // starts one HP down.
    const int hpBefore = struck->TotalHP();
    EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), row.Preview);
    EXPECT_EQ(struck->TotalHP(), hpBefore); // the preview changes nothing
    EXPECT_EQ(RealHit(), row.Real);
}

constexpr UnitType BLUE = UnitType::Blue;
constexpr UnitType RED = UnitType::Red;

// Sin bonuses add to the attack and toughness comes off it, with 1 as the least for a hit above
// zero: 3 + 2 = 5 for the upgraded DominantForce, 3 - 2 = 1 for upgraded toughness, and 1 - 2 is
// raised to 1.
const std::vector<HitCase> HIT_CASES = {
    HitCase{"PlainAttack", 3, BLUE, RED, nullptr, 3, 3},
    HitCase{"OneRawDamage", 1, BLUE, RED, nullptr, 1, 1},
    // A hit of nothing changes nothing, though any other hit deals at least 1.
    HitCase{"ZeroAttack", 0, BLUE, RED, nullptr, 0, 0},
    HitCase{"Toughness", 3, BLUE, RED, [](auto& f) { f.EquipStruck(false); }, 2, 2},
    HitCase{"UpgradedToughness", 3, BLUE, RED, [](auto& f) { f.EquipStruck(true); }, 1, 1},
    HitCase{"ToughnessAboveTheAttack", 1, RED, BLUE, [](auto& f) { f.EquipStruck(true); }, 1, 1},
    HitCase{"CharmedStruckUnit", 7, BLUE, BLUE, [](auto& f) { f.Struck().Charmed(RED, false); }, 1, 1},
    HitCase{"DominantForce", 3, BLUE, RED, [](auto& f) { f.GiveBlue(SinAbility::DominantForce, 1); }, 4, 4},
    HitCase{"UpgradedDominantForce", 3, RED, BLUE, [](auto& f) { f.GiveRed(SinAbility::DominantForce, 2); },
            5, 5},
    HitCase{"DominantForceAgainstAnInjuredUnit", 3, BLUE, RED,
            [](auto& f) {
                f.GiveBlue(SinAbility::DominantForce, 1);
                // A single point of damage is enough to lose the bonus: the hit stays at 3 instead
                // of 4.
                f.Struck().ModifyDamageToken(1, false);
            },
            3, 3},
    HitCase{"UnhealthyMind", 3, BLUE, RED,
            [](auto& f) {
                f.GiveBlue(SinAbility::UnhealthyMind, 1);
                // The injury is what earns the bonus; the next row leaves it out and stays at 3.
                f.Striker().SetInjuryState(true);
            },
            4, 4},
    HitCase{"UnhealthyMindUninjured", 3, BLUE, RED, [](auto& f) { f.GiveBlue(SinAbility::UnhealthyMind, 1); },
            3, 3},
    HitCase{"OverpoweringPresence", 3, BLUE, RED,
            [](auto& f) { f.GiveBlue(SinAbility::OverpoweringPresence, 1); }, 4, 4},
    HitCase{"OverpoweringPresenceAgainstTheStronger", 1, BLUE, RED,
            [](auto& f) { f.GiveBlue(SinAbility::OverpoweringPresence, 1); }, 1, 1},
    HitCase{"RelentlessStrikeOnABuilding", 3, BLUE, RED,
            [](auto& f) {
                // Two sins of 1 each would give 5; the expected 4 shows that only one of them
                // counts against a building.
                f.GiveBlue({{SinAbility::RelentlessStrike, 1}, {SinAbility::DominantForce, 1}});
                f.Struck().IsBuilding = true;
            },
            4, 4},
    HitCase{"BlueHeadquartersAtDifficulty0", 7, RED, BLUE, [](auto& f) { f.StoryHeadquarters(0); }, 1, 1},
    HitCase{"BlueHeadquartersAtDifficulty1", 7, RED, BLUE, [](auto& f) { f.StoryHeadquarters(1); }, 3, 3},
    HitCase{"BlueHeadquartersAtDifficulty2", 7, RED, BLUE, [](auto& f) { f.StoryHeadquarters(2); }, 7, 7},
    HitCase{"BlueHeadquartersOutsideTheStory", 7, RED, BLUE, [](auto& f) { f.Struck().IsBuilding = true; }, 7,
            7},
    // The sloth shield of the struck side takes the whole hit; the preview leaves it out.
    HitCase{"SlothShield", 3, BLUE, RED, [](auto& f) { f.Sloth(RED); }, 3, 0},
    HitCase{"PursuitOfAspiration", 3, BLUE, RED,
            [](auto& f) { f.GiveBlue(SinAbility::PursuitOfAspiration, 1); }, 4, 4},
    HitCase{"ExaltedStrength", 3, BLUE, RED, [](auto& f) { f.GiveBlue(SinAbility::ExaltedStrength, 1); }, 4,
            4},
    HitCase{"Revenger", 3, BLUE, RED,
            [](auto& f) {
                f.GiveBlue(SinAbility::Revenger, 1);
                f.Striker().SetInjuryState(true);
            },
            4, 4},
    HitCase{"LustfulConquest", 3, BLUE, RED,
            [](auto& f) {
                f.GiveBlue(SinAbility::LustfulConquest, 1);
                // Nothing is summoned in this battle, so the flag is set by hand to earn the sin's
                // 1.
                f.Striker().IsSummon = true;
            },
            4, 4},
};
// Must stay below HIT_CASES: globals of one source file are initialised from top to bottom, and
// this one reads the table.
const CoverageRows HIT_ROWS(CoverageKind::Sin, HIT_CASES,
                            [](const HitCase& row) { return std::string(row.Name); });

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, DamagePreviewAgainstHitTest, ::testing::ValuesIn(HIT_CASES),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(DamagePreviewTest, MissingUnitsPreviewNothing)
{
    Arrange(3, UnitType::Blue, UnitType::Red);
    EXPECT_EQ(Board->PreviewAttackDamage(nullptr, struck), 0);
    EXPECT_EQ(Board->PreviewAttackDamage(striker, nullptr), 0);
    EXPECT_EQ(Board->PreviewSinBonusDamage(nullptr, struck), 0);
    EXPECT_EQ(Board->PreviewDamageAfterDefense(nullptr, 5), 0);
    // A negative amount gives 0 and is not raised to the minimum of 1.
    EXPECT_EQ(Board->PreviewDamageAfterDefense(struck, -2), 0);
}

TEST_F(DamagePreviewTest, AnAllyPreviewsItsPlainAttackReducedWithoutSinBonus)
{
    Arrange(3, UnitType::Blue, UnitType::Blue);
    // Against an enemy this would make 3 + 2 - 1 = 4; against an ally only the toughness counts,
    // so 3 - 1 = 2.
    GiveSins(0, {{SinAbility::DominantForce, 2}});
    Equip(*struck, false);
    EXPECT_EQ(Board->PreviewSinBonusDamage(striker, struck), 0);
    EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), 2);
}

// An armed WrathfulExecution previews the struck unit's whole HP on top, and stays armed.
TEST_F(DamagePreviewTest, ArmedWrathAddsTheStruckUnitsHpWithoutBeingSpent)
{
    Arrange(3, UnitType::Red, UnitType::Blue);
    Manager->SetWrathfulExecution(1, true);
    EXPECT_EQ(Board->PreviewSinBonusDamage(striker, struck), 10);
    EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), 13);
    // A building is exempt from the execution, so the 10 on top is gone and the plain 3 remains.
    struck->IsBuilding = true;
    EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), 3);
    EXPECT_TRUE(Manager->WrathfulExecution()[1]);
}

// Blue's TalonTroops synergy takes its value off each previewed hit at levels 1 to 3 only.
TEST_F(DamagePreviewTest, TalonTroopsSynergyReducesBlueUnitsAtLevelsOneToThree)
{
    Data->UnitList[STRUCK]->Tags = {UnitTag::TalonTroops};
    Data->UnitList[STRUCK]->tier = Vesk::Core::UnitTier::Commander;
    Data->UnitList[STRUCK]->EvoToID = 1;
    // Pairs of synergy level and expected preview for an attack of 7. Level 4 is back at 7,
    // although its configured value of 4 would leave 3.
    const std::vector<std::pair<int, int>> levels = {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {4, 7}};
    SynergyLevelData config;
    config.Tag = UnitTag::TalonTroops;
    // A commander counts 3 towards its tags: one deployment per level.
    config.Level1Threshold = 3;
    config.Level2Threshold = 6;
    config.Level3Threshold = 9;
    config.Level4Threshold = 12;
    config.Level1Value = 1;
    config.Level2Value = 2;
    config.Level3Value = 3;
    config.Level4Value = 4;
    auto& synergies = *Manager->GetSynergyManager();
    for (const auto& [at, expected] : levels) {
        SCOPED_TRACE("level " + std::to_string(at));
        synergies.Wire(*Manager, *Board, {config});
        DeckData deck;
        deck.Units = {STRUCK};
        synergies.LoadDeck(deck);
        // Raises the deployment event directly, without placing the units, until the level is
        // reached: none for level 0, four for level 4 (4 x 3 = 12). The limit of 8 ends the loop
        // if the level never comes, and the assertion below reports it.
        for (int i = 0; i < 8 && synergies.GetSynergyLevelForTag(UnitTag::TalonTroops) < at; ++i) {
            Manager->OnDeployWithUnit.Raise(NewUnit(STRUCK, UnitType::Blue));
        }
        ASSERT_EQ(synergies.GetSynergyLevelForTag(UnitTag::TalonTroops), at);
        // Empties the board of the previous level's pair, because Arrange uses the same two tiles
        // again.
        for (const auto& tile : Board->Terrains()) {
            tile->SetUnit(nullptr);
        }
        Arrange(7, UnitType::Red, UnitType::Blue);
        EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), expected);
        // The struck unit keeps the same tagged definition, so its side is the only reason the
        // reduction is missing.
        Arrange(7, UnitType::Blue, UnitType::Red);
        EXPECT_EQ(Board->PreviewAttackDamage(striker, struck), 7); // Red units get no synergy
    }
}

} // namespace
} // namespace test
