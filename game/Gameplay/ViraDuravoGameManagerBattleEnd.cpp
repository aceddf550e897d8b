// The end of a battle: the one entry every ending goes through, the result grading and
// rewards of a story battle, the versus result, the all-passed territory count, the
// result controls (continue, title, retry), surrender and leaving an online room.

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/Consumable.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Gameplay {

namespace {

// A story win outside the tutorial with 4 or fewer points left in _playerLP[0] records achievement
// "1"; 5 is too many.
constexpr int LOW_LP_ACHIEVEMENT = 4;
// This bound is exclusive: threat level 5 earns achievement "18", level 4 does not.
constexpr int HIGH_THREAT_ACHIEVEMENT = 4;
// Gold for a win that is both flawless and an annihilation. Achieving one of the two pays the half
// bonus below.
constexpr float FULL_GRADE_BONUS = 500.0f;
constexpr float HALF_GRADE_BONUS = 250.0f;

// Writes to storage at once, so the value outlasts the scene change that often follows. Without a
// save manager the value is dropped silently.
void SaveInt(const char* key, int value)
{
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetInt(key, value);
        save->Save();
    }
}

} // namespace

// Result codes used throughout: 0 is a win for blue, 1 a draw, 2 a loss for blue. Counts of 5, 3,
// 2 give 0. Counts of 5, 5, 2 give 1, because two sides share the best count. Counts of 3, 3, 5
// give 2, since the lower tie does not matter and green's win is blue's loss.
int ViraDuravoGameManager::TerritoryResult(int blue, int red, int green)
{
    const int best = std::max({blue, red, green});
    const int holders = (blue == best ? 1 : 0) + (red == best ? 1 : 0) + (green == best ? 1 : 0);
    if (holders > 1) {
        return 1;
    }
    return blue == best ? 0 : 2;
}

void ViraDuravoGameManager::StartDelayEndGame()
{
    StartSequence(DelayEndGame());
}

engine::Sequence ViraDuravoGameManager::DelayEndGame()
{
    co_await engine::WaitSeconds(END_ROUND_RESULT_DELAY, engine::Clock::Scaled);
    // The counters are read after the wait, so tiles that change hands during the delay still
    // count.
    BattleEnd(TerritoryResult(_currentFactionTerrain[0]->Value(), _currentFactionTerrain[1]->Value(),
                              _currentFactionTerrain[2]->Value()));
}

// Accepts the first result and ignores later ones. It settles the run's rewards and items, then
// lets ProgressToResultBattle choose the panel, and raises OnBattleEnd last so that listeners find
// the result state already filled in.
void ViraDuravoGameManager::BattleEnd(int result)
{
    // Both conditions are needed: _lastBattleResult is set a few lines down, but IsEndGame not
    // until ProgressToResultBattle. The first one blocks a second ending that arrives in between.
    if (IsEndGame || _lastBattleResult != -1) {
        return;
    }
    engine::Time::SetTimeScale(1.0f);
    _lastBattleResult = result;
    engine::Log::Info("Battle ended with result " + std::to_string(result));
    auto* data = Core::GameData::Instance();
    if (data != nullptr && data->StoryMode) {
        auto& run = data->CurrentSession;
        if (result == 2) {
            // A zero multiplier marks a lost story battle, and ProgressToResultBattle reads it to
            // show the retry panel. A draw takes the other branch and keeps its rewards.
            _coinMultiplier = 0;
        } else {
            if (result == 0 && !IsTutorialScene && _playerLP[0]->Value() <= LOW_LP_ACHIEVEMENT) {
                Core::GameData::RecordAchievement("1");
            }
            _coinMultiplier = 1;
            if (!IsTutorialScene && run.RewardTypeInQueue != Core::RewardType::None) {
                run.VerifiedBattleReward = true;
            }
        }
        // The tutorial leaves the run alone: no items come back, the maximum LP is not set up and
        // no node is saved.
        if (!IsTutorialScene) {
            RestoreUsedBattleItems(false);
            run.SetupMaxLP(0);
            if (result != 2) {
                run.SaveNodePlayed("Battle End");
            }
        }
        auto* board = _terrainManager.Get();
        // Outside a domination ending, red counts as annihilated when it has nothing but buildings
        // left, or nothing at all.
        if (!_dominationCheck && board != nullptr) {
            const auto red = board->GetAllAlly(UnitType::Red);
            AnnihilationCheck =
                std::none_of(red.begin(), red.end(), [](TileUnit* unit) { return !unit->IsBuilding; });
        }
    }
    for (std::size_t i = 0; i < 2 && i < _playerCommandPoint.size(); ++i) {
        _playerCommandPoint[i]->SetValue(0);
        _currentPlayerCommandPoint[i]->SetValue(0);
    }
    EndTurnButtonInteractable = false;
    // Needs _lastBattleResult and _coinMultiplier to be final, since both decide which panel and
    // texts are shown.
    ProgressToResultBattle();
    OnBattleEnd.Raise(result);
}

