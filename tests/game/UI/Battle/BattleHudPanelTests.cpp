// The battle manager's HUD panels: which main-character buttons show and answer, the
// remembered ability panel, the information windows' close order and the threat tooltip.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Game/Item.hpp"

namespace test {
namespace {

using Vesk::Gameplay::ViraDuravoGameManager;

// Values for the session's faction. In these tests only TALON_TROOP gets the synergy button and
// panel and only WOOD_WITCH the spell ones; the other two get neither.
constexpr int VALORIEN = 0;
constexpr int TALON_TROOP = 1;
constexpr int WOOD_WITCH = 2;
constexpr int VUROR = 3;

// An idle story battle on player 1's turn with both ability buttons and panels, the two
// information windows (closed) and an inventory button inside its root.
class BattleHudPanelTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        // Story mode with a session and without debug mode is the state in which the manager takes
        // its main character from the session's faction. A later test changes these flags in turn.
        Data->StoryMode = true;
        Data->isDebugMode = false;
        Data->HaveSession = true;
        Run(TALON_TROOP);
        Manager->SetCurrentPlayerTurnIndex(0);
        Manager->SynergyButton.Reset(&MakeButton("SynergyButton"));
        Manager->SpellButton.Reset(&MakeButton("SpellButton"));
        Manager->SynergyPanel.Reset(&MakePanel("SynergyPanel"));
        Manager->SpellPanel.Reset(&MakePanel("SpellPanel"));
        InventoryRoot = &engine::GameObject::Create("InventoryRoot");
        Manager->InventoryButton.Reset(&MakeButton("InventoryButton", InventoryRoot));
        SynergyInfo = &SceneWindow("SynergyInfo");
        SpellInfo = &SceneWindow("SpellInfo");
        // The scene's threat tooltip makes way for the tests' own.
        if (auto* threat = Manager->FindThreatLevelInfoWindow()) {
            Engine().Destroy(threat->GetGameObject());
        }
        // Binds the presses of the buttons assigned above, so it has to follow them.
        Manager->HookUpMainCharacterButtons();
        Step();
    }

    void Run(int faction) { Data->CurrentSession.Faction = faction; }

    static engine::GameObject& MakeButton(const char* name, engine::GameObject* parent = nullptr)
    {
        auto& object = engine::GameObject::Create(name, parent);
        // The Button sits below the object, as on a framed button.
        engine::GameObject::Create("Face", &object).AddComponent<engine::ui::Button>();
        return object;
    }

    static engine::GameObject& MakePanel(const char* name)
    {
        auto& panel = engine::GameObject::Create(name);
        engine::GameObject::Create("Nav", &panel).AddComponent<Vesk::Common::VeskNavigationComp>();
        return panel;
    }

    static engine::ui::UIWindow& MakeWindow(const char* name, engine::GameObject* parent = nullptr)
    {
        auto& window = engine::GameObject::Create(name, parent).AddComponent<engine::ui::UIWindow>();
        // Tests check IsOpen right after a call, without stepping, so the transition is cut to
        // zero.
        window.TransitionSeconds = 0.0f;
        window.HideInstant();
        return window;
    }

    // The battle scene's window of the name, closed at once.
    engine::ui::UIWindow& SceneWindow(const std::string& name)
    {
        // The true argument takes in inactive objects, as a closed window may be switched off.
        for (auto* window : Engine().FindObjectsOfType<engine::ui::UIWindow>(true)) {
            if (window->GetGameObject().GetName() == name) {
                window->TransitionSeconds = 0.0f;
                window->HideInstant();
                return *window;
            }
        }
        // The failure is recorded, but a substitute window is still returned, so the reference
        // stays valid and SetUp can finish.
        ADD_FAILURE() << "the battle scene has no window " << name;
        return MakeWindow(name.c_str());
    }

    // Searches inactive children too, because the visibility test reads buttons whose object is
    // hidden.
    static bool Interactable(const engine::Ref<engine::GameObject>& button)
    {
        return button->GetComponentInChildren<engine::ui::Button>(true)->Interactable();
    }

    static void Press(const engine::Ref<engine::GameObject>& button)
    {
        button->GetComponentInChildren<engine::ui::Button>(true)->Press();
    }

    bool SynergyOpen() const { return Manager->SynergyPanel->ActiveSelf(); }

    // The end of a start of turn for a player index.
    void StartTurn(int index)
    {
        // The index goes first, so that ShouldEnableMainCharacterTurnUI answers for the new turn
        // and not the last one.
        Manager->SetCurrentPlayerTurnIndex(index);
        Manager->UpdateMainCharacterPanelTurnState(Manager->ShouldEnableMainCharacterTurnUI());
    }

