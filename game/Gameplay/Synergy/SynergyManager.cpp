/*
 * Keeps a running count per deck tag during a battle and turns the counts into levels, bonuses and
 * rewards. Wire brings in the battle manager, board and configurations, and LoadDeck fixes which
 * tags have a counter. After that each deployment event raises counters, pays newly crossed
 * levels, then refreshes the units and the panel. The queries work from the same counters and
 * configurations on each call, so no level is stored that could go stale. The start-of-turn event
 * pays the Church heal separately.
 */
#include "game/Gameplay/Synergy/SynergyManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"
#include "game/Game/UnitData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/UI/Battle/SynergyModule.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace Vesk::Gameplay {

namespace {

constexpr const char* CONFIG_FILE = "\"Data/Synergies.json\"";
constexpr const char* CONFIG_LIST = "Synergies";

} // namespace

std::vector<SynergyLevelData> SynergyManager::LoadConfigs(const engine::Resources& resources)
{
    const auto json = resources.LoadJson(CONFIG_RESOURCE);
    if (!json || !json->is_object() || !json->contains(CONFIG_LIST) || !(*json)[CONFIG_LIST].is_array()) {
        engine::Log::Error(std::string(CONFIG_FILE) + " has no synergy list; every synergy stays at level 0");
        return {};
    }
    std::vector<SynergyLevelData> configs;
    const auto& entries = (*json)[CONFIG_LIST];
    // Entries are judged one by one, so a broken one costs only its own tag; the index in the log
    // is its zero-based place in the list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto config = SynergyLevelData::FromJson(entries[i])) {
            configs.push_back(std::move(*config));
        } else {
            engine::Log::Error(std::string(CONFIG_FILE) + ": synergy entry " + std::to_string(i) +
                               " is broken and left out; its tag stays at level 0");
        }
    }
    return configs;
}

// Can run before or after the component is enabled. If it is already active, its earlier OnEnable
// may have found no manager, so the subscriptions are made here.
void SynergyManager::Wire(ViraDuravoGameManager& manager, TerrainManager& board,
                          std::vector<SynergyLevelData> configs)
{
    _viraDuravoGameManager.Reset(&manager);
    _terrainManager.Reset(&board);
    _synergyLevelConfigs = std::move(configs);
    // The lookup holds copies of the configurations, so it has to be rebuilt whenever the list is
    // replaced.
    _synergyLevelLookup.clear();
    for (const auto& config : _synergyLevelConfigs) {
        _synergyLevelLookup.insert_or_assign(config.Tag, config);
    }
    manager.WireSynergies(*this);
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

// Drops earlier subscriptions and the turn registration first, so a second call, such as the one
// from Wire, doesn't count a deployment twice.
void SynergyManager::OnEnable()
{
    OnDisable();
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    _startOfTurnSubscription = manager->StartOfTurn.Subscribe([this] { HandleStartOfTurn(); });
    // Registering here commits this component to calling OnHandleStartOfTurnEnd in its
    // start-of-turn handler; OnDisable withdraws the registration along with the subscription.
    manager->RegisMaxHandleStartOfTurnCount(this);
    _deploySubscription = manager->OnDeployWithUnit.Subscribe(
        [this](TileUnit& unit) { UpdateSynergyWhenBattleFieldChange(unit); });
}

void SynergyManager::OnDisable()
{
    _startOfTurnSubscription.Reset();
    _deploySubscription.Reset();
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->UnregisMaxHandleStartOfTurnCount(this);
    }
}

void SynergyManager::LoadDeck(DeckData playerDeck)
{
    _playerDeck = std::move(playerDeck);
    Init();
}

