// Building a battle from its mode: story, tutorial and debug, local versus and
// online versus in a room of two.

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/RoomClient.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"
#include "game/Gameplay/SinBattleManager.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/TileUnitView.hpp"
#include "game/Gameplay/Tutorial/CoreGameplayTutorial.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

namespace Vesk::Gameplay {

namespace {

// Turns the chosen mode into a running battle. Start registers the remote calls and, outside
// versus, may run Setup, which resets the counters, picks decks, terrain and first side, and then
// creates the units; later steps read what earlier ones left. Offline, Setup ends in
// StartBattleFlow. In online versus RPC_StartGame leads to Setup through StartVersusGameFromRoom,
// the master then sends seeds for terrain and decks, and FinalizeSetup starts the flow on each
// client. Per-side arrays use 0 for Blue and 1 for Red, while the matching UnitType values are one
// higher.
constexpr int FIRST_TURN_ROLL_MAX = 100;
// Rolls from this value up give Blue the first turn: 50 goes to Blue, 49 to Red.
constexpr int FIRST_TURN_ROLL_BLUE = 50;
constexpr int THREAT_LEVEL_FOR_EXTRA_CP = 4;
constexpr int ITEMS_PER_BOUNDLESS_BELLY_STEP = 5;
constexpr float SPEED_UP_SCALE = 2.0f;

// Units that no longer exist are dropped, so the result can be shorter than the input. The order
// is kept, which the seeded shuffle in SetupOnlineDeck relies on.
std::vector<engine::GameObject*> ObjectsOf(const std::vector<engine::Ref<TileUnit>>& units)
{
    std::vector<engine::GameObject*> objects;
    for (const auto& ref : units) {
        if (TileUnit* unit = ref.Get()) {
            objects.push_back(&unit->GetGameObject());
        }
    }
    return objects;
}

} // namespace

// Must run before Setup, and so before Start when SetupOnStart is set, because Setup reads these
// references once. It tests the sin managers, Red's bot and the hand for null, so those may be
// left out.
void ViraDuravoGameManager::WireBattle(SinBattleManager* blueSins, SinBattleManager* redSins,
                                       BotManager* redBot, BotManager* greenBot, CardsPile* player2OriginHand)
{
    _blueSinManager.Reset(blueSins);
    _redSinManager.Reset(redSins);
    _redBotManager.Reset(redBot);
    _greenBotManager.Reset(greenBot);
    _player2OriginHand.Reset(player2OriginHand);
}

CoreGameplayTutorial* ViraDuravoGameManager::Tutorial() const
{
    return GetGameObject().GetComponent<CoreGameplayTutorial>();
}

// A result of -1 means that there is no tutorial component on this object.
int ViraDuravoGameManager::TutorialStep() const
{
    const CoreGameplayTutorial* tutorial = Tutorial();
    return tutorial == nullptr ? -1 : tutorial->TutorialStep;
}

void ViraDuravoGameManager::ProgressTutorialStep()
{
    if (CoreGameplayTutorial* tutorial = Tutorial()) {
        tutorial->ProgressTutorialStep();
    }
}

// The tutorial flags come before Setup because Setup chooses LP, decks and the first side by them.
// With TestVersusMode on, Setup is not run from here but waits for the master's RPC_StartGame.
void ViraDuravoGameManager::Start()
{
    if (Tutorial() != nullptr) {
        IsTutorialScene = true;
        if (auto* data = Core::GameData::Instance()) {
            data->isDebugMode = true;
        }
    }
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->isTutorial = IsTutorialScene;
    }
    RegisterBattleRpcs();
    HookUpMainCharacterButtons();
    ConfigurePassiveBattlePanels();
    if (SetupOnStart && !TestVersusMode) {
        Setup();
    }
}

bool ViraDuravoGameManager::InOnlineRoom() const
{
    const auto* client = engine::net::RoomClient::Current();
    return client != nullptr && client->InRoom();
}

// Also false when there is no room client at all, so a false result does not mean that another
// client is the master.
bool ViraDuravoGameManager::IsMasterClient() const
{
    const auto* client = engine::net::RoomClient::Current();
    return client != nullptr && client->IsMasterClient();
}

void ViraDuravoGameManager::ResetCP()
{
    for (std::size_t i = 0; i < 2; ++i) {
        _playerCommandPoint[i]->SetValue(0);
        _currentPlayerCommandPoint[i]->SetValue(0);
    }
}

