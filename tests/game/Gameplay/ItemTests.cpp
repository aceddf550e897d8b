/*
 * Runs consumables, equipment pieces and sins taken from the game data on units of an idle battle
 * and compares the resulting unit values. Most cases sit in tables: a row names an item by id and
 * holds what is expected, a parameterized test places a damaged or fresh unit, hands it the item
 * and checks the row. The same tables are passed to CoverageRows objects, which take a key from
 * each row. The expected numbers depend on the 7 HP, 2 attack, 7 life points and 2 blessings of
 * the fixture, so a change to one of those shifts many rows. Single tests at the end of each group
 * cover neighbours, headquarters, broken data and timing.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/PowerCoverage.hpp"

#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/NotiAbilityActivation.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <functional>
#include <tuple>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::Consumable;
using Vesk::Core::Equipment;

constexpr int CENTRE = 18;
constexpr int BASE_FORM = 5;
constexpr int BLESSED_FORM = 6;
constexpr int BASE_HP = 7;
constexpr int BASE_ATTACK = 2;
// Definition is not passed a cost, so this has to match the deploy cost the base fixture gives a
// unit.
constexpr int BASE_COST = 3;
// Chosen so that percentages of it leave a fraction: 40 % of 7 is 2.8, and the RoyalAttackMod rows
// expect 2, which shows that the fraction is dropped.
constexpr int SIDE_LP = 7;
constexpr int SIDE_BLESS = 2;
// Leaves a 7 HP unit at 3, enough for a heal of 3 to stop short of full health and for 2 more
// damage not to kill.
constexpr int DAMAGE = 4;

// Holds strikes, a block and two empty sides, so a change to one side can be told from a change to
// all of a kind. Index 1 is the sole block, index 3 the sole Range side, and indexes 2 and 4 are
// empty.
const std::vector<SideType> BASE_SIDES = {SideType::Attack, SideType::Defend, SideType::None,
                                          SideType::Range,  SideType::None,   SideType::Attack};

// An idle battle with a Commander of 7 HP and 2 attack (and its blessed form); Blue has
// 7 life points and 2 blessings.
class ItemTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        using Vesk::Core::UnitTier;
        // The two definitions are linked through the blessed id: 5 names 6 as its blessed form,
        // while 6 names 0. The DeBless case starts from 6 and has to end at 5.
        Data->UnitList.push_back(
            Definition(BASE_FORM, UnitTier::Commander, BASE_HP, BASE_ATTACK, BLESSED_FORM, BASE_SIDES));
        Data->UnitList.push_back(Definition(BLESSED_FORM, UnitTier::Commander, 8, 3, 0, BASE_SIDES));
        // The definitions are in the list before the battle is built, and the life points and
        // blessings are written after it, so start values set by the build cannot replace them.
        BuildIdleBattle();
        Manager->PlayerLPAt(0)->SetValue(SIDE_LP);
        Manager->PlayerBlessCountAt(0)->SetValue(SIDE_BLESS);
    }

    // The unit with the base sides and an ability, standing on a tile without combat.
    TileUnit& Bearer(int id, UnitType faction, int tileId, EffectData fx = {})
    {
        return Put(id, faction, tileId, BASE_SIDES, fx);
    }

    // Writes the damage straight to the unit, without a fight, then refreshes its parameters so
    // that the totals follow. With 4 damage on 7 HP, TotalHP reads 3, which the StatSwap and
    // UnstoppableDevour cases build on.
    static void Damage(TileUnit& unit, int amount)
    {
        unit.SetCurrentDamageToken(amount);
        unit.UpdateUnitParameter(false);
    }

    // Returns the list's own object, not a copy, so a test that wants to alter a field has to copy
    // the item first. An unknown id marks the test as failed but still returns an empty item, so
    // the caller can dereference the result.
    std::shared_ptr<Consumable> ShippedConsumable(int id) const
    {
        for (const auto& item : Data->AvailableConsumable) {
            if (item->ID == id) {
                return item;
            }
        }
        ADD_FAILURE() << "no shipped consumable " << id;
        return std::make_shared<Consumable>();
    }

    // Works on a clone, because the Upgraded flag is written to the piece and must not stay on the
    // entry in the data list. Two calls with the same id therefore give two separate pieces; a
    // test that wants one piece on two units has to reuse the pointer.
    std::shared_ptr<Equipment> ShippedEquipment(int id, bool upgraded) const
    {
        for (const auto& item : Data->AvailableEquipment) {
            if (item->ID == id) {
                auto piece = item->Clone();
                piece->Upgraded = upgraded;
                return piece;
            }
        }
        ADD_FAILURE() << "no shipped equipment " << id;
        return std::make_shared<Equipment>();
    }

    // Blue holds the shipped sin at a level; a chance other than -1 replaces its parameter.
    void GiveBlueSin(SinAbility ability, int level, int chance)
    {
        Vesk::GameDataSceneValues::Apply(*Data, Engine().GetResources()); // the shipped sins
        for (Sin& sin : Data->AvailableSin) {
            if (sin.Ability == ability) {
                // Zero is a real override, used for the case where the chance never comes up; a
                // negative value keeps the shipped parameter. The override goes into the list
                // entry before the copy is made, so the list and the held sin agree, whereas the
                // level is set on the held copy alone.
                if (chance >= 0) {
                    sin.Param = chance;
                }
                Sin held = sin;
                held.Level = level;
                Manager->SetSins(0, {held});
                return;
            }
        }
        ADD_FAILURE() << "no shipped sin " << static_cast<int>(ability);
    }

    // Finds the first building of the faction by walking the tiles. The result is null if there is
    // none, so callers assert on it before use.
    TileUnit* Headquarters(UnitType faction) const
    {
        for (const auto& tile : Board->Terrains()) {
            if (TileUnit* unit = tile->Unit();
                unit != nullptr && unit->IsBuilding && unit->UnitFaction() == faction) {
                return unit;
            }
        }
        return nullptr;
    }
};

// ---------- consumables

struct ConsumableCase
{
    // The fields are used in this order: a unit of UnitId is placed for Faction with ability Fx,
    // takes 4 damage, goes through Prepare, consumes item Id and is handed to Expect.
    int Id;
    UnitType Faction;
    int UnitId;
    EffectData Fx;
    // May be empty. It runs after the damage and before the item, for states the item is meant to
    // lift, such as a stun or an injury.
    std::function<void(TileUnit&)> Prepare;
    std::function<void(TileUnit&, ViraDuravoGameManager&)> Expect;
};

// Expects the 4 damage to be still there, so the unit must have been damaged before the item was
// used. It fits the Expect signature and is also called directly by a test.
void Unchanged(TileUnit& unit, ViraDuravoGameManager&)
{
    EXPECT_EQ(unit.CurrentDamageToken(), DAMAGE);
    EXPECT_EQ(unit.CurrentPower(), BASE_ATTACK);
    EXPECT_EQ(unit.SideTypes(), BASE_SIDES);
    EXPECT_EQ(unit.DeployCost(), BASE_COST);
}

// Serves two rows: one item has to remove an ability, so the unit needs one to lose, and the other
// has to run it, which shows in the time of day.
const EffectData NIGHT_WAR_CRY{EffectType::WarCry, EffectTargetType::None, EffectResult::SetNight, 0, 0, {}};

const std::vector<ConsumableCase> CONSUMABLE_CASES = {
    // StatMod -3 heals 3.
    {0,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // 4 damage less 3 leaves 1. The burst belongs to items that hurt, so a heal must not show
         // it.
         EXPECT_EQ(u.CurrentDamageToken(), 1);
         EXPECT_FALSE(u.IsEffectShown(UnitEffect::Burst));
     }},
    // StatMod -9999 is a full heal.
    {1,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // The heal stops at zero damage instead of going below it, so the total ends at 7 HP and
         // not far above.
         EXPECT_EQ(u.CurrentDamageToken(), 0);
         EXPECT_EQ(u.TotalHP(), BASE_HP);
     }},
    // StatMod 0/2 adds 2 base attack.
    {2,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_EQ(u.CurrentPower(), BASE_ATTACK + 2);
         EXPECT_EQ(u.CurrentDamageToken(), DAMAGE);
         EXPECT_TRUE(u.IsEffectShown(UnitEffect::StatUp));
     }},
    {3, UnitType::Blue, BASE_FORM, {}, {}, Unchanged}, // RandomRevive: nothing on the unit
    // Charm: an enemy goes over to the side whose turn it is.
    {4,
     UnitType::Red,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_EQ(u.UnitFaction(), UnitType::Blue);
         EXPECT_TRUE(u.WasCharmed());
     }},
    // RemoveDeBuff lifts a stun.
    {5,
     UnitType::Blue,
     BASE_FORM,
     {},
     [](TileUnit& u) { u.Stun(); },
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_FALSE(u.IsStun);
         EXPECT_EQ(u.StunCount(), 0);
     }},
    // SideMod 0 -> 2: every empty side blocks.
    {6,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_EQ(u.SideTypes(),
                   (std::vector<SideType>{SideType::Attack, SideType::Defend, SideType::Defend,
                                          SideType::Range, SideType::Defend, SideType::Attack}));
     }},
    // StatModHP_AoE 2/1: 2 damage on the target itself.
    {7,
     UnitType::Red,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // The damage adds to what the unit already has: 4 + 2 = 6, which leaves 1 of 7 HP.
         EXPECT_EQ(u.CurrentDamageToken(), DAMAGE + 2);
         EXPECT_TRUE(u.IsEffectShown(UnitEffect::Burst));
     }},
    {8, UnitType::Blue, BASE_FORM, {}, {}, Unchanged}, // StatModATK_AoE: nothing on the unit
    // Recover cures an injury.
    {9,
     UnitType::Blue,
     BASE_FORM,
     {},
     [](TileUnit& u) { u.SetInjuryState(true); },
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_FALSE(u.Injury());
         EXPECT_TRUE(u.IsEffectShown(UnitEffect::Cure));
     }},
    {10,
     UnitType::Red,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) { EXPECT_TRUE(u.Injury()); }},
    {11,
     UnitType::Red,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_TRUE(u.IsStun);
         EXPECT_EQ(u.StunCount(), 3);
     }},
    // DeBless turns a blessed form back into its base form.
    {12,
     UnitType::Red,
     BLESSED_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_EQ(u.Data().ID, BASE_FORM);
         EXPECT_FALSE(u.IsBlessed());
     }},
    {13,
     UnitType::Red,
     BASE_FORM,
     NIGHT_WAR_CRY,
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // The removal is checked twice, by the flag and by the current effect being equal to a
         // default EffectData.
         EXPECT_TRUE(u.WasRemoveEffect());
         EXPECT_EQ(u.GetCurrentEffectData(), EffectData{});
     }},
    // WarcryActivate runs the war cry again: this one turns the day to night.
    {14,
     UnitType::Blue,
     BASE_FORM,
     NIGHT_WAR_CRY,
     {},
     [](TileUnit& u, ViraDuravoGameManager& m) {
         EXPECT_EQ(m.CurrentGameTime(), GameTime::Midnight);
         EXPECT_TRUE(u.IsEffectShown(UnitEffect::Warcry));
     }},
    // DeployCost -1 lowers the cost by one.
    {15,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         EXPECT_EQ(u.DeployCost(), BASE_COST - 1);
         // The shown text has to follow the value: a cost of 3 lowered by 1 must also read "2" on
         // the display.
         EXPECT_EQ(u.DeployCostDisplay().Text, std::to_string(BASE_COST - 1));
     }},
    // SwapSide: strikes become blocks, the block becomes a strike.
    {16,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         const auto& s = u.SideTypes();
         EXPECT_EQ(s[0], SideType::Defend);
         // A block may turn into either kind of strike, so both are accepted here, while strikes
         // of both kinds have one possible result, Defend.
         EXPECT_TRUE(s[1] == SideType::Attack || s[1] == SideType::Range);
         EXPECT_EQ(s[2], SideType::None);
         EXPECT_EQ(s[3], SideType::Defend);
         EXPECT_EQ(s[5], SideType::Defend);
     }},
    // HpChannelATK: down to 1 HP, attack doubled.
    {17,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // The unit comes in with 3 HP left, drops to 1, and its attack goes from 2 to 4.
         EXPECT_EQ(u.TotalHP(), 1);
         EXPECT_EQ(u.CurrentPower(), 2 * BASE_ATTACK);
     }},
    // StatSwap: 3 HP and 2 attack become 2 HP and 3 attack.
    {18,
     UnitType::Blue,
     BASE_FORM,
     {},
     {},
     [](TileUnit& u, ViraDuravoGameManager&) {
         // The swap uses the HP left after the damage, 7 - 4 = 3, and not the full 7.
         EXPECT_EQ(u.TotalHP(), 2);
         EXPECT_EQ(u.TotalPower(), 3);
     }},
};
// Has to stand below the table: globals of one source file are initialised in the order they are
// written, and this object is built from the finished table.
const CoverageRows CONSUMABLE_ROWS(CoverageKind::Consumable, CONSUMABLE_CASES,
                                   [](const auto& row) { return std::to_string(row.Id); });

// Uses WithParamInterface and not TestWithParam, since ItemTest already brings in the test base
// class and a second copy of it would be ambiguous.
class ConsumableUsageTest : public ItemTest, public ::testing::WithParamInterface<ConsumableCase>
{};

TEST_P(ConsumableUsageTest, ActsOnTheUnitByItsUsage)
{
    const ConsumableCase& c = GetParam();
    TileUnit& unit = Bearer(c.UnitId, c.Faction, CENTRE, c.Fx);
    Damage(unit, DAMAGE);
    if (c.Prepare) {
        c.Prepare(unit);
    }
    const auto item = ShippedConsumable(c.Id);
    unit.ConsumeItem(*item);
    c.Expect(unit, *Manager);
    const auto& popups = Manager->AbilityActivationQueue()->NotiAbilityActivations;
    // The pop-up shows localized text, so the item's description goes through the same lookup
    // before the two are compared.
    const std::string description = Vesk::UI::VeskLocalizeManager::Localize(item->Description);
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(), [&](const auto& popup) {
        // One and the same pop-up must be visible and carry both the text and the portrait; a text
        // on one and a picture on another do not count.
        return popup->IsShown() && popup->ShownDescription() == description &&
               popup->ShownPortrait() == item->ResourcePath;
    })) << "the item's pop-up shows";
}

INSTANTIATE_TEST_SUITE_P(ShippedConsumables, ConsumableUsageTest, ::testing::ValuesIn(CONSUMABLE_CASES),
                         [](const auto& row) { return "Consumable" + std::to_string(row.param.Id); });

// StatModHP_AoE 2/1: 2 damage on the target, 1 on every neighbour but a headquarters.
TEST_F(ItemTest, AreaItemHitsTheNeighboursButNotAHeadquarters)
{
    TileUnit* hq = Headquarters(UnitType::Red);
    ASSERT_NE(hq, nullptr);
    TerrainTile* centre = nullptr;
    TerrainTile* side = nullptr;
    // Looks for a tile beside the headquarters that itself has an empty neighbour. Both loops stop
    // as soon as side is set, so centre still holds the tile that side belongs to. The
    // headquarters also turns up among the neighbours but is passed over, because a unit stands on
    // it.
    for (int d = 0; d < 6 && side == nullptr; ++d) {
        centre = hq->CurrentTerrain()->Neighbour(d);
        for (int e = 0; centre != nullptr && e < 6 && side == nullptr; ++e) {
            TerrainTile* next = centre->Neighbour(e);
            side = next != nullptr && next->Unit() == nullptr ? next : nullptr;
        }
    }
    ASSERT_NE(side, nullptr);
    TileUnit& target = Bearer(BASE_FORM, UnitType::Red, centre->TileID);
    // Belongs to the other side than the target, so the check also shows that the splash does not
    // ask for the faction.
    TileUnit& ally = Bearer(BASE_FORM, UnitType::Blue, side->TileID);
    const int hqHp = hq->TotalHP();

    target.ConsumeItem(*ShippedConsumable(7));

    EXPECT_EQ(target.CurrentDamageToken(), 2);
    EXPECT_TRUE(target.IsEffectShown(UnitEffect::Burst));
    EXPECT_EQ(ally.CurrentDamageToken(), 1);
    EXPECT_TRUE(ally.IsEffectShown(UnitEffect::Burst));
    EXPECT_EQ(hq->TotalHP(), hqHp);
}

TEST_F(ItemTest, UsageNoneAndAnEquipmentPieceConsumedDoNothingToTheUnit)
{
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    Damage(unit, DAMAGE);
    // Copied because the usage is changed. The copy keeps the heal of item 0, so if the usage were
    // ignored the damage would fall from 4 to 1 and Unchanged would fail.
    auto none = std::make_shared<Consumable>(*ShippedConsumable(0));
    none->UsageType = Vesk::Core::ItemUsageType::None;
    unit.ConsumeItem(*none);
    // A piece is put on through Equip; consuming it must not place it on the unit, which the null
    // check below confirms.
    unit.ConsumeItem(*ShippedEquipment(0, false));
    Unchanged(unit, *Manager);
    EXPECT_EQ(unit.CurrentEquipment(), nullptr);
}

TEST_F(ItemTest, ABrokenSideTypeIsLoggedAndSkipped)
{
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    auto broken = std::make_shared<Consumable>(*ShippedConsumable(6));
    // This is the side type that empty sides would turn into. With no such type the whole change
    // is dropped, so indexes 2 and 4 stay empty, and the warning names the item and the bad
    // number.
    broken->SubParam = 9;
    unit.ConsumeItem(*broken);
    EXPECT_EQ(unit.SideTypes(), BASE_SIDES);
    EXPECT_TRUE(Logs().Contains(
        engine::LogLevel::Warning,
        "Consumable_6_Name names side type 9, which does not exist; the side change is skipped."));
}

// ---------- the four consumable sins

struct SinCase
{
    const char* Name;
    SinAbility Ability;
    int Level;
    // A value of -1 keeps the shipped parameter; 0 and 100 take the randomness out of the case.
    int Chance;
    int ItemId;
    std::function<void(TileUnit&)> Expect;
};

// The unit enters each case with 4 damage and a burden of 2, and the burden counts towards the
// deploy cost. That is the + 2 in the FeastOfPlenty rows: used once, the cost item gives 3 - 1 + 2
// = 4, used twice 3 - 2 + 2 = 3. The other rows use item 3, so what they measure comes from the
// sin.
const std::vector<SinCase> SIN_CASES = {
    // RefreshingFeast at level 2 (2): a burden of 2 is gone (item 3 does nothing itself).
    {"RefreshingFeast", SinAbility::RefreshingFeast, 2, -1, 3,
     [](TileUnit& u) {
         EXPECT_EQ(u.BurdenCost, 0);
         EXPECT_EQ(u.DeployCost(), BASE_COST);
     }},
    // FeastOfPlenty: at a sure chance the cost item acts twice; at none, once.
    {"FeastOfPlentySure", SinAbility::FeastOfPlenty, 1, 100, 15,
     [](TileUnit& u) { EXPECT_EQ(u.DeployCost(), BASE_COST - 2 + 2); }},
    {"FeastOfPlentyNever", SinAbility::FeastOfPlenty, 1, 0, 15,
     [](TileUnit& u) { EXPECT_EQ(u.DeployCost(), BASE_COST - 1 + 2); }},
    // UnstoppableDevour at level 2 (2): 2 more HP on top of the item.
    {"UnstoppableDevour", SinAbility::UnstoppableDevour, 2, -1, 3,
     [](TileUnit& u) { EXPECT_EQ(u.TotalHP(), BASE_HP - DAMAGE + 2); }},
    // OverflowingSustenance at level 1 (1): every ally on the board heals 1.
    {"OverflowingSustenance", SinAbility::OverflowingSustenance, 1, -1, 3,
     [](TileUnit& u) { EXPECT_EQ(u.CurrentDamageToken(), DAMAGE - 1); }},
};
const CoverageRows SIN_ROWS(CoverageKind::Sin, SIN_CASES,
                            [](const auto& row) { return std::string(row.Name); });

class ConsumableSinTest : public ItemTest, public ::testing::WithParamInterface<SinCase>
{};

TEST_P(ConsumableSinTest, TheSideSinActsWithTheItem)
{
    const SinCase& c = GetParam();
    GiveBlueSin(c.Ability, c.Level, c.Chance);
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    Damage(unit, DAMAGE);
    // Set for all rows, though it matters just to those that read the burden or the deploy cost.
    unit.BurdenCost = 2;
    TileUnit& ally = Bearer(BASE_FORM, UnitType::Blue, CENTRE + 1);
    TileUnit& enemy = Bearer(BASE_FORM, UnitType::Red, CENTRE - 1);
    Damage(ally, 2);
    Damage(enemy, 2);

    unit.ConsumeItem(*ShippedConsumable(c.ItemId));

    c.Expect(unit);
    // The ally starts at 2 damage and drops to 1 under the sin that heals the board; under the
    // others it must stay at 2, so the effect does not spread.
    EXPECT_EQ(ally.CurrentDamageToken(), c.Ability == SinAbility::OverflowingSustenance ? 1 : 2);
    EXPECT_EQ(enemy.CurrentDamageToken(), 2) << "only the user's side profits";
}

INSTANTIATE_TEST_SUITE_P(FeastSins, ConsumableSinTest, ::testing::ValuesIn(SIN_CASES),
                         [](const auto& row) { return std::string(row.param.Name); });

// ---------- equipment

// What a piece sets on the unit (7 HP, 2 attack, Commander) at 7 life points and 2 blessings.
struct Values
{
    // The defaults describe the unit without a piece, so a row names just what differs and
    // Values{} is what removal must bring back.
    int Atk = 0;
    int Hp = 0;
    int Knockback = 0;
    int Stun = 0;
    int Reflect = 0;
    int Shield = 0;
    int Prevent = 0;
    int Cost = BASE_COST;
    // Kept apart from Atk because it does not appear in EquipmentBonusATK. For item 26 the bonus
    // stays 0 while TotalPower reads 2 + 1 = 3, or 4 when upgraded.
    int StatAtk = 0; // attack the stat totals read from the piece
};

// The two kinds that change one side do not say which, so ExpectSides counts the changes instead
// of comparing with a fixed list.
enum class Sides
{
    Unchanged,
    AllPierce,     // every Attack and Range side pierces
    OnePierce,     // one Attack or Range side pierces
    AllEmptyBlock, // every empty side blocks
    OneEmptyBlock, // one empty side blocks
};

struct EquipmentCase
{
    int Id;
    Values Plain;
    Values Upgraded;
    Sides PlainSides = Sides::Unchanged;
    Sides UpgradedSides = Sides::Unchanged;
    // Kept outside Values because damage is not undone when the piece comes off.
    int Bite = 0; // damage of a BloodSucker piece when first put on
};

// Percentages are taken from the fixture's counters and lose their fraction: 20 % of 7 life points
// is 1.4 and gives 1, 60 % is 4.2 and gives 4. Blessings count per piece: 2 blessings times 2 give
// 4 attack. An empty row still has work to do, since it demands that a piece acting in combat or
// at death leaves these values alone.
const std::vector<EquipmentCase> EQUIPMENT_CASES = {
    {0, {.Atk = 1}, {.Atk = 2}},                                       // AttackMod
    {1, {}, {}, Sides::OnePierce, Sides::AllPierce},                   // PierceMod
    {2, {}, {}, Sides::OneEmptyBlock, Sides::AllEmptyBlock},           // SideMod 0 -> 2
    {3, {.Knockback = 30}, {.Knockback = 60}},                         // KnockbackMod
    {4, {}, {}},                                                       // SpikyBlockMod, in combat
    {5, {.Stun = 25}, {.Stun = 50}},                                   // StunMod
    {6, {}, {}},                                                       // LifeStealMod, in combat
    {7, {.Atk = 1}, {.Atk = 2}},                                       // RoyalAttackMod 7 x 20 or 40 %
    {8, {}, {}},                                                       // ExhaustedMod, in combat
    {9, {.Prevent = 25}, {.Prevent = 50}},                             // PreventDeathMod
    {10, {.Shield = 20}, {.Shield = 40}},                              // EternalShieldMod
    {11, {}, {}},                                                      // ReflectDamageMod, in combat
    {12, {}, {}},                                                      // DeathAttackMod, at death
    {13, {}, {}},                                                      // ToughnessMod, on damage
    {14, {.Reflect = 25}, {.Reflect = 50}},                            // ReflectStunMod
    {15, {}, {}},                                                      // RebornMod, at death
    {16, {.Atk = 2}, {.Atk = 4}},                                      // BlessingAttackMod 1 or 2 x 2
    {17, {}, {}},                                                      // CharmMod, in combat
    {18, {}, {}},                                                      // ExplodeMod, at death
    {19, {}, {}},                                                      // CleaveMod, in combat
    {20, {}, {}},                                                      // GoldAttackMod, in combat
    {21, {.Hp = 1}, {.Hp = 2}},                                        // BlessingHPMod 2 x 50 or 100 %
    {22, {.Hp = 2}, {.Hp = 3}},                                        // HpMod
    {23, {.Knockback = 100}, {.Knockback = 100}},                      // KnockbackDamageMod
    {24, {.Cost = BASE_COST - 1}, {.Cost = BASE_COST - 2}},            // DeployCostMod
    {25, {}, {}},                                                      // ExtentPlayableTile
    {26, {.StatAtk = 1}, {.StatAtk = 2}},                              // MonkeyKingBar, in stats
    {27, {.Atk = 3}, {.Atk = 4}},                                      // AttackMod, Rusted
    {28, {.Hp = 4}, {.Hp = 5}, Sides::Unchanged, Sides::Unchanged, 1}, // HpMod, BloodSucker 1
    {29, {.Atk = 3}, {.Atk = 4}},                                      // AttackMod, KnockbackSelf
    {30, {.Atk = 2}, {.Atk = 4}},                                      // RoyalAttackMod 40 or 60 %, CharmSelf
    {31, {.Hp = 5}, {.Hp = 6}},                                        // HpMod, DestroyAllyAdjacent
    {32, {}, {}},                                                      // CleaveMod, FriendlyFire
    {33, {}, {}},                                                      // GoldAttackMod, GoldSucker
    {34, {.Atk = 4}, {.Atk = 5}},                                      // AttackMod, DamageSelf
    {35, {}, {}},                                                      // ToughnessMod, Heavy
};
const CoverageRows EQUIPMENT_ROWS(CoverageKind::Equipment, EQUIPMENT_CASES,
                                  [](const auto& row) { return std::to_string(row.Id); });

// The damage is a separate argument because it depends on the moment: the bite after putting on or
// removing, zero after a reset. The last check ties the parts together; an upgraded item 0 gives 2
// + 2 + 0 = 4.
void ExpectValues(TileUnit& unit, const Values& v, int damage)
{
    EXPECT_EQ(unit.EquipmentBonusATK, v.Atk);
    EXPECT_EQ(unit.EquipmentBonusHP, v.Hp);
    EXPECT_EQ(unit.KnockBackChance(), v.Knockback);
    EXPECT_EQ(unit.StunChance, v.Stun);
    EXPECT_EQ(unit.ReflectStunChance, v.Reflect);
    EXPECT_EQ(unit.EternalShieldChance, v.Shield);
    EXPECT_EQ(unit.PreventDeathChance, v.Prevent);
    EXPECT_EQ(unit.DeployCost(), v.Cost);
    EXPECT_EQ(unit.CurrentDamageToken(), damage);
    EXPECT_EQ(unit.TotalPower(), BASE_ATTACK + v.Atk + v.StatAtk);
}

void ExpectSides(const TileUnit& unit, Sides sides)
{
    const auto& s = unit.SideTypes();
    std::vector<SideType> expected = BASE_SIDES;
    // Builds the expected list from BASE_SIDES. For AllPierce that turns indexes 0 and 5 into
    // PierceAttack and index 3 into PierceRange, while the block and the empty sides stay.
    const auto replaceAll = [&expected](SideType from, SideType to) {
        std::replace(expected.begin(), expected.end(), from, to);
    };
    switch (sides) {
    case Sides::Unchanged:
        break;
    case Sides::AllPierce:
        replaceAll(SideType::Attack, SideType::PierceAttack);
        replaceAll(SideType::Range, SideType::PierceRange);
        break;
    case Sides::AllEmptyBlock:
        replaceAll(SideType::None, SideType::Defend);
        break;
    case Sides::OnePierce:
    case Sides::OneEmptyBlock: {
        // Compares side by side with BASE_SIDES, checks the kind of a changed side and then
        // demands exactly one change. Zero changes fail too, so a piece that does nothing is
        // caught.
        int changed = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == BASE_SIDES[i]) {
                continue;
            }
            ++changed;
            if (sides == Sides::OneEmptyBlock) {
                EXPECT_EQ(BASE_SIDES[i], SideType::None);
                EXPECT_EQ(s[i], SideType::Defend);
            } else {
                EXPECT_EQ(s[i],
                          BASE_SIDES[i] == SideType::Range ? SideType::PierceRange : SideType::PierceAttack);
            }
        }
        EXPECT_EQ(changed, 1);
        // Leaves before the final comparison, because expected still holds the untouched base
        // sides and would not match.
        return;
    }
    }
    EXPECT_EQ(s, expected);
}

class EquipmentAbilityTest : public ItemTest,
                             public ::testing::WithParamInterface<std::tuple<EquipmentCase, bool>>
{};

// Goes through three phases on one unit: put on, taken off, then put on again with three resets.
// The piece is the same object throughout, so anything it remembers from the first phase would
// show up later.
TEST_P(EquipmentAbilityTest, SetsItsValuesClearsThemOnRemovalAndRebuildsThemAfterEachReset)
{
    const auto& [c, upgraded] = GetParam();
    const Values& values = upgraded ? c.Upgraded : c.Plain;
    const Sides sides = upgraded ? c.UpgradedSides : c.PlainSides;
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    auto piece = ShippedEquipment(c.Id, upgraded);

    unit.Equip(piece);
    {
        SCOPED_TRACE("put on");
        EXPECT_EQ(unit.CurrentEquipment(), piece);
        EXPECT_TRUE(unit.EquipmentBadgeShown());
        EXPECT_EQ(unit.EquipmentPicturePath(), piece->Icon);
        ExpectValues(unit, values, c.Bite);
        ExpectSides(unit, sides);
    }

    unit.RemoveEquipment();
    {
        SCOPED_TRACE("removed");
        EXPECT_EQ(unit.CurrentEquipment(), nullptr);
        EXPECT_FALSE(unit.EquipmentBadgeShown());
        EXPECT_EQ(unit.DeathAttackPower, 0);
        // The bonuses fall back to the defaults, but the damage of a bite stays: for item 28 the 4
        // HP are gone and 1 damage remains.
        ExpectValues(unit, Values{}, c.Bite);
    }

    unit.Equip(piece);
    // Repeated because a rebuild that adds to old values would look right once. A piece with 1
    // attack must read 1 after each round and not 2 or 3.
    for (int reset = 1; reset <= 3; ++reset) {
        SCOPED_TRACE("reset " + std::to_string(reset));
        unit.ResetUnitStat();
        // Straight after the reset the bonuses are zero and the damage is gone, while the deploy
        // cost and the attack read through the stat totals still count.
        ExpectValues(unit, Values{.Cost = values.Cost, .StatAtk = values.StatAtk}, 0);
        // The rebuild comes later and not within ResetUnitStat, so time has to pass before the
        // piece's values can be read again.
        StepSeconds(1.1);
        ExpectValues(unit, values, 0); // rebuilt from zero; the curse does not bite again
        ExpectSides(unit, sides);
    }
}

// Combine pairs each row with false and true, so a row yields a plain and an upgraded test, named
// for example Equipment7Plain and Equipment7Upgraded.
INSTANTIATE_TEST_SUITE_P(ShippedEquipment, EquipmentAbilityTest,
                         ::testing::Combine(::testing::ValuesIn(EQUIPMENT_CASES), ::testing::Bool()),
                         [](const auto& row) {
                             return "Equipment" + std::to_string(std::get<0>(row.param).Id) +
                                    (std::get<1>(row.param) ? "Upgraded" : "Plain");
                         });

TEST_F(ItemTest, KnockbackChanceAddsTheLocationsAndStaysAPercent)
{
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    EXPECT_EQ(unit.KnockBackChance(), 0);
    unit.Equip(ShippedEquipment(3, true));
    EXPECT_EQ(unit.KnockBackChance(), 60);
    const auto& defs = Board->AvailableTerrainData();
    // The terrain is changed on a neighbouring tile, not under the unit. The definitions are
    // indexed by the enum value, so their order has to match TerrainType.
    unit.CurrentTerrain()->Neighbour(0)->UpdateTerrainImage(
        defs[static_cast<std::size_t>(TerrainType::MagneticField)]);
    // The chance is read after the terrain bonus has been worked out again; the 60 of the piece
    // and the terrain's share then read 100 together.
    unit.CalculateTerrainBonus(false);
    EXPECT_EQ(unit.KnockBackChance(), 100);
}

TEST_F(ItemTest, AHeadquartersTakesNoItem)
{
    TileUnit* hq = Headquarters(UnitType::Blue);
    ASSERT_NE(hq, nullptr);
    hq->Equip(ShippedEquipment(0, false));
    EXPECT_EQ(hq->CurrentEquipment(), nullptr);
    EXPECT_FALSE(hq->EquipmentBadgeShown());
    EXPECT_EQ(hq->EquipmentBonusATK, 0);
}

TEST_F(ItemTest, AnItemThatIsNoEquipmentShowsOnTheBadgeAndSetsNothing)
{
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    auto potion = ShippedConsumable(0);
    unit.Equip(potion);
    EXPECT_TRUE(unit.EquipmentBadgeShown());
    EXPECT_EQ(unit.EquipmentPicturePath(), potion->Icon);
    // The badge alone does not prove that a unit has equipment: it shows the potion's icon while
    // the unit reports no piece. Code that needs a piece has to ask CurrentEquipment or
    // HasEquipment.
    EXPECT_EQ(unit.CurrentEquipment(), nullptr);
    EXPECT_FALSE(unit.HasEquipment());
}

// The bite is for a first put-on only: a second unit given the same piece is bitten too.
TEST_F(ItemTest, BloodSuckerBitesEveryUnitItIsPutOn)
{
    auto piece = ShippedEquipment(28, false);
    TileUnit& first = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    TileUnit& second = Bearer(BASE_FORM, UnitType::Blue, CENTRE + 1);
    first.Equip(piece);
    // Both units get the same object, so whether a bite is due cannot be remembered on the piece
    // alone.
    second.Equip(piece);
    EXPECT_EQ(first.CurrentDamageToken(), 1);
    EXPECT_EQ(second.CurrentDamageToken(), 1);
}

// A budget of 5 buys the common AttackMod piece (1) and its upgrade (1): the bearer gets 2, not 1.
TEST_F(ItemTest, TheBotArmouryUpgradeActsAtOnce)
{
    // With a single piece on offer the bot's choice is fixed, and with it the cost and the bonus
    // checked below.
    Data->AvailableEquipment = {ShippedEquipment(0, false)};
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Red, CENTRE);
    Manager->AssignEquipmentToBotUnits({engine::Ref<TileUnit>(&unit)});
    ASSERT_NE(unit.CurrentEquipment(), nullptr);
    EXPECT_TRUE(unit.CurrentEquipment()->Upgraded);
    // What is left of the budget: 5 - 1 for the piece - 1 for the upgrade = 3.
    EXPECT_EQ(Manager->BotArmoryCost(), 3);
    EXPECT_EQ(unit.EquipmentBonusATK, 2);
}

TEST_F(ItemTest, AnItemUseClearsTheUnitsPreviews)
{
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE);
    // Switches on the preview of side 0 so that there is something to clear; the clearing is then
    // asked of the manager and not of the unit.
    unit.IndicatorBool(0, true);
    Manager->ItemUse();
    EXPECT_FALSE(unit.SideIndicators()[0].Animator.GetBool(TileUnit::Activate));
}

// Outside a combat no attack calculation ends to deploy what the war cry summons; the item
// must start that step itself, or the summons wait until the combat watchdog steps in.
TEST_F(ItemTest, AWarCryRunAgainByAnItemDeploysWhatItSummons)
{
    using Vesk::Core::UnitTier;
    constexpr int ROCK = ViraDuravoGameManager::ROCK_UNIT_ID;
    // Fills the list until the rock's id is a valid index, giving each new entry its index as id.
    // If the list is already long enough, nothing is added.
    while (Data->UnitList.size() <= static_cast<std::size_t>(ROCK)) {
        const int id = static_cast<int>(Data->UnitList.size());
        Data->UnitList.push_back(Definition(id, UnitTier::Follower, 3, 0, 0));
    }
    const EffectData rocks{EffectType::WarCry,
                           EffectTargetType::RandomPlayableTile,
                           EffectResult::SummonOnField,
                           2,
                           0,
                           SpecialEffectCondition::Summon_Rock};
    TileUnit& unit = Bearer(BASE_FORM, UnitType::Blue, CENTRE, rocks);
    // The war cry picks from the playable tiles, so these are worked out for Blue first. Two rocks
    // need two of them, and the assertion below asks for at least three.
    Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
    ASSERT_GE(Board->PlayableTile().size(), 3u);
    unit.ConsumeItem(*ShippedConsumable(14));
    StepSeconds(6.0, engine::Clock::Scaled);
    int deployed = 0;
    for (const auto& tile : Board->Terrains()) {
        const TileUnit* rock = tile->Unit();
        // A rock counts when it has reached the Deploy state; one that merely stands on a tile,
        // still waiting, does not.
        deployed += rock != nullptr && rock->Data().ID == ROCK && rock->CurrentState() == UnitState::Deploy;
    }
    EXPECT_EQ(deployed, 2);
    EXPECT_FALSE(Manager->IsSummonSequenceActive());
    EXPECT_FALSE(Manager->Combating);
    // Without this check the test could also pass when the watchdog ends a stuck sequence within
    // the six seconds and the rocks deploy after that.
    EXPECT_FALSE(Logs().ContainsFragment(engine::LogLevel::Warning, "[CombatStateWatchdog]"));
}

} // namespace
} // namespace test
