/*
 * Picks the keyword rows for an effect, an item or a terrain. Small lookup functions map one enum
 * value to a pair of string-table keys, or to NONE when that value has no keyword. Every Setup
 * overload clears the rows, chooses its pairs and hands them to FillRow, which localises the texts
 * and switches the row on. An effect has a fixed row for each aspect, while items and terrains put
 * a legend in row 0 and at most one keyword in row 1. The manager's own object is not switched
 * here.
 */
#include "game/UI/Cards/AbilityTagManager.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/EffectData.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"
#include "game/UI/Cards/AbilityTag.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <utility>

namespace Vesk::Gameplay {

namespace {

using KeyPair = std::pair<const char*, const char*>;

constexpr KeyPair CHARM{"Gameplay_AbilityTag_Charm", "Gameplay_AbilityTag_Charm_Desc"};
constexpr KeyPair SUMMONED{"Gameplay_AbilityTag_Summoned", "Gameplay_AbilityTag_Summoned_Desc"};
constexpr KeyPair RETREAT{"Gameplay_AbilityTag_Retreat", "Gameplay_AbilityTag_Retreat_Desc"};
constexpr KeyPair KNOCKBACK{"Gameplay_AbilityTag_Knockback", "Gameplay_AbilityTag_Knockback_Desc"};
constexpr KeyPair SILENCE{"Gameplay_AbilityTag_Silence", "Gameplay_AbilityTag_Silence_Desc"};
constexpr KeyPair INJURY{"Gameplay_AbilityTag_Injury", "Gameplay_AbilityTag_Injury_Desc"};
constexpr KeyPair STUN{"Gameplay_AbilityTag_Stun", "Gameplay_AbilityTag_Stun_Desc"};
// A null first key means "no row". Callers must test for it before FillRow, because a std::string
// cannot be built from a null pointer.
constexpr KeyPair NONE{nullptr, nullptr};

KeyPair TriggerKeys(EffectType type)
{
    switch (type) {
    case EffectType::WarCry:
        return {"Character_3_AbilityElementLegend1", "Gameplay_AbilityTag_Warcry_Desc"};
    case EffectType::DeathWish:
        return {"Character_3_AbilityElementLegend3", "Gameplay_AbilityTag_DeathWish_Desc"};
    case EffectType::BloodBath:
        return {"Character_3_AbilityElementLegend2", "Gameplay_AbilityTag_BloodBath_Desc"};
    default:
        return NONE;
    }
}

KeyPair ResultKeys(EffectResult result)
{
    switch (result) {
    case EffectResult::Charm:
        return CHARM;
    // Both places to summon to share one keyword, so the row does not tell the field from the
    // hand.
    case EffectResult::SummonOnField:
    case EffectResult::SummonOnHand:
        return SUMMONED;
    case EffectResult::Retreat:
        return RETREAT;
    case EffectResult::Taunt:
        return {"Gameplay_AbilityTag_Aggression", "Gameplay_AbilityTag_Aggression_Desc"};
    case EffectResult::KnockBack:
        return KNOCKBACK;
    case EffectResult::RemoveAbility:
        return SILENCE;
    default:
        return NONE;
    }
}

KeyPair ConditionKeys(SpecialEffectCondition condition)
{
    switch (condition) {
    case SpecialEffectCondition::OnRetreat:
        return RETREAT;
    case SpecialEffectCondition::SelfInjured:
        return INJURY;
    default:
        return NONE;
    }
}

KeyPair UsageKeys(Core::ItemUsageType usage)
{
    switch (usage) {
    case Core::ItemUsageType::Charm:
        return CHARM;
    case Core::ItemUsageType::Recover:
    case Core::ItemUsageType::Injury:
        return INJURY;
    case Core::ItemUsageType::Stun:
        return STUN;
    case Core::ItemUsageType::Silence:
        return SILENCE;
    default:
        return NONE;
    }
}

KeyPair EquipmentKeys(Core::EquipmentAbility ability)
{
    switch (ability) {
    case Core::EquipmentAbility::KnockbackMod:
    case Core::EquipmentAbility::KnockbackDamageMod:
        return KNOCKBACK;
    case Core::EquipmentAbility::StunMod:
    case Core::EquipmentAbility::ReflectStunMod:
        return STUN;
    case Core::EquipmentAbility::CharmMod:
        return CHARM;
    default:
        return NONE;
    }
}

} // namespace

// Empty slots are skipped. Only the rows' objects are switched off; their texts stay until the
// next fill.
void AbilityTagManager::HideAll()
{
    for (const auto& tag : AbilityTags) {
        if (tag) {
            tag->GetGameObject().SetActive(false);
        }
    }
}

void AbilityTagManager::FillRow(int index, const std::string& keywordKey, const std::string& descKey)
{
    // The index is checked against the real row count, so a scene with two rows drops rows 2 and 3
    // of an effect without an error.
    if (index < 0 || index >= static_cast<int>(AbilityTags.size()) || !AbilityTags[index]) {
        return;
    }
    AbilityTag& tag = *AbilityTags[index];
    // An empty keyword is passed on as empty text instead of being looked up as a key; the
    // explanation is looked up in both cases.
    tag.Setup(keywordKey.empty() ? std::string() : UI::VeskLocalizeManager::Localize(keywordKey),
              UI::VeskLocalizeManager::Localize(descKey));
    tag.GetGameObject().SetActive(true);
}

void AbilityTagManager::Setup(const EffectData& effectData, bool isSummon)
{
    HideAll();
    // The position in this array is the row number: trigger 0, result 1, condition 2, summon 3.
    // Rows are not packed, so an effect with only a KnockBack result shows row 1 and leaves row 0
    // hidden. The same keyword can appear twice, as when the result is Retreat and the condition
    // is OnRetreat.
    const KeyPair rows[] = {TriggerKeys(effectData.Type), ResultKeys(effectData.Result),
                            ConditionKeys(effectData.SpecialEffectCondition), isSummon ? SUMMONED : NONE};
    for (int index = 0; index < 4; ++index) {
        if (rows[index].first != nullptr) {
            FillRow(index, rows[index].first, rows[index].second);
        }
    }
}

void AbilityTagManager::Setup(const Core::Item* itemData)
{
    HideAll();
    KeyPair kind = NONE;
    // A dynamic_cast of a null pointer gives null, so a missing item fails both tests, keeps NONE
    // and fills nothing. An item of neither kind ends the same way.
    if (const auto* consumable = dynamic_cast<const Core::Consumable*>(itemData)) {
        FillRow(0, "", "Gameplay_Consumable_TagDesc");
        kind = UsageKeys(consumable->UsageType);
    } else if (const auto* equipment = dynamic_cast<const Core::Equipment*>(itemData)) {
        FillRow(0, "", "Gameplay_Equipment_TagDesc");
        kind = EquipmentKeys(equipment->Ability);
    }
    if (kind.first != nullptr) {
        FillRow(1, kind.first, kind.second);
    }
}

void AbilityTagManager::Setup(const TerrainData& terrainData)
{
    HideAll();
    FillRow(0, "", "Gameplay_Location_TagDesc");
    // Only these two terrains add a keyword; the others show the legend alone.
    if (terrainData.Type == TerrainType::HangmanTree) {
        FillRow(1, "Gameplay_AbilityTag_Warcry", "Gameplay_AbilityTag_Warcry_Desc");
    } else if (terrainData.Type == TerrainType::DeepPit) {
        FillRow(1, KNOCKBACK.first, KNOCKBACK.second);
    }
}

} // namespace Vesk::Gameplay