// In a room the answer depends on the client's role, whoever's turn it is: the master is side 0
// and the other player side 1. Outside a room it follows the turn.
int ViraDuravoGameManager::GetLocalPlayerTurnIndex() const
{
    if (InOnlineRoom()) {
        return IsMasterClient() ? 0 : 1;
    }
    return m_currentPlayerTurnIndex;
}

// Blue belongs to the master client and Red to the first listed player who is not the master. A
// result of 0 means no owner was found, as happens outside an online versus battle or while Red
// has no player.
int ViraDuravoGameManager::GetOwnerActorByFaction(UnitType faction) const
{
    if (!TestVersusMode || !InOnlineRoom()) {
        return 0;
    }
    // InOnlineRoom has just shown that the client exists, so it is used below without a null test.
    const auto* client = engine::net::RoomClient::Current();
    if (faction == UnitType::Blue) {
        const auto* master = client->MasterClient();
        return master == nullptr ? 0 : master->ActorNumber;
    }
    for (const auto& player : client->PlayerList()) {
        if (!player.IsMasterClient) {
            return player.ActorNumber;
        }
    }
    return 0;
}

// The six directions are numbered 0 to 5 around the tile, and the opposite one lies three steps
// on: 1 gives 4, and 4 gives 7 % 6 = 1. An index outside the range gives -1.
int ViraDuravoGameManager::CheckOppositeDirection(int index)
{
    return index >= 0 && index <= 5 ? (index + 3) % 6 : -1;
}

void ViraDuravoGameManager::RegisterUnit(TileUnit& unitObj, int ownerActorNumber)
{
    // A unit summoned in battle has to be claimed here first, otherwise it would be added to a
    // player's deck cards below. The hand summon is not tried once a network summon has taken the
    // unit.
    if (TryTakeNetworkSummon(unitObj) || TryTakeHandSummon(unitObj)) {
        return;
    }
    const auto* client = engine::net::RoomClient::Current();
    const auto* master = client == nullptr ? nullptr : client->MasterClient();
    // Without a known master, the unit falls through to the second player's list.
    if (master != nullptr && ownerActorNumber == master->ActorNumber) {
        _1StPlayerActualCard.emplace_back(&unitObj);
    } else {
        _2NdPlayerActualCard.emplace_back(&unitObj);
    }
}

// Adds one unit id to a versus deck and returns false, leaving the deck unchanged, for a missing
// deck, an unknown unit or a full deck. The overload without parameters does something else: it
// sends the shuffle seeds.
bool ViraDuravoGameManager::SetupVersusDeck(int id, int pid)
{
    const auto* data = Core::GameData::Instance();
    if (pid < 0 || pid >= static_cast<int>(_playerDeckData.size())) {
        engine::Log::Warning("Versus deck " + std::to_string(pid) + " does not exist; unit " +
                             std::to_string(id) + " ignored");
        return false;
    }
    // Refers into the deck vector, so it may be taken only after pid has passed the range test
    // above.
    auto& units = _playerDeckData[static_cast<std::size_t>(pid)].Units;
    if (data == nullptr || data->FindUnit(id) == nullptr) {
        engine::Log::Warning("Versus deck " + std::to_string(pid) + ": unknown unit id " +
                             std::to_string(id) + " ignored");
        return false;
    }
    // Tested before the id is added, so a deck can reach MAX_VERSUS_DECK_SIZE but not pass it.
    if (static_cast<int>(units.size()) >= MAX_VERSUS_DECK_SIZE) {
        engine::Log::Warning("Versus deck " + std::to_string(pid) + " is full; unit " + std::to_string(id) +
                             " ignored");
        return false;
    }
    units.push_back(id);
    return true;
}

