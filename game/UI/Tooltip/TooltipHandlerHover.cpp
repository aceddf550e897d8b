#include "game/UI/Tooltip/TooltipHandlerHover.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/Tooltip/LinkHandlerForTextHover.hpp"

#include <algorithm>

namespace Vesk::UI {

void TooltipHandlerHover::Awake()
{
    // The box is usually hidden when the scene wakes, so its label is looked for among inactive objects too.
    if (const engine::GameObject* box = tooltipContainer.Get()) {
        _tooltipDescriptionText = box->GetComponentInChildren<engine::ui::Text>(true);
    }
}

void TooltipHandlerHover::OnEnable()
{
    _hoverSubscription = LinkHandlerForTextHover::OnHoverOnLinkEvent().Subscribe(
        [this](const std::string& keyword, engine::Vector2 position) { GetTooltipInfo(keyword, position); });
    _closeSubscription = LinkHandlerForTextHover::OnCloseTooltipEvent().Subscribe([this] { CloseTooltip(); });
}

void TooltipHandlerHover::OnDisable()
{
    _hoverSubscription = {};
    _closeSubscription = {};
}

void TooltipHandlerHover::GetTooltipInfo(const std::string& keyword, engine::Vector2 pointerPosition)
{
    const auto entry = std::ranges::find(tooltipContentList, keyword, &TooltipInfos::Keyword);
    if (entry == tooltipContentList.end()) {
        engine::Log::Info("Keyword: " + keyword + " not found");
        return;
    }
    engine::GameObject* box = tooltipContainer.Get();
    if (box == nullptr) {
        return;
    }
    if (!box->ActiveSelf()) {
        const engine::GameObject* parent = box->GetParent();
        const engine::ui::RectTransform* area =
            parent != nullptr ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (area != nullptr) {
            const engine::Vector2 local = area->ScreenToLocal(pointerPosition);
            engine::ui::RectTransform::Of(*box).PlacePivotAt(local + engine::Vector2{0.0f, VerticalOffset});
        }
        box->SetActive(true);
    }
    if (engine::ui::Text* label = _tooltipDescriptionText.Get()) {
        label->SetText(entry->Description);
    }
}

void TooltipHandlerHover::CloseTooltip()
{
    if (engine::GameObject* box = tooltipContainer.Get(); box != nullptr && box->ActiveSelf()) {
        box->SetActive(false);
    }
}

} // namespace Vesk::UI
