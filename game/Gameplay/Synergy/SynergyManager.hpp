#pragma once

// Blue's tag synergies in one battle: the tags of the player's deck, the count each
// deployment adds to them, the level each count reaches and what the levels pay. Stats
// and combat read a Blue unit's bonuses here; the headquarters rewards are paid here.
// Without a loaded deck no tag is in play and every level is 0.

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/Game/ContentEnums.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/Gameplay/Synergy/SynergyLevelData.hpp"
#include "game/Gameplay/Synergy/SynergyTagLevel.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::UI {
class SynergyModule;
}

namespace Vesk::Gameplay {

class TerrainManager;
class TileUnit;
class ViraDuravoGameManager;

class SynergyManager : public engine::Component
{
public:
    static constexpr const char* CONFIG_RESOURCE = "Data/Synergies";
    // The main character's faction (TalonTroop) whose story battles use the synergies.
    static constexpr int SYNERGY_FACTION = 1;

    // The synergy panel: one module per tag in play, made from the prefab under the parent.
    engine::Prefab SynergyModulePrefab;
    engine::Ref<engine::GameObject> SynergyModuleParent;

    // The configurations of the synergy file; a broken file logs and gives none, a broken
    // entry logs and is left out.
    static std::vector<SynergyLevelData> LoadConfigs(const engine::Resources& resources);

    // Links the battle manager and the board and sets the configurations; a later entry for
    // a tag replaces an earlier one.
    void Wire(ViraDuravoGameManager& manager, TerrainManager& board, std::vector<SynergyLevelData> configs);
    // Takes the player's deck and rebuilds everything from it.
    void LoadDeck(DeckData playerDeck);
    // The deck's tags in first-seen order, each at count 0, and no reward given.
    void Init();

    // --- queries
    // The tag's level 0 to 4; 0 for a tag not in play or without a configuration.
    int GetSynergyLevelForTag(Core::UnitTag tag) const;
    // The tag's value at a level 1 to 4; 0 otherwise and for a tag not in play.
    int GetSynergyValue(Core::UnitTag tag, int level) const;
    int GetSynergyMaxLevel(Core::UnitTag tag) const;
    // The description of the tag's configuration, "-" without one.
    std::string GetSynergyCondition(Core::UnitTag tag) const;
    // The tag's value while its level is 1 to highestLevel, else 0.
    int ActiveValue(Core::UnitTag tag, int highestLevel) const;
    // What a unit's tag entries get together: the active value once per entry, Blue units only.
    int UnitBonus(const TileUnit& unit, Core::UnitTag tag, int highestLevel) const;
    // The count a tag has reached; 0 for a tag not in play.
    int TagCount(Core::UnitTag tag) const;
    const std::vector<Core::UnitTag>& UniqueTags() const { return _uniqueTags; }
    const std::vector<engine::Ref<UI::SynergyModule>>& Modules() const { return _synergyModules; }
    // Every tag in play with its level, in the deck's order.
    std::vector<SynergyTagLevel> Levels() const;
    // What a deployment adds to each of the unit's tags: its tier, one less for a blessed form.
    static int GetOriginalDeployCostForSynergy(const TileUnit& unit);

    // --- battle events
    // A deployment, whichever side made it: its tags count, new levels pay their rewards.
    void UpdateSynergyWhenBattleFieldChange(TileUnit& deployUnit);
    // Church heals Blue's headquarters at the start of Blue's turn; reports to the barrier at once.
    void HandleStartOfTurn();

    // --- headquarters effects (SynergyManagerRewards.cpp)
    void HealFlag(int heal);
    void DamageOnEnemyFlag(int damage);
    void ShieldOnFlag();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // One tag in play and its count.
    struct TagCounter
    {
        Core::UnitTag TagType = Core::UnitTag::None;
        int TagCount = 0;
    };

    const SynergyLevelData* ConfigOf(Core::UnitTag tag) const;
    const TagCounter* CounterOf(Core::UnitTag tag) const;
    // Pays every level reward the counts have crossed, lowest level first.
    void PayLevelRewards();
    void RaiseBlueLife(int amount);
    void RaiseBlueIncome(int amount);
    // The headquarters on the board that are (or are not) Blue.
    std::vector<engine::Ref<TileUnit>> Buildings(bool blue) const;
    void RefreshUnitsOnBoard() const;
    // A fresh module per tag in play; the old ones go.
    void MakeModules();
    // Pushes each module its count and level when either changed.
    void RefreshModules();

    std::vector<SynergyLevelData> _synergyLevelConfigs;
    std::map<Core::UnitTag, SynergyLevelData> _synergyLevelLookup;
    engine::Ref<ViraDuravoGameManager> _viraDuravoGameManager;
    engine::Ref<TerrainManager> _terrainManager;
    std::vector<TagCounter> _synergies;
    std::vector<Core::UnitTag> _uniqueTags;
    DeckData _playerDeck;
    std::vector<engine::Ref<UI::SynergyModule>> _synergyModules;
    // How many level rewards of Fairy, HalfBeast, WoodWitch and Umbra were given.
    int _addCPTime = 0;
    int _addHPFlagTime = 0;
    int _damageOnEnemyFlagTime = 0;
    int _shieldOnFlagTime = 0;
    engine::Subscription _startOfTurnSubscription;
    engine::Subscription _deploySubscription;
};

} // namespace Vesk::Gameplay
