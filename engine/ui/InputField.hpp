#pragma once

// A single-line text input: selecting it starts an edit that takes the typed text
// and backspace the event system passes on, with a caret that left and right move.
// Submit ends the edit (raising EndEdit) and starts it again; cancel puts back the
// text the edit began with. The content type and character limit filter what is
// typed and what code sets. The text shows as typed, never read as markup; the
// placeholder shows while it is empty.

#include "engine/events/Event.hpp"
#include "engine/ui/Selectable.hpp"

#include <string>

namespace engine::ui {

class RectTransform;
class Text;

enum class InputContentType
{
    Standard,
    // Digits with an optional leading minus sign.
    IntegerNumber
};

class InputField : public Selectable,
                   public PointerClickHandler,
                   public SubmitHandler,
                   public CancelHandler,
                   public MoveHandler,
                   public TextEntryHandler
{
public:
    Ref<Text> TextComponent;
    Ref<Text> Placeholder;
    // A thin graphic moved to the caret and blinking while editing; optional.
    Ref<RectTransform> Caret;
    // Characters allowed at most; 0 for no limit.
    int CharacterLimit = 0;
    InputContentType ContentType = InputContentType::Standard;
    // Seconds per caret blink.
    float CaretBlinkRate = 0.85f;
    Event<const std::string&> ValueChanged;
    Event<const std::string&> EndEdit;

    const std::string& GetText() const { return _text; }
    // Sets the text, filtered by the content type and cut to the limit.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool IsEditing() const { return _editing; }
    // The caret in characters from the start.
    int CaretPosition() const { return _caret; }
    void BeginEdit();
    // Stops editing and raises EndEdit with the text.
    void FinishEdit();

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override;
    bool OnMove(Vector2 direction) override;
    bool WantsTextEntry() const override { return _editing; }
    void OnTextEntry(const std::string& typed, bool backspace) override;

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    // Inserts the typed characters the content type accepts at a position, up to the limit;
    // the position ends after the last one.
    std::u32string Filter(const std::u32string& text, std::size_t& at, const std::u32string& typed) const;
    void Replace(std::u32string chars, int caret);
    void Refresh();
    void PlaceCaret();

    std::u32string _chars;
    std::string _text;
    std::string _textAtEditStart;
    int _caret = 0;
    bool _editing = false;
    double _blinkStart = 0.0;
};

} // namespace engine::ui
