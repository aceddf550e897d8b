/*
 * Writes the message into the label first, then hands the panel to AutoDeactivate to show it;
 * either reference may be unset.
 */
#include "game/UI/Battle/NotificationManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/VFX/AutoDeactivate.hpp"

namespace Vesk::UI {

void NotificationManager::SetupNotification(const std::string& context)
{
    if (auto* text = _text.Get()) {
        text->SetText(context);
    }
    if (auto* panel = _panel.Get()) {
        VFX::AutoDeactivate::Show(*panel);
    }
}

} // namespace Vesk::UI