// Each client reads both players' unit lists from the room's player properties and builds both
// decks for itself. Unusable entries are skipped with a warning, and the battle is still set up
// with what remains.
void ViraDuravoGameManager::StartVersusGameFromRoom()
{
    const auto* client = engine::net::RoomClient::Current();
    if (client == nullptr || !client->InRoom()) {
        engine::Log::Warning("The versus battle starts only in a room");
        return;
    }
    // SetupVersusDeck refuses any deck outside this vector, so the two empty decks must exist
    // first. Assigning also drops old ids, to which new ones would otherwise be appended.
    _playerDeckData.assign(2, DeckData{});
    _sideActors = {GetOwnerActorByFaction(UnitType::Blue), GetOwnerActorByFaction(UnitType::Red)};
    const auto players = client->PlayerList();
    // Stops at two decks, so a further player in the list would be ignored.
    for (std::size_t p = 0; p < players.size() && p < _playerDeckData.size(); ++p) {
        const auto& units = players[p].Properties.value("units", engine::net::NetValue::array());
        if (!units.is_array()) {
            engine::Log::Warning("Player " + std::to_string(players[p].ActorNumber) + " has no unit list");
            continue;
        }
        for (const auto& id : units) {
            if (id.is_number_integer()) {
                SetupVersusDeck(id.get<int>(), static_cast<int>(p));
            } else {
                engine::Log::Warning("Player " + std::to_string(players[p].ActorNumber) +
                                     ": a unit entry that is not a number is ignored");
            }
        }
    }
    engine::Log::Info("Should Start Game");
    Setup();
}

// Creates a local unit without a network view, for battles outside online versus. The unit
// receives the manager and the board before CreateUnit fills in its data; with no board that step
// is left out.
TileUnit* ViraDuravoGameManager::SpawnUnit(const Core::UnitData& data, UnitType faction)
{
    auto& object = engine::GameObject::Create("Unit_" + std::to_string(data.ID));
    auto& unit = object.AddComponent<TileUnit>();
    if (auto* board = _terrainManager.Get()) {
        unit.Setup(*this, *board);
    }
    unit.CreateUnit(data, faction, false);
    AttachCardView(object);
    return &unit;
}

void ViraDuravoGameManager::AttachCardView(engine::GameObject& unitObject) const
{
    // A scale of 0 or less turns card views off. The component test keeps a second call from
    // attaching another view to the same unit.
    if (CardViewScale > 0.0f && unitObject.GetComponent<TileUnitView>() == nullptr) {
        TileUnitView::Attach(unitObject, CardViewScale);
    }
}

// Other clients return at once, since a unit created by each of them would appear more than once.
// The three values travel with the object in the order unit id, faction, owner's actor number, and
// whatever reads them must keep to that order.
void ViraDuravoGameManager::SpawnPlayerUnits(const std::vector<std::shared_ptr<Core::UnitData>>& units,
                                             UnitType unitType, int ownerActorNumber)
{
    auto* client = engine::net::RoomClient::Current();
    if (client == nullptr || !client->IsMasterClient()) {
        return;
    }
    for (const auto& data : units) {
        if (data != nullptr) {
            client->Instantiate("TileUnit", {}, 0.0f,
                                {data->ID, static_cast<int>(unitType), ownerActorNumber});
        }
    }
}

// Versus gives Blue the first turn without a roll, because separate rolls on two clients could
// name different sides. ApplySetupSins may still overrule the result in a story battle.
void ViraDuravoGameManager::RandomPlayerFirstTurn()
{
    if (TestVersusMode) {
        SetCurrentPlayerTurnIndex(0);
        return;
    }
    const auto* data = Core::GameData::Instance();
    if (engine::Random::Range(0, FIRST_TURN_ROLL_MAX) >= FIRST_TURN_ROLL_BLUE) {
        SetCurrentPlayerTurnIndex(0);
        ToggleEndTurnButton(true);
    } else {
        SetCurrentPlayerTurnIndex(1);
        if (data == nullptr || !data->StoryMode) {
            ToggleEndTurnButton(true);
        }
    }
}