// Fills in what the result screen shows and, for a story win, pays the run. Versus battles, lost
// battles and the tutorial each return early with their own panel, so XP, gold and crowns are
// reached only after those exits.
void ViraDuravoGameManager::ProgressToResultBattle()
{
    if (IsEndGame) {
        return;
    }
    IsEndGame = true;
    auto* data = Core::GameData::Instance();
    if (data != nullptr) {
        data->ChangeMusic(Core::MusicType::Result);
    }
    if (data == nullptr || !data->StoryMode) {
        // Passing false keeps XP out of versus results; the text is graded in the same way as in
        // the story.
        ResultHeaderText =
            _lastBattleResult == 1
                ? UI::VeskLocalizeManager::Localize("Gameplay_Draw")
                : GetVictoryResultText(_lastBattleResult != 0 ? UnitType::Red : UnitType::Blue, false);
        VersusWinnerText = _lastBattleResult == 1   ? UI::VeskLocalizeManager::Localize("Gameplay_Draw")
                           : _lastBattleResult == 0 ? "P1"
                                                    : "P2";
        ShownResultPanel = "versus";
        return;
    }
    if (_coinMultiplier == 0) {
        ShownResultPanel = "retry";
        return;
    }
    auto& run = data->CurrentSession;
    run.SinBossBattleID = -1;
    if (!IsTutorialScene) {
        Core::GameData::RecordAchievement("0");
        if (run.ThreatLevel.Value() > HIGH_THREAT_ACHIEVEMENT) {
            Core::GameData::RecordAchievement("18");
        }
    }
    float bonus = 0.0f;
    // NearDeath pays for each blue unit on the board that is not a building and each injured unit
    // card in hand. With 3 units on the board, 1 injured card and a parameter of 10, the bonus is
    // 4 * 10 = 40.
    if (const int level = HaveSin(UnitType::Blue, SinAbility::NearDeath); level >= 1) {
        int count = 0;
        if (auto* board = _terrainManager.Get()) {
            for (TileUnit* unit : board->GetAllAlly(UnitType::Blue)) {
                count += unit->IsBuilding ? 0 : 1;
            }
        }
        if (CardsPile* hand = _playerHand.empty() ? nullptr : _playerHand[0].Get()) {
            for (engine::GameObject* card : hand->Cards()) {
                const auto* unit = card->GetComponent<TileUnit>();
                count += unit != nullptr && unit->Injury() ? 1 : 0;
            }
        }
        bonus += static_cast<float>(count * Session::GetSinParam(SinAbility::NearDeath, level));
    }
    // The multiplier scales just the battle power part: a base of 100 and a power part of 20 with
    // multiplier 1 give 120.
    const float base =
        static_cast<float>(data->CoinRewardBase + data->CoinRewardByBattlePower * _coinMultiplier);
    if (IsTutorialScene) {
        ResultHeaderText = UI::VeskLocalizeManager::Localize("Tutorial_Complete");
        ShownResultPanel = "victory";
        return;
    }
    // Call this once per victory, because passing true also adds XP to the run.
    ResultHeaderText = GetVictoryResultText(UnitType::Blue, true);
    // The bonus is passed by reference and grows here, so this must come before the gold is paid.
    ApplyVictoryAchievementsAndBonus(UnitType::Blue, bonus);
    const bool greedy = std::any_of(run.CurrentSins.begin(), run.CurrentSins.end(),
                                    [](const Sin& sin) { return sin.Ability == SinAbility::GreedyPlunder; });
    if (greedy) {
        bonus = (base + bonus) *
                static_cast<float>(Session::GetSinParam(SinAbility::GreedyPlunder,
                                                        HaveSin(UnitType::Blue, SinAbility::GreedyPlunder))) /
                100.0f;
    }
    // A negative difficulty is read as 0, and one beyond the table adds nothing. This gold is
    // added after the GreedyPlunder step, so that percentage does not touch it.
    const auto difficulty = static_cast<std::size_t>(std::max(0, data->CurrentDifficulty));
    if (difficulty < data->BonusGoldPerDifficulty.size()) {
        bonus += static_cast<float>(data->BonusGoldPerDifficulty[difficulty]);
    }
    // Both parts lose their fractions separately, and the reward text below cuts them in the same
    // way, so the shown numbers match the gold paid. A bonus of 50.75 pays and shows 50.
    run.Gold.SetValue(run.Gold.Value() + static_cast<int>(base) + static_cast<int>(bonus));
    GoldRewardText = std::to_string(static_cast<int>(base));
    if (bonus > 0.0f) {
        GoldRewardText += " + (" + std::to_string(static_cast<int>(bonus)) + ")";
    }
    // Integer division rounds down: difficulty 1 with threat 2 adds 2 * 3 / 2 = 3 crowns, while
    // difficulty 0 with threat 0 adds none. The crowns stay with the run until SurrenderSide pays
    // them out.
    run.TempCrownReward += ((data->CurrentDifficulty + 1) * (run.ThreatLevel.Value() + 1)) / 2;
    ShownResultPanel = "victory";
}

