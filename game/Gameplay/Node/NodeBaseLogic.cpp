// What a node is for, run a second after the visit: battles, screens, events, the port
// and the way to the next world.

#include "game/Gameplay/Node/NodeBase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/Run/BlackMarketPanel.hpp"
#include "game/UI/Run/BlackSmithPanel.hpp"
#include "game/UI/Run/Church/ChurchPanel.hpp"
#include "game/UI/Run/GameEventPanel.hpp"
#include "game/UI/Run/RecruitPanel.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Run/TavernPanel.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::Gameplay {
namespace {

using DeckList = Core::ContentLists::DeckList;

bool IsValidDeck(const std::shared_ptr<DeckData>& deck, const Core::GameData& data)
{
    return deck != nullptr && !deck->Units.empty() && deck->Units.front() >= 0 &&
           deck->Units.front() < static_cast<int>(data.UnitList.size());
}

std::shared_ptr<DeckData> RandomValidDeck(const DeckList& decks, const Core::GameData& data)
{
    DeckList valid;
    std::copy_if(decks.begin(), decks.end(), std::back_inserter(valid),
                 [&data](const auto& deck) { return IsValidDeck(deck, data); });
    if (valid.empty()) {
        return nullptr;
    }
    return valid[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(valid.size())))];
}

// Shows a node screen: activates its object and opens its window when it has one.
void ShowScreen(engine::Component& screen)
{
    screen.GetGameObject().SetActive(true);
    if (auto* window = screen.GetGameObject().GetComponent<engine::ui::UIWindow>()) {
        window->Show();
    }
}

} // namespace

std::shared_ptr<DeckData> NodeBase::ResolveEnemyDeck() const
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return nullptr;
    }
    if (_nodeType == WorldMapNodeType::BossBattle || IsBossNode) {
        const int world = data->CurrentSession.WorldIndex;
        return RandomValidDeck(world == 0   ? data->BossDeckDataWorld1
                               : world == 2 ? data->BossDeckDataWorld3
                                            : data->BossDeckDataWorld2,
                               *data);
    }
    const std::array<const DeckList*, 5> mobs{&data->MobDeckDataLV1, &data->MobDeckDataLV2, &data->MobDeckDataLV3,
                                              &data->MobDeckDataLV4, &data->MobDeckDataLV5};
    if (EnemyDeckID >= -5 && EnemyDeckID <= -1) {
        return RandomValidDeck(*mobs[static_cast<std::size_t>(-EnemyDeckID - 1)], *data);
    }
    if (EnemyDeckID >= 0 && EnemyDeckID < static_cast<int>(data->BattleDeckData.size())) {
        const auto& deck = data->BattleDeckData[static_cast<std::size_t>(EnemyDeckID)];
        if (IsValidDeck(deck, *data)) {
            return deck;
        }
    }
    return RandomValidDeck(data->MobDeckDataLV1, *data);
}

void NodeBase::AfterDelay(void (NodeBase::*step)())
{
    _delayed = StartSequence(DelayThen(step));
}

engine::Sequence NodeBase::DelayThen(void (NodeBase::*step)())
{
    co_await engine::WaitSeconds(LOGIC_DELAY_SECONDS, engine::Clock::Unscaled);
    (this->*step)();
}

void NodeBase::ExecuteUnifiedNodeLogic()
{
    switch (_nodeType) {
    case WorldMapNodeType::Battle:
    case WorldMapNodeType::BossBattle:
        AfterDelay(&NodeBase::BattleStep);
        break;
    case WorldMapNodeType::Tavern:
    case WorldMapNodeType::Blacksmith:
    case WorldMapNodeType::BlackMarket:
    case WorldMapNodeType::Church:
    case WorldMapNodeType::Treasure:
        AfterDelay(&NodeBase::ScreenStep);
        break;
    case WorldMapNodeType::Event:
    case WorldMapNodeType::EventCrisis:
    case WorldMapNodeType::Cultist:
        AfterDelay(&NodeBase::EventStep);
        break;
    case WorldMapNodeType::Port:
        if (auto* data = Core::GameData::Instance()) {
            data->CurrentSession.SaveNodePlayed("Enter Port");
        }
        break;
    case WorldMapNodeType::NextWorld:
        AfterDelay(&NodeBase::NextWorldStep);
        break;
    default:
        break;
    }
}

