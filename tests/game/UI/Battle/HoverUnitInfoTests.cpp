/*
 * Drives the hover info panel and the display of a unit's two forms through an idle battle, then
 * checks which sections, rows and columns are active. HoverUnitInfoTest takes the panel that the
 * battle manager already holds, feeds it units or terrain directly or through mouse and manager
 * calls, and reads the panel's own fields. DisplayUnitInfoTest instead builds its display by hand
 * and has to wire the cards, tag managers and cost text before the first SetupText. Both set-ups
 * build the battle first, because the tests take their units and data from it.
 */
#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/Equipment.hpp"
#include "game/UI/Battle/DisplayUnitInfo.hpp"
#include "game/UI/Battle/HoverUnitInfo.hpp"
#include "game/UI/Battle/TerrainInfoDisplay.hpp"
#include "game/UI/Cards/AbilityTag.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;

class HoverUnitInfoTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildIdleBattle();
        // The panel is reached through Manager, so it can be fetched only once the battle is
        // built. A null fails the set-up fatally, and the test body is then skipped instead of
        // using the pointer.
        info = Manager->HoverUnitInfo.Get();
        ASSERT_NE(info, nullptr);
    }

    void SetLocation(int tileId, TerrainType type)
    {
        // The enum value doubles as the index into the terrain table, so this relies on the table
        // being in enum order.
        Board->GetTile(tileId)->UpdateTerrainImage(Board->AvailableTerrainData()[static_cast<std::size_t>(type)]);
    }

    static bool Shown(const engine::Ref<engine::GameObject>& section) { return section->ActiveSelf(); }

    // The row count is a template parameter because the panel's row arrays differ in length: six
    // debuff rows, four side rows.
    template <std::size_t N>
    static std::vector<bool> RowsShown(const std::array<engine::Ref<AbilityTag>, N>& rows)
    {
        std::vector<bool> shown;
        for (const auto& row : rows) {
            shown.push_back(row->GetGameObject().ActiveSelf());
        }
        return shown;
    }

    static std::shared_ptr<Vesk::Core::Equipment> Shield()
    {
        auto shield = std::make_shared<Vesk::Core::Equipment>();
        shield->ID = 2;
        shield->Name = "Equipment_Name_2";
        shield->Ability = Vesk::Core::EquipmentAbility::StunMod;
        return shield;
    }

    // Not owned here; SetUp fetches it anew for each test.
    HoverUnitInfo* info = nullptr;
};

TEST_F(HoverUnitInfoTest, EachDebuffOpensItsOwnRow)
{
    // The row is the index in _debuffs that the applied state has to open.
    struct Case
    {
        const char* name;
        std::function<void(TileUnit&)> apply;
        int row;
    };
    const Case cases[] = {
        {"charmed", [](TileUnit& unit) { unit.SetCharmCount(1); }, 0},
        {"stunned", [](TileUnit& unit) { unit.IsStun = true; }, 1},
        {"weakened", [](TileUnit& unit) { unit.ShowEffect(UnitEffect::Weaken, true); }, 2},
        {"blighted", [](TileUnit& unit) { unit.ChangeDeBuffStat(-1, 0); }, 3},
        {"silenced", [](TileUnit& unit) { unit.RemoveEffect(); }, 4},
        {"injured", [](TileUnit& unit) { unit.SetInjuryState(true); }, 5},
    };
    for (const Case& test : cases) {
        TileUnit& unit = NewUnit(2, UnitType::Blue);
        test.apply(unit);
        info->Close();
        info->SetupText(&unit);
        // Exactly one row may be open. For "stunned" the vector is {false, true, false, false,
        // false, false}, so a row left over from the previous case fails the check as well as a
        // missing one.
        std::vector<bool> expected(6, false);
        expected[static_cast<std::size_t>(test.row)] = true;
        EXPECT_EQ(RowsShown(info->_debuffs), expected) << test.name;
    }
    // The last case opened row 5, so row 4 is hidden by now, but its text can still be read.
    const std::string silenced = info->_debuffs[4]->_abilityExplain->GetText();
    EXPECT_NE(silenced.find("Gameplay_Debuff_Silenced_Desc"), std::string::npos) << silenced;
}

