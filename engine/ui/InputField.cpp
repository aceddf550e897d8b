#include "engine/ui/InputField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"

#include <cmath>

namespace engine::ui {
namespace {

std::u32string Decode(std::string_view text)
{
    std::u32string chars;
    for (std::size_t offset = 0; offset < text.size();) {
        chars += text::Utf8::Next(text, offset);
    }
    return chars;
}

std::string Encode(std::u32string_view chars)
{
    std::string text;
    for (const char32_t c : chars) {
        text::Utf8::Append(text, c);
    }
    return text;
}

// Whether a character may go in at a position; control characters never do.
bool Accepts(InputContentType type, const std::u32string& chars, std::size_t at, char32_t c)
{
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    if (type == InputContentType::Standard) {
        return true;
    }
    const bool signed_ = !chars.empty() && chars.front() == U'-';
    if (c >= U'0' && c <= U'9') {
        return !(at == 0 && signed_);
    }
    return c == U'-' && at == 0 && !signed_;
}

} // namespace

std::u32string InputField::Filter(const std::u32string& text, std::size_t& at,
                                  const std::u32string& typed) const
{
    std::u32string result = text;
    for (const char32_t c : typed) {
        if (CharacterLimit > 0 && result.size() >= static_cast<std::size_t>(CharacterLimit)) {
            break;
        }
        if (Accepts(ContentType, result, at, c)) {
            result.insert(at++, 1, c);
        }
    }
    return result;
}

void InputField::Set(const std::string& text, bool notify)
{
    std::size_t at = 0;
    std::u32string chars = Filter({}, at, Decode(text));
    const bool changed = chars != _chars;
    Replace(std::move(chars), static_cast<int>(at));
    if (changed && notify) {
        ValueChanged.Raise(_text);
    }
}

void InputField::Replace(std::u32string chars, int caret)
{
    _chars = std::move(chars);
    _text = Encode(_chars);
    _caret = std::clamp(caret, 0, static_cast<int>(_chars.size()));
    _blinkStart = Time::UnscaledTime();
    Refresh();
}

void InputField::Refresh()
{
    if (Text* shown = TextComponent.Get()) {
        shown->SupportRichText = false;
        shown->SetText(_text);
    }
    if (Text* placeholder = Placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::BeginEdit()
{
    if (_editing || !IsInteractable()) {
        return;
    }
    _editing = true;
    _textAtEditStart = _text;
    _caret = static_cast<int>(_chars.size());
    _blinkStart = Time::UnscaledTime();
}

void InputField::FinishEdit()
{
    if (!_editing) {
        return;
    }
    _editing = false;
    EndEdit.Raise(_text);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    BeginEdit();
}

void InputField::OnDeselect()
{
    Selectable::OnDeselect();
    FinishEdit();
}

void InputField::OnPointerClick(PointerEventData& data)
{
    if (data.Button == 0) {
        BeginEdit();
    }
}

void InputField::OnSubmit()
{
    if (_editing) {
        FinishEdit();
    } else {
        BeginEdit();
    }
}

void InputField::OnCancel()
{
    if (!_editing) {
        // Not typing: escape means what it means elsewhere.
        UIWindow::EscapePressed();
        return;
    }
    if (_text != _textAtEditStart) {
        SetText(_textAtEditStart);
    }
    FinishEdit();
}

bool InputField::OnMove(Vector2 direction)
{
    if (!_editing || std::fabs(direction.x) <= std::fabs(direction.y)) {
        return false;
    }
    _caret = std::clamp(_caret + (direction.x > 0 ? 1 : -1), 0, static_cast<int>(_chars.size()));
    _blinkStart = Time::UnscaledTime();
    return true;
}

void InputField::OnTextEntry(const std::string& typed, bool backspace)
{
    if (!_editing || !IsInteractable() || (typed.empty() && !backspace)) {
        return;
    }
    std::u32string chars = _chars;
    auto at = static_cast<std::size_t>(_caret);
    if (backspace && at > 0) {
        chars.erase(--at, 1);
    }
    chars = Filter(chars, at, Decode(typed));
    const bool changed = chars != _chars;
    Replace(std::move(chars), static_cast<int>(at));
    if (changed) {
        ValueChanged.Raise(_text);
    }
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    FinishEdit();
}

void InputField::LateUpdate()
{
    Selectable::LateUpdate();
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    RectTransform* caret = Caret.Get();
    if (caret == nullptr) {
        return;
    }
    const double phase =
        CaretBlinkRate > 0.0f ? std::fmod(Time::UnscaledTime() - _blinkStart, CaretBlinkRate) : 0.0;
    caret->GetGameObject().SetActive(_editing && phase < CaretBlinkRate * 0.5);
    Text* shown = TextComponent.Get();
    if (!_editing || shown == nullptr) {
        return;
    }
    const float width = shown->Rect().Size().x;
    const float full = shown->TextWidth(_text);
    const float start = shown->Horizontal == text::HorizontalAlignment::Left     ? 0.0f
                        : shown->Horizontal == text::HorizontalAlignment::Center ? (width - full) * 0.5f
                                                                                 : width - full;
    const std::string before =
        Encode(std::u32string_view(_chars).substr(0, static_cast<std::size_t>(_caret)));
    caret->AnchorMin = {0, 0};
    caret->AnchorMax = {0, 1};
    caret->SizeDelta.y = 0.0f;
    caret->AnchoredPosition = {start + shown->TextWidth(before), 0};
}

} // namespace engine::ui