void SynergyManager::Init()
{
    // The reward counters go back to zero together with the tag counts. If they kept old values,
    // PayLevelRewards would take the new battle's first levels as already paid.
    _addCPTime = 0;
    _addHPFlagTime = 0;
    _damageOnEnemyFlagTime = 0;
    _shieldOnFlagTime = 0;
    _uniqueTags.clear();
    for (const auto& unit : _playerDeck.GetAllUnit()) {
        for (const Core::UnitTag tag : unit->Tags) {
            // A tag carried by several units or listed twice gets one counter; the linear search
            // keeps first-seen order, which the panel and Levels follow.
            if (tag != Core::UnitTag::None && std::ranges::find(_uniqueTags, tag) == _uniqueTags.end()) {
                _uniqueTags.push_back(tag);
            }
        }
    }
    _synergies.clear();
    for (const Core::UnitTag tag : _uniqueTags) {
        _synergies.push_back({tag, 0});
    }
    // Comes last because the modules are made from the finished tag list.
    MakeModules();
}

void SynergyManager::MakeModules()
{
    auto& engine = engine::Engine::Current();
    for (const auto& module : _synergyModules) {
        if (module) {
            engine.Destroy(module->GetGameObject());
        }
    }
    _synergyModules.clear();
    engine::GameObject* parent = SynergyModuleParent.Get();
    // Without a parent or prefab there is no panel, but counting and rewards go on, since they
    // don't depend on the modules.
    if (parent == nullptr || !SynergyModulePrefab.IsValid()) {
        return;
    }
    for (const Core::UnitTag tag : _uniqueTags) {
        engine::GameObject* object = engine.Instantiate(SynergyModulePrefab, parent);
        auto* module = object == nullptr ? nullptr : object->GetComponent<UI::SynergyModule>();
        if (module == nullptr) {
            engine::Log::Error("The synergy module template has no SynergyModule; the synergy panel stays empty");
            return;
        }
        // The module shows the condition as it is given: the text, not its key.
        const std::string condition = GetSynergyCondition(tag);
        // The "-" placeholder is not a localization key, so it is passed on untranslated.
        module->Setup(tag, GetSynergyMaxLevel(tag),
                      condition == "-" ? condition : UI::VeskLocalizeManager::Localize(condition));
        _synergyModules.emplace_back(module);
    }
}

void SynergyManager::RefreshModules()
{
    for (const auto& ref : _synergyModules) {
        UI::SynergyModule* module = ref.Get();
        if (module == nullptr) {
            continue;
        }
        // The module keeps the last count and level it displayed, so tags that a deployment left
        // alone cost no redraw.
        const int count = TagCount(module->TagType);
        const int level = GetSynergyLevelForTag(module->TagType);
        if (count != module->TagCount || level != module->ShownLevel()) {
            // The count is stored first because the refresh call is handed only the level.
            module->TagCount = count;
            module->RefreshCountDisplay(level);
        }
    }
}

// The pointer leads into the lookup and is good only until Wire rebuilds it.
const SynergyLevelData* SynergyManager::ConfigOf(Core::UnitTag tag) const
{
    const auto it = _synergyLevelLookup.find(tag);
    return it == _synergyLevelLookup.end() ? nullptr : &it->second;
}

// The pointer leads into the counter list, which Init refills, so it must not be kept across a
// deck load.
const SynergyManager::TagCounter* SynergyManager::CounterOf(Core::UnitTag tag) const
{
    const auto it = std::ranges::find(_synergies, tag, &TagCounter::TagType);
    return it == _synergies.end() ? nullptr : &*it;
}

int SynergyManager::GetSynergyLevelForTag(Core::UnitTag tag) const
{
    const TagCounter* counter = CounterOf(tag);
    const SynergyLevelData* config = ConfigOf(tag);
    return counter == nullptr || config == nullptr ? 0 : config->GetLevel(counter->TagCount);
}

int SynergyManager::GetSynergyValue(Core::UnitTag tag, int level) const
{
    const SynergyLevelData* config = ConfigOf(tag);
    // A configured tag that the deck lacks still gives 0, because the counter is required as well
    // as the configuration.
    return CounterOf(tag) == nullptr || config == nullptr ? 0 : config->GetValue(level);
}

int SynergyManager::GetSynergyMaxLevel(Core::UnitTag tag) const
{
    const auto it = std::ranges::find(_synergyLevelConfigs, tag, &SynergyLevelData::Tag);
    return it == _synergyLevelConfigs.end() ? 0 : it->GetMaxLevel();
}