    engine::GameObject* InventoryRoot = nullptr;
    engine::ui::UIWindow* SynergyInfo = nullptr;
    engine::ui::UIWindow* SpellInfo = nullptr;
};

// One row: battle mode and faction going in, the ability expected coming out. Each flag stands for
// the button's visibility, its interactability and the panel alike.
struct FactionCase
{
    bool StoryMode;
    int Faction;
    bool Synergy;
    bool Spell;
};

TEST_F(BattleHudPanelTest, EachMainCharacterShowsOnlyItsOwnAbilityButton)
{
    // The last two rows repeat the ability factions outside story mode, where neither button may
    // show.
    const FactionCase cases[] = {
        {true, VALORIEN, false, false}, {true, TALON_TROOP, true, false}, {true, WOOD_WITCH, false, true},
        {true, VUROR, false, false},    {false, TALON_TROOP, false, false}, {false, WOOD_WITCH, false, false},
    };
    for (const FactionCase& c : cases) {
        Data->StoryMode = c.StoryMode;
        Run(c.Faction);
        // Visibility is refreshed for the new faction first, then the turn start sets what can be
        // pressed and which panel is open.
        Manager->RefreshMainCharacterButtonsVisibility();
        StartTurn(0);
        const auto where = ::testing::Message() << "story " << c.StoryMode << " faction " << c.Faction;
        EXPECT_EQ(Manager->SynergyButton->ActiveSelf(), c.Synergy) << where;
        EXPECT_EQ(Manager->SpellButton->ActiveSelf(), c.Spell) << where;
        EXPECT_EQ(Interactable(Manager->SynergyButton), c.Synergy) << where;
        EXPECT_EQ(Interactable(Manager->SpellButton), c.Spell) << where;
        EXPECT_EQ(Manager->SynergyPanel->ActiveSelf(), c.Synergy) << where;
        EXPECT_EQ(Manager->SpellPanel->ActiveSelf(), c.Spell) << where;
    }
}

TEST_F(BattleHudPanelTest, TheDebugBattleUsesItsTestFactionAndVersusNone)
{
    Data->isDebugMode = true;
    Run(VALORIEN);
    Manager->TestMainCharacterFaction = WOOD_WITCH;
    EXPECT_EQ(Manager->GetCurrentMainCharacterFaction(), WOOD_WITCH);
    Data->StoryMode = false;
    // Here -1 stands for no main character, and leaving story mode wins even though debug mode is
    // still on.
    EXPECT_EQ(Manager->GetCurrentMainCharacterFaction(), -1);
    Data->StoryMode = true;
    Data->isDebugMode = false;
    // Story mode alone is not enough: without debug mode the faction comes from the session, so a
    // missing session also gives -1.
    Data->HaveSession = false;
    EXPECT_EQ(Manager->GetCurrentMainCharacterFaction(), -1);
}

TEST_F(BattleHudPanelTest, TheAbilityPanelComesBackAsThePlayerLeftIt)
{
    StartTurn(0);
    EXPECT_TRUE(SynergyOpen()); // the first player turn opens it
    Manager->HookUpMainCharacterButtons(); // binding again must not double the toggle
    Press(Manager->SynergyButton);
    EXPECT_FALSE(SynergyOpen());
    // Two rounds, so that a forced hide on the opponent's turn that disturbed the remembered
    // choice would also show on a later turn.
    for (int turn = 0; turn < 2; ++turn) {
        StartTurn(1);
        EXPECT_FALSE(SynergyOpen());
        StartTurn(0);
        EXPECT_FALSE(SynergyOpen()) << "closed by the player, it stays closed";
    }
    Press(Manager->SynergyButton);
    EXPECT_TRUE(SynergyOpen());
    StartTurn(1);
    StartTurn(0);
    EXPECT_TRUE(SynergyOpen());
    // The shortcut rewrites the same choice.
    Manager->ToggleMainCharacterAbilityPanel();
    StartTurn(1);
    StartTurn(0);
    EXPECT_FALSE(SynergyOpen());
}

