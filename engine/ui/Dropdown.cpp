/*
 * Keeps a list of options with one chosen index and builds the pop-up list afresh at each opening.
 * Show creates a blocker and then a scrolling list under the root canvas, with BuildItem making a
 * row per option; Hide destroys both and drops the rows. A row reports its index to Choose, which
 * closes the list and then goes through Set, where the index is clamped, the caption and open rows
 * are refreshed and listeners are told. Changes to the options close the list first, since its
 * rows are bound to indices.
 */
#include "engine/ui/Dropdown.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DropdownBlocker.hpp"
#include "engine/ui/DropdownItem.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace engine::ui {
namespace {

Canvas* RootCanvas(const GameObject& object)
{
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    // A canvas that is not the root has another above it, so its parent exists and the climb ends
    // at the root, or at null if there was no canvas to start from.
    while (canvas != nullptr && !canvas->IsRoot()) {
        canvas = canvas->GetGameObject().GetParent()->GetComponentInParent<Canvas>();
    }
    return canvas;
}

// A child filling part of its parent's height from the left edge, inset by margins.
RectTransform& Strip(GameObject& parent, const std::string& name, float left, float width)
{
    RectTransform& rect = RectTransform::Of(GameObject::Create(name, &parent));
    rect.AnchorMin = {0, 0};
    rect.AnchorMax = {width > 0.0f ? 0.0f : 1.0f, 1};
    rect.Pivot = {0, 0.5f};
    // Zero width means stretch: with left 60 the delta is -68, so the strip starts 60 in and ends
    // 8 short of the right edge. The fixed -8 leaves 4 above and below.
    rect.SizeDelta = {width > 0.0f ? width : -left - 8.0f, -8.0f};
    rect.AnchoredPosition = {left, 0};
    return rect;
}

} // namespace

Prefab Dropdown::DefaultItemTemplate()
{
    return Prefab("Item", [](GameObject& row) {
        row.AddComponent<Image>().Tint = {0.22f, 0.22f, 0.26f, 1.0f};
        // BuildItem finds this child and the icon by name, so the names must match there.
        Strip(row, "Checkmark", 8.0f, 16.0f).GetGameObject().AddComponent<Image>().RaycastTarget = false;
        Image& icon = Strip(row, "Icon", 30.0f, 24.0f).GetGameObject().AddComponent<Image>();
        icon.RaycastTarget = false;
        Text& label = Strip(row, "Label", 60.0f, 0.0f).GetGameObject().AddComponent<Text>();
        label.RaycastTarget = false;
        label.FontSize = 22.0f;
        label.Vertical = text::VerticalAlignment::Middle;
        label.Wrap = false;
    });
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    Hide();
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    std::vector<OptionData> options;
    for (const std::string& text : texts) {
        options.push_back({text, {}});
    }
    AddOptions(options);
}

void Dropdown::ClearOptions()
{
    Hide();
    _options.clear();
    // Written directly rather than through Set, so clearing raises no event.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify)
{
    // With three options 7 becomes 2 and -1 becomes 0; with none the upper bound is held at 0,
    // because clamp needs a range that does not end before it starts.
    const int clamped = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    RefreshShownValue();
    for (const Ref<DropdownItem>& item : _items) {
        if (DropdownItem* row = item.Get()) {
            row->SetIsOnWithoutNotify(row->Index == _value);
        }
    }
    if (notify) {
        ValueChanged.Raise(_value);
    }
}

void Dropdown::RefreshShownValue()
{
    const bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
    // An empty option stands in when there is nothing to show, which blanks the caption after the
    // options are cleared.
    const OptionData shown = valid ? _options[static_cast<std::size_t>(_value)] : OptionData{};
    if (Text* caption = CaptionText.Get()) {
        caption->SetText(shown.Text);
    }
    if (Image* image = CaptionImage.Get()) {
        image->Sprite = shown.Sprite;
        image->SetEnabled(!shown.Sprite.empty());
    }
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.Button == 0) {
        Show();
    }
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsInteractable() || _options.empty() || !ItemTemplate.IsValid()) {
        return;
    }
    Canvas* canvas = RootCanvas(GetGameObject());
    if (canvas == nullptr) {
        Log::Warning("Dropdown \"" + GetGameObject().GetName() +
                     "\" is not on a canvas; its list cannot open");
        return;
    }
    GameObject& root = canvas->GetGameObject();
    // Created last under the canvas, the blocker and then the list draw and catch the pointer on top.
    GameObject& blocker = GameObject::Create("Dropdown Blocker", &root);
    RectTransform::Of(blocker).Stretch();
    // Ray casts hit only graphics, so the sheet needs an image, even a fully transparent one, to
    // catch presses.
    blocker.AddComponent<Image>().Tint = Color{0, 0, 0, 0};
    blocker.AddComponent<DropdownBlocker>().Owner = this;
    _blocker = &blocker;

    const int count = static_cast<int>(_options.size());
    const int visible = std::clamp(MaxVisibleItems, 1, count);
    const float height = static_cast<float>(visible) * ItemHeight;
    const Rect own = RectTransform::Of(GetGameObject()).CanvasRect();
    // Below the control unless only room above remains.
    const bool below = own.y - height >= 0.0f || own.Max().y + height > canvas->CanvasSize().y;
    GameObject& list = GameObject::Create("Dropdown List", &root);
    RectTransform& listRect = RectTransform::Of(list);
    listRect.AnchorMin = listRect.AnchorMax = {0, 0};
    // Six rows of 40 need 240. A control spanning y 100 to 140 on a canvas 1080 high lacks that
    // below (100 - 240 < 0) but has it above (380), so the list's bottom edge sits at 140. If
    // neither side has room, it hangs below.
    listRect.Pivot = below ? Vector2{0, 1} : Vector2{0, 0};
    listRect.AnchoredPosition = below ? own.Min() : Vector2{own.x, own.Max().y};
    listRect.SizeDelta = {own.width, height};
    list.AddComponent<Image>().Tint = ListColor;
    _list = &list;

    GameObject& viewport = GameObject::Create("Viewport", &list);
    RectTransform::Of(viewport).Stretch();
    viewport.AddComponent<Mask>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& contentRect = RectTransform::Of(content);
    contentRect.AnchorMin = {0, 1};
    contentRect.AnchorMax = {1, 1};
    contentRect.Pivot = {0.5f, 1};
    contentRect.SizeDelta = {0, static_cast<float>(count) * ItemHeight};
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.Content = &contentRect;
    scroll.Viewport = &RectTransform::Of(viewport);

    for (int i = 0; i < count; ++i) {
        _items.emplace_back(&BuildItem(content, i));
    }
    // Up and down stay inside the list; left and right go nowhere.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        DropdownItem& item = *_items[i];
        item.Navigation = NavigationMode::Explicit;
        item.SelectOnUp = i > 0 ? Ref<Selectable>(_items[i - 1].Get()) : Ref<Selectable>();
        item.SelectOnDown = i + 1 < _items.size() ? Ref<Selectable>(_items[i + 1].Get()) : Ref<Selectable>();
    }
    ScrollToValue(visible);
    if (DropdownItem* chosen = _items[static_cast<std::size_t>(std::clamp(_value, 0, count - 1))].Get()) {
        chosen->Select();
    }
}