// The array is indexed by the faction's own number, not by the turn index. A faction outside it is
// never flawless.
bool ViraDuravoGameManager::IsFlawlessVictory(UnitType winnerFaction) const
{
    const int index = static_cast<int>(winnerFaction);
    return index >= 0 && index < static_cast<int>(_headquartersDamagedByFaction.size()) &&
           !_headquartersDamagedByFaction[static_cast<std::size_t>(index)];
}

// A side is wiped out when it has no units other than buildings. Without a board the answer is
// true. For blue the answer is also stored in AnnihilationCheck, so this is more than a query.
bool ViraDuravoGameManager::IsAnnihilationVictory(UnitType winnerFaction)
{
    const auto* board = _terrainManager.Get();
    const UnitType loser = winnerFaction == UnitType::Blue ? UnitType::Red : UnitType::Blue;
    bool wiped = true;
    if (board != nullptr) {
        const auto units = board->GetAllAlly(loser);
        wiped = std::none_of(units.begin(), units.end(), [](TileUnit* unit) { return !unit->IsBuilding; });
    }
    if (winnerFaction == UnitType::Blue) {
        AnnihilationCheck = wiped;
    }
    return wiped;
}

std::string ViraDuravoGameManager::GetVictoryResultText(UnitType winnerFaction, bool grantVurorXp)
{
    const bool flawless = IsFlawlessVictory(winnerFaction);
    const bool annihilation = IsAnnihilationVictory(winnerFaction);
    // Both feats give 5 XP, one of them 3, a plain win 1.
    const int xp = flawless && annihilation ? 5 : flawless || annihilation ? 3 : 1;
    auto* data = Core::GameData::Instance();
    if (grantVurorXp && data != nullptr) {
        data->CurrentSession.EXP += xp;
    }
    // The key numbers do not follow the XP order: 4 is both feats, 2 flawless alone, 3
    // annihilation alone and 1 a plain win.
    const char* key = flawless && annihilation ? "Gameplay_ResultVictory_4"
                      : flawless               ? "Gameplay_ResultVictory_2"
                      : annihilation           ? "Gameplay_ResultVictory_3"
                                               : "Gameplay_ResultVictory_1";
    return UI::VeskLocalizeManager::Localize(key);
}

void ViraDuravoGameManager::ApplyVictoryAchievementsAndBonus(UnitType winnerFaction, float& goldBonus)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr || !data->StoryMode) {
        return;
    }
    const bool flawless = IsFlawlessVictory(winnerFaction);
    const bool annihilation = IsAnnihilationVictory(winnerFaction);
    if (flawless) {
        Core::GameData::RecordAchievement("13");
    }
    if (annihilation) {
        Core::GameData::RecordAchievement("14");
    }
    // The grades do not add up with each other: with both feats a bonus of 40 becomes 540, with
    // one feat 290.
    goldBonus += flawless && annihilation   ? FULL_GRADE_BONUS
                 : flawless || annihilation ? HALF_GRADE_BONUS
                                            : 0.0f;
}

// Appends the items to the run and tells whether something was added. The source list stays
// filled, so the caller must clear it or the same items could come back twice.
bool ViraDuravoGameManager::RestoreItems(const std::vector<std::shared_ptr<Core::Item>>& list)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return false;
    }
    bool added = false;
    for (const auto& item : list) {
        if (item != nullptr) {
            data->CurrentSession.Items.push_back(item);
            added = true;
        }
    }
    return added;
}