TEST_F(BattleHudPanelTest, TheOpponentsTurnLocksTheButtonsHidesThePanelsAndIgnoresTheShortcuts)
{
    StartTurn(0);
    ASSERT_TRUE(SynergyOpen());
    StartTurn(1);
    EXPECT_FALSE(Interactable(Manager->SynergyButton));
    EXPECT_FALSE(Interactable(Manager->SpellButton));
    EXPECT_FALSE(SynergyOpen());
    EXPECT_FALSE(Manager->SpellPanel->ActiveSelf());
    // Neither shortcut may act now or leave a trace: the last check, back on player 1's turn,
    // would find the panel closed if the toggle had flipped the stored choice.
    Manager->ToggleMainCharacterAbilityPanel();
    Manager->OpenMainCharacterAbilityInfoWindow();
    EXPECT_FALSE(SynergyOpen());
    EXPECT_FALSE(SynergyInfo->IsOpen());
    StartTurn(0);
    EXPECT_TRUE(SynergyOpen()) << "the shortcut on the opponent's turn changed no preference";
}

TEST_F(BattleHudPanelTest, OutsideStoryModeTheAbilityShortcutsDoNothing)
{
    Data->StoryMode = false;
    // Closed by hand, so that an ignored toggle and one that opened the panel give different
    // results.
    Manager->SynergyPanel->SetActive(false);
    Manager->ToggleMainCharacterAbilityPanel();
    Manager->OpenMainCharacterAbilityInfoWindow();
    EXPECT_FALSE(SynergyOpen());
    EXPECT_FALSE(SynergyInfo->IsOpen());
    EXPECT_FALSE(SpellInfo->IsOpen());
}

TEST_F(BattleHudPanelTest, TheInformationShortcutOpensTheMainCharactersWindow)
{
    // Each pass opens one window and expects the other closed; the second member is only the
    // expected name, compared against both.
    for (const auto& [faction, window] : {std::pair{TALON_TROOP, "SynergyInfo"}, {WOOD_WITCH, "SpellInfo"}}) {
        Run(faction);
        Manager->OpenMainCharacterAbilityInfoWindow();
        EXPECT_EQ(SynergyInfo->IsOpen(), std::string(window) == "SynergyInfo") << window;
        EXPECT_EQ(SpellInfo->IsOpen(), std::string(window) == "SpellInfo") << window;
        // Hidden again so that the first window is not still open when the second faction is
        // checked.
        SynergyInfo->HideInstant();
        SpellInfo->HideInstant();
    }
}

TEST_F(BattleHudPanelTest, OpenPanelsCloseOneAtATimeSynergyInformationFirst)
{
    EXPECT_FALSE(Manager->HasOpenBattlePanel());
    EXPECT_FALSE(Manager->TryCloseOpenBattlePanel());
    SynergyInfo->ShowInstant();
    SpellInfo->ShowInstant();
    EXPECT_TRUE(Manager->HasOpenBattlePanel());
    // Each call closes a single window and reports true: the first takes SynergyInfo and leaves
    // SpellInfo, the second takes SpellInfo.
    EXPECT_TRUE(Manager->TryCloseOpenBattlePanel());
    EXPECT_FALSE(SynergyInfo->IsOpen());
    EXPECT_TRUE(SpellInfo->IsOpen());
    EXPECT_TRUE(Manager->TryCloseOpenBattlePanel());
    EXPECT_FALSE(SpellInfo->IsOpen());
    EXPECT_FALSE(Manager->HasOpenBattlePanel());
    EXPECT_FALSE(Manager->TryCloseOpenBattlePanel());
}

TEST_F(BattleHudPanelTest, AWindowDestroyedIsLookedUpAgainByName)
{
    SynergyInfo->ShowInstant();
    // Makes the manager find the old window before it is destroyed, so the later call cannot
    // simply be a first lookup.
    ASSERT_TRUE(Manager->HasOpenBattlePanel());
    Engine().Destroy(SynergyInfo->GetGameObject());
    Step();
    auto& replacement = MakeWindow("SynergyInfo");
    Step();
    replacement.ShowInstant();
    EXPECT_TRUE(Manager->TryCloseOpenBattlePanel());
    EXPECT_FALSE(replacement.IsOpen());
}

TEST_F(BattleHudPanelTest, WhileAnItemIsDraggedThePanelsStayAsTheyAre)
{
    StartTurn(0);
    // This flag blocks both ways of changing panels tried here: the synergy button's press and the
    // threat toggle.
    Manager->IsDraggingItem = true;
    Press(Manager->SynergyButton);
    EXPECT_TRUE(SynergyOpen());
    auto& threat = MakeWindow("TooltipPanel");
    // This child is what marks the window as the threat tooltip, so the toggle below has a valid
    // target and must still do nothing.
    engine::GameObject::Create("Tooltip_threat", &threat.GetGameObject());
    Step();
    Manager->ToggleThreatLevelInfo();
    EXPECT_FALSE(threat.IsOpen());
}

