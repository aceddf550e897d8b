/*
 * Checks the custom deck screen from the seeded save to the string written back. Each test calls
 * Build first, which starts the engine, adds the save and data managers and assembles the screen
 * around one CustomDeckManager; the fixture's pointers stay null until then. The tests drive the
 * manager or its deck editor directly and read active flags, sprites, saved strings and the log.
 * Animated switches and closing finish later, so those tests step the engine before they check the
 * end state.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/CustomDeckManager.hpp"
#include "game/UI/CustomDeckPanel.hpp"
#include "game/UI/CustomUnitManager.hpp"

namespace test {
namespace {

using Vesk::Core::GameData;
using Vesk::Gameplay::CustomDeckManager;
using Vesk::UI::CustomDeckPanel;
using Vesk::UI::CustomUnitManager;

class CustomDeckManagerTest : public GameFixture
{
protected:
    // The screen with its slot list (a window with a canvas group), the editor panel
    // (a bare object) and five boxes; slot 1 holds a deck.
    void Build(std::string_view savedJson = R"({"StringData":[{"Key":"CUSTOM_DECK_1","Value":"5^8^13"}]})")
    {
        // The save is seeded before the engine starts and the save manager is added, so the deck
        // is already there when they first run.
        SeedSave(savedJson);
        StartEngine(true);
        save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<GameData>("GameData");
        Step();

        engine::Engine& engine = Engine();
        // The manager is added before its panels, editor and boxes are assigned, so all the wiring
        // stays between BeginConstruction and EndConstruction; the Step afterwards runs it fully
        // wired.
        engine.BeginConstruction();
        screen = &engine::GameObject::Create("CustomDeckScreen");
        auto& list = engine::GameObject::Create("Selection", screen);
        list.AddComponent<engine::ui::CanvasGroup>();
        list.AddComponent<engine::ui::UIWindow>();
        auto& editor = engine::GameObject::Create("Editor", screen);
        manager = &screen->AddComponent<CustomDeckManager>();
        manager->_customDeckSelectionPanel = list;
        manager->_unitPanel = editor;
        manager->CustomUnitManager = editor.AddComponent<CustomUnitManager>();
        // A box's index is its slot number: box 1 shows CUSTOM_DECK_1, and the valid slots here
        // are 0 to 4.
        for (int n = 0; n < 5; ++n) {
            auto& box = engine::GameObject::Create("Box" + std::to_string(n), &list);
            auto& panel = box.AddComponent<CustomDeckPanel>();
            panel._profile = box.AddComponent<engine::ui::Image>();
            panel._title = engine::GameObject::Create("Title", &box).AddComponent<engine::ui::Text>();
            manager->_customDeck.emplace_back(panel);
        }
        engine.EndConstruction();
        Step();
    }

    // The index is not checked: n must be 0 to 4, and Build must have run.
    CustomDeckPanel& Box(int n) { return *manager->_customDeck[static_cast<std::size_t>(n)]; }

    Vesk::Common::VeskSaveManager* save = nullptr;
    GameData* data = nullptr;
    engine::GameObject* screen = nullptr;
    CustomDeckManager* manager = nullptr;
};

TEST_F(CustomDeckManagerTest, EnablingShowsTheSlotsWithTheirDecksAndEmptyBoxesNumberedFromOne)
{
    Build();
    EXPECT_TRUE(manager->_customDeckSelectionPanel->ActiveSelf());
    EXPECT_FALSE(manager->_unitPanel->ActiveSelf());
    EXPECT_EQ(Box(0)._profile->Sprite, CustomDeckPanel::EMPTY_BOX_SPRITE);
    EXPECT_NE(Box(1)._profile->Sprite, CustomDeckPanel::EMPTY_BOX_SPRITE) << "slot 1 shows its main unit";
    EXPECT_EQ(manager->CustomUnitManager->BlessedUnitCount(), 1);
}

TEST_F(CustomDeckManagerTest, EditingASlotLoadsItsBaseFormsAndSavingWritesTheBlessedPlaces)
{
    Build(R"({"StringData":[{"Key":"CUSTOM_DECK_2","Value":"5^8^13"}]})");
    manager->SelectCustomDeckToEdit(2);
    EXPECT_EQ(data->CurrentCustomDeckSelectID, 2);
    EXPECT_TRUE(manager->_unitPanel->ActiveSelf());
    CustomUnitManager& editor = *manager->CustomUnitManager;
    // The odd IDs 5 and 13 come back as 4 and 12, while 8 is already a base form.
    EXPECT_EQ(editor.Units(), (std::vector<int>{4, 8, 12})) << "blessed forms load as their base form";

    editor.SaveDeck();
    // The refused save is visible in the last number: a written deck would end in 12, not in the
    // seeded 13.
    EXPECT_EQ(save->GetString("CUSTOM_DECK_2", ""), "5^8^13") << "fewer than ten units saves nothing";
    // Seven more units fill the three loaded ones up to exactly ten, so the next one is refused.
    for (int id : {14, 16, 18, 20, 22, 24, 26}) {
        editor.AddUnit(id);
    }
    EXPECT_FALSE(editor.AddUnit(28)) << "ten places at most";
    editor.SaveDeck();
    // Only the first place is written blessed: 4 goes out as 5, while 8 and 12 keep their base
    // form.
    EXPECT_EQ(save->GetString("CUSTOM_DECK_2", ""), "5^8^12^14^16^18^20^22^24^26");
}

TEST_F(CustomDeckManagerTest, PanelsSwitchThroughTheirWindowOrDirectly)
{
    using Transition = CustomDeckManager::Transition;
    struct Case
    {
        bool window;
        bool shown;
        Transition transition;
        bool activeAtOnce;
        bool activeLater;
    };
    // The two results differ in one row only: a window hidden with animation stays active until
    // its closing has played.
    const Case cases[] = {
        {true, true, Transition::Animated, true, true},     {true, true, Transition::Instant, true, true},
        {true, false, Transition::Animated, true, false},   {true, false, Transition::Instant, false, false},
        {false, true, Transition::Animated, true, true},    {false, true, Transition::Instant, true, true},
        {false, false, Transition::Animated, false, false}, {false, false, Transition::Instant, false, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << ", shown " << c.shown << ", instant "
                                        << (c.transition == Transition::Instant));
        engine::GameObject* target =
            c.window ? manager->_customDeckSelectionPanel.Get() : manager->_unitPanel.Get();
        // Puts the target in the opposite state first, so that the call under test has a real
        // change to make.
        CustomDeckManager::SetWindowShown(target, !c.shown, Transition::Instant);
        Step();
        CustomDeckManager::SetWindowShown(target, c.shown, c.transition);
        EXPECT_EQ(target->ActiveSelf(), c.activeAtOnce);
        for (int i = 0; i < 30; ++i) {
            Step();
        }
        EXPECT_EQ(target->ActiveSelf(), c.activeLater);
        // The unit panel has no UIWindow, so only the window rows can ask for its open state.
        if (c.window) {
            EXPECT_EQ(target->GetComponent<engine::ui::UIWindow>()->IsOpen(), c.shown);
        }
    }
    // A null target must be accepted; returning without a crash is the whole check.
    CustomDeckManager::SetWindowShown(nullptr, true, Transition::Animated);
}

TEST_F(CustomDeckManagerTest, AnUnknownSlotIsRefused)
{
    Build();
    manager->SelectCustomDeckToEdit(7);
    EXPECT_EQ(data->CurrentCustomDeckSelectID, 0);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Warning, "Custom deck slot 7 does not exist"));
}

TEST_F(CustomDeckManagerTest, ClosingResetsAndDeactivatesTheScreenASecondLaterUnlessItIsGone)
{
    Build();
    manager->SelectCustomDeckToEdit(1);
    manager->Hide();
    // Seventy steps outlast the one-second delay before the screen is deactivated.
    for (int i = 0; i < 70; ++i) {
        Step();
    }
    EXPECT_FALSE(screen->ActiveSelf());
    // ActiveSelf reads the object's own flag, so the list can be active again under an inactive
    // screen.
    EXPECT_TRUE(manager->_customDeckSelectionPanel->ActiveSelf());
    EXPECT_FALSE(manager->_unitPanel->ActiveSelf());

    screen->SetActive(true);
    manager->Hide();
    // Destroys the screen while the delayed step is still pending. The manager goes with it, so
    // only the log may be read from here on.
    engine::Destroy(*screen);
    for (int i = 0; i < 70; ++i) {
        Step();
    }
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0)
        << "the delayed step does nothing once the screen is gone";
}

} // namespace
} // namespace test
