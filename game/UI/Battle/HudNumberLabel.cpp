/*
 * Polls the source and compares before writing; a missing label or an unset source makes the
 * refresh do nothing.
 */
#include "game/UI/Battle/HudNumberLabel.hpp"

#include "engine/ui/Text.hpp"

namespace Vesk::UI {

void HudNumberLabel::Refresh()
{
    engine::ui::Text* label = Label.Get();
    if (label == nullptr || !Source) {
        return;
    }
    std::string value = Source();
    if (value != label->GetText()) {
        label->SetText(std::move(value));
    }
}

} // namespace Vesk::UI
