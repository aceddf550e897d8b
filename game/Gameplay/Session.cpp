/*
 * Starts and resets runs, prices purchases, keeps the played-node and layout keys, and hands
 * fights to the battle scene. A story start mixes the player's permanent upgrade levels from the
 * save manager with base values from the game data, while a versus start zeroes most of the same
 * fields. SetupFight stores everything the battle needs in the session before it loads the scene.
 * The save manager may be absent: levels then read as 0 and key changes are skipped.
 */
#include "game/Gameplay/Session.hpp"

#include "engine/core/Log.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vesk::Gameplay {

int Session::ExpForNextLevel() const
{
    // With XpPerLevel 3, level 1 needs 3, level 2 needs 9 and level 19 needs 1162261467; level 20
    // would need 3486784401, which no longer fits and becomes the largest int.
    const float threshold = std::pow(static_cast<float>(XpPerLevel), static_cast<float>(LV));
    // A long run's power outgrows an int: the largest int stands for every level past it.
    constexpr float INT_LIMIT = 2147483648.0f;
    // The negated comparison also catches NaN and infinity, which must not reach the cast because
    // converting an out-of-range float to int is undefined.
    if (!(threshold < INT_LIMIT)) {
        return std::numeric_limits<int>::max();
    }
    return threshold < -INT_LIMIT ? std::numeric_limits<int>::min() : static_cast<int>(threshold);
}

int Session::ClampRunValue(int value, int max, std::string_view what)
{
    // A value of 5 with a maximum of 3 becomes 3, and -1 becomes 0. The maximum must not be
    // negative, or std::clamp is undefined.
    const int clamped = std::clamp(value, 0, max);
    if (clamped != value) {
        engine::Log::Warning(std::string(what) + " " + std::to_string(value) + " is outside 0 to " +
                             std::to_string(max) + "; " + std::to_string(clamped) + " is used");
    }
    return clamped;
}

void Session::SetupSession(DeckData chosenDeck, int choosenFaction)
{
    auto* data = Core::GameData::Instance();
    auto* save = Common::VeskSaveManager::Instance();
    // Checked before the first change, so a failed start leaves the previous run as it was.
    if (data == nullptr) {
        engine::Log::Error("A new run needs the game data");
        return;
    }
    EventReRollCount = 0;
    RetryCount = 0;
    SinBossFight.assign(SIN_COUNT, 0);
    data->HaveSession = true;
    data->isDebugMode = false;
    PlayTime.SetValue(0.0f);
    data->Crown.SetValue(save != nullptr ? save->GetInt("CROWN", 0) : 0);
    WorldIndex = 0;
    TempCrownReward = 0;
    // Each permanent level counts as 0 when there is no save manager or no key, which leaves just
    // the base values below.
    const auto level = [save](std::string_view key) { return save != nullptr ? save->GetInt(key, 0) : 0; };
    const int goldLevel = level("PERMANENT_GOLD_LEVEL");
    const int hpLevel = level("PERMANENT_HP_LEVEL");
    const int bpLevel = level("PERMANENT_BP_LEVEL");
    const int squadLevel = level("PERMANENT_SQUAD_LEVEL");
    const int bagLevel = level("PERMANENT_BAG_LEVEL");
    data->StoryMode = true;
    data->PlayWithBot = true;
    data->RefreshEvent();
    EndOfGame = false;
    CurrentDeckData.ClearData();
    SinXP.assign(SIN_COUNT, 0);
    // The deck is rebuilt from unit ids alone, so other state held by the chosen deck's units is
    // not carried over here.
    for (const auto& unit : chosenDeck.GetAllUnit()) {
        CurrentDeckData.AddUnit(unit->ID, false);
    }
    Items.clear();
    Marriage = 0;
    FreePass = 0;
    VerifiedBattleReward = false;
    RewardTypeInQueue = Core::RewardType::None;
    RewardValueInQueue = -1;
    CurrentSins.clear();
    // Clamped before the comparison with VUROR_FACTION below, so an id above 3 also starts as that
    // character.
    Faction = ClampRunValue(choosenFaction, MAX_FACTION, "Faction");
    Gold.SetValue(data->StartCoin + goldLevel * data->CoinPerPermanentUpgradeLV);
    // The clamped difficulty is written back to the game data and is never negative, which makes
    // the conversion to an index below valid.
    data->CurrentDifficulty = ClampRunValue(data->CurrentDifficulty, MAX_DIFFICULTY, "Difficulty");
    const auto difficulty = static_cast<std::size_t>(data->CurrentDifficulty);
    const auto& threats = data->StartThreatLevelPerDifficulty;
    // A threat table with too few entries gives a threat of 0 instead of a read past its end.
    ThreatLevel.SetValue(difficulty < threats.size() ? threats[difficulty] : 0);
    CurrentSquadSize.SetValue(data->StartSquadSize + squadLevel * data->SquadSizePerPermanentUpgradeLV);
    CurrentBagSize.SetValue(data->StartBagSize + bagLevel * data->BagPerPermanentUpgradeLV);
    MaxLP = data->StartLP + hpLevel * data->HPPerPermanentUpgradeLV;
    // MaxLP has to be computed first, since the run starts with full life.
    CurrentLP.SetValue(MaxLP);
    CurrentBP.SetValue(data->StartBP + bpLevel * data->BPPerPermanentUpgradeLV);
    MaxLPUpgradeTime = 0;
    BPPurchasedTime = 0;
    LastedNodeID = 0;
    CurrentNodeID = 0;
    if (Faction == VUROR_FACTION) {
        LV = 1;
        EXP = 0;
        VurorAbilities.clear();
    }
    ClearBattleEntryDateTimeSnapshot();
    ResetRunCalendarToStartDay();
    // Also deletes the saved map layouts and writes the save file, so marks from the previous run
    // do not carry over to this one.
    ClearPlayedNode();
}

