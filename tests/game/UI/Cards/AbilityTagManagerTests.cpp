/*
 * Checks which keyword rows a card shows for a unit's effect, an item or a location. A test hands
 * its subjects one after another to the same manager through the matching Setup overload, then
 * reads the rows back as text, with an empty string for a hidden row. Because the manager is
 * reused, a row left over from the previous subject fails the next case. Lookups answer with their
 * keys, so the expected texts are built from string keys.
 */
#include "tests/game/UI/Cards/CardFixture.hpp"

#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/EffectData.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::Consumable;
using Vesk::Core::Equipment;
using Vesk::Core::EquipmentAbility;
using Vesk::Core::ItemUsageType;

class AbilityTagManagerTest : public CardFixture
{
};

// For a unit effect the war cry's title comes from the character legend keys, not from the
// Gameplay_AbilityTag family used by the other constants here. The location test therefore spells
// out its own war cry row instead of using this one.
const std::string WARCRY = Row("Character_3_AbilityElementLegend1", "Gameplay_AbilityTag_Warcry_Desc");
const std::string SUMMONED = Row("Gameplay_AbilityTag_Summoned", "Gameplay_AbilityTag_Summoned_Desc");
const std::string CHARM = Row("Gameplay_AbilityTag_Charm", "Gameplay_AbilityTag_Charm_Desc");
const std::string RETREAT = Row("Gameplay_AbilityTag_Retreat", "Gameplay_AbilityTag_Retreat_Desc");
const std::string INJURY = Row("Gameplay_AbilityTag_Injury", "Gameplay_AbilityTag_Injury_Desc");
const std::string STUN = Row("Gameplay_AbilityTag_Stun", "Gameplay_AbilityTag_Stun_Desc");
const std::string KNOCKBACK = Row("Gameplay_AbilityTag_Knockback", "Gameplay_AbilityTag_Knockback_Desc");
const std::string SILENCE = Row("Gameplay_AbilityTag_Silence", "Gameplay_AbilityTag_Silence_Desc");

TEST_F(AbilityTagManagerTest, UnitAbilitiesFillTheirTriggerOutcomeConditionAndSummonRows)
{
    struct Case
    {
        const char* name;
        EffectData effect;
        bool isSummon;
        // The position carries meaning: trigger, outcome, condition, then summon. Rows are not
        // packed together, so a knockback without a trigger leaves the first row hidden and fills
        // the second.
        std::vector<std::string> rows;
    };
    // Only these three fields differ from a default effect, so the rows can depend on nothing else
    // but the summon flag.
    auto effect = [](EffectType type, EffectResult result, SpecialEffectCondition condition) {
        EffectData data;
        data.Type = type;
        data.Result = result;
        data.SpecialEffectCondition = condition;
        return data;
    };
    // The summon flag and a summoning outcome are separate sources of the same text. The flag
    // fills the last row, as in the first case, while SummonOnHand and SummonOnField fill the
    // outcome row and leave the last one hidden. A Trait trigger and an HP outcome have no
    // keyword, so the plain trait shows nothing.
    const Case cases[] = {
        {"summoned war cry that charms",
         effect(EffectType::WarCry, EffectResult::Charm, SpecialEffectCondition::None),
         true,
         {WARCRY, CHARM, "", SUMMONED}},
        {"plain trait", effect(EffectType::Trait, EffectResult::HP, SpecialEffectCondition::None), false, {"", "", "", ""}},
        {"death wish summoning to hand on retreat",
         effect(EffectType::DeathWish, EffectResult::SummonOnHand, SpecialEffectCondition::OnRetreat),
         false,
         {Row("Character_3_AbilityElementLegend3", "Gameplay_AbilityTag_DeathWish_Desc"), SUMMONED, RETREAT, ""}},
        {"blood bath taunt when injured",
         effect(EffectType::BloodBath, EffectResult::Taunt, SpecialEffectCondition::SelfInjured),
         false,
         {Row("Character_3_AbilityElementLegend2", "Gameplay_AbilityTag_BloodBath_Desc"),
          Row("Gameplay_AbilityTag_Aggression", "Gameplay_AbilityTag_Aggression_Desc"), INJURY, ""}},
        {"knockback", effect(EffectType::Trait, EffectResult::KnockBack, SpecialEffectCondition::None), false,
         {"", KNOCKBACK, "", ""}},
        {"silence", effect(EffectType::Trait, EffectResult::RemoveAbility, SpecialEffectCondition::None), false,
         {"", SILENCE, "", ""}},
        {"retreat", effect(EffectType::Trait, EffectResult::Retreat, SpecialEffectCondition::None), false,
         {"", RETREAT, "", ""}},
        {"summon on field", effect(EffectType::Trait, EffectResult::SummonOnField, SpecialEffectCondition::None),
         false, {"", SUMMONED, "", ""}},
    };
    // The plain trait comes right after a case that filled three rows, so it also proves that
    // those rows are hidden again.
    auto& manager = MakeTagManager("Tags");
    for (const Case& test : cases) {
        manager.Setup(test.effect, test.isSummon);
        EXPECT_EQ(Shown(manager.AbilityTags), test.rows) << test.name;
    }
}