// Needs game data, a board and two deck managers, and runs once per manager. The done flag is set
// only after that check, so a call that failed for a missing part can be made again later.
void ViraDuravoGameManager::Setup()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr || _terrainManager.Get() == nullptr || _deckManager.size() < 2) {
        engine::Log::Error("The battle cannot be set up without game data, a board and two card managers");
        return;
    }
    if (_setupDone) {
        engine::Log::Warning("The battle is already set up");
        return;
    }
    _setupDone = true;
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->isOptionButtonInGameplayActive = true;
        input->isUnitCommandInGameplayActive = false;
    }
    Session& run = data->CurrentSession;
    // Only a story battle reads the run; versus never touches it.
    const bool story = data->StoryMode && !TestVersusMode;
    // Versus and other battles outside story mode get 0, so the enemy's threat bonuses below add
    // nothing there.
    const int threat = story ? run.ThreatLevel.Value() : 0;

    SummonQueue.clear();
    IsEndGame = false;
    _lastBattleResult = -1;
    _pendingCheckLPAfterCombat = false;
    ResetSpecialVictoryState();
    ToggleEndTurnButton(false);

    _redSins.clear();
    _greenSins.clear();
    _blueSins.clear();
    _lastTurnUnspentCP.assign(2, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        KillingSpree[i]->SetValue(0);
        WrathfulExecutionCount[i]->SetValue(0);
        DeathWishCount[i]->SetValue(0);
        WarCryCount[i]->SetValue(0);
    }
    _firstBlood.assign(2, false);
    _wrathfulExecution.assign(2, false);
    _maxHand.assign(2, DEFAULT_MAX_HAND);
    _playerPass.assign(2, false);
    _usedEquipment.clear();
    _usedConsumable.clear();
    _retryRestoreConsumable.clear();
    _maxPlayerLP = {DEFAULT_MAX_LP, IsTutorialScene ? TUTORIAL_MAX_LP_RED : DEFAULT_MAX_LP};
    ResetCP();

    // Covers entries 1 and 2, the opponents; Blue's entry 0 is filled by the mode branches below.
    // With a start BP of 2 and a threat of 3, each opponent begins with 5.
    for (std::size_t i = 1; i < 3; ++i) {
        _playerLP[i]->SetValue(data->EnemyStartLP);
        _playerBlessCount[i]->SetValue(data->EnemyStartBP + threat);
    }
    _drawSubscriptions.clear();
    for (const auto& ref : _deckManager) {
        if (DemoScript* deck = ref.Get()) {
            _drawSubscriptions.push_back(deck->OnDrawCard.Subscribe(
                [this](TileUnit& unit, UnitType faction) { HandleOnDrawACard(unit, faction); }));
        }
    }
    // Clearing the shared flag lets the later StoryMode tests stand without a versus test beside
    // them. It agrees with the value of story worked out above.
    if (TestVersusMode) {
        data->StoryMode = false;
    }

    // Returns a copy, so replacing or extending the battle's deck does not alter the list in
    // BattleDeckData. A bad index or a null entry gives an empty deck instead of ending the
    // set-up.
    const auto deckAt = [data](int index) {
        const auto& decks = data->BattleDeckData;
        if (index >= 0 && index < static_cast<int>(decks.size()) && decks[static_cast<std::size_t>(index)]) {
            return *decks[static_cast<std::size_t>(index)];
        }
        engine::Log::Warning("No battle deck " + std::to_string(index) +
                             "; the side starts with an empty deck");
        return DeckData{};
    };
    // Only grows the vector, so decks that StartVersusGameFromRoom has already filled are kept.
    if (_playerDeckData.size() < 2) {
        _playerDeckData.resize(2);
    }
    if (IsTutorialScene) {
        _playerDeckData[0] = deckAt(_playerDeckID[0]);
        _playerDeckData[1] = deckAt(_playerDeckID[1]);
        SetupGameTime(GameTime::Midday);
    }
    if (data->StoryMode && data->isDebugMode) {
        _playerDeckData[0] = deckAt(_playerDeckID[0]);
        _playerDeckData[1] = deckAt(_playerDeckID[1]);
        SetupGameTime(GameTime::Morning);
        _playerLP[0]->SetValue(DEFAULT_MAX_LP);
        _playerBlessCount[0]->SetValue(STORY_DEBUG_BLUE_BP);
        // Replaces the whole list before the equipment is appended. UseItem takes items out of
        // this list in debug mode.
        _mockItems.assign(data->AvailableConsumable.begin(), data->AvailableConsumable.end());
        _mockItems.insert(_mockItems.end(), data->AvailableEquipment.begin(), data->AvailableEquipment.end());
    } else if (data->StoryMode) {
        // Comes before the run's fields are copied, so that changes it makes to them are picked up
        // by the lines below.
        PrepareEnemy();
        SetupGameTime(run.CurrentGameTime);
        _battleType = run.NextBattleType;
        _playerDeckData[0] = run.CurrentDeckData;
        _playerDeckData[1] = run.NextBattleEnemyDeck;
        // A threat of 3 at 10 gold per level gives Red 30. ApplySetupSins reads this amount for
        // GoldToGlory, so it has to be set before that call.
        EnemyGold = threat * data->EnemyGoldPerThreatLevel;
        _blueSins = run.CurrentSins;
        _playerLP[0]->SetValue(run.MaxLP);
        _playerBlessCount[0]->SetValue(run.CurrentBP.Value());
    } else {
        PlayWithAI = data->PlayWithBot && !TestVersusMode;
        // Online versus skips this: its decks were read from the room, and FinalizeSetup sets its
        // time of day.
        if (!TestVersusMode) {
            SetupGameTime(GameTime::Morning);
            _playerDeckData[0] = data->P1VersusDeckData;
            _playerDeckData[1] = data->P2VersusDeckData;
        }
        _playerLP[0]->SetValue(data->MaxLPVersusMode);
        _playerLP[1]->SetValue(data->MaxLPVersusMode);
        for (std::size_t i = 0; i < 3; ++i) {
            _playerBlessCount[i]->SetValue(0);
        }
    }

    // A TalonTroop main character brings the tag synergies; the debug set-up names the faction itself.
    if (auto* synergies = _synergyManager.Get();
        synergies != nullptr && data->StoryMode &&
        (data->isDebugMode ? TestMainCharacterFaction : run.Faction) == SynergyManager::SYNERGY_FACTION) {
        synergies->LoadDeck(_playerDeckData[0]);
    }
    if (auto* sins = _blueSinManager.Get()) {
        sins->Setup(_blueSins, UnitType::Blue);
    }
    if (auto* sins = _redSinManager.Get()) {
        sins->Setup(_redSins, UnitType::Red);
    }
    SetUpInventory();
    RefreshBattleInfoButtons();
    // Outside versus the terrain is built here at once. In a room the master sends a seed instead,
    // and each client builds its terrain when that call arrives.
    if (!TestVersusMode) {
        if (data->StoryMode) {
            // The board reads the run's threat level, and uses the run's forced location type once.
            _terrainManager->StoryThreatLevel = data->CurrentSession.ThreatLevel.Value();
            _terrainManager->NextBattleTerrainManipulator = data->CurrentSession.NextBattleTerrainManipulator;
            data->CurrentSession.NextBattleTerrainManipulator = TerrainType::None;
        }
        _terrainManager->SetupTerrainType(static_cast<int>(_battleType));
    } else if (InOnlineRoom()) {
        SetupVersusTerrain();
    }
    ForceUpdateLight();
    // Emptied before units are created, because the loops below and, online, RegisterUnit append
    // to these lists.
    _1StPlayerActualCard.clear();
    _2NdPlayerActualCard.clear();

    // These bonuses add to the start values, so they must follow the lines that set them. A Battle
    // node raises both opponents, the threat bonus entry 1 alone: 20 LP with a node bonus of 5 and
    // 2 per threat level at threat 3 becomes 20 + 5 + 6 = 31.
    if (data->StoryMode && !IsTutorialScene && !data->isDebugMode) {
        if (_battleType == BattleType::Battle) {
            for (std::size_t i = 1; i < 3; ++i) {
                AddTo(_playerLP[i], data->EnemyBonusLPInBattleNode);
                AddTo(_playerBlessCount[i], data->EnemyBonusBPInBattleNode);
            }
        }
        AddTo(_playerLP[1], data->AdditionalLPPerThreatLV * threat);
    }
    // Replaces whatever LP Red has collected so far, so it has to stay below the bonuses.
    if (data->isDebugMode) {
        _playerLP[1]->SetValue(IsTutorialScene ? 5 : DEFAULT_MAX_LP);
    }

    // The manager, Red's deck and Red's bot must all refer to the same pile, or a card drawn by
    // one would be missing from the hand another one reads.
    if (auto* redHand = _player2OriginHand.Get()) {
        _playerHand[1].Reset(redHand);
        _deckManager[1]->hand.Reset(redHand);
        if (auto* bot = _redBotManager.Get(); bot != nullptr && bot->CardManager) {
            bot->CardManager->hand.Reset(redHand);
        }
    }
    RandomPlayerFirstTurn();
    for (std::size_t i = 0; i < 2; ++i) {
        // Sets the points outright, so it must come before ApplySetupSins, whose additions it
        // would otherwise wipe out.
        _playerCommandPoint[i]->SetValue(data->StartCP);
        _playerBonusCommandPoint[i] = 0;
    }
    if (story) {
        ApplySetupSins();
    }
    // Follows the roll so that Blue starts whatever it gave, and comes before the units are read
    // below so that the cards are made from the tutorial deck.
    if (IsTutorialScene) {
        SetCurrentPlayerTurnIndex(0);
        _playerDeckData[0] = deckAt(TUTORIAL_BLUE_DECK_INDEX);
    }
    // Taken after the bonuses and sins, so LP gained from threat or FloatAbove raises the maximum
    // as well.
    _maxPlayerLP = {_playerLP[0]->Value(), _playerLP[1]->Value()};

    const auto first = static_cast<std::size_t>(m_currentPlayerTurnIndex);
    // The side to move gets one extra point and has its spendable points filled. With a StartCP of
    // 2 and no sin bonus it starts with 3 to spend, while the other side's spendable points are
    // still the 0 left by ResetCP.
    AddTo(_playerCommandPoint[first], 1);
    _currentPlayerCommandPoint[first]->SetValue(_playerCommandPoint[first]->Value());
    // Stored as a UnitType number, one above the turn index: 1 for Blue, 2 for Red.
    _firstFactionPlay = m_currentPlayerTurnIndex + 1;

    const auto& blueUnits = _playerDeckData[0].GetAllUnit();
    _playerDeckCount[0]->SetValue(static_cast<int>(blueUnits.size()));
    if (TestVersusMode) {
        const auto* client = engine::net::RoomClient::Current();
        const auto* master = client == nullptr ? nullptr : client->MasterClient();
        // Stays -1 when the room has no second player, which keeps Red's units from being taken
        // for the master's in RegisterUnit.
        int other = -1;
        if (client != nullptr) {
            for (const auto& player : client->PlayerList()) {
                if (!player.IsMasterClient) {
                    other = player.ActorNumber;
                    break;
                }
            }
        }
        // The units are created before the seeds go out, because SetupOnlineDeck builds each deck
        // from the units registered by then.
        SpawnPlayerUnits(blueUnits, UnitType::Blue, master == nullptr ? 0 : master->ActorNumber);
        SpawnPlayerUnits(_playerDeckData[1].GetAllUnit(), UnitType::Red, other);
        SetupVersusDeck();
    } else {
        for (const auto& unit : blueUnits) {
            if (unit != nullptr) {
                _1StPlayerActualCard.emplace_back(SpawnUnit(*unit, UnitType::Blue));
            }
        }
        _deckManager[0]->SetupDeck(ObjectsOf(_1StPlayerActualCard), UnitType::Blue, !IsTutorialScene);
    }

    if (!IsTutorialScene) {
        if (data->StoryMode) {
            // Story mode gives Red the units in _modifiedDeckData, not the plain deck, so the
            // blessing step has to come before both the count and the spawning. Equipment is
            // assigned before the cards enter the deck.
            AssignBlessUnits(_playerDeckData[1].GetAllUnit());
            _playerDeckCount[1]->SetValue(static_cast<int>(_modifiedDeckData.size()));
            for (const auto& unit : _modifiedDeckData) {
                _2NdPlayerActualCard.emplace_back(SpawnUnit(unit, UnitType::Red));
            }
            AssignEquipmentToBotUnits(_2NdPlayerActualCard);
            _deckManager[1]->SetupDeck(ObjectsOf(_2NdPlayerActualCard), UnitType::Red, true);
        } else {
            const auto& redUnits = _playerDeckData[1].GetAllUnit();
            _playerDeckCount[1]->SetValue(static_cast<int>(redUnits.size()));
            if (!TestVersusMode) {
                for (const auto& unit : redUnits) {
                    if (unit != nullptr) {
                        _2NdPlayerActualCard.emplace_back(SpawnUnit(*unit, UnitType::Red));
                    }
                }
                _deckManager[1]->SetupDeck(ObjectsOf(_2NdPlayerActualCard), UnitType::Red, true);
            }
        }
        const auto* save = Common::VeskSaveManager::Instance();
        // The tutorial leaves the time scale as it is; other battles follow the saved setting and
        // run at normal speed without a save manager.
        engine::Time::SetTimeScale(save != nullptr && save->GetBool("GameSpeedUp", false) ? SPEED_UP_SCALE
                                                                                          : 1.0f);
    }
    if (IsTutorialScene) {
        SetupTutorialOpponents();
    }

    if (TestVersusMode) {
        // Sent by the master after its terrain and deck calls, since the battle needs both. This
        // function returns without starting the flow, which FinalizeSetup does on each client.
        if (IsMasterClient()) {
            GetView().Rpc("FinalizeSetup", engine::net::RpcTarget::All);
        }
        return;
    }
    StartBattleFlow();
}