// Gives used items back in two ways. BattleEnd passes false and returns the equipment and the
// consumables in _usedConsumable; Retry passes true and returns the equipment and what is left in
// _retryRestoreConsumable.
void ViraDuravoGameManager::RestoreUsedBattleItems(bool restoreAllUsedConsumables)
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    if (!restoreAllUsedConsumables) {
        // What comes back now is not given back a second time by a retry.
        std::erase_if(_retryRestoreConsumable, [this](const auto& item) {
            // Items are compared by pointer, so a second potion of the same kind is a different
            // item and stays on the retry list.
            return std::find(_usedConsumable.begin(), _usedConsumable.end(), item) != _usedConsumable.end();
        });
    }
    bool added = RestoreItems(_usedEquipment);
    _usedEquipment.clear();
    // The call must stand left of the ||. With the operands swapped, restored equipment would skip
    // it, and the consumables would be lost when their list is cleared.
    added = RestoreItems(restoreAllUsedConsumables ? _retryRestoreConsumable : _usedConsumable) || added;
    _usedConsumable.clear();
    if (restoreAllUsedConsumables) {
        _retryRestoreConsumable.clear();
    }
    if (added) {
        auto& items = data->CurrentSession.Items;
        // Moves consumables to the front while both groups keep their own order. This runs only
        // when something came back.
        std::stable_partition(items.begin(), items.end(), [](const std::shared_ptr<Core::Item>& item) {
            return std::dynamic_pointer_cast<Core::Consumable>(item) != nullptr;
        });
    }
}

void ViraDuravoGameManager::NotifySinActivated(UnitType faction, SinAbility ability)
{
    const std::vector<Sin>* sins = SinsOf(faction);
    if (sins == nullptr) {
        return;
    }
    // The first sin with this ability supplies the icon and description. If the side has none,
    // nothing is shown.
    const auto found = std::find_if(sins->begin(), sins->end(),
                                    [ability](const Sin& sin) { return sin.Ability == ability; });
    if (found != sins->end()) {
        NotifyAbility(faction,
                      std::string("Gameplay/Icons/SinIcons/") + std::string(SinPathName(found->SinPath)),
                      found->SinDescription, true);
    }
}

void ViraDuravoGameManager::GoToWorldMap()
{
    ResetCP();
    if (IsTutorialScene) {
        // The tutorial is marked as passed before the next scene is asked for. Without a running
        // session the player lands on the title instead of the map.
        SaveInt("PASS_TUTOR", 1);
        const auto* data = Core::GameData::Instance();
        OnSceneRequested.Raise(data != nullptr && data->HaveSession ? "WorldMap" : "Title");
        return;
    }
    const auto* data = Core::GameData::Instance();
    if (data != nullptr && data->CurrentSession.EndOfGame) {
        SaveInt("HaveSaved", 0);
        OnSceneRequested.Raise("Ending");
        return;
    }
    OnSceneRequested.Raise("WorldMap");
}

void ViraDuravoGameManager::GoToTitle()
{
    ResetCP();
    OnSceneRequested.Raise("Title");
}

void ViraDuravoGameManager::Retry()
{
    auto* data = Core::GameData::Instance();
    ResetCP();
    if (data == nullptr || !data->StoryMode) {
        OnSceneRequested.Raise("Battle");
        return;
    }
    if (IsTutorialScene) {
        // A lost tutorial is played again from its start.
        OnSceneRequested.Raise("Tutorial");
        return;
    }
    auto& run = data->CurrentSession;
    ++run.RetryCount;
    // The snapshot has to be restored before SetupFight, so that the fight is set up with the
    // entry time and not the current one.
    run.RestoreBattleEntryDateTimeSnapshot();
    // Consumables that BattleEnd already gave back were struck from the retry list, so a retry
    // after a defeat does not duplicate them.
    RestoreUsedBattleItems(true);
    // The same fight again, at the time of day it was entered.
    run.SetupFight(run.NextBattleType, run.NextBattleEnemyDeck, run.NextBattleEnemyDeck2, run.EndOfGame,
                   run.RewardTypeInQueue, run.RewardValueInQueue, false);
    OnSceneRequested.Raise("Battle");
}

