/*
 * Keeps the portrait in step with the run by redrawing it from the deck's current profile, on
 * enabling and on each change event.
 */
#include "game/UI/Run/MCPortaitDetection.hpp"

#include "engine/ui/Image.hpp"
#include "game/Game/GameData.hpp"

namespace Vesk::UI {

void MCPortaitDetection::OnEnable()
{
    if (auto* data = Core::GameData::Instance()) {
        // The handler captures this directly, so the subscription must end with the component's
        // enabled time; OnDisable resets it.
        _mainCharacterChanged =
            data->CurrentSession.Screens.MainCharacterChanged.Subscribe([this] { UpdateProfileImage(); });
    }
    UpdateProfileImage();
}

void MCPortaitDetection::UpdateProfileImage()
{
    engine::ui::Image* image = _mcProfile.Get();
    if (image == nullptr) {
        return;
    }
    const auto* data = Core::GameData::Instance();
    const auto profile = data != nullptr ? data->CurrentSession.CurrentDeckData.DeckProfile() : std::nullopt;
    // Without a profile the old sprite is cleared too, not just hidden.
    image->Sprite = profile.value_or("");
    image->SetEnabled(profile.has_value());
}

} // namespace Vesk::UI
