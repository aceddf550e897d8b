#pragma once

// The battle log: a scrolling list of one-line rows that narrates whose turn starts,
// which unit fired an ability and which unit died. Texts are fixed English patterns
// with colour tags; names take the colour of the side whose turn it is. Rows stay for
// the whole battle, and the list scrolls to the newest after a short settle.

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "engine/text/TextLayout.hpp"

#include <string>

namespace engine::ui {
class ScrollRect;
}

namespace Vesk::UI {

class BattleLogRow;

class BattleLogPanel : public engine::Component
{
public:
    // Waits for the new row's layout before scrolling.
    static constexpr float AUTO_SCROLL_DELAY = 0.02f;

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    // Builds one row; its root carries a BattleLogRow.
    engine::Prefab logRowTemplate;
    std::string playerColorFormatText = "<color=#3A4BE0FF>{0}</color>";
    std::string opponentColorFormatText = "<color=#EF4004FF>{0}</color>";
    std::string abilityColorFormatText = "<color=#DAC903FF>{0}</color>";

    void StartTurnLog(int playerIndex, bool isMultiplayer);
    void SlainLog(int playerIndex, const std::string& slainUnitName);
    void AbilityActivateLog(int playerIndex, const std::string& activateUnitName, const std::string& abilityName);

    // Player index 0 is blue unless inverted; the other side is red.
    std::string GetTextColor(const std::string& text, int playerIndex, bool isInvert) const;

protected:
    void OnDisable() override;

private:
    static engine::text::HorizontalAlignment SideAlignment(int playerIndex);
    void AddRow(const std::string& text, engine::text::HorizontalAlignment alignment);
    void AutoScroll();
    engine::Sequence ScrollToNewest();

    engine::SequenceHandle _pendingAutoScroll;
};

} // namespace Vesk::UI