// In a story battle this ends the whole run: the queued reward is cancelled, the saved run is
// marked as gone and the collected crowns are paid. Elsewhere it just hands the win to the other
// side.
void ViraDuravoGameManager::SurrenderSide(int playerIndex)
{
    if (IsEndGame) {
        return;
    }
    auto* data = Core::GameData::Instance();
    if (data != nullptr && data->StoryMode) {
        SaveInt("HaveSaved", 0);
        auto& run = data->CurrentSession;
        run.VerifiedBattleReward = false;
        run.RewardTypeInQueue = Core::RewardType::None;
        _coinMultiplier = 0;
        // The flag makes the crown payout happen once. The text is built before TempCrownReward is
        // zeroed, as it would otherwise show 0.
        if (!_crownsPaid) {
            _crownsPaid = true;
            CrownGainedText = "+ (" + std::to_string(run.TempCrownReward) + ")";
            data->Crown.SetValue(data->Crown.Value() + run.TempCrownReward);
            run.TempCrownReward = 0;
            SaveInt("CROWN", data->Crown.Value());
        }
        BattleEnd(2);
        // BattleEnd has just set the panel to "retry" for the lost battle, so this must come after
        // it.
        ShownResultPanel = "defeated";
        return;
    }
    // If side 0 gives up the result is 2, if side 1 does it is 0.
    BattleEnd(playerIndex == 0 ? 2 : 0);
}

void ViraDuravoGameManager::Surrender()
{
    if (TestVersusMode && InOnlineRoom()) {
        LeaveRoom();
        return;
    }
    // Against the bot the human (player 1) is the one who surrenders.
    SurrenderSide(PlayWithAI ? 0 : m_currentPlayerTurnIndex);
}

// Only sends the surrender; the battle ends when the master's answer arrives. Each client receives
// the call, but RPC_Surrender acts on the master alone.
void ViraDuravoGameManager::LeaveRoom()
{
    if (TestVersusMode && InOnlineRoom()) {
        GetView().Rpc("RPC_Surrender", engine::net::RpcTarget::All);
    }
}

// Looks up who is master right now. Anyone else, and everyone when there is no room client, counts
// as side 1.
int ViraDuravoGameManager::GetPlayerIndexByActor(int actorNumber)
{
    const auto* client = engine::net::RoomClient::Current();
    const auto* master = client == nullptr ? nullptr : client->MasterClient();
    return master != nullptr && master->ActorNumber == actorNumber ? 0 : 1;
}

int ViraDuravoGameManager::SideOfActor(int actorNumber) const
{
    // The sides' actors are kept from the start of the game: the master changes when a player leaves.
    if (_sideActors[0] != 0) {
        // An actor who holds neither side gives -1, which LoseOnline and RPC_Surrender both
        // ignore. A first slot of 0 means the sides are not recorded yet, and the current master
        // decides.
        return actorNumber == _sideActors[0] ? 0 : (actorNumber == _sideActors[1] ? 1 : -1);
    }
    return GetPlayerIndexByActor(actorNumber);
}

void ViraDuravoGameManager::LoseOnline(int playerIndex)
{
    if (IsEndGame || playerIndex < 0) {
        return;
    }
    // If destroying the headquarters already ends the battle, the BattleEnd call below meets its
    // own guard and changes nothing.
    if (TileUnit* hq = (playerIndex == 0 ? PlayerHQ : EnemyHQ).Get()) {
        hq->Destroy();
    }
    // Both clients show the result at once; the headquarters' removal follows.
    BattleEnd(playerIndex == 0 ? 2 : 0);
}

void ViraDuravoGameManager::RPC_Surrender(const engine::net::MessageInfo& info)
{
    // The master alone accepts a surrender and sends the end to every client, so
    // a surrender that reached only the master still ends the battle everywhere.
    if (!IsMasterClient()) {
        return;
    }
    // The side comes from the message's sender, not from an argument, so a player can give up no
    // side but their own.
    const int index = SideOfActor(info.Sender.ActorNumber);
    if (!TestVersusMode || index < 0) {
        engine::Log::Warning("Ignored a surrender from a player who holds no side");
        return;
    }
    SendApply("RPC_ApplySurrender", {index});
}

engine::Sequence ViraDuravoGameManager::LeaveAfterDelay()
{
    co_await engine::WaitSeconds(LEAVE_ROOM_DELAY, engine::Clock::Scaled);
    // The client is fetched after the wait, since the room may be gone by then.
    if (auto* client = engine::net::RoomClient::Current()) {
        client->LeaveRoom();
    }
}

void ViraDuravoGameManager::OnPlayerLeftRoom(const engine::net::Player& player)
{
    // A player who leaves the battle gives it up: the one who stays wins.
    if (TestVersusMode) {
        // When the battle has already ended, IsEndGame turns this into a no-op, so leaving the
        // result screen does not alter the result.
        LoseOnline(SideOfActor(player.ActorNumber));
    }
}

void ViraDuravoGameManager::OnLeftRoom()
{
    OnSceneRequested.Raise("Lobby");
}

} // namespace Vesk::Gameplay
