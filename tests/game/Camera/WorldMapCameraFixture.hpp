#pragma once

// A world-map camera on a small canvas: a screen-sized viewport holding the map canvas
// "Canvas_WorldmapBG" (2000x1200 by default, centred), a null screen, a mouse, a gamepad, a keyboard,
// the event system and the game's input and save managers.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInputModule.hpp"
#include "game/Camera/WorldMapCameraController.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"

#include <cmath>

namespace test {

class WorldMapCameraFixture : public GameFixture
{
protected:
    using Vector2 = engine::Vector2;

    // Builds the map with a screen and canvas size, then wakes the camera with the tuning.
    void Build(Vector2 screen = {1280, 720}, Vector2 canvas = {2000, 1200},
               const WorldMapCameraController::Tuning& tuning = {})
    {
        StartEngine();
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        Backend = backend.get();
        Engine().AddService(std::make_unique<engine::input::InputSystem>(std::move(backend),
                                                                         engine::input::InputActionSet{}));
        Engine().AddService(std::make_unique<engine::ui::UiInputModule>());
        auto renderer = std::make_unique<engine::render::NullRenderer>(screen);
        Renderer = renderer.get();
        Engine().AddService(std::make_unique<engine::render::RenderService>(std::move(renderer)));
        Mouse = Backend->AddMouse();
        Pad = Backend->AddGamepad("Pad");
        Keyboard = Backend->AddKeyboard();
        Step();
        Add<Vesk::Common::VeskSaveManager>("SaveManager");
        Input = &Add<Vesk::Common::VeskInputManager>("InputManager");
        Add<engine::ui::EventSystem>("EventSystem");

        engine::GameObject& root = Engine().ActiveScene().CreateObject("WorldMapCanvas");
        root.AddComponent<engine::ui::Canvas>().ScaleWithScreen = false;
        Root = &engine::ui::RectTransform::Of(root);
        engine::GameObject& viewport = Engine().ActiveScene().CreateObject("Viewport");
        viewport.SetParent(&root);
        engine::ui::RectTransform::Of(viewport).Stretch();
        engine::GameObject& map = Engine().ActiveScene().CreateObject(WorldMapCameraController::CanvasTargetName);
        map.SetParent(&viewport);
        map.AddComponent<engine::ui::Canvas>();
        Map = &engine::ui::RectTransform::Of(map);
        Map->SizeDelta = canvas;

        engine::GameObject& rig = Engine().ActiveScene().CreateObject("WorldMapCamera");
        rig.SetActive(false);
        Camera = &rig.AddComponent<WorldMapCameraController>();
        Camera->SetTuning(tuning);
        rig.SetActive(true);
        Step();
    }

    float Scale() const { return Map->GetGameObject().LocalScale().x; }
    Vector2 Position() const { return Map->AnchoredPosition; }
    void PointAt(Vector2 screen)
    {
        Backend->MoveMouse(Mouse, screen);
        Step();
    }
    void Button(bool down)
    {
        Backend->Queue(engine::input::InputEvent::MouseButtonChanged(Mouse, engine::input::MouseButton::Left, down));
        Step();
    }
    void Wheel(float notches)
    {
        Backend->Queue(engine::input::InputEvent::Scrolled(Mouse, {0.0f, notches}));
        Step();
    }
    // The map point (from its pivot, in its own units) under a screen point.
    Vector2 MapPointUnder(Vector2 screen) const { return Map->ScreenToLocal(screen); }

    static constexpr Vector2 CENTRE{640.0f, 360.0f};
    engine::input::NullInputBackend* Backend = nullptr;
    engine::render::NullRenderer* Renderer = nullptr;
    Vesk::Common::VeskInputManager* Input = nullptr;
    engine::ui::RectTransform* Root = nullptr;
    engine::ui::RectTransform* Map = nullptr;
    WorldMapCameraController* Camera = nullptr;
    int Mouse = 0;
    int Pad = 0;
    int Keyboard = 0;
};

} // namespace test
