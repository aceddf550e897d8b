/*
 * Picks a battle's decks and settings from the game data, then builds the battle from them. The
 * config functions fill a BattleSceneConfig, which BuildBattleScene reads without changing it. The
 * manager is created first because the panels, board, units and cards are all wired to it; tiles,
 * headquarters, cards, camera and cursor follow in that order. A tile's id is its index in the
 * layout and in the tile vector alike, so tiles are created in layout order before anything looks
 * them up. When the manager does its own set-up, the decks arrive empty and the locations are left
 * to it.
 */
#include "game/Scenes/BattleScene.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/BattleSceneCamera.hpp"
#include "game/Scenes/BattleSceneCommandUI.hpp"
#include "game/Scenes/BattleSceneDial.hpp"
#include "game/Scenes/BattleSceneHud.hpp"
#include "game/Scenes/BattleSceneInfoPanel.hpp"
#include "game/Scenes/BattleSceneInventory.hpp"
#include "game/Scenes/BattleSceneLook.hpp"
#include "game/Scenes/BattleSceneNotices.hpp"
#include "game/Scenes/BattleSceneSins.hpp"
#include "game/Scenes/BattleSceneSquad.hpp"
#include "game/Gameplay/Bot/BotManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/HexagonCollider2D.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Common/SceneChange.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/BattleGameplaySelection.hpp"
#include "game/Gameplay/RunSceneRouter.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TerrainTileView.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/TileUnitView.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/AbilityActivationQueue.hpp"
#include "game/UI/Battle/GameplayGamepadSelectionManager.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace Vesk {