// Fills two units that are already referenced by the manager instead of spawning new ones. If one
// cannot be filled it is skipped with a warning, and the other is still handled.
void ViraDuravoGameManager::SetupTutorialOpponents()
{
    const auto* data = Core::GameData::Instance();
    for (auto [slot, id] : {std::pair{&TutorBotUnit, TUTORIAL_RED_UNIT}, std::pair{&TutorBotUnit2, TUTORIAL_RED_UNIT_2}}) {
        TileUnit* unit = slot->Get();
        // The constant is used as a position in UnitList, not looked up as a unit id, so
        // reordering that list changes the tutorial's opponents.
        const auto index = static_cast<std::size_t>(id);
        if (unit == nullptr || data == nullptr || index >= data->UnitList.size() || !data->UnitList[index]) {
            engine::Log::Warning("The tutorial's Red unit " + std::to_string(id) + " cannot be placed");
            continue;
        }
        unit->CreateUnit(*data->UnitList[index], UnitType::Red, false);
        // The tile is marked as Red's directly, since this path fills the unit without calling a
        // deploy step.
        if (TerrainTile* tile = unit->CurrentTerrain()) {
            tile->SetIndicatorFaction(static_cast<int>(UnitType::Red));
            tile->SetIndicatorState(TerrainTile::DominatedIndicator, true, 0.0f);
        }
        unit->SetSideImage();
    }
    if (TerrainTile* tile = TutorTile.Get()) {
        tile->ClearTargetIndicator();
    }
}

