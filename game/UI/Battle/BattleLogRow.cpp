/*
 * Puts a log line's text and its side alignment into the row's label, and does nothing without
 * one.
 */
#include "game/UI/Battle/BattleLogRow.hpp"

#include "engine/ui/Text.hpp"

namespace Vesk::UI {

void BattleLogRow::AssignLog(const std::string& text, engine::text::HorizontalAlignment alignment)
{
    if (auto* label = logText.Get()) {
        label->SetText(text);
        label->Horizontal = alignment;
    }
}

} // namespace Vesk::UI