namespace {

using namespace Gameplay;

// Centre-to-centre distance of neighbouring tiles on the shipped board; the card look is made for it.
constexpr float CARD_TILE_SPACING = 2.0f;
constexpr float ROOT3 = 1.7320508f;

// The distance from the first tile to its first neighbour, or the shipped spacing.
float TileSpacing(const BoardLayout& layout)
{
    // One distance stands for the whole board, so the layout is taken to be evenly spaced. Ids
    // that are not tiles are passed over, and a board with no usable neighbour falls through to
    // the shipped spacing.
    if (!layout.Tiles.empty()) {
        for (int id : layout.Tiles.front().Neighbours) {
            if (layout.IsTile(id)) {
                const float spacing =
                    (layout.Tiles[static_cast<std::size_t>(id)].Position - layout.Tiles.front().Position)
                        .Length();
                // Two tiles on the same spot would give 0, which would shrink the cards and
                // hexagons to nothing.
                if (spacing > 0.0f) {
                    return spacing;
                }
            }
        }
    }
    return CARD_TILE_SPACING;
}

std::vector<TerrainData> LoadLocations()
{
    // Slot n belongs to the terrain type with value n. Each slot gets its type up front, so a type
    // absent from the file still has a plain definition that names it correctly.
    std::vector<TerrainData> definitions(static_cast<std::size_t>(TERRAIN_TYPE_COUNT));
    for (int type = 0; type < TERRAIN_TYPE_COUNT; ++type) {
        definitions[static_cast<std::size_t>(type)].Type = static_cast<TerrainType>(type);
    }
    const auto json = engine::Engine::Current().GetResources().LoadJson(BATTLE_LOCATIONS_RESOURCE);
    if (!json || !json->contains("Definitions") || !(*json)["Definitions"].is_array()) {
        engine::Log::Warning("Location definitions are missing; locations use plain definitions");
        return definitions;
    }
    for (const auto& entry : (*json)["Definitions"]) {
        // Entries that do not parse or that have type None are skipped. When two entries share a
        // type, the later one replaces the earlier.
        if (auto data = TerrainData::FromJson(entry); data && data->Type != TerrainType::None) {
            definitions[static_cast<std::size_t>(data->Type)] = *data;
        }
    }
    return definitions;
}

// The result has the same length and order as ids, with null for an id outside the board: with 10
// tiles, the ids 3, -1 and 12 give tile 3, null and null.
std::vector<TerrainTile*> PickTiles(const std::vector<TerrainTile*>& tiles, const std::vector<int>& ids)
{
    std::vector<TerrainTile*> picked;
    for (int id : ids) {
        picked.push_back(id >= 0 && id < static_cast<int>(tiles.size()) ? tiles[static_cast<std::size_t>(id)]
                                                                        : nullptr);
    }
    return picked;
}

TileUnit& MakeHeadquarters(engine::GameObject& parent, TerrainTile& tile, UnitType faction,
                           ViraDuravoGameManager& manager, TerrainManager& board, float cardScale)
{
    auto& object = engine::GameObject::Create(faction == UnitType::Blue ? "PlayerHQ" : "EnemyHQ", &parent);
    auto& unit = object.AddComponent<TileUnit>();
    unit.IsBuilding = true;
    unit.SetUnitFaction(faction);
    unit.Setup(manager, board);
    // The link is made in both directions, unit to tile here and tile to unit on the next line;
    // change one and the other must follow.
    unit.SetupTerrain(&tile);
    tile.SetUnit(&unit);
    tile.CurrentFaction = faction;
    // The headquarters is a child of the board object rather than of its tile, so it has to take
    // over the tile's world position.
    object.SetPosition(tile.GetGameObject().Position());
    unit.SetupHQ();
    TileUnitView::Attach(object, cardScale);
    return unit;
}

constexpr float HAND_CARD_ANGLE = 3.0f;
constexpr float STACK_CARD_ANGLE = 0.01f;
// How far above and below the board's centre line the two sides' piles lie.
constexpr float HAND_ROW = 6.2f;

DemoScript& MakeSide(engine::Scene& scene, const char* name, float y)
{
    auto& root = scene.CreateObject(name);
    auto& deckManager = root.AddComponent<DemoScript>();
    // Each pile is a child of the side's root and is placed relative to it.
    auto makePile = [&](const char* pileName, engine::Vector2 at) -> CardsPile& {
        auto& object = engine::GameObject::Create(pileName, &root);
        object.SetLocalPosition(at);
        return object.AddComponent<CardsPile>();
    };
    deckManager.hand = makePile("Hand", {0.0f, y});
    // Both sides have the deck 9 units left of the centre and the discard pile 9 units right; only
    // y differs, -6.2 for Blue and 6.2 for Red.
    deckManager.deck = makePile("Deck", {-9.0f, y});
    deckManager.discard = makePile("Discard", {9.0f, y});
    // A hand fans out enough to read every card; closed piles lie as tight stacks.
    deckManager.hand->maxCardAngle = HAND_CARD_ANGLE;
    deckManager.deck->maxCardAngle = STACK_CARD_ANGLE;
    deckManager.discard->maxCardAngle = STACK_CARD_ANGLE;
    return deckManager;
}

// Makes one unit object per card of the deck and registers each with the manager under the side's
// index, 0 for Blue and 1 for Red. The deck is passed by value, so the config's own copy is left
// alone. The returned pointers refer to objects created in the scene and are in deck order, not
// yet shuffled.
std::vector<engine::GameObject*> MakeCards(engine::Scene& scene, DeckData deck, UnitType faction,
                                           ViraDuravoGameManager& manager, TerrainManager& board, int side,
                                           float cardScale)
{
    std::vector<engine::GameObject*> cards;
    for (const auto& definition : deck.GetAllUnit()) {
        auto& object = scene.CreateObject("Unit_" + std::to_string(definition->ID));
        // This child must exist before the unit looks it up as its rotation root two lines on.
        engine::GameObject::Create("Rotation", &object);
        auto& unit = object.AddComponent<TileUnit>();
        unit.SetRotationRoot(object.FindChild("Rotation"));
        unit.Setup(manager, board);
        unit.CreateUnit(*definition, faction, false);
        unit.ResetUnitStat();
        TileUnitView::Attach(object, cardScale);
        manager.AddActualCard(side, unit);
        cards.push_back(&object);
    }
    return cards;
}

// Frames every tile and the places of the piles round the board; the frame follows the window's aspect.
void MakeCamera(engine::Scene& scene, const std::vector<TerrainTile*>& tiles,
                std::initializer_list<const DemoScript*> sides, engine::Vector2 tileHalfExtent,
                float cardScale)
{
    // Two opposite corners are enough to describe each upright box, so every tile and pile adds
    // two points.
    std::vector<engine::Vector2> corners;
    auto addBox = [&corners](engine::Vector2 centre, engine::Vector2 half) {
        corners.push_back(centre - half);
        corners.push_back(centre + half);
    };
    for (const TerrainTile* tile : tiles) {
        addBox(tile->GetGameObject().Position(), tileHalfExtent);
    }
    // Half of a card 1 wide and 1.2 high at scale 1; at scale 1.5 the halves are 0.75 and 0.9.
    // Each pile counts as a single card at its own position, so the spread of a fanned hand does
    // not widen the frame.
    const engine::Vector2 cardHalf{0.5f * cardScale, 0.6f * cardScale};
    for (const DemoScript* side : sides) {
        for (const CardsPile* pile : {side->hand.Get(), side->deck.Get(), side->discard.Get()}) {
            addBox(pile->GetGameObject().Position(), cardHalf);
        }
    }
    BuildBattleCamera(scene, VFX::BattleCameraFraming::Enclose(corners, {}));
}

// The gamepad and keyboard cursor over both hands and the board's rows, handed to the input manager.
void MakeGamepadCursor(engine::Scene& scene, const std::vector<TerrainTile*>& tiles,
                       const std::vector<std::vector<int>>& rows, const DemoScript& blue, const DemoScript& red)
{
    auto& cursor = scene.CreateObject("GameplayGamepadSelectionManager")
                       .AddComponent<UI::GameplayGamepadSelectionManager>();
    cursor.cardsPile1P = blue.hand;
    cursor.cardsPile2P = red.hand;
    // The order is tied to the layout's gamepad rows: row 0 fills BRowTiles and row 4 fills
    // TRowTiles. Rows past the fifth are ignored, and with fewer rows the remaining lists get no
    // tiles.
    const auto targets = std::array{&cursor.BRowTiles, &cursor.MBRowTiles, &cursor.MRowTiles, &cursor.MTRowTiles,
                               &cursor.TRowTiles};
    for (std::size_t row = 0; row < rows.size() && row < targets.size(); ++row) {
        for (TerrainTile* tile : PickTiles(tiles, rows[row])) {
            targets[row]->emplace_back(&tile->GetGameObject());
        }
    }
    // Without an input manager the cursor is still built but is handed to nobody.
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->battleCursor.Reset(&cursor);
    }
}

