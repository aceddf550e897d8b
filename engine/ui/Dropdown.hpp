#pragma once

// A drop-down list: a control that shows the chosen option (text and optional
// sprite) in its caption. A click or submit opens a list of every option on top of
// its canvas, one toggle-like row per option built from the item template; the
// pointer or navigation and submit pick one. The list closes on a choice, on cancel
// and on a press outside it. The value changed event is raised only for a real change.

#include "engine/core/Color.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/Selectable.hpp"

#include <string>
#include <vector>

namespace engine::ui {

class DropdownItem;
class Image;
class Text;

class Dropdown : public Selectable, public PointerClickHandler, public SubmitHandler
{
public:
    struct OptionData
    {
        std::string Text;
        // A sprite shown beside the text; empty for none.
        std::string Sprite;
    };

    Ref<Text> CaptionText;
    Ref<Image> CaptionImage;
    // Builds one row of the list. Its first text shows the option's text, a child image
    // named "Icon" its sprite, and a child graphic named "Checkmark" marks the chosen row.
    Prefab ItemTemplate = DefaultItemTemplate();
    float ItemHeight = 40.0f;
    // Rows shown at once; the list scrolls when there are more.
    int MaxVisibleItems = 6;
    Color ListColor{0.15f, 0.15f, 0.18f, 1.0f};
    Event<int> ValueChanged;

    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    const std::vector<OptionData>& Options() const { return _options; }
    void AddOptions(const std::vector<OptionData>& options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    // Opens the list and selects the chosen row.
    void Show();
    // Closes the list; the selection comes back to the dropdown.
    void Hide();
    bool IsExpanded() const { return _list.Get() != nullptr; }
    // The open list's root, or null.
    GameObject* List() const { return _list.Get(); }
    // A dark row with a check mark, an icon and a label.
    static Prefab DefaultItemTemplate();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override { Show(); }
    // A row of the list was picked.
    void Choose(int index);

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    DropdownItem& BuildItem(GameObject& content, int index);
    void ScrollToValue(int visible);

    std::vector<OptionData> _options;
    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
    std::vector<Ref<DropdownItem>> _items;
};

} // namespace engine::ui
