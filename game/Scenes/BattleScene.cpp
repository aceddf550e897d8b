#include "game/Scenes/BattleScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"
#include "game/UI/AbilityActivationQueue.hpp"

#include <nlohmann/json.hpp>
#include <string>

namespace Vesk {

namespace {

using namespace Gameplay;

std::vector<TerrainData> LoadLocations()
{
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
        if (auto data = TerrainData::FromJson(entry); data && data->Type != TerrainType::None) {
            definitions[static_cast<std::size_t>(data->Type)] = *data;
        }
    }
    return definitions;
}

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
                           ViraDuravoGameManager& manager, TerrainManager& board)
{
    auto& object = engine::GameObject::Create(faction == UnitType::Blue ? "PlayerHQ" : "EnemyHQ", &parent);
    auto& unit = object.AddComponent<TileUnit>();
    unit.IsBuilding = true;
    unit.SetUnitFaction(faction);
    unit.Setup(manager, board);
    unit.SetupTerrain(&tile);
    tile.SetUnit(&unit);
    tile.CurrentFaction = faction;
    object.SetPosition(tile.GetGameObject().Position());
    unit.SetupHQ();
    return unit;
}

DemoScript& MakeSide(engine::Scene& scene, const char* name, float y)
{
    auto& root = scene.CreateObject(name);
    auto& deckManager = root.AddComponent<DemoScript>();
    auto makePile = [&](const char* pileName, engine::Vector2 at) -> CardsPile& {
        auto& object = engine::GameObject::Create(pileName, &root);
        object.SetLocalPosition(at);
        return object.AddComponent<CardsPile>();
    };
    deckManager.hand = makePile("Hand", {0.0f, y});
    deckManager.deck = makePile("Deck", {-9.0f, y});
    deckManager.discard = makePile("Discard", {9.0f, y});
    return deckManager;
}

std::vector<engine::GameObject*> MakeCards(engine::Scene& scene, DeckData deck, UnitType faction,
                                           ViraDuravoGameManager& manager, TerrainManager& board,
                                           std::vector<engine::Ref<TileUnit>>& actualCards)
{
    std::vector<engine::GameObject*> cards;
    for (const auto& definition : deck.GetAllUnit()) {
        auto& object = scene.CreateObject("Unit_" + std::to_string(definition->ID));
        engine::GameObject::Create("Rotation", &object);
        auto& unit = object.AddComponent<TileUnit>();
        unit.SetRotationRoot(object.FindChild("Rotation"));
        unit.Setup(manager, board);
        unit.CreateUnit(*definition, faction, false);
        unit.ResetUnitStat();
        actualCards.emplace_back(&unit);
        cards.push_back(&object);
    }
    return cards;
}

} // namespace

void BuildBattleScene(engine::Scene& scene, const BattleSceneConfig& config)
{
    auto& engine = engine::Engine::Current();
    engine.BeginConstruction();
    auto& managerObject = scene.CreateObject("ViraDuravoGameManager");
    auto& manager = managerObject.AddComponent<ViraDuravoGameManager>();
    auto& queue = scene.CreateObject("AbilityActivationQueue").AddComponent<UI::AbilityActivationQueue>();
    manager.WireInterface(&queue);
    manager.ResetBattleState(config.StartLP, 0);

    auto& boardObject = scene.CreateObject("TerrainManager");
    auto& board = boardObject.AddComponent<TerrainManager>();
    DemoScript& blue = MakeSide(scene, "BluePiles", -7.0f);
    DemoScript& red = MakeSide(scene, "RedPiles", 7.0f);
    manager.Wire(board, blue, red);

    const auto layout = config.Layout ? config.Layout : BoardLayout::Load(BATTLE_BOARD_RESOURCE);
    if (!layout) {
        engine.EndConstruction();
        return;
    }
    std::vector<TerrainTile*> tiles;
    for (std::size_t id = 0; id < layout->Tiles.size(); ++id) {
        auto& object = engine::GameObject::Create("Tile_" + std::to_string(id), &boardObject);
        object.SetTag("Terrain");
        object.SetLocalPosition(layout->Tiles[id].Position);
        auto& tile = object.AddComponent<TerrainTile>();
        tile.Wire(board, manager, board.DefaultTileData);
        tiles.push_back(&tile);
    }
    for (std::size_t id = 0; id < tiles.size(); ++id) {
        const auto& entry = layout->Tiles[id];
        tiles[id]->SetNeighbours(PickTiles(tiles, entry.Neighbours), PickTiles(tiles, entry.Range),
                                 PickTiles(tiles, entry.FarSight));
    }
    board.PlayerHQTerrain.Reset(tiles[static_cast<std::size_t>(layout->PlayerHQ)]);
    board.BotHQTerrain.Reset(tiles[static_cast<std::size_t>(layout->BotHQ)]);
    board.Wire(manager, tiles, PickTiles(tiles, layout->LocationCandidates2P),
               PickTiles(tiles, layout->LocationCandidates3P),
               config.Locations.empty() ? LoadLocations() : config.Locations);

    board.SetupTerrainType(config.BattleType);
    auto& blueHQ = MakeHeadquarters(boardObject, *board.PlayerHQTerrain, UnitType::Blue, manager, board);
    auto& redHQ = MakeHeadquarters(boardObject, *board.BotHQTerrain, UnitType::Red, manager, board);
    manager.SetHeadquarters(blueHQ, redHQ);

    auto blueCards =
        MakeCards(scene, config.BlueDeck, UnitType::Blue, manager, board, manager.FirstPlayerActualCard());
    auto redCards =
        MakeCards(scene, config.RedDeck, UnitType::Red, manager, board, manager.SecondPlayerActualCard());
    manager.PlayerDeckCount()[0]->SetValue(static_cast<int>(blueCards.size()));
    manager.PlayerDeckCount()[1]->SetValue(static_cast<int>(redCards.size()));
    blue.SetupDeck(std::move(blueCards), UnitType::Blue, true);
    red.SetupDeck(std::move(redCards), UnitType::Red, true);

    board.UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
    engine.EndConstruction();
}

} // namespace Vesk
