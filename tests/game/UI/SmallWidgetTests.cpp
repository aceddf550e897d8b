// Small run widgets: the blessing-point label, the Vuror-only and level-up objects,
// and the versus portrait slot.

#include "tests/support/EngineFixture.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/Game/UnitData.hpp"
#include "game/UI/Battle/SetupVersusDeckBox.hpp"
#include "game/UI/Battle/UpdatePlayerBlessingPoint.hpp"
#include "game/UI/HideWhenNotVuror.hpp"
#include "game/UI/ShowWhenLevelUpReady.hpp"

namespace test {
namespace {

using engine::LogLevel;

// Creates the GameData that holds the run, gives it a frame to start, and then clears the log so
// that message counts begin at zero.
class SmallWidgetTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Data = &Engine().ActiveScene().CreateObject("GameData").AddComponent<Vesk::Core::GameData>();
        Step();
        Logs().Clear();
    }

    Vesk::Gameplay::Session& Run() { return Data->CurrentSession; }

    Vesk::Core::GameData* Data = nullptr;
};

// The first value, 4, is shown without a message, and setting 4 again logs nothing. Going from 4
// to 2 logs a spend, and from 2 to 5 a gain.
TEST_F(SmallWidgetTest, BlessingPointLabelShowsTheStartValueAndLogsOnlyChanges)
{
    Run().CurrentBP.SetValue(4);
    auto& object = engine::GameObject::Create("BP");
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& widget = object.AddComponent<Vesk::Gameplay::UpdatePlayerBlessingPoint>();
    widget._blessingPointDisplay.Reset(&label);
    Step();
    EXPECT_EQ(label.GetText(), "4");
    EXPECT_THAT(Logs().Messages(LogLevel::Info), ::testing::IsEmpty());
    Run().CurrentBP.SetValue(4);
    Run().CurrentBP.SetValue(2);
    EXPECT_EQ(label.GetText(), "2");
    Run().CurrentBP.SetValue(5);
    EXPECT_EQ(label.GetText(), "5");
    EXPECT_EQ(Logs().Messages(LogLevel::Info), (std::vector<std::string>{"Spent BP", "Gain BP"}));
    // After the widget is gone, the change from 5 to 1 must add no message, so the widget may not
    // go on listening to the run's BP.
    Engine().Destroy(object);
    Step();
    Run().CurrentBP.SetValue(1);
    EXPECT_EQ(Logs().Messages(LogLevel::Info).size(), 2u);
}

TEST_F(SmallWidgetTest, OnlyVurorRunsKeepTheVurorObject)
{
    // The faction is set before the object exists, so the widget already finds it on its first
    // frame.
    for (const auto& [faction, kept] : {std::pair{0, false}, {1, false}, {2, false}, {3, true}}) {
        Run().Faction = faction;
        auto& object = engine::GameObject::Create("VurorOnly");
        object.AddComponent<Vesk::UI::HideWhenNotVuror>();
        Step();
        EXPECT_EQ(object.ActiveSelf(), kept) << "faction " << faction;
    }
}

struct LevelUpCase
{
    int XpPerLevel;
    int LV;
    int EXP;
    bool Shown;
};

// The marker shows once EXP reaches XpPerLevel raised to LV. With 3 per level, level 2 needs 9, so
// 8 stays hidden; a plain product would need only 6. With 2 per level, level 4 needs 16, so 15 is
// one short.
TEST_F(SmallWidgetTest, TheLevelUpMarkerNeedsXpPerLevelToThePowerOfTheLevel)
{
    const LevelUpCase cases[] = {
        {3, 1, 2, false}, {3, 1, 3, true}, {3, 2, 8, false}, {3, 2, 9, true}, {3, 3, 27, true}, {2, 4, 15, false},
    };
    for (const LevelUpCase& c : cases) {
        Run().XpPerLevel = c.XpPerLevel;
        Run().LV = c.LV;
        Run().EXP = c.EXP;
        auto& object = engine::GameObject::Create("LevelUp");
        object.AddComponent<Vesk::UI::ShowWhenLevelUpReady>();
        Step();
        EXPECT_EQ(object.ActiveSelf(), c.Shown) << "LV " << c.LV << " EXP " << c.EXP;
    }
}

// Id 0 is a real unit here, so an id is refused because no unit has it, not because it is zero.
TEST_F(SmallWidgetTest, VersusSlotShowsTheUnitsPortraitAndRefusesUnknownIds)
{
    auto unit = std::make_shared<Vesk::Core::UnitData>();
    unit->ID = 0;
    unit->PortraitPath = "Portraits/Unit_0";
    Data->UnitList = {unit};
    auto& object = engine::GameObject::Create("Slot");
    auto& box = object.AddComponent<Vesk::UI::SetupVersusDeckBox>();
    box.Image.Reset(&object.AddComponent<engine::ui::Image>());
    box.Setup(0);
    EXPECT_EQ(box.Image->Sprite, "Portraits/Unit_0");
    // Each refusal logs one warning and leaves the earlier portrait in place.
    box.Setup(1);
    box.Setup(-1);
    EXPECT_EQ(box.Image->Sprite, "Portraits/Unit_0");
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2);
}

} // namespace
} // namespace test