TEST_F(AbilityTagManagerTest, ItemsShowTheirLegendAndTheKeywordOfTheirKind)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<Vesk::Core::Item> item;
        std::vector<std::string> rows;
    };
    // The concrete item is stored in the case as a pointer to the base Item, so the manager has to
    // find out at run time whether it holds a consumable or an equipment.
    auto consumable = [](ItemUsageType usage) {
        auto item = std::make_shared<Consumable>();
        item->UsageType = usage;
        return item;
    };
    auto equipment = [](EquipmentAbility ability) {
        auto item = std::make_shared<Equipment>();
        item->Ability = ability;
        return item;
    };
    const std::string consumableLegend = Row("", "Gameplay_Consumable_TagDesc");
    const std::string equipmentLegend = Row("", "Gameplay_Equipment_TagDesc");
    // The class of the item picks the legend in the first row, and its usage or ability picks the
    // keyword in the second. Several kinds share a keyword: Recover and Injury both show the
    // injury row, and both knockback abilities show the knockback row. StatMod and AttackMod have
    // none, and a base Item gets no legend either.
    const Case cases[] = {
        {"stat mod", consumable(ItemUsageType::StatMod), {consumableLegend, ""}},
        {"charm", consumable(ItemUsageType::Charm), {consumableLegend, CHARM}},
        {"recover", consumable(ItemUsageType::Recover), {consumableLegend, INJURY}},
        {"injury", consumable(ItemUsageType::Injury), {consumableLegend, INJURY}},
        {"stun", consumable(ItemUsageType::Stun), {consumableLegend, STUN}},
        {"silence", consumable(ItemUsageType::Silence), {consumableLegend, SILENCE}},
        {"attack mod", equipment(EquipmentAbility::AttackMod), {equipmentLegend, ""}},
        {"knockback", equipment(EquipmentAbility::KnockbackMod), {equipmentLegend, KNOCKBACK}},
        {"knockback damage", equipment(EquipmentAbility::KnockbackDamageMod), {equipmentLegend, KNOCKBACK}},
        {"stun", equipment(EquipmentAbility::StunMod), {equipmentLegend, STUN}},
        {"reflect stun", equipment(EquipmentAbility::ReflectStunMod), {equipmentLegend, STUN}},
        {"charm", equipment(EquipmentAbility::CharmMod), {equipmentLegend, CHARM}},
        {"plain item base", std::make_shared<Vesk::Core::Item>(), {"", ""}},
        {"no item", nullptr, {"", ""}},
    };
    auto& manager = MakeTagManager("ItemTags", 2);
    for (const Case& test : cases) {
        // The manager gets a plain pointer while the case keeps ownership. Null is a valid subject
        // and must leave both rows hidden.
        manager.Setup(test.item.get());
        EXPECT_EQ(Shown(manager.AbilityTags), test.rows) << test.name;
    }
}

TEST_F(AbilityTagManagerTest, LocationsShowTheLegendAndTheirOwnKeyword)
{
    const std::string legend = Row("", "Gameplay_Location_TagDesc");
    struct Case
    {
        TerrainType type;
        std::vector<std::string> rows;
    };
    // Fort has no keyword, so its second row stays hidden.
    const Case cases[] = {
        {TerrainType::Fort, {legend, ""}},
        {TerrainType::HangmanTree, {legend, Row("Gameplay_AbilityTag_Warcry", "Gameplay_AbilityTag_Warcry_Desc")}},
        {TerrainType::DeepPit, {legend, KNOCKBACK}},
    };
    auto& manager = MakeTagManager("LocationTags", 2);
    for (const Case& test : cases) {
        // Only the type is set on a fresh location, so the keyword has to follow from the type
        // alone.
        TerrainData location;
        location.Type = test.type;
        manager.Setup(location);
        EXPECT_EQ(Shown(manager.AbilityTags), test.rows) << static_cast<int>(test.type);
    }
}

TEST_F(AbilityTagManagerTest, ANewSubjectHidesThePreviousRowsAndMissingRowsAreSkipped)
{
    // Two rows are fewer than the four a unit effect can address, which makes the summon row fall
    // outside the list.
    auto& manager = MakeTagManager("Tags", 2);
    EffectData warCry;
    warCry.Type = EffectType::WarCry;
    warCry.Result = EffectResult::Charm;
    // Rows 2 and 3 have no object in this scene: a summon's row is simply not shown.
    manager.Setup(warCry, true);
    EXPECT_EQ(Shown(manager.AbilityTags), (std::vector<std::string>{WARCRY, CHARM}));
    // A default effect has no keyword at all, so both rows filled by the war cry must be hidden.
    manager.Setup(EffectData{}, false);
    EXPECT_EQ(Shown(manager.AbilityTags), (std::vector<std::string>{"", ""}));
}

} // namespace
} // namespace test