void NodeBase::BattleStep()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const auto deck = ResolveEnemyDeck();
    if (deck == nullptr) {
        engine::Log::Error(std::string("[NodeBase] Could not resolve a valid enemy deck for node '") +
                           GetGameObject().GetName() + "' (NodeID: " + std::to_string(NodeID) +
                           ", Type: " + std::string(WorldMapNodeTypeName(_nodeType)) +
                           ", EnemyDeckID: " + std::to_string(EnemyDeckID) + ").");
        // The player stays on a node that can still be played.
        StopSequence(_emptyLater);
        return;
    }
    data->CurrentSession.SetupFight(BattleType, *deck, DeckData(), IsFinalNode, Core::RewardType::None, 0, true);
}

void NodeBase::ScreenStep()
{
    RollRecruitOffers();
    engine::Ref<engine::Component> screen;
    if (GameEventManager) {
        switch (_nodeType) {
        case WorldMapNodeType::Tavern: screen = GameEventManager->TavernPanel; break;
        case WorldMapNodeType::Blacksmith: screen = GameEventManager->BlackSmithPanel; break;
        case WorldMapNodeType::BlackMarket: screen = GameEventManager->BlackMarketPanel; break;
        case WorldMapNodeType::Church: screen = GameEventManager->ChurchPanel; break;
        default: screen = GameEventManager->ShopPanel; break;
        }
    }
    if (!screen) {
        ScreenMissing();
        return;
    }
    if (_nodeType == WorldMapNodeType::Treasure) {
        GameEventManager->ShopPanel->RandomItem(UI::ShelfStock::EVERYTHING, UI::ShopType::Treasure, 0);
    }
    ShowScreen(*screen);
}

void NodeBase::EventStep()
{
    auto* data = Core::GameData::Instance();
    if (!GameEventManager || !GameEventManager->GameEventPanel || data == nullptr) {
        ScreenMissing();
        return;
    }
    std::optional<Core::GameEventDataConfig> event;
    int sinOverride = -1;
    if (_overrideEventID >= 0 && _overrideEventID < static_cast<int>(data->AllGameEvent.size())) {
        event = data->AllGameEvent[static_cast<std::size_t>(_overrideEventID)];
    } else if (int sinIndex = -1, bossEventId = -1;
               data->CurrentSession.TryGetPendingSinBossEvent(sinIndex, bossEventId)) {
        event = data->AllGameEvent[static_cast<std::size_t>(bossEventId)];
        sinOverride = sinIndex;
    } else {
        event = data->RandomEvent();
    }
    if (!event) {
        // Nothing qualifies: the screen stays closed and the visit counts as played.
        data->CurrentSession.SaveNodePlayed("No Event");
        return;
    }
    UI::GameEventPanel& panel = *GameEventManager->GameEventPanel;
    panel.GetGameObject().SetActive(true);
    panel.Show();
    panel.SetupGameEvent(*event, sinOverride);
}

void NodeBase::NextWorldStep()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Session& run = data->CurrentSession;
    run.WorldIndex = run.WorldIndex < 0 ? 1 : run.WorldIndex + 1;
    Session::ClearPlayedNode();
    run.LastedNodeID = 0;
    run.CurrentNodeID = 0;
    run.Save("NextWorldNode");
    run.GoToWorldMap();
}

void NodeBase::ScreenMissing()
{
    engine::Log::Warning(std::string("[NodeBase] The ") + std::string(WorldMapNodeTypeName(_nodeType)) +
                         " screen is not built yet; node '" + GetGameObject().GetName() + "' counts as played");
    if (auto* notices = engine::Engine::Current().FindObjectOfType<UI::NotificationManager>()) {
        notices->SetupNotification(UI::VeskLocalizeManager::Localize(SCREEN_MISSING_KEY));
    }
    if (auto* data = Core::GameData::Instance()) {
        data->CurrentSession.SaveNodePlayed("Screen Missing");
    }
}

void NodeBase::RollRecruitOffers()
{
    if (!RecruitPanel) {
        return;
    }
    switch (_nodeType) {
    case WorldMapNodeType::Tavern: RecruitPanel->RandomRecruitUnit(Core::RecruitType::Tavern); break;
    case WorldMapNodeType::Church: RecruitPanel->RandomRecruitUnit(Core::RecruitType::Church); break;
    case WorldMapNodeType::BlackMarket: RecruitPanel->RandomRecruitUnit(Core::RecruitType::BlackMarket); break;
    default: break;
    }
}

void NodeBase::InvalidateRecruitOffers()
{
    for (auto* panel : engine::Engine::Current().FindObjectsOfType<UI::RecruitPanel>(true)) {
        panel->InvalidateRecruitCache();
    }
}

} // namespace Vesk::Gameplay
