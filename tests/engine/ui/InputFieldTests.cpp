#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiInputModule.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

// An input field 400x50 centred at (500, 500) with a text, a placeholder and a caret.
class InputFieldTest : public test::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GameObject& object = Box("Name", {500, 500}, {400, 50});
        _field = &object.AddComponent<InputField>();
        _text = &Child(object, "Text").AddComponent<Text>();
        _placeholder = &Child(object, "Placeholder").AddComponent<Text>();
        _placeholder->SetText("Your name");
        GameObject& caret = GameObject::Create("Caret", &_text->GetGameObject());
        caret.AddComponent<Image>();
        _field->TextComponent = _text;
        _field->Placeholder = _placeholder;
        _field->Caret = &RectTransform::Of(caret);
        _changed =
            _field->ValueChanged.Subscribe([this](const std::string& text) { _changes.push_back(text); });
        _ended = _field->EndEdit.Subscribe([this](const std::string& text) { _ends.push_back(text); });
        Step();
    }

    static GameObject& Child(GameObject& parent, const std::string& name)
    {
        GameObject& child = GameObject::Create(name, &parent);
        RectTransform::Of(child).Stretch();
        return child;
    }

    void Type(const std::string& typed, bool backspace = false)
    {
        UiInput input;
        input.HasPointer = false;
        input.TypedText = typed;
        input.Backspace = backspace;
        Feed(input);
    }

    InputField* _field = nullptr;
    Text* _text = nullptr;
    Text* _placeholder = nullptr;
    std::vector<std::string> _changes;
    std::vector<std::string> _ends;
    Subscription _changed;
    Subscription _ended;
};

TEST_F(InputFieldTest, TypingAndBackspaceEditAtTheCaretAndShowTheTextAsTyped)
{
    Type("ignored");
    EXPECT_EQ(_field->GetText(), "");
    Click({500, 500});
    ASSERT_TRUE(_field->IsEditing());
    Type("hé");
    Type("llo");
    EXPECT_EQ(_field->GetText(), "héllo");
    EXPECT_EQ(_changes, (std::vector<std::string>{"hé", "héllo"}));
    EXPECT_FALSE(_placeholder->IsEnabled());
    Type("", true);
    EXPECT_EQ(_field->GetText(), "héll");
    Navigate({-1, 0});
    Navigate({-1, 0});
    EXPECT_EQ(_field->CaretPosition(), 2);
    EXPECT_EQ(_events->CurrentSelected(), &_field->GetGameObject()); // moves the caret, not the selection
    Type("X");
    Type("", true);
    Type("", true);
    EXPECT_EQ(_field->GetText(), "hll");
    EXPECT_EQ(_field->CaretPosition(), 1);
    // With the null measurer each letter of size 24 is 12 wide: the caret sits after "h".
    EXPECT_FLOAT_EQ(_field->Caret->AnchoredPosition.x, 12.0f);

    Type("<b>\n");
    EXPECT_EQ(_field->GetText(), "h<b>ll");
    EXPECT_NE(_render->LastFrame().FindText("h<b>ll"), nullptr);
    for (int i = 0; i < 10; ++i) {
        Type("", true);
    }
    EXPECT_EQ(_field->GetText(), "ll");
    EXPECT_EQ(_field->CaretPosition(), 0);
}

struct FilterCase
{
    InputContentType Type;
    int Limit;
    std::vector<std::string> Typed;
    std::string Expected;
};

class InputFieldFilter : public InputFieldTest, public testing::WithParamInterface<FilterCase>
{};