std::string SynergyManager::GetSynergyCondition(Core::UnitTag tag) const
{
    const auto it = std::ranges::find(_synergyLevelConfigs, tag, &SynergyLevelData::Tag);
    return it == _synergyLevelConfigs.end() || it->AbilityDesc.empty() ? "-" : it->AbilityDesc;
}

// A level above highestLevel gives 0 and is not lowered to the limit: at level 3 with a
// highestLevel of 2, nothing is paid.
int SynergyManager::ActiveValue(Core::UnitTag tag, int highestLevel) const
{
    const int level = GetSynergyLevelForTag(tag);
    return level >= 1 && level <= highestLevel ? GetSynergyValue(tag, level) : 0;
}

// A tag listed twice on the unit pays twice, so an active value of 3 gives 6. The product is
// formed in 64 bits and clamped, so two entries of 2000000000 give 2147483647 instead of
// overflowing.
int SynergyManager::UnitBonus(const TileUnit& unit, Core::UnitTag tag, int highestLevel) const
{
    // Stats read this on every total: the cheap checks come first.
    const auto entries = std::ranges::count(unit.Data().Tags, tag);
    if (entries == 0 || unit.UnitFaction() != UnitType::Blue) {
        return 0;
    }
    const long long bonus = static_cast<long long>(entries) * ActiveValue(tag, highestLevel);
    return static_cast<int>(
        std::clamp<long long>(bonus, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SynergyManager::TagCount(Core::UnitTag tag) const
{
    const TagCounter* counter = CounterOf(tag);
    return counter == nullptr ? 0 : counter->TagCount;
}

std::vector<SynergyTagLevel> SynergyManager::Levels() const
{
    std::vector<SynergyTagLevel> levels;
    for (const TagCounter& counter : _synergies) {
        levels.emplace_back(counter.TagType, GetSynergyLevelForTag(counter.TagType));
    }
    return levels;
}

// The listed definition is preferred to the unit's own data, which serves when the game data or
// the entry is absent. With EvoToID 0, tier 3 adds 2; with any other EvoToID it adds 3. Tier 0
// never goes below 0, so counts can't fall.
int SynergyManager::GetOriginalDeployCostForSynergy(const TileUnit& unit)
{
    const auto* data = Core::GameData::Instance();
    const auto listed = data == nullptr ? nullptr : data->FindUnit(unit.Data().ID);
    const Core::UnitData& definition = listed != nullptr ? *listed : unit.Data();
    const int blessed = definition.EvoToID == 0 ? 1 : 0;
    return std::max(static_cast<int>(definition.tier) - blessed, 0);
}

void SynergyManager::UpdateSynergyWhenBattleFieldChange(TileUnit& deployUnit)
{
    if (_synergies.empty()) {
        return;
    }
    const int added = GetOriginalDeployCostForSynergy(deployUnit);
    // Each tag entry adds the full amount. A unit with Church and Formless that adds 2 raises the
    // Church counter by 4 and every other counter by 2.
    for (const Core::UnitTag tag : deployUnit.Data().Tags) {
        if (tag == Core::UnitTag::None) {
            continue;
        }
        for (TagCounter& counter : _synergies) {
            // A Formless unit counts for every tag.
            if (tag == Core::UnitTag::Formless || counter.TagType == tag) {
                counter.TagCount += added;
            }
        }
    }
    // All counters are final before anything is paid. Units are then refreshed because their
    // bonuses may have changed with the levels, and the panel shows the result last.
    PayLevelRewards();
    RefreshUnitsOnBoard();
    RefreshModules();
}

void SynergyManager::HandleStartOfTurn()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    const int level = GetSynergyLevelForTag(Core::UnitTag::Church);
    // Index 0 is Blue's turn, so the opponent's turn start heals nothing.
    if (manager->CurrentPlayerTurnIndex() == 0 && level >= 1 && level <= 3) {
        HealFlag(GetSynergyValue(Core::UnitTag::Church, level));
    }
    // Reported on every turn start, healed or not, because this component is registered as one of
    // the handlers.
    manager->OnHandleStartOfTurnEnd(this);
}

} // namespace Vesk::Gameplay