TEST_F(HoverUnitInfoTest, SidesOpenTheirRowsAndASilencedUnitGreysItsAbility)
{
    // Six sides go in, four rows come out. Piercing attack and range sides open the same first two
    // rows as the plain ones, and the position of a side among the six makes no difference to the
    // result.
    struct Case
    {
        std::vector<SideType> sides;
        std::vector<bool> rows;
    };
    const auto none = SideType::None;
    const Case cases[] = {
        {{SideType::Attack, SideType::Range, none, none, none, none}, {true, true, false, false}},
        {{SideType::PierceAttack, none, none, SideType::PierceRange, none, none}, {true, true, false, false}},
        {{SideType::Defend, SideType::EffectedTile, none, none, none, none}, {false, false, true, true}},
        {{none, none, none, none, none, none}, {false, false, false, false}},
    };
    int tile = 0;
    for (const Case& test : cases) {
        // The units of earlier cases stay on the board, so each case takes the next tile, 0 to 3.
        TileUnit& unit = Put(2, UnitType::Blue, tile++, test.sides);
        info->Close();
        info->SetupText(&unit);
        EXPECT_EQ(RowsShown(info->_sideTag), test.rows);
        EXPECT_EQ(info->_description->Tint, engine::Color::White());
    }
    TileUnit& silenced = NewUnit(2, UnitType::Red);
    silenced.RemoveEffect();
    // No Close is needed before this call: the panel still shows the last Blue unit, and a
    // different unit is rebuilt at once.
    info->SetupText(&silenced);
    EXPECT_EQ(info->_description->Tint, HoverUnitInfo::GREY);
}

