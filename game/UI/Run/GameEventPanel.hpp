#pragma once

// The event screen: an event's name, story, character and background with up to three
// choices and their reward labels. Choices the run cannot take show disabled; when none
// can be taken, only the close button leads on. A pick shows the response and a resolve
// button that applies the choice and closes the screen. The choices may be re-rolled for
// crowns, except in a sin boss event.

#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Game/Consequence.hpp"
#include "game/Game/GameEventDataConfig.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class UIWindow;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class GameEventPanel final : public LocalizeUpdater
{
public:
    static constexpr const char* RerollCommandId = "reroll";
    static constexpr const char* TutorialKey = "Event";
    static constexpr float DeactivateDelaySeconds = 0.75f;

    engine::Ref<engine::ui::UIWindow> _window;
    // The re-roll control; its button lies on it or below it.
    engine::Ref<engine::GameObject> ReRollChoice;
    engine::Ref<engine::ui::Text> _rerollCost;
    engine::Ref<engine::GameObject> Tutorial;
    engine::Ref<engine::ui::Text> EventName;
    engine::Ref<engine::ui::Text> EventContext;
    engine::Ref<engine::GameObject> CloseButton;
    // Child 1 of each button holds its caption; each child of child 2 is a reward label.
    std::vector<engine::Ref<engine::ui::Button>> ChoiceButtons;
    engine::Ref<engine::ui::Image> NPCImage;
    engine::Ref<engine::ui::Image> BGImage;
    engine::Ref<engine::ui::Button> ResolveButton;

    void Show();
    // overrideSinEvent is -1 for an ordinary event, else the sin-path index of a sin boss event.
    void SetupGameEvent(const Core::GameEventDataConfig& eventData, int overrideSinEvent);
    void ReRollEventChoice();
    void SelectChoice(const Core::Consequence& consequence);
    void ShowResponsePanel(int selectResponseIndexIn);
    void ClosePanel();
    void UpdateLocalizeText();
    void OnLocalizationChange() override { UpdateLocalizeText(); }

    static bool IsMarriageChoice(const Core::Consequence& consequence);
    static void SetChoiceButtonVisibility(engine::ui::Button& button, bool visible);
    static void SetUiVisibility(engine::GameObject& object, bool visible);
    static bool IsUiVisible(const engine::GameObject* object);
    engine::ui::Button* ResolveFirstVisibleChoiceButton() const;
    void SelectButtonForCurrentNavigation(engine::ui::Button* button);
    void SelectFirstChoiceButtonForCurrentNavigation();
    void SelectResolveButtonForCurrentNavigation();
    bool IsReRollUsable() const;

    // The shown event's id and the choice numbers (1 to 7) on the used buttons, in order.
    const std::string& ShownEventId() const { return tmpEventID; }
    const std::vector<int>& ShownChoiceNumbers() const { return tmpChoiceIndexList; }
    int SelectedResponseIndex() const { return selectResponseIndex; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetupChoiceButton(std::size_t buttonIndex, int choiceIndex);
    engine::Sequence DeactivateLater();

    Core::Consequence _selectedConsequence;
    std::string tmpEventID;
    std::vector<int> tmpChoiceIndexList;
    std::vector<engine::Ref<engine::ui::Text>> choiceTextList;
    int selectResponseIndex = -1;
    std::optional<Core::GameEventDataConfig> _tempEventData;
    std::vector<std::vector<engine::Subscription>> _choiceClicks;
    std::vector<engine::Subscription> _resolveClicks;
    engine::SequenceHandle _deactivate;
};

} // namespace Vesk::UI