TEST_P(InputFieldFilter, ContentTypeAndLimitKeepOnlyWhatFits)
{
    const FilterCase& c = GetParam();
    _field->ContentType = c.Type;
    _field->CharacterLimit = c.Limit;
    _field->Select();
    for (const std::string& typed : c.Typed) {
        Type(typed);
    }
    EXPECT_EQ(_field->GetText(), c.Expected);
    // Code setting the same text gets the same filtering.
    std::string all;
    for (const std::string& typed : c.Typed) {
        all += typed;
    }
    _field->SetText("");
    _field->SetText(all);
    EXPECT_EQ(_field->GetText(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputFieldFilter,
                         testing::Values(FilterCase{InputContentType::Standard, 5, {"abc", "defg"}, "abcde"},
                                         // The limit counts letters, not bytes.
                                         FilterCase{InputContentType::Standard, 3, {"ไทยไทย"}, "ไทย"},
                                         FilterCase{InputContentType::IntegerNumber, 0, {"12a3", "b"}, "123"},
                                         FilterCase{InputContentType::IntegerNumber, 0, {"x-4", "-5"}, "-45"},
                                         FilterCase{InputContentType::IntegerNumber, 2, {"-", "789"}, "-7"}));

TEST_F(InputFieldTest, IntegerFieldRefusesASignAfterDigitsAndLettersFromCode)
{
    _field->ContentType = InputContentType::IntegerNumber;
    _field->SetText("4x2");
    EXPECT_EQ(_field->GetText(), "42");
    _field->Select();
    Navigate({-1, 0});
    Navigate({-1, 0});
    Type("-");
    EXPECT_EQ(_field->GetText(), "-42");
    Type("7"); // after the sign is fine
    Navigate({-1, 0});
    Navigate({-1, 0});
    Type("9"); // before the sign is not
    EXPECT_EQ(_field->GetText(), "-742");
}

TEST_F(InputFieldTest, SubmitEndsTheEditCancelPutsTheTextBackAndLeavingEnds)
{
    _field->Select();
    Type("abc");
    Keys(true);
    EXPECT_FALSE(_field->IsEditing());
    EXPECT_EQ(_ends, std::vector<std::string>{"abc"});
    Type("d");
    EXPECT_EQ(_field->GetText(), "abc");

    Keys(true);
    ASSERT_TRUE(_field->IsEditing());
    Type("xy");
    Keys(false, true);
    EXPECT_EQ(_field->GetText(), "abc");
    EXPECT_FALSE(_field->IsEditing());
    EXPECT_EQ(_ends, (std::vector<std::string>{"abc", "abc"}));
    EXPECT_EQ(_changes.back(), "abc");

    Keys(true);
    Type("!");
    Click({1500, 900}); // pressing elsewhere deselects
    EXPECT_EQ(_ends, (std::vector<std::string>{"abc", "abc", "abc!"}));
    EXPECT_FALSE(_field->Caret->GetGameObject().ActiveSelf());
}

TEST_F(InputFieldTest, TypedKeysReachTheFieldThroughTheInputSystemOnlyWhileEditing)
{
    auto backend = std::make_unique<input::NullInputBackend>();
    input::NullInputBackend& keys = *backend;
    input::InputSystem& system = Engine().AddService(std::make_unique<input::InputSystem>(
        std::move(backend), input::InputActionSet::Load(Engine().GetResources())));
    Engine().AddService(std::make_unique<UiInputModule>());
    const int keyboard = keys.AddKeyboard();
    Step();
    keys.Queue(input::InputEvent::TextTyped(keyboard, "lost"));
    Step();
    EXPECT_FALSE(keys.TextInputActive());
    EXPECT_EQ(system.TypedText(), "");

    _field->Select();
    Step();
    EXPECT_TRUE(keys.TextInputActive());
    // The space bar types a space; it does not submit while typing.
    keys.Queue(input::InputEvent::KeyChanged(keyboard, input::Key::Space, true));
    keys.Queue(input::InputEvent::TextTyped(keyboard, "a b"));
    Step();
    keys.Queue(input::InputEvent::KeyChanged(keyboard, input::Key::Space, false));
    keys.Queue(input::InputEvent::KeyChanged(keyboard, input::Key::Backspace, true));
    Step();
    EXPECT_EQ(_field->GetText(), "a ");
    EXPECT_TRUE(_field->IsEditing());
    keys.Queue(input::InputEvent::KeyChanged(keyboard, input::Key::Enter, true));
    Step();
    EXPECT_EQ(_ends, std::vector<std::string>{"a "});
    Step();
    EXPECT_FALSE(keys.TextInputActive());
}

} // namespace