// The shipped deck of a row, or an empty one with an error line.
DeckData ShippedDeck(const Core::GameData& data, int row)
{
    // The range is tested before the slot is read, and a slot inside the range may still be null.
    if (row < 0 || row >= static_cast<int>(data.BattleDeckData.size()) ||
        data.BattleDeckData[static_cast<std::size_t>(row)] == nullptr) {
        engine::Log::Error("Battle deck " + std::to_string(row) +
                           " does not exist; that side starts with no cards");
        return {};
    }
    // Returned as a copy, so later changes to a config do not reach the shared table.
    return *data.BattleDeckData[static_cast<std::size_t>(row)];
}

} // namespace

BattleSceneConfig ShippedBattleConfig(const BattleDeckChoice& choice)
{
    BattleSceneConfig config;
    config.BattleType = static_cast<int>(choice.Type);
    const auto* data = Core::GameData::Instance();
    // The config returned here still carries the battle type and the default 30 LP, with both
    // decks empty.
    if (data == nullptr) {
        engine::Log::Error("No game data; the battle starts with no cards");
        return config;
    }
    // The shipped decks go in first and are replaced below where a better source exists, so a bad
    // row is logged even when a picked deck then takes its place.
    config.BlueDeck = ShippedDeck(*data, choice.BlueDeck);
    config.RedDeck = ShippedDeck(*data, choice.RedDeck);
    if (choice.Versus) {
        config.StartLP = data->MaxLPVersusMode;
        // Each side is decided by itself, so one player's picked deck can meet a shipped deck on
        // the other side.
        if (!data->P1VersusDeckData.Units.empty()) {
            config.BlueDeck = data->P1VersusDeckData;
        }
        if (!data->P2VersusDeckData.Units.empty()) {
            config.RedDeck = data->P2VersusDeckData;
        }
    } else if (data->HaveSession && !data->CurrentSession.CurrentDeckData.Units.empty()) {
        // A run supplies Blue's deck only; Red keeps the shipped deck of the choice.
        config.BlueDeck = data->CurrentSession.CurrentDeckData;
    }
    return config;
}

