#pragma once

// A hover tooltip on a UI element: shown while the pointer is over the element, hidden
// when it leaves or the component is disabled. With detect-and-replace on, its text is
// the explanations of the known terms found in the element's own text, rebuilt on a
// change of locale.

#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "game/UI/LocalizeUpdater.hpp"
#include "game/UI/Tooltip/TooltipData.hpp"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk::UI {

class TooltipUI : public LocalizeUpdater,
                  public engine::ui::PointerEnterHandler,
                  public engine::ui::PointerExitHandler
{
public:
    engine::Ref<engine::GameObject> tooltipObject;
    bool enableDetectAndReplaceText = false;
    engine::Ref<engine::ui::Text> sourceText;
    engine::Ref<engine::ui::Text> tooltipText;
    std::shared_ptr<const TooltipData> tooltipDataSource;
    std::string joinSeparator = " ";
    bool preserveOrderInSource = true;
    bool allowDuplicates = false;

    void ShowTooltip();
    void HideTooltip();
    void UpdateLocalizeText();
    void OnLocalizationChange() override;

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool SourceHasTerm() const;
    // The explanations of every term found, joined; none when no term is found.
    std::optional<std::string> CompositeText() const;
    // The explanation of the source text as one whole term, read from its first tag on.
    std::optional<std::string> SingleText() const;
};

} // namespace Vesk::UI
