// The run screens' cards over the shipped content: a card shows what it is set up with,
// its price in the one currency it is paid in, and a hidden card leaves its slot empty.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/Scenes/RunCards.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace test {
namespace {

class RunCardsSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the engine and its active scene are used right after
        // it.
        RunContentFixture::SetUp();
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "Canvas");
        _unit = &Vesk::BuildRunUnitCard(canvas, "Unit", {{}, {}, {}, {240.0f, 360.0f}, {}});
        _item = &Vesk::BuildRunItemCard(canvas, "Item", {{}, {}, {}, {240.0f, 280.0f}, {}});
        Engine().EndConstruction();
        Step();
    }

    // An unset reference counts as not shown, so a true result also proves that the builder
    // connected the icon.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }

    // Both point at components the scene's objects hold; the fixture does not own them.
    Vesk::UI::RecruitButton* _unit = nullptr;
    Vesk::UI::ItemShopButton* _item = nullptr;
};

TEST_F(RunCardsSceneTest, UnitCardShowsItsUnitAndOneCurrency)
{
    const auto& unit = *Data().UnitList.front();
    _unit->Setup(unit, true, false);
    // The label shows the first number, 3, and of the three currency icons only the LP one may be
    // on.
    _unit->SetupPrice(3, 2);
    EXPECT_EQ(_unit->_hp->GetText(), std::to_string(unit.HP));
    EXPECT_EQ(_unit->_atk->GetText(), std::to_string(unit.Attack));
    EXPECT_EQ(_unit->_cost->GetText(), "3");
    EXPECT_FALSE(_unit->_name->GetText().empty());
    EXPECT_TRUE(Shown(_unit->_costIconLp));
    EXPECT_FALSE(Shown(_unit->_costIconGold));
    EXPECT_FALSE(Shown(_unit->_costIconBoon));
    ASSERT_TRUE(_unit->BuyButton);
}

TEST_F(RunCardsSceneTest, FreeItemCardOffersToTakeIt)
{
    _item->Setup(Data().AvailableEquipment.front(), true);
    // A price of 0 swaps the gold icon for the take-it label. The same card is then priced at 120,
    // so the second call has to undo what the first one switched, as happens when a card is set up
    // again.
    _item->SetupPrice(0, true);
    EXPECT_TRUE(_item->_treasurePick->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown(_item->_costIconGold));
    _item->SetupPrice(120, true);
    EXPECT_FALSE(_item->_treasurePick->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Shown(_item->_costIconGold));
    EXPECT_EQ(_item->_cost->GetText(), "120");
}

TEST_F(RunCardsSceneTest, HiddenCardLeavesItsSlotEmpty)
{
    // Hiding works through the content group's alpha, and the values are read without a frame in
    // between, so both Hide and Show must take effect within the call when asked for no more than
    // this.
    _unit->Hide(true, false, false);
    _item->Hide(true, false, false);
    EXPECT_FLOAT_EQ(_unit->_contentCanvasGroup->Alpha, 0.0f);
    EXPECT_FLOAT_EQ(_item->_contentCanvasGroup->Alpha, 0.0f);
    _unit->Show(true, false);
    EXPECT_FLOAT_EQ(_unit->_contentCanvasGroup->Alpha, 1.0f);
}

} // namespace
} // namespace test