BattleSceneConfig VersusBattleConfig(const BattleDeckChoice& choice)
{
    BattleSceneConfig config = ShippedBattleConfig(choice);
    auto* data = Core::GameData::Instance();
    // Returning here leaves SetupOnStart off, since the manager's set-up reads its decks from the
    // game data.
    if (data == nullptr) {
        return config;
    }
    data->StoryMode = false;
    // The decks are written back into the shared game data because the config's copies are cleared
    // below. A deck a player has already picked is kept, and the change outlasts this call.
    if (data->P1VersusDeckData.Units.empty()) {
        data->P1VersusDeckData = config.BlueDeck;
    }
    if (data->P2VersusDeckData.Units.empty()) {
        data->P2VersusDeckData = config.RedDeck;
    }
    LeaveSetupToManager(config);
    return config;
}

void LeaveSetupToManager(BattleSceneConfig& config)
{
    // Empty decks make MakeCards produce no cards, and the flag makes BuildBattleScene skip
    // placing the locations. Both are needed to keep the two set-ups from doing the same work.
    config.BlueDeck = {};
    config.RedDeck = {};
    config.SetupOnStart = true;
}

void BuildBattleScene(engine::Scene& scene, const BattleSceneConfig& config)
{
    auto& engine = engine::Engine::Current();
    // The input manager runs its battle cursor and commands only in a gameplay scene.
    Common::SceneChange::Prepare(true);
    // Every way out of this function from here on has to call EndConstruction, as the early return
    // for a missing layout does.
    engine.BeginConstruction();
    auto& managerObject = scene.CreateObject("ViraDuravoGameManager");
    auto& manager = managerObject.AddComponent<ViraDuravoGameManager>();
    // Gamepad and keyboard selection reach the battle through it.
    managerObject.AddComponent<BattleGameplaySelection>();
    managerObject.AddComponent<RunSceneRouter>();
    auto& queue = scene.CreateObject("AbilityActivationQueue").AddComponent<UI::AbilityActivationQueue>();
    manager.WireInterface(&queue);
    manager.ResetBattleState(config.StartLP, 0);
    manager.SetupOnStart = config.SetupOnStart;
    // Every screen panel of the battle hangs under this canvas.
    engine::GameObject& canvas = CreateBattleCanvas(scene, "BattleCanvas");
    BuildBattleNotices(canvas, manager);
    BuildBattleInfoPanel(canvas, manager);
    BuildBattleCommandUI(canvas, manager);

    auto& boardObject = scene.CreateObject("TerrainManager");
    auto& board = boardObject.AddComponent<TerrainManager>();
    DemoScript& blue = MakeSide(scene, "BluePiles", -HAND_ROW);
    DemoScript& red = MakeSide(scene, "RedPiles", HAND_ROW);
    manager.Wire(board, blue, red);
    // Red's bot plays only on the turns the battle gives it.
    auto& redBot = managerObject.AddComponent<BotManager>();
    redBot.Wire(manager, UnitType::Red);
    redBot.CardManager.Reset(&red);
    manager.WireBattle(nullptr, nullptr, &redBot, nullptr, nullptr);
    // Red's bot is created and wired in every battle; this flag tells the manager whether a bot
    // plays that side.
    manager.PlayWithAI = config.PlayWithAI;
    scene.CreateObject("SpellManager").AddComponent<SpellManager>().Wire(manager, board);

    // A layout in the config wins, and the board file is then not read at all.
    const auto layout = config.Layout ? config.Layout : BoardLayout::Load(BATTLE_BOARD_RESOURCE);
    // By this point the manager, the canvas with its first panels and the empty piles exist, but
    // tiles, headquarters, cards, camera and cursor are not made.
    if (!layout) {
        engine.EndConstruction();
        return;
    }
    const float spacing = TileSpacing(*layout);
    // Cards grow with the board: a spacing of 2 gives scale 1 and a hexagon diameter of about
    // 2.31, a spacing of 3 gives 1.5 and about 3.46.
    const float cardScale = spacing / CARD_TILE_SPACING;
    manager.CardViewScale = cardScale;
    // Pointy-topped hexagons: corner to corner is the spacing times 2 / sqrt(3).
    const float diameter = spacing * 2.0f / ROOT3;
    std::vector<TerrainTile*> tiles;
    for (std::size_t id = 0; id < layout->Tiles.size(); ++id) {
        auto& object = engine::GameObject::Create("Tile_" + std::to_string(id), &boardObject);
        object.SetTag(TerrainTile::TERRAIN_TAG);
        object.SetLayer(TerrainTile::TERRAIN_LAYER);
        object.SetLocalPosition(layout->Tiles[id].Position);
        // Drops and hovers find the tile under the pointer by this shape.
        auto& collider = object.AddComponent<engine::physics::HexagonCollider2D>();
        // The radius runs from the centre to a corner, half the diameter: about 1.15 at a spacing
        // of 2.
        collider.Radius = diameter * 0.5f;
        collider.PointyTop = true;
        auto& tile = object.AddComponent<TerrainTile>();
        tile.Wire(board, manager, board.DefaultTileData);
        TerrainTileView::Attach(object, diameter);
        tiles.push_back(&tile);
    }
    // Links are set in a second pass because a tile may name one with a higher id, which does not
    // exist yet during the first.
    for (std::size_t id = 0; id < tiles.size(); ++id) {
        const auto& entry = layout->Tiles[id];
        tiles[id]->SetNeighbours(PickTiles(tiles, entry.Neighbours), PickTiles(tiles, entry.Range),
                                 PickTiles(tiles, entry.FarSight));
    }
    // Both references must be set before the headquarters are made, since those are placed on the
    // tiles read back from here.
    board.PlayerHQTerrain.Reset(tiles[static_cast<std::size_t>(layout->PlayerHQ)]);
    board.BotHQTerrain.Reset(tiles[static_cast<std::size_t>(layout->BotHQ)]);
    // Locations in the config replace the file's as a whole; the two lists are not merged.
    board.Wire(manager, tiles, PickTiles(tiles, layout->LocationCandidates2P),
               PickTiles(tiles, layout->LocationCandidates3P),
               config.Locations.empty() ? LoadLocations() : config.Locations);

    scene.CreateObject("SynergyManager")
        .AddComponent<SynergyManager>()
        .Wire(manager, board, SynergyManager::LoadConfigs(engine.GetResources()));

    // The manager's own set-up places the locations when the scene starts, so placing them here as
    // well would do it twice.
    if (!config.SetupOnStart) {
        board.SetupTerrainType(config.BattleType);
    }
    auto& blueHQ =
        MakeHeadquarters(boardObject, *board.PlayerHQTerrain, UnitType::Blue, manager, board, cardScale);
    auto& redHQ =
        MakeHeadquarters(boardObject, *board.BotHQTerrain, UnitType::Red, manager, board, cardScale);
    manager.SetHeadquarters(blueHQ, redHQ);

    auto blueCards = MakeCards(scene, config.BlueDeck, UnitType::Blue, manager, board, 0, cardScale);
    auto redCards = MakeCards(scene, config.RedDeck, UnitType::Red, manager, board, 1, cardScale);
    // The sizes are read while the vectors still hold their cards; after the moves into SetupDeck
    // they could no longer be relied on. Index 0 is Blue and 1 is Red, matching the side numbers
    // given to MakeCards.
    manager.PlayerDeckCount()[0]->SetValue(static_cast<int>(blueCards.size()));
    manager.PlayerDeckCount()[1]->SetValue(static_cast<int>(redCards.size()));
    // The cards start in their deck instead of flying there from the scene's origin.
    for (auto [cards, side] : {std::pair{&blueCards, &blue}, std::pair{&redCards, &red}}) {
        for (engine::GameObject* card : *cards) {
            card->SetPosition(side->deck->GetGameObject().Position());
        }
    }
    // Both shuffles draw from the same random stream, Blue's first, so swapping these two lines
    // would change the card order a given seed produces.
    blue.SetupDeck(std::move(blueCards), UnitType::Blue, true);
    red.SetupDeck(std::move(redCards), UnitType::Red, true);

    board.UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
    // A pointy-topped hexagon is as wide as the spacing and as high as its diameter, so at a
    // spacing of 2 the half extents are 1 and about 1.15.
    MakeCamera(scene, tiles, {&blue, &red}, {spacing * 0.5f, diameter * 0.5f}, cardScale);
    MakeGamepadCursor(scene, tiles, layout->GamepadRows, blue, red);
    BuildBattleHud(canvas, manager);
    BuildBattleInventory(canvas, manager);
    BuildBattleSinPanels(canvas);
    BuildBattleCameraResetButton(canvas);
    BuildBattleSceneDial(canvas, manager);
    BuildBattleSquadPanels(canvas);
    BuildBattleLook(scene, manager);
    engine.EndConstruction();
}

} // namespace Vesk