// Setup calls this after the start points and LP are set and before it works out the first side's
// extra point and the LP maximum, so changes made here count in both.
void ViraDuravoGameManager::ApplySetupSins()
{
    auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    Session& run = data->CurrentSession;
    const int threat = run.ThreatLevel.Value();
    if (threat >= THREAT_LEVEL_FOR_EXTRA_CP) {
        AddTo(_playerCommandPoint[1], 1);
    }
    // A value of 2 gives Blue the first turn at any hour, a value of 1 only by day. The time of
    // day must therefore be set before this runs.
    const int firstAmongEqual = HaveSin(UnitType::Blue, SinAbility::FirstAmongEqual);
    if (firstAmongEqual == 2 || (firstAmongEqual == 1 && IsCurrentTimeDaytime())) {
        SetCurrentPlayerTurnIndex(0);
    }
    // A catalogue parameter of 0 turns a divided bonus off rather than dividing by zero.
    if (const int param = SinParamAtIndex(0, SinAbility::GoldToGlory); param > 0) {
        // Whole division: 70 gold with a parameter of 30 gives 2 points and the remaining 10 give
        // nothing. The gold itself is not spent.
        AddTo(_playerCommandPoint[0], run.Gold.Value() / param);
    }
    if (const int param = SinParamAtIndex(1, SinAbility::GoldToGlory); param > 0) {
        AddTo(_playerCommandPoint[1], EnemyGold / param);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        _maxHand[i] += SinParamAtIndex(static_cast<int>(i), SinAbility::MajesticCommand);
    }
    // The fight's id is recorded once the bonus is paid, so setting up the same fight again does
    // not add it to the run a second time.
    if (HaveSin(UnitType::Blue, SinAbility::PridefulAscent) > 0 &&
        run.PridefulAscentPaidFightId != run.FightId) {
        run.CurrentBP.SetValue(run.CurrentBP.Value() + SinParamAtIndex(0, SinAbility::PridefulAscent));
        run.PridefulAscentPaidFightId = run.FightId;
    }
    const std::array<engine::Ref<TileUnit>*, 2> headquarters{&PlayerHQ, &EnemyHQ};
    for (std::size_t i = 0; i < 2; ++i) {
        if (HaveSinAtIndex(static_cast<int>(i), SinAbility::FloatAbove) > 0) {
            // Grows with threat: a threat of 3 and a parameter of 2 add 6 LP, and a threat of 0
            // adds none. The headquarters is updated after the counter, so that it can read the
            // new value.
            AddTo(_playerLP[i], threat * SinParamAtIndex(static_cast<int>(i), SinAbility::FloatAbove));
            if (TileUnit* hq = headquarters[i]->Get()) {
                hq->UpdateUnitParameter(false);
            }
        }
    }
    // The brackets make the item count round down to whole steps first. With 14 items and a
    // parameter of 3 that is 2 steps and 6 points; multiplying first would give 42 / 5 = 8.
    AddTo(_playerCommandPoint[0], SinParamAtIndex(0, SinAbility::BoundlessBelly) *
                                      (static_cast<int>(run.Items.size()) / ITEMS_PER_BOUNDLESS_BELLY_STEP));
}