void Session::SetupVersusSession()
{
    EventReRollCount = 0;
    RetryCount = 0;
    EndOfGame = false;
    BattleBegin = false;
    SinBossFight.assign(SIN_COUNT, 0);
    SinXP.assign(SIN_COUNT, 0);
    auto* data = Core::GameData::Instance();
    if (data != nullptr) {
        // Clearing this flag and StoryMode marks the session as not a story run; with StoryMode
        // off, passing weeks do not raise the threat level.
        data->HaveSession = false;
        data->isDebugMode = false;
        data->StoryMode = false;
    }
    PlayTime.SetValue(0.0f);
    WorldIndex = 0;
    LastedNodeID = 0;
    CurrentNodeID = 0;
    Gold.SetValue(0);
    ThreatLevel.SetValue(0);
    // Without game data the previous maximum stays, and the current life is filled to it.
    MaxLP = data != nullptr ? data->MaxLPVersusMode : MaxLP;
    CurrentLP.SetValue(MaxLP);
    CurrentBP.SetValue(0);
    CurrentSquadSize.SetValue(0);
    CurrentBagSize.SetValue(0);
    MaxLPUpgradeTime = 0;
    BPPurchasedTime = 0;
    CurrentDeckData.ClearData();
    Items.clear();
    CurrentSins.clear();
    NextBattleType = BattleType::Fight;
    NextBattleTerrainManipulator = TerrainType::None;
    SinBossBattleID = -1;
    NextBattleEnemyDeck.ClearData();
    NextBattleEnemyDeck2.ClearData();
    Faction = 0;
    Marriage = 0;
    TempCrownReward = 0;
    VerifiedBattleReward = false;
    RewardTypeInQueue = Core::RewardType::None;
    RewardValueInQueue = -1;
    FreePass = 0;
    CurrentBlessingID = 0;
    CurrentBlessedID = 0;
    CurrentBlessingDeckID = 0;
    ResetRunCalendarToStartDay();
    ClearBattleEntryDateTimeSnapshot();
}

int Session::ReturnMaxHPUpCost() const
{
    const auto* data = Core::GameData::Instance();
    // The price rises by one base cost per purchase: with a base of 5 the first costs 5, the
    // second 10 and the third 15. Without game data it is 0.
    return data != nullptr ? data->LPPurchaseCost * (MaxLPUpgradeTime + 1) : 0;
}

int Session::ReturnBPPurchaseCost() const
{
    const auto* data = Core::GameData::Instance();
    return data != nullptr ? data->BPPurchaseCost * (BPPurchasedTime + 1) : 0;
}

void Session::AddItemToInventory(std::shared_ptr<Core::Item> item)
{
    Items.push_back(std::move(item));
    // Saving comes after the append so that the new item is part of the saved run.
    Save("Add Item To Inventory");
}

void Session::SetupMaxLP(int value)
{
    MaxLP += value;
    CurrentLP.SetValue(MaxLP);
}

void Session::SaveNodePlayed(std::string_view label)
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        engine::Log::Warning("Played node not saved (" + std::string(label) + "): no save manager");
        return;
    }
    // The mark goes to CurrentNodeID, so that must already be the node just played; node 12 sets
    // "NODE_PLAYED_12".
    save->SetInt("NODE_PLAYED_" + std::to_string(CurrentNodeID), 1);
    save->Save();
}

void Session::ClearPlayedNode()
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        return;
    }
    for (int node = 0; node < MAX_NODE_SLOTS; ++node) {
        save->DeleteKey("NODE_PLAYED_" + std::to_string(node));
    }
    // Done before the write below, because the layout deletion does not write the file itself.
    ClearWorldMapLayoutSave();
    save->Save();
}

void Session::ClearWorldMapLayoutSave()
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        return;
    }
    // World 0's scene is "WorldMap", the later ones "WorldMap1" to "WorldMap9".
    const std::string first = std::string(WORLD_MAP_LAYOUT_SAVE_PREFIX) + "WorldMap";
    save->DeleteKey(first);
    for (int world = 1; world < MAX_WORLD_MAP_LAYOUT_SLOTS; ++world) {
        save->DeleteKey(first + std::to_string(world));
    }
}

void Session::SetupFight(BattleType battleType, const DeckData& enemyDeck, const DeckData& enemyDeck2,
                         bool finalNode, Core::RewardType rewardAfterBattle, int rewardId,
                         bool captureBattleEntryDateTime)
{
    if (captureBattleEntryDateTime) {
        CaptureBattleEntryDateTimeSnapshot();
        ++FightId;
    }
    // From here on the fight is stored the same way for a new fight and a retry; just the
    // snapshot, the fight number and an empty reward depend on the flag.
    EndOfGame = finalNode;
    NextBattleType = battleType;
    NextBattleEnemyDeck = enemyDeck;
    NextBattleEnemyDeck2 = enemyDeck2;
    NextBattleTerrainManipulator = enemyDeck.ManipulateTerrain;
    if (rewardAfterBattle != Core::RewardType::None) {
        SetupRewardAfterBattle(rewardAfterBattle, rewardId);
    } else if (captureBattleEntryDateTime) {
        // A new fight without a reward drops one a lost battle left queued; a retry keeps it.
        SetupRewardAfterBattle(Core::RewardType::None, -1);
    }
    // Must stay last: the battle's settings and queued reward have to be in place before the scene
    // change begins.
    LoadBattleScene();
}

} // namespace Vesk::Gameplay
