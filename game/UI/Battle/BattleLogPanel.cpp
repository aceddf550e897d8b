/*
 * Writes the battle's events as coloured rows in a scrolled list. Each log method builds its text
 * with the colour patterns and passes it to AddRow, which makes a row from the template and asks
 * for a scroll to the newest one. The scroll runs later as a sequence, and disabling the panel
 * cancels it.
 */
#include "game/UI/Battle/BattleLogPanel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/UI/AutoLayoutRefresher.hpp"
#include "game/UI/Battle/BattleLogRow.hpp"

namespace Vesk::UI {
namespace {

std::string Format(const std::string& pattern, const std::string& value)
{
    std::string result = pattern;
    // Just the first {0} is replaced; a pattern without one comes back unchanged and the value is
    // lost.
    if (const auto at = result.find("{0}"); at != std::string::npos) {
        result.replace(at, 3, value);
    }
    return result;
}

} // namespace

std::string BattleLogPanel::GetTextColor(const std::string& text, int playerIndex, bool isInvert) const
{
    // Inverting swaps the sides: index 0 plain and index 1 inverted both take the player's
    // pattern, the other two cases the opponent's.
    return Format((playerIndex == 0) == !isInvert ? playerColorFormatText : opponentColorFormatText, text);
}

engine::text::HorizontalAlignment BattleLogPanel::SideAlignment(int playerIndex)
{
    return playerIndex == 0 ? engine::text::HorizontalAlignment::Right : engine::text::HorizontalAlignment::Left;
}

void BattleLogPanel::StartTurnLog(int playerIndex, bool isMultiplayer)
{
    const char* side = isMultiplayer ? (playerIndex == 0 ? "Player1" : "Player2")
                                     : (playerIndex == 0 ? "Player" : "Opponent");
    AddRow(GetTextColor(std::string(side) + "'s Turn", playerIndex, false),
           engine::text::HorizontalAlignment::Center);
}

void BattleLogPanel::SlainLog(int playerIndex, const std::string& slainUnitName)
{
    AddRow(GetTextColor(slainUnitName, playerIndex, false) + " has been slain", SideAlignment(playerIndex));
}

void BattleLogPanel::AbilityActivateLog(int playerIndex, const std::string& activateUnitName,
                                        const std::string& abilityName)
{
    AddRow(GetTextColor(activateUnitName, playerIndex, false) + " " + Format(abilityColorFormatText, abilityName) +
               " activated",
           SideAlignment(playerIndex));
}

void BattleLogPanel::AddRow(const std::string& text, engine::text::HorizontalAlignment alignment)
{
    engine::ui::ScrollRect* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = scroll != nullptr ? scroll->Content.Get() : nullptr;
    if (content == nullptr || !logRowTemplate.IsValid()) {
        engine::Log::Warning("BattleLogPanel: no list to add \"" + text + "\" to");
        return;
    }
    engine::GameObject* object = engine::Engine::Current().Instantiate(logRowTemplate, &content->GetGameObject());
    BattleLogRow* row = object != nullptr ? object->GetComponent<BattleLogRow>() : nullptr;
    if (row == nullptr) {
        engine::Log::Warning("BattleLogPanel: the row template makes no BattleLogRow");
        return;
    }
    row->AssignLog(text, alignment);
    AutoScroll();
}

void BattleLogPanel::AutoScroll()
{
    // Rows are still added while the panel is inactive; just the scroll is left out.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // A new row restarts the wait, so a burst of rows ends in one scroll.
    StopSequence(_pendingAutoScroll);
    _pendingAutoScroll = StartSequence(ScrollToNewest());
}

engine::Sequence BattleLogPanel::ScrollToNewest()
{
    co_await engine::WaitSeconds(AUTO_SCROLL_DELAY, engine::Clock::Scaled);
    auto& own = engine::ui::RectTransform::Of(GetGameObject());
    // The new row has to be laid out before the scroll, or the position would be worked out from
    // the old content height.
    AutoLayoutRefresher::Refresh(&own, false);
    if (auto* scroll = scrollRect.Get()) {
        // Vertical 0 is the end with the newest row; the horizontal position is kept.
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 0.0f});
    }
    AutoLayoutRefresher::Refresh(&own, false);
}

void BattleLogPanel::OnDisable()
{
    StopSequence(_pendingAutoScroll);
}

} // namespace Vesk::UI