// Last stage shared by both paths: Setup calls it directly offline, FinalizeSetup calls it online.
// The board pointer is used without a test here, as Setup has already required it.
void ViraDuravoGameManager::StartBattleFlow()
{
    for (TileUnit* hq : {PlayerHQ.Get(), EnemyHQ.Get()}) {
        if (hq != nullptr) {
            hq->SetupHQ();
        }
    }
    // The headquarters dominate their tiles: the counters start from that board.
    _terrainManager->UpdateDominatedTerrain();
    // Takes the faction number, hence one above the turn index.
    _terrainManager->UpdatePlayableTerrainForFaction(m_currentPlayerTurnIndex + 1, true);
    StartSequence(DelayStartBattle());
}

// The wait runs on the scaled clock, so a time scale of 2 halves it. The battle can end during the
// wait, and the first draw must not begin after that.
engine::Sequence ViraDuravoGameManager::DelayStartBattle()
{
    ToggleEndTurnButton(true);
    co_await engine::WaitSeconds(BATTLE_START_DELAY, engine::Clock::Scaled);
    if (!IsEndGame) {
        ChangePhase(Phase::FirstDraw);
    }
}

// The master does not build its terrain here but through the same seeded handler as the other
// client, so both draw from the same starting point.
void ViraDuravoGameManager::SetupVersusTerrain()
{
    if (IsMasterClient()) {
        GetView().Rpc("RPC_SetupTerrainWithSeed", engine::net::RpcTarget::All,
                      engine::Random::Range(0, SEED_MAX));
    }
}

