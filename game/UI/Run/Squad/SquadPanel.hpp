#pragma once

// The squad and pile window: one unit card per listed unit in a scrolled grid. Its type
// decides what it lists (the run's squad, or in battle a side's deck or discard pile) and
// which card control it offers: none, a bless button or a remove button. It rebuilds itself
// a moment after every removal, so the later units move up.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "game/UI/Run/Squad/SquadPanelType.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class ScrollRect;
class Selectable;
class Text;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::Common {
class VeskNavigationComp;
}

namespace Vesk::Gameplay {
class DemoScript;
}

namespace Vesk::UI {

class BlessingPanel;
class RecruitButton;

class SquadPanel : public engine::Component
{
public:
    static constexpr float REBUILD_AFTER_REMOVAL_SECONDS = 0.35f;
    static constexpr int GRID_COLUMNS = 3;

    // --- scene values
    UI::SquadPanelType SquadPanelType = UI::SquadPanelType::Regular;
    engine::Ref<UI::BlessingPanel> BlessingPanel;
    std::vector<engine::Ref<RecruitButton>> _unitRecruitButtons;
    // Makes one more card from the scene's template when the list outgrows the cards.
    std::function<RecruitButton*()> MakeCard;
    engine::Ref<engine::ui::UIWindow> _window;
    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<Common::VeskNavigationComp> _navigationComp;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> viewportRectTransform;
    engine::Ref<engine::ui::RectTransform> contentRectTransform;
    // The pile holder of the pile types when the battle has none for the side.
    engine::Ref<Gameplay::DemoScript> _targetCard;

    // --- state
    engine::Ref<engine::ui::Selectable> tmpFirstSelectable;
    std::vector<engine::Ref<engine::ui::Selectable>> activeRecuitButtons;
    engine::Ref<engine::GameObject> lastSelected;
    engine::Ref<engine::ui::RectTransform> selectedRectTransform;
    bool _isRemoving = false;
    bool _useBattleCommandShortcuts = false;

    void OpenSquadPanel();
    void CloseSquadPanel();
    bool IsOpen() const;
    bool CanOpenFromWorldMapShortcut() const;
    void Enhance();
    void Remove();
    bool isSquadBlessing() const { return SquadPanelType == UI::SquadPanelType::Blessing; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::GameObject& SearchRoot();
    void ResolveTargetCard();
    void ResolveHeaderText();
    void UpdateHeaderText();
    // Makes cards until there is one per unit, or the template makes none.
    void EnsureCards(std::size_t count);
    void ConfigureButtonState(RecruitButton& card, int deckIndex);
    void SetAllRemoveButtonsInteractable(bool interactable);
    void WireNavigation();
    void DisableCloseButtonNavigation();

    std::vector<engine::Subscription> _cardClicks;
};

} // namespace Vesk::UI
