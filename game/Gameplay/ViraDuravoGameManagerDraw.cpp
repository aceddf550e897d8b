// Cards a side gets during its turn: the extra draw (one command point, or free from a
// song), an ability's draw for a side, and a unit card summoned into a hand. The extra
// draw has one check of its rules that its local entry, its apply and the master's
// request handler all ask; online the summon to hand is asked by the master's board
// and the master creates the one network card that every client puts into the hand.

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace Vesk::Gameplay {

namespace {

using engine::net::MessageInfo;
using engine::net::RpcTarget;

constexpr int TUTORIAL_DRAW_STEP = 1;
constexpr int SPIRIT_ROLL_RANGE = 100;
// A roll up to the first bound gives the first spirit, up to the second the second, else the third.
constexpr std::array<int, 2> SPIRIT_MAX_ROLLS = {32, 65};
constexpr std::array<int, 3> SPIRIT_IDS = {112, 114, 116};
constexpr int TREASURE_ID = 132;

bool IsDrawingSide(int playerIndex)
{
    return playerIndex == 0 || playerIndex == 1;
}

} // namespace

// --- the extra draw

ActionRefusal ViraDuravoGameManager::CheckSpecialDraw(bool spendCP, int playerIndex) const
{
    using Kind = ActionRefusal::Kind;
    if (IsTutorialScene && TutorialStep() != TUTORIAL_DRAW_STEP) {
        return {Kind::FollowInstruction, "Notification_FollowInstruction"};
    }
    if (!IsDrawingSide(playerIndex)) {
        return {Kind::WrongSide};
    }
    const auto* points = CurrentPlayerCommandPointAt(playerIndex);
    if (spendCP && (points == nullptr || points->Value() <= 0)) {
        return {Kind::NoPoints, "Notification_NoCP"};
    }
    const auto faction = static_cast<UnitType>(playerIndex + 1);
    if (IsHandFull(faction)) {
        return {Kind::HandFull, "Notification_NoSpace"};
    }
    const auto side = static_cast<std::size_t>(playerIndex);
    const DemoScript* deck = side < _deckManager.size() ? _deckManager[side].Get() : nullptr;
    if (deck == nullptr || !deck->CheckHaveCardCanDraw()) {
        return {Kind::NoCard, "Notification_NoCard"};
    }
    return {};
}

void ViraDuravoGameManager::DrawCardWithCP()
{
    SpecialDraw(true);
}

void ViraDuravoGameManager::SpecialDraw(bool spendCP)
{
    if (CanAcceptCurrentPlayerPointerUI()) {
        ExecuteSpecialDraw(spendCP);
    }
}

void ViraDuravoGameManager::ExecuteSpecialDraw(bool spendCP)
{
    if (TestVersusMode && InOnlineRoom()) {
        // The requester hears the refusal itself; the master only checks again.
        if (!Refused(CheckSpecialDraw(spendCP, m_currentPlayerTurnIndex))) {
            RequestSpecialDraw(spendCP);
        }
        return;
    }
    ApplySpecialDraw(spendCP, -1);
}

void ViraDuravoGameManager::RequestSpecialDraw(bool spendCP)
{
    GetView().Rpc("RPC_RequestSpecialDraw", RpcTarget::MasterClient, spendCP);
}

void ViraDuravoGameManager::ApplySpecialDraw(bool spendCP, int forcePlayerIndex)
{
    const int i = forcePlayerIndex < 0 ? m_currentPlayerTurnIndex : forcePlayerIndex;
    if (Refused(CheckSpecialDraw(spendCP, i))) {
        return;
    }
    // The tutorial goes on only once its draw has happened.
    if (IsTutorialScene) {
        ProgressTutorialStep();
    }
    const auto faction = static_cast<UnitType>(i + 1);
    ApplyDrawSins(faction);
    if (spendCP) {
        AddTo(_currentPlayerCommandPoint[static_cast<std::size_t>(i)], -1);
    }
    DrawCard(i + 1);
}

void ViraDuravoGameManager::ApplyDrawSins(UnitType faction)
{
    if (HaveSin(faction, SinAbility::FortuneGrasp) > 0) {
        NotifySinActivated(faction, SinAbility::FortuneGrasp);
        GainGold(faction, SinParam(faction, SinAbility::FortuneGrasp));
    }
    if (HaveSin(faction, SinAbility::LuckyHoard) > 0) {
        NotifySinActivated(faction, SinAbility::LuckyHoard);
        const int extra = SinParam(faction, SinAbility::LuckyHoard);
        for (int n = 0; n < extra; ++n) {
            DrawCard(static_cast<int>(faction));
        }
    }
}

// --- an ability's draw

void ViraDuravoGameManager::FactionDrawCard(UnitType faction)
{
    const int i = GetFactionIndex(faction);
    if (!IsDrawingSide(i) || IsHandFull(faction)) {
        return;
    }
    const DemoScript* deck = _deckManager[static_cast<std::size_t>(i)].Get();
    if (deck == nullptr || !deck->CheckHaveCardCanDraw()) {
        return;
    }
    ApplyDrawSins(faction);
    DrawCard(static_cast<int>(faction));
}

// --- a summon to hand

int ViraDuravoGameManager::SummonIdForRoll(SpecialEffectCondition condition, bool summonerIsBlessing,
                                           int roll)
{
    int id = -1;
    if (condition == SpecialEffectCondition::Summon_Spirit) {
        id = roll <= SPIRIT_MAX_ROLLS[0]   ? SPIRIT_IDS[0]
             : roll <= SPIRIT_MAX_ROLLS[1] ? SPIRIT_IDS[1]
                                           : SPIRIT_IDS[2];
    } else if (condition == SpecialEffectCondition::Summon_Treasure) {
        id = TREASURE_ID;
    }
    if (id < 0 || !summonerIsBlessing) {
        return id;
    }
    // The blessed form is the one the definition names; a unit without one stays as it is.
    const auto* data = Core::GameData::Instance();
    const auto definition = data == nullptr ? nullptr : data->FindUnit(id);
    return definition != nullptr && definition->EvoToID > 0 ? definition->EvoToID : id;
}

int ViraDuravoGameManager::GenerateSummonID(SpecialEffectCondition condition, bool summonerIsBlessing)
{
    const int roll =
        condition == SpecialEffectCondition::Summon_Spirit ? engine::Random::Range(0, SPIRIT_ROLL_RANGE) : 0;
    return SummonIdForRoll(condition, summonerIsBlessing, roll);
}

void ViraDuravoGameManager::SummonOnHand(UnitType faction, SpecialEffectCondition condition,
                                         bool summonerIsBlessing, std::function<void()> onEnd)
{
    if (TestVersusMode && InOnlineRoom()) {
        RequestSummonOnHand(faction, condition, summonerIsBlessing);
    } else {
        ApplySummonOnHand(faction, GenerateSummonID(condition, summonerIsBlessing));
    }
    if (onEnd) {
        onEnd();
    }
}

void ViraDuravoGameManager::RequestSummonOnHand(UnitType faction, SpecialEffectCondition condition,
                                                bool summonerIsBlessing)
{
    // Every board runs the same turn work; only the master's asks, so the card is made once.
    if (!IsMasterClient()) {
        return;
    }
    _pendingHandSummons.push_back({faction, condition, summonerIsBlessing});
    GetView().Rpc("RPC_RequestSummonOnHand", RpcTarget::MasterClient, static_cast<int>(faction),
                  static_cast<int>(condition), summonerIsBlessing);
}

void ViraDuravoGameManager::ApplySummonOnHand(UnitType faction, int summonID)
{
    if (summonID < 0) {
        return;
    }
    const bool online = TestVersusMode && InOnlineRoom();
    if (online) {
        _awaitedHandSummons.push_back({faction, SpecialEffectCondition::None, false, summonID});
        if (!IsMasterClient()) {
            return; // the master's card arrives through RegisterUnit
        }
    }
    TileUnit* unit = SpawnUnit(engine::Vector2{}, summonID, faction, GetOwnerActorByFaction(faction));
    if (unit == nullptr) {
        engine::Log::Warning("[SummonOnHand] Failed to spawn unit " + std::to_string(summonID) + " for " +
                             FactionName(faction) + ".");
        if (online) {
            _awaitedHandSummons.pop_back();
        }
        return;
    }
    if (!online) {
        TakeIntoHand(*unit, faction);
    }
}

void ViraDuravoGameManager::TakeIntoHand(TileUnit& unit, UnitType faction)
{
    unit.IsSummon = true;
    unit.ResetUnitStat();
    const int index = GetFactionIndex(faction);
    if (index >= 0 && index < static_cast<int>(_playerHand.size())) {
        if (CardsPile* hand = _playerHand[static_cast<std::size_t>(index)].Get()) {
            hand->Add(&unit.GetGameObject(), true);
        }
    }
    OnHandChange.Raise();
}

bool ViraDuravoGameManager::TryTakeHandSummon(TileUnit& unit)
{
    const auto found = std::find_if(
        _awaitedHandSummons.begin(), _awaitedHandSummons.end(), [&unit](const HandSummon& summon) {
            return summon.UnitId == unit.Data().ID && summon.Faction == unit.UnitFaction();
        });
    if (found == _awaitedHandSummons.end()) {
        return false;
    }
    const UnitType faction = found->Faction;
    _awaitedHandSummons.erase(found);
    TakeIntoHand(unit, faction);
    return true;
}

// --- remote calls

void ViraDuravoGameManager::RegisterDrawRpcs()
{
    auto& view = GetView();
    view.RegisterRpcWithInfo<bool>("RPC_RequestSpecialDraw", [this](bool spendCP, const MessageInfo& info) {
        if (!IsMasterClient()) {
            return;
        }
        const int index = GetPlayerIndex(info.Sender);
        // The turn comes before the side's points, hand and deck.
        const ActionRefusal refusal = IsCurrentTurn(info.Sender) ? CheckSpecialDraw(spendCP, index)
                                                                 : ActionRefusal{ActionRefusal::Kind::Sender};
        if (!RefusedRequest(info, nullptr, 0, refusal)) {
            SendApply("RPC_ApplySpecialDraw", {spendCP, index});
        }
    });
    view.RegisterRpcWithInfo<bool, int>("RPC_ApplySpecialDraw",
                                        [this](bool spendCP, int playerIndex, const MessageInfo& info) {
                                            if (AcceptApply(info) && IsDrawingSide(playerIndex)) {
                                                ApplySpecialDraw(spendCP, playerIndex);
                                            }
                                        });

    view.RegisterRpcWithInfo<int, int, bool>("RPC_RequestSummonOnHand", [this](int factionInt,
                                                                               int conditionInt,
                                                                               bool summonerIsBlessing,
                                                                               const MessageInfo& info) {
        if (!IsMasterClient()) {
            return;
        }
        const auto faction = static_cast<UnitType>(factionInt);
        const auto condition = static_cast<SpecialEffectCondition>(conditionInt);
        // Only the master's own board asks: the other player cannot put cards into a hand.
        const auto pending = std::find_if(
            _pendingHandSummons.begin(), _pendingHandSummons.end(), [&](const HandSummon& summon) {
                return summon.Faction == faction && summon.Condition == condition &&
                       summon.Blessed == summonerIsBlessing;
            });
        if (!info.Sender.IsMasterClient || pending == _pendingHandSummons.end()) {
            engine::Log::Warning("[SummonOnHand] Ignored a summon to hand that this board did not ask for");
            OnActionRefused.Raise({ActionRefusal::Kind::Sender});
            return;
        }
        _pendingHandSummons.erase(pending);
        if (IsHandFull(faction)) {
            engine::Log::Warning(std::string("[SummonOnHand] Ignored a summon to the full hand of ") +
                                 FactionName(faction) + ".");
            return;
        }
        // Not the gameplay stream: the master's turn work must draw on in step with the other client.
        const int seed =
            engine::CosmeticRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        engine::RandomStream stream(static_cast<std::uint32_t>(seed));
        const int summonID =
            SummonIdForRoll(condition, summonerIsBlessing, stream.Range(0, SPIRIT_ROLL_RANGE));
        SendApply("RPC_ApplySummonOnHand", {seed, summonID, factionInt});
    });
    view.RegisterRpcWithInfo<int, int, int>(
        "RPC_ApplySummonOnHand", [this](int /*seed*/, int summonID, int factionInt, const MessageInfo& info) {
            // The seed chose the id on the master; every client takes the id as it comes.
            if (AcceptApply(info) && IsDrawingSide(factionInt - 1)) {
                ApplySummonOnHand(static_cast<UnitType>(factionInt), summonID);
            }
        });
}

} // namespace Vesk::Gameplay