// Both calls carry one seed, and SetupOnlineDeck loads it anew for each deck, so the second
// shuffle does not depend on how many draws the first one used.
void ViraDuravoGameManager::SetupVersusDeck()
{
    if (IsMasterClient()) {
        const int seed = engine::Random::Range(0, SEED_MAX);
        GetView().Rpc("RPC_SetupP1DeckWithSeed", engine::net::RpcTarget::All, seed);
        GetView().Rpc("RPC_SetupP2DeckWithSeed", engine::net::RpcTarget::All, seed);
    }
}

// Reseeds before touching the deck, so the clients must make the same draws from here to the end
// of the shuffle. An extra gameplay draw on one client would change its card order.
void ViraDuravoGameManager::SetupOnlineDeck(int playerIndex, int seed)
{
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    auto& units = playerIndex == 0 ? _1StPlayerActualCard : _2NdPlayerActualCard;
    DemoScript* deck = _deckManager[static_cast<std::size_t>(playerIndex)].Get();
    if (deck == nullptr) {
        return;
    }
    // Every client registered the units in the same order; the shared seed shuffles them alike.
    deck->SetupDeck(ObjectsOf(units), playerIndex == 0 ? UnitType::Blue : UnitType::Red, false);
    // Shuffled only after SetupDeck has received the cards.
    if (auto* pile = deck->deck.Get()) {
        pile->ShuffleCards();
    }
}

// Sets the time of day that Setup leaves open for versus, and does so before the flow starts so
// that the first phase already finds it.
void ViraDuravoGameManager::FinalizeSetup()
{
    SetupGameTime(GameTime::Morning);
    StartBattleFlow();
}

// A negative delta lowers the counter, and nothing here stops it from going below zero.
void ViraDuravoGameManager::AddTo(const SharedInt& counter, int delta) const
{
    counter->SetValue(counter->Value() + delta);
}

// Converts a per-side index to the UnitType one above it, so 0 asks about Blue and 1 about Red.
int ViraDuravoGameManager::HaveSinAtIndex(int index, SinAbility ability) const
{
    return HaveSin(static_cast<UnitType>(index + 1), ability);
}

int ViraDuravoGameManager::SinParamAtIndex(int index, SinAbility ability) const
{
    return SinParam(static_cast<UnitType>(index + 1), ability);
}

} // namespace Vesk::Gameplay