TEST_F(BattleHudPanelTest, TheThreatTooltipIsTheTooltipPanelHoldingTheThreatText)
{
    auto& other = MakeWindow("TooltipPanel");
    // This window shares its name with the threat window and is created first, so the name alone
    // could not tell them apart.
    engine::GameObject::Create("Tooltip_gold", &other.GetGameObject());
    auto& threat = MakeWindow("TooltipPanel");
    auto& body = engine::GameObject::Create("Body", &threat.GetGameObject());
    // Two levels below the window, so looking at direct children would miss it.
    engine::GameObject::Create("Tooltip_threat", &body);
    auto& navigation = body.AddComponent<Vesk::Common::VeskNavigationComp>();
    Step();
    EXPECT_EQ(Manager->FindThreatLevelInfoWindow(), &threat);
    Manager->ToggleThreatLevelInfo();
    EXPECT_TRUE(threat.IsOpen());
    EXPECT_FALSE(other.IsOpen());
    // An open tooltip must leave gameplay input running, so the navigation component inside it
    // carries this flag by now.
    EXPECT_TRUE(navigation.allowGameplayInputWhileActive);
    Manager->ToggleThreatLevelInfo();
    EXPECT_FALSE(threat.IsOpen());
}

TEST_F(BattleHudPanelTest, TheAbilityPanelsArePassive)
{
    Manager->ConfigurePassiveBattlePanels();
    for (auto* panel : {Manager->SynergyPanel.Get(), Manager->SpellPanel.Get()}) {
        EXPECT_TRUE(panel->GetComponentInChildren<Vesk::Common::VeskNavigationComp>(true)
                        ->allowGameplayInputWhileActive);
    }
}

// One row: the two mode flags and the number of items, then whether the button's root is shown.
struct InventoryCase
{
    bool StoryMode;
    bool Tutorial;
    int Items;
    bool Shown;
};

TEST_F(BattleHudPanelTest, TheInventoryButtonShowsOnlyInAStoryBattleWithItems)
{
    // Only the first row meets all three conditions; each other row breaks exactly one of them.
    const InventoryCase cases[] = {
        {true, false, 1, true}, {true, false, 0, false}, {true, true, 1, false}, {false, false, 1, false},
    };
    for (const InventoryCase& c : cases) {
        Data->StoryMode = c.StoryMode;
        Manager->IsTutorialScene = c.Tutorial;
        Data->CurrentSession.Items.clear();
        for (int i = 0; i < c.Items; ++i) {
            Data->CurrentSession.Items.push_back(std::make_shared<Vesk::Core::Item>());
        }
        Manager->RefreshBattleInfoButtons();
        EXPECT_EQ(InventoryRoot->ActiveSelf(), c.Shown) << c.StoryMode << c.Tutorial << c.Items;
        EXPECT_EQ(Interactable(Manager->InventoryButton), c.Shown);
        // Hiding works through the root, so the button object itself stays active in every row.
        EXPECT_TRUE(Manager->InventoryButton->ActiveSelf());
    }
}

TEST_F(BattleHudPanelTest, AnUnsetInventoryRootFallsBackToTheParentThenTheButton)
{
    // No root is set explicitly at this point, so the button's parent is the answer.
    EXPECT_EQ(Manager->GetInventoryButtonRoot(), InventoryRoot);
    auto& explicitRoot = engine::GameObject::Create("Explicit");
    Manager->_inventoryButtonRoot.Reset(&explicitRoot);
    EXPECT_EQ(Manager->GetInventoryButtonRoot(), &explicitRoot);
    Manager->_inventoryButtonRoot.Reset();
    // Has neither a parent nor an explicit root, which leaves the button object itself.
    auto& loose = MakeButton("Loose");
    Manager->InventoryButton.Reset(&loose);
    EXPECT_EQ(Manager->GetInventoryButtonRoot(), &loose);
}

TEST_F(BattleHudPanelTest, FindChildByNameSearchesDepthFirstInChildOrder)
{
    auto& root = engine::GameObject::Create("Root");
    auto& a = engine::GameObject::Create("A", &root);
    auto& deep = engine::GameObject::Create("Target", &a);
    engine::GameObject::Create("Target", &root);
    // The deep Target wins because A's whole subtree is searched before root's second child.
    EXPECT_EQ(ViraDuravoGameManager::FindChildByName(root, "Target"), &deep);
    // The search starts below the given object, so the object's own name is no match.
    EXPECT_EQ(ViraDuravoGameManager::FindChildByName(root, "Root"), nullptr);
}

} // namespace
} // namespace test
