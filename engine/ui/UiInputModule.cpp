#include "engine/ui/UiInputModule.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiInput.hpp"

namespace engine::ui {
namespace {

// A stick must move this far before it counts as one navigation step.
constexpr float NAVIGATE_THRESHOLD = 0.5f;

bool Pressed(input::InputSystem& system, const char* action)
{
    const input::InputAction* found = system.FindAction(action);
    return found != nullptr && found->WasPressedThisFrame();
}

} // namespace

void UiInputModule::OnFrameStage(FrameStage stage)
{
    if (stage != FrameStage::Input) {
        return;
    }
    input::InputSystem* system = input::InputSystem::Find();
    EventSystem* events = EventSystem::Current();
    if (system == nullptr) {
        return;
    }
    // Text input is on only while an input field is being edited.
    const bool typing = events != nullptr && events->WantsTextEntry();
    system->SetTextInputActive(typing);
    if (events == nullptr) {
        return;
    }
    UiInput frame;
    if (const input::InputAction* point = system->FindAction("Point")) {
        frame.PointerPosition = point->ReadVector();
    }
    if (const input::InputAction* click = system->FindAction("Click")) {
        frame.Down[0] = click->WasPressedThisFrame();
        frame.Held[0] = click->IsPressed();
        frame.Up[0] = click->WasReleasedThisFrame();
    }
    if (const input::Mouse* mouse = system->CurrentMouse()) {
        const input::MouseButton others[] = {input::MouseButton::Right, input::MouseButton::Middle};
        for (std::size_t i = 0; i < 2; ++i) {
            const input::InputControl& button = mouse->Button(others[i]);
            frame.Down[i + 1] = button.WasPressedThisFrame();
            frame.Held[i + 1] = button.IsPressed();
            frame.Up[i + 1] = button.WasReleasedThisFrame();
        }
    }
    if (const input::InputAction* scroll = system->FindAction("ScrollWheel")) {
        frame.Scroll = scroll->ReadVector();
    }
    if (const input::InputAction* navigate = system->FindAction("Navigate")) {
        const Vector2 direction = navigate->ReadVector();
        const bool held = direction.Length() >= NAVIGATE_THRESHOLD;
        if (held && !_navigateHeld) {
            frame.Navigate = direction;
        }
        _navigateHeld = held;
    }
    const input::Keyboard* keyboard = system->CurrentKeyboard();
    if (typing) {
        frame.TypedText = system->TypedText();
        frame.Backspace = keyboard != nullptr && keyboard->WasPressedThisFrame(input::Key::Backspace);
    }
    // While typing, the space bar types a space rather than submitting.
    const bool spaceTyped = typing && keyboard != nullptr && keyboard->WasPressedThisFrame(input::Key::Space);
    frame.Submit = Pressed(*system, "Submit") && !spaceTyped;
    frame.Cancel = Pressed(*system, "Cancel");
    events->Feed(frame);
}

} // namespace engine::ui
