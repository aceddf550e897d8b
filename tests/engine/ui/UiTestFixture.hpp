#pragma once

// A UI test bed: a null renderer at 1920x1080, a root canvas, an event system, and
// helpers to place boxes and feed pointer, navigation and key input a frame at a time.

#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

#include <string>

namespace test {

class UiTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto backend = std::make_unique<engine::render::NullRenderer>(engine::Vector2{1920, 1080});
        _screen = backend.get();
        _render = &Engine().AddService(std::make_unique<engine::render::RenderService>(std::move(backend)));
        engine::GameObject& root = engine::GameObject::Create("Canvas");
        _canvas = &root.AddComponent<engine::ui::Canvas>();
        engine::ui::RectTransform::Of(root);
        _events = &engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    }

    // An object with an image, its centre placed from the parent's bottom-left corner.
    engine::GameObject& Box(const std::string& name, engine::Vector2 center, engine::Vector2 size,
                            engine::GameObject* parent = nullptr)
    {
        engine::GameObject& object =
            engine::GameObject::Create(name, parent ? parent : &_canvas->GetGameObject());
        engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(object);
        rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.AnchoredPosition = center;
        rect.SizeDelta = size;
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    void Pointer(engine::Vector2 at, bool down, bool held, bool up)
    {
        engine::ui::UiInput input;
        input.PointerPosition = at;
        input.Down[0] = down;
        input.Held[0] = held;
        input.Up[0] = up;
        Feed(input);
    }

    // A press and a release at one point, over two frames.
    void Click(engine::Vector2 at)
    {
        Pointer(at, true, true, false);
        Pointer(at, false, false, true);
    }

    void Navigate(engine::Vector2 direction)
    {
        engine::ui::UiInput input;
        input.HasPointer = false;
        input.Navigate = direction;
        Feed(input);
    }

    // One frame pressing submit or cancel, with no pointer.
    void Keys(bool submit, bool cancel = false)
    {
        engine::ui::UiInput input;
        input.HasPointer = false;
        input.Submit = submit;
        input.Cancel = cancel;
        Feed(input);
    }

    void Feed(const engine::ui::UiInput& input)
    {
        _events->Feed(input);
        Step();
    }

    engine::render::NullRenderer* _screen = nullptr;
    engine::render::RenderService* _render = nullptr;
    engine::ui::Canvas* _canvas = nullptr;
    engine::ui::EventSystem* _events = nullptr;
};

} // namespace test