TEST_F(HoverUnitInfoTest, TheSameUnitIsNotRebuiltUntilThePanelClosed)
{
    TileUnit& unit = Put(2, UnitType::Blue, 0);
    info->SetupText(&unit);
    unit.IsStun = true;
    // The panel remembers the unit it shows and skips the rebuild when handed the same one, so the
    // new stun has no row yet. Close forgets the unit, which is why the later SetupText does open
    // row 1.
    info->SetupText(&unit);
    EXPECT_FALSE(info->_debuffs[1]->GetGameObject().ActiveSelf()) << "a stun gained while hovered waits";
    info->Close();
    EXPECT_TRUE(info->IsClosed());
    EXPECT_FALSE(Shown(info->_unitDisplayPanel));
    // Closing a closed panel must change nothing.
    info->Close();
    EXPECT_TRUE(info->IsClosed());
    info->SetupText(&unit);
    EXPECT_TRUE(info->_debuffs[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(info->DisplayedUnit(), &unit);
    EXPECT_EQ(info->_currentUnit->CurrentID, 2);
}

TEST_F(HoverUnitInfoTest, UnitsInHandOrWithoutEquipmentDropTheLastUnitsSections)
{
    SetLocation(0, TerrainType::DeepPit);
    TileUnit& onPit = Put(2, UnitType::Blue, 0);
    onPit.Equip(Shield());
    info->SetupText(&onPit);
    EXPECT_TRUE(Shown(info->_terrainDisplayPanel));
    EXPECT_TRUE(Shown(info->_equipmentInfo));
    // Fatal on purpose, since the next line dereferences the optional.
    ASSERT_TRUE(info->DisplayedTerrain().has_value());
    EXPECT_EQ(info->DisplayedTerrain()->Type, TerrainType::DeepPit);
    EXPECT_EQ(info->_terrainInfoDisplay->Desc->GetText(), "Terrain_Desc_6");
    EXPECT_EQ(info->DisplayedItem(), onPit.CurrentEquipment());
    EXPECT_EQ(info->_itemShopButton->_name->GetText(), "Equipment_Name_2");

    TileUnit& inHand = NewUnit(3, UnitType::Blue);
    // The panel is not closed in between, so the switch itself has to clear what the pit and the
    // shield opened. A unit from NewUnit stands on no tile and carries no equipment, which leaves
    // only the unit section.
    info->SetupText(&inHand);
    EXPECT_TRUE(Shown(info->_unitDisplayPanel));
    EXPECT_FALSE(Shown(info->_terrainDisplayPanel));
    EXPECT_FALSE(Shown(info->_equipmentInfo));
    EXPECT_FALSE(info->DisplayedTerrain().has_value());
    EXPECT_EQ(info->DisplayedItem(), nullptr);

    TileUnit& onPlain = Put(2, UnitType::Red, 1);
    info->SetupText(&onPlain);
    EXPECT_FALSE(Shown(info->_terrainDisplayPanel)) << "a plain tile is no location";
}

TEST_F(HoverUnitInfoTest, AnEmptyLocationOpensOnlyItsSectionAndGreysWhileUsedThisTurn)
{
    const TerrainData& fort = Board->AvailableTerrainData()[static_cast<std::size_t>(TerrainType::Fort)];
    info->SetupTerrainText(&fort);
    EXPECT_FALSE(info->IsClosed());
    EXPECT_TRUE(Shown(info->_terrainDisplayPanel));
    EXPECT_FALSE(Shown(info->_unitDisplayPanel));
    EXPECT_FALSE(Shown(info->_equipmentInfo));
    // Kept before the fort is used, so the last tint check needs no fixed colour.
    const engine::Color normal = info->_terrainInfoDisplay->Desc->Tint;

    ASSERT_TRUE(Board->TryUseLocationEffectTypeThisTurn(TerrainType::Fort));
    // The tint follows the board during a frame update, not at the moment the location is used, so
    // a step has to pass before it can be read. The same holds after the start of turn, which
    // frees the location again.
    Step();
    EXPECT_EQ(info->_terrainInfoDisplay->Desc->Tint, HoverUnitInfo::GREY);
    Board->HandleStartOfTurn();
    Step();
    EXPECT_EQ(info->_terrainInfoDisplay->Desc->Tint, normal);

    info->Close();
    EXPECT_FALSE(Shown(info->_terrainDisplayPanel));
    EXPECT_FALSE(info->_locationAbiTagManager->GetGameObject().ActiveSelf());
    // A null terrain leaves the closed panel closed.
    info->SetupTerrainText(nullptr);
    EXPECT_TRUE(info->IsClosed());
}

TEST_F(HoverUnitInfoTest, HoveringAUnitOpensThePanelAndLeavingAHandUnitClosesIt)
{
    TileUnit& onBoard = Put(2, UnitType::Blue, 0);
    onBoard.OnMouseOverAction();
    EXPECT_EQ(info->DisplayedUnit(), &onBoard);
    onBoard.OnMouseExitAction();
    EXPECT_FALSE(info->IsClosed()) << "the tile it stands on closes the panel when the pointer leaves it";

    TileUnit& inHand = NewUnit(3, UnitType::Blue);
    // This replaces the board unit without a close in between. A hand unit has no tile to close
    // the panel for it, so its own exit action does that.
    inHand.OnMouseOverAction();
    EXPECT_EQ(info->DisplayedUnit(), &inHand);
    inHand.OnMouseExitAction();
    EXPECT_TRUE(info->IsClosed());
}

TEST_F(HoverUnitInfoTest, TheManagerOpensLocationsAndNothingInTheTutorial)
{
    TileUnit& unit = NewUnit(3, UnitType::Blue);
    const TerrainData& pit = Board->AvailableTerrainData()[static_cast<std::size_t>(TerrainType::DeepPit)];
    Manager->ShowLocationInfo(&pit);
    EXPECT_TRUE(Shown(info->_terrainDisplayPanel));
    Manager->CloseUnitInfo();
    EXPECT_TRUE(info->IsClosed());

    // The flag is set while the panel is closed, so the single check at the end covers all three
    // ways in: unit info, location info and the mouse.
    Manager->IsTutorialScene = true;
    Manager->ShowUnitInfo(&unit);
    Manager->ShowLocationInfo(&pit);
    unit.OnMouseOverAction();
    EXPECT_TRUE(info->IsClosed());
}

class DisplayUnitInfoTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        BuildIdleBattle();
        auto& object = Engine().ActiveScene().CreateObject("DisplayUnitInfo");
        display = &object.AddComponent<Vesk::UI::DisplayUnitInfo>();
        // The loop runs over the addresses of the display's references, so Reset wires each member
        // in place. All parts are children of the display's object.
        for (auto* card : {&display->_currentUnit, &display->_upgradedUnit, &display->_currentUnitCenter}) {
            card->Reset(&engine::GameObject::Create("Card", &object).AddComponent<Vesk::UI::RecruitButton>());
        }
        for (auto* tags : {&display->_abiTagManagerCenter, &display->_leftAbiTagManager,
                           &display->_rightAbiTagManager}) {
            tags->Reset(&engine::GameObject::Create("Tags", &object).AddComponent<AbilityTagManager>());
        }
        display->_bpRequireText.Reset(&engine::GameObject::Create("Bp", &object).AddComponent<engine::ui::Text>());
    }

    // The order is centre card, current card, upgraded card, then centre, left and right tags. A
    // unit shown alone gives {true, false, false, true, false, false}; two forms side by side give
    // the exact opposite.
    std::vector<bool> Columns() const
    {
        return {display->_currentUnitCenter->GetGameObject().ActiveSelf(),
                display->_currentUnit->GetGameObject().ActiveSelf(),
                display->_upgradedUnit->GetGameObject().ActiveSelf(),
                display->_abiTagManagerCenter->GetGameObject().ActiveSelf(),
                display->_leftAbiTagManager->GetGameObject().ActiveSelf(),
                display->_rightAbiTagManager->GetGameObject().ActiveSelf()};
    }

    Vesk::UI::DisplayUnitInfo* display = nullptr;
};

