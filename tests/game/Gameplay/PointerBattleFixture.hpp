#pragma once

// An idle fixture battle on Blue's playing turn, with the input service on the null
// backend and a mouse, the game's input manager, a null screen of 1280x720 and the
// interface's event system. Tests point the mouse at world points and press it.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/input/InputEvent.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiInputModule.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <string>
#include <vector>

namespace test {

class PointerBattleFixture : public BattleFixture
{
protected:
    using TileUnit = Vesk::Gameplay::TileUnit;
    using TerrainTile = Vesk::Gameplay::TerrainTile;
    using UnitState = Vesk::Gameplay::UnitState;

    void SetUp() override
    {
        BattleFixture::SetUp();
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        _backend = backend.get();
        Engine().AddService(std::make_unique<engine::input::InputSystem>(
            std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
        Engine().AddService(std::make_unique<engine::ui::UiInputModule>());
        _render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280, 720})));
        _mouse = _backend->AddMouse();
        Step();
        Engine().ActiveScene().CreateObject("InputManager").AddComponent<Vesk::Common::VeskInputManager>();
        Engine().ActiveScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        // The tutorial's units.
        for (int id = static_cast<int>(Data->UnitList.size()); id <= 6; ++id) {
            Data->UnitList.push_back(Definition(id, Vesk::Core::UnitTier::Follower, 2, 1, 0));
        }
        BuildIdleBattle();
        _notices = Manager->OnNotification.Subscribe([this](const std::string& key) { Notices.push_back(key); });
        StartTurn(0);
    }

    // The side's turn in the Playing phase, with points to spend and its playable tiles.
    void StartTurn(int playerIndex)
    {
        Manager->Phase = Vesk::Gameplay::Phase::Playing;
        Manager->SetCurrentPlayerTurnIndex(playerIndex);
        Manager->CurrentPlayerCommandPointAt(playerIndex)->SetValue(10);
        Board->UpdatePlayableTerrainForFaction(playerIndex + 1, true);
    }

    // A card of the definition in its side's hand.
    TileUnit& HandCard(int id, UnitType faction)
    {
        TileUnit& unit = NewUnit(id, faction);
        Manager->PlayerHand()[static_cast<std::size_t>(faction) - 1]->Add(&unit.GetGameObject(), false);
        Step();
        return unit;
    }

    // A free plain tile the side whose turn it is may deploy on.
    TerrainTile& PlayableTile(int skip = 0)
    {
        for (TerrainTile* tile : Board->PlayableTile()) {
            if (tile->IsFreePlain() && skip-- == 0) {
                return *tile;
            }
        }
        throw std::runtime_error("no playable tile");
    }

    // A free plain tile outside the playable ones.
    TerrainTile& UnplayableTile()
    {
        const auto playable = Board->PlayableTile();
        for (const auto& ref : Board->Terrains()) {
            if (ref->IsFreePlain() && std::find(playable.begin(), playable.end(), ref.Get()) == playable.end()) {
                return *ref;
            }
        }
        throw std::runtime_error("no unplayable tile");
    }

    engine::Vector2 ScreenOf(engine::Vector2 world) { return _render->MainCamera().WorldToScreen(world); }
    // Moves the mouse over a world point and runs the frame.
    void PointAt(engine::Vector2 world)
    {
        _backend->MoveMouse(_mouse, ScreenOf(world));
        Step();
    }
    void PointAtScreen(engine::Vector2 screen)
    {
        _backend->MoveMouse(_mouse, screen);
        Step();
    }
    // The left button goes down or up in the next frame.
    void Button(bool down)
    {
        _backend->Queue(engine::input::InputEvent::MouseButtonChanged(_mouse, engine::input::MouseButton::Left, down));
        Step();
    }
    // A press and release on a tile, a frame apart.
    void ClickTile(const TerrainTile& tile)
    {
        PointAt(tile.GetGameObject().Position());
        Button(true);
        Button(false);
    }

    std::vector<std::string> Notices;

private:
    engine::input::NullInputBackend* _backend = nullptr;
    engine::render::RenderService* _render = nullptr;
    int _mouse = 0;
    engine::Subscription _notices;
};

} // namespace test
