/*
 * Plays a user working a dropdown with mouse and keys, and checks its value, caption, list and
 * notifications. The fixture builds one dropdown with a caption and records each value that
 * ValueChanged reports, so a test can tell a real change from a silent one. Opening moves the
 * selection into the list, onto the row of the current value, and closing hands it back to the
 * dropdown. Clicks are aimed at screen positions, so the tests depend on the layout set up here.
 */
#include "tests/engine/ui/UiTestFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/DropdownItem.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace engine;
using namespace engine::ui;

// A dropdown 300x40 centred at (400, 700) with three options; rows of 40 open below
// it, so row i is centred at (400, 660 - 40 i).
class DropdownTest : public test::UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        GameObject& object = Box("Language", {400, 700}, {300, 40});
        _dropdown = &object.AddComponent<Dropdown>();
        GameObject& caption = GameObject::Create("Caption", &object);
        RectTransform::Of(caption).Stretch();
        _caption = &caption.AddComponent<Text>();
        _dropdown->CaptionText = _caption;
        _dropdown->AddOptions(std::vector<std::string>{"English", "ไทย", "Deutsch"});
        // Subscribed after the options are added, so nothing raised while filling them is
        // recorded. The token is held in a member to keep the subscription for the whole test.
        _token = _dropdown->ValueChanged.Subscribe([this](int value) { _changes.push_back(value); });
        Step();
    }

    // Holds only for an unscrolled list that opens below the dropdown's starting place.
    static Vector2 Row(int index) { return {400, 660 - 40.0f * static_cast<float>(index)}; }

    // Gives -1 when nothing is selected or when the selected object is not a row, such as the
    // dropdown itself.
    int SelectedRow() const
    {
        GameObject* selected = _events->CurrentSelected();
        auto* item = selected ? selected->GetComponent<DropdownItem>() : nullptr;
        return item ? item->Index : -1;
    }

    Dropdown* _dropdown = nullptr;
    Text* _caption = nullptr;
    std::vector<int> _changes;
    Subscription _token;
};

TEST_F(DropdownTest, ClickOpensTheListOnTopAndAClickedRowBecomesTheValue)
{
    EXPECT_EQ(_caption->GetText(), "English");
    Click({400, 700});
    ASSERT_TRUE(_dropdown->IsExpanded());
    // Later siblings are drawn over earlier ones, so the list must be the canvas's last child to
    // cover the rest.
    EXPECT_EQ(_canvas->GetGameObject().GetChild(_canvas->GetGameObject().ChildCount() - 1),
              _dropdown->List());
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_NE(_render->LastFrame().FindText("Deutsch"), nullptr);

    Click(Row(2));
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(_dropdown->Value(), 2);
    EXPECT_EQ(_caption->GetText(), "Deutsch");
    EXPECT_EQ(_changes, std::vector<int>{2});
    EXPECT_EQ(_events->CurrentSelected(), &_dropdown->GetGameObject());
    // The caption now reads "Deutsch", so "English" could only come from a list still on screen.
    EXPECT_EQ(_render->LastFrame().FindText("English"), nullptr);

    // Choosing the option already chosen closes the list without a change.
    Click({400, 700});
    EXPECT_EQ(SelectedRow(), 2);
    Click(Row(2));
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(_changes, std::vector<int>{2});
}

TEST_F(DropdownTest, NavigationMovesInsideTheListAndSubmitChoosesCancelCloses)
{
    _dropdown->Select();
    // The first argument presses submit and the second, used further down, presses cancel.
    Keys(true);
    ASSERT_TRUE(_dropdown->IsExpanded());
    EXPECT_EQ(SelectedRow(), 0);
    Navigate({0, -1});
    Navigate({0, -1});
    Navigate({0, -1}); // past the last row: stays
    EXPECT_EQ(SelectedRow(), 2);
    Navigate({1, 0}); // sideways leaves nothing
    Navigate({0, 1});
    EXPECT_EQ(SelectedRow(), 1);
    Keys(true);
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(_dropdown->Value(), 1);
    EXPECT_EQ(_changes, std::vector<int>{1});

    // Reopens on row 1 and moves to row 2 before cancelling. The value stays 1, so moving the
    // selection does not choose anything by itself.
    Keys(true);
    Navigate({0, -1});
    Keys(false, true);
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(_dropdown->Value(), 1);
    EXPECT_EQ(_changes, std::vector<int>{1});
    EXPECT_EQ(_events->CurrentSelected(), &_dropdown->GetGameObject());
}