TEST_F(DisplayUnitInfoTest, AUnitThatCanBeBlessedShowsBothFormsAndTheCost)
{
    display->SetupText(NewUnit(0, UnitType::Blue));
    EXPECT_TRUE(display->IsOpenInfo);
    EXPECT_EQ(Columns(), (std::vector<bool>{false, true, true, false, true, true}));
    EXPECT_EQ(display->_currentUnit->CurrentID, 0);
    EXPECT_EQ(display->_upgradedUnit->CurrentID, 1);
    EXPECT_EQ(display->_bpRequireText->GetText(), "1");

    // The display is still open with two forms, so this call also has to hide both side columns
    // and bring back the centre one.
    display->SetupText(NewUnit(1, UnitType::Blue));
    EXPECT_EQ(Columns(), (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(display->_currentUnitCenter->CurrentID, 1);
    display->CloseInfo();
    EXPECT_FALSE(display->IsOpenInfo);
}

TEST_F(DisplayUnitInfoTest, ABlessedFormMissingFromTheTableShowsTheUnitAloneWithAWarning)
{
    // No unit has ID 99, so the lookup of the blessed form fails and the display falls back to the
    // centre layout with a warning.
    Data->UnitList[2]->EvoToID = 99;
    display->SetupText(NewUnit(2, UnitType::Blue));
    EXPECT_EQ(Columns(), (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning,
                                "[DisplayUnitInfo] unit 2 evolves into unit 99, which does not exist; showing it alone"));
}

} // namespace
} // namespace test