DropdownItem& Dropdown::BuildItem(GameObject& content, int index)
{
    const OptionData& option = _options[static_cast<std::size_t>(index)];
    GameObject& row = *Engine::Current().Instantiate(ItemTemplate, &content);
    RectTransform& rect = RectTransform::Of(row);
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {0, ItemHeight};
    // Rows hang from the content's top edge: with height 40, row 3 sits at -120.
    rect.AnchoredPosition = {0, -static_cast<float>(index) * ItemHeight};
    if (Text* label = row.GetComponentInChildren<Text>()) {
        label->SetText(option.Text);
    }
    if (GameObject* icon = row.FindChild("Icon")) {
        if (Image* image = icon->GetComponent<Image>()) {
            image->Sprite = option.Sprite;
        }
        icon->SetActive(!option.Sprite.empty());
    }
    DropdownItem& item = row.AddComponent<DropdownItem>();
    item.Owner = this;
    item.Index = index;
    if (GameObject* check = row.FindChild("Checkmark")) {
        item.Checkmark = check->GetComponent<Graphic>();
    }
    item.SetIsOnWithoutNotify(index == _value);
    return item;
}

void Dropdown::ScrollToValue(int visible)
{
    const int count = static_cast<int>(_options.size());
    auto* scroll = _list->GetComponent<ScrollRect>();
    // Equal counts would also make the division below divide by zero.
    if (count <= visible || scroll == nullptr) {
        return;
    }
    // The fewest rows scrolled that bring the chosen one into view; 1 is the top of the list.
    const int skipped = std::clamp(_value - visible + 1, 0, count - visible);
    // Ten options, six visible and value 7: two rows are skipped of four possible, giving 1 - 2/4
    // = 0.5.
    scroll->SetNormalizedPosition(
        {0, 1.0f - static_cast<float>(skipped) / static_cast<float>(count - visible)});
}

void Dropdown::Hide()
{
    GameObject* list = _list.Get();
    GameObject* blocker = _blocker.Get();
    if (list == nullptr && blocker == nullptr) {
        return;
    }
    EventSystem* events = EventSystem::Current();
    GameObject* selected = events ? events->CurrentSelected() : nullptr;
    // Worked out before the list goes. No selection counts as being in the list, because a press
    // on the blocker can already have cleared it by the time Hide runs.
    const bool selectionInList = selected == nullptr || (list != nullptr && selected->IsChildOf(*list));
    // Cleared before the objects are touched, so a nested Hide call returns at once and IsExpanded
    // is already false.
    _list = {};
    _blocker = {};
    _items.clear();
    for (GameObject* part : {list, blocker}) {
        if (part != nullptr) {
            part->SetActive(false);
            Destroy(*part);
        }
    }
    if (selectionInList && IsActiveAndEnabled()) {
        Select();
    }
}

void Dropdown::Choose(int index)
{
    // Closing first means listeners of the value change run with the list already gone.
    Hide();
    SetValue(index);
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list sits under the root canvas, not under this object, so it would not go away with the
    // dropdown by itself.
    Hide();
}

} // namespace engine::ui