TEST_F(DropdownTest, PressOutsideClosesTheListAndGoesNoFurther)
{
    Button& behind = Box("Behind", {1500, 300}, {200, 100}).AddComponent<Button>();
    int clicks = 0;
    auto token = behind.Clicked.Subscribe([&] { ++clicks; });
    Click({400, 700});
    ASSERT_TRUE(_dropdown->IsExpanded());
    // The press that closes the list is used up by it even though the button lies under the
    // pointer. The same click reaches the button once the list is gone.
    Click({1500, 300});
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(_dropdown->Value(), 0);
    EXPECT_TRUE(_changes.empty());
    Click({1500, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DropdownTest, ValueSettersClampNotifyOnlyWhenAskedAndOptionsRefill)
{
    _dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(_caption->GetText(), "Deutsch");
    _dropdown->SetValue(7); // clamped to the last option, which it already is
    _dropdown->SetValue(-3);
    EXPECT_EQ(_dropdown->Value(), 0);
    // One entry for three setter calls: the silent one updates only the caption, 7 clamps to the 2
    // already set, and -3 clamps to 0 and reports the clamped value.
    EXPECT_EQ(_changes, std::vector<int>{0});

    _dropdown->ClearOptions();
    EXPECT_EQ(_caption->GetText(), "");
    _dropdown->Show(); // nothing to show
    EXPECT_FALSE(_dropdown->IsExpanded());
    _dropdown->AddOptions(std::vector<Dropdown::OptionData>{{"Français", "Flags/FR"}});
    // Adding options refreshes the caption without a call to SetValue.
    EXPECT_EQ(_caption->GetText(), "Français");

    _dropdown->SetInteractable(false);
    Click({400, 700});
    EXPECT_FALSE(_dropdown->IsExpanded());
}

TEST_F(DropdownTest, LongListsScrollToTheValueAndOpenUpwardsNearTheBottom)
{
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) {
        many.push_back("Option " + std::to_string(i));
    }
    _dropdown->ClearOptions();
    _dropdown->AddOptions(many);
    _dropdown->SetValueWithoutNotify(15);
    _dropdown->Show();
    Step();
    const Rect list = RectTransform::Of(*_dropdown->List()).ScreenRect();
    // Twenty rows would need 800 units, but the list stops at six rows, 240. Row 15 is therefore
    // visible only if the list has scrolled to it; the 0.01 below allows for rounding.
    EXPECT_FLOAT_EQ(list.height, 6 * 40.0f);
    const Rect row = RectTransform::Of(*_events->CurrentSelected()).ScreenRect();
    EXPECT_GE(row.y, list.y - 0.01f);
    EXPECT_LE(row.Max().y, list.Max().y + 0.01f);
    _dropdown->Hide();

    RectTransform::Of(_dropdown->GetGameObject()).AnchoredPosition = {400, 60};
    _dropdown->Show();
    // The dropdown now spans 40 to 80, which leaves too little room below for 240 units, so the
    // list stands on its top edge at 80.
    EXPECT_FLOAT_EQ(RectTransform::Of(*_dropdown->List()).ScreenRect().y, 80.0f);
}

TEST_F(DropdownTest, DestroyingTheDropdownWhileOpenTakesTheListWithIt)
{
    Click({400, 700});
    // A Ref reads as null once its object is destroyed, so it can be asked after the Step, where a
    // raw pointer would dangle.
    Ref<GameObject> list = _dropdown->List();
    Destroy(_dropdown->GetGameObject());
    Step();
    EXPECT_EQ(list.Get(), nullptr);
    // Clicks outside where the list was, to show that nothing left over from it reacts or logs.
    Click({1500, 300});
    EXPECT_TRUE(Logs().Lines().empty());
}

} // namespace
