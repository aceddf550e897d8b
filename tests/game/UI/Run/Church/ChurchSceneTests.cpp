// The church screen as the world map builds it: switched off until its node opens it, its
// buttons paying and opening the confession and the recruit screen above it, the buttons of
// other areas only when given, and one keyboard path through all of them.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskNavigationComp.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/Scenes/WorldMapSceneChurch.hpp"
#include "game/Scenes/WorldMapSceneRecruit.hpp"
#include "game/UI/Run/Church/ChurchPanel.hpp"
#include "game/UI/Run/RecruitPanel.hpp"
#include "game/UI/Run/Sins/SinDisplay.hpp"
#include "game/UI/Run/Sins/SinPanelManager.hpp"

#include <vector>

namespace test {
namespace {

// Fixture that builds the church through the world map's own scene builders, on a run whose
// starting values are fixed here. Tests call Build, then Open, and reach the buttons by name below
// the church's "Body" object.
class ChurchSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        // The sin catalogue is a scene value.
        Vesk::GameDataSceneValues::Apply(Data(), Engine().GetResources());
        Data().HaveSession = true;
        // The figures expected after one prayer and one offering start from these: 1000 gold, 5 BP
        // and threat 2.
        Run().Gold.SetValue(1000);
        Run().CurrentBP.SetValue(5);
        Run().ThreatLevel.SetValue(2);
        Run().CurrentNodeID = 9;
        const auto sin = Vesk::Gameplay::Session::GetSinByAbility(Vesk::Gameplay::SinAbility::GreedyPlunder);
        // The lookup returns an optional, so the fatal check has to come before the value is
        // taken. This one sin is also why the confession test expects a single display.
        ASSERT_TRUE(sin.has_value());
        Run().CurrentSins.push_back(*sin);
    }

    // Builds the recruit screen and a church on a new canvas and runs one frame. The church comes
    // back still switched off. It may be called repeatedly in a test, and recruit then points to
    // the newest recruit screen.
    Vesk::UI::ChurchPanel& Build(const Vesk::ChurchActions& actions = {})
    {
        Engine().BeginConstruction();
        // Later calls in the same test reuse the current event system instead of adding a second
        // one.
        if (engine::ui::EventSystem::Current() == nullptr) {
            Engine().ActiveScene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        }
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        // The church builder takes the recruit screen by reference, so that screen has to exist
        // first. It must still end up above the church, which the sibling indices in the button
        // test check.
        recruit = &Vesk::BuildRecruitPanel(canvas);
        Vesk::UI::ChurchPanel& church = Vesk::BuildChurchPanel(canvas, *recruit, actions);
        Engine().EndConstruction();
        Step();
        return church;
    }

    void Open(Vesk::UI::ChurchPanel& church)
    {
        // The object is built inactive, so it is switched on before Show. The 90 frames let the
        // opening run out before a test presses anything.
        church.GetGameObject().SetActive(true);
        church.Show();
        Step(90);
    }

    // Gives null when the church has no such button, which is how the Purge and Bless cases tell
    // whether one was built. Other callers dereference the result directly, so they must name a
    // button that exists.
    static engine::ui::Button* ButtonAt(Vesk::UI::ChurchPanel& church, const std::string& name)
    {
        engine::GameObject* object = church.GetGameObject().FindChild("Body/" + name);
        return object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    }

    // Position among the parent's children, where a later sibling draws over an earlier one. The
    // object must have a parent; -1 means it was not found in the parent's list.
    static int SiblingIndex(const engine::GameObject& object)
    {
        const auto& siblings = object.GetParent()->Children();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i] == &object) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Keys through the game's own bindings, with the input manager's navigation stack.
    void UseKeyboard()
    {
        auto backend = std::make_unique<engine::input::NullInputBackend>();
        // Ownership of the backend moves into the input system below, so this plain pointer is
        // kept for queuing keys and stays usable only while that system lives.
        _keys = backend.get();
        _keyboard = _keys->AddKeyboard();
        Engine().AddService(std::make_unique<engine::input::InputSystem>(
            std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
        Step();
        Add<Vesk::Common::VeskInputManager>("InputManager");
        Step();
    }

    void Press(engine::input::Key key)
    {
        // Press and release go into separate frames, so the game sees the key go down in exactly
        // one frame. The 60 frames after the release give fades and delayed closing time to
        // finish.
        _keys->Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, true));
        Step();
        _keys->Queue(engine::input::InputEvent::KeyChanged(_keyboard, key, false));
        Step(60);
    }

    // Null until Build has run.
    Vesk::UI::RecruitPanel* recruit = nullptr;

private:
    engine::input::NullInputBackend* _keys = nullptr;
    int _keyboard = 0;
};

// A window over the church that closes itself on "Cancel", updated before the church in the
// frame, as the event system closes the confession.
struct ClosesOnCancel : engine::Component
{
    void Update() override
    {
        const auto* input = engine::input::InputSystem::Find();
        const engine::input::InputAction* cancel = input != nullptr ? input->FindAction("Cancel") : nullptr;
        // Closing depends on the press edge, not on the key being held, so one Escape counts once.
        if (cancel != nullptr && cancel->WasPressedThisFrame()) {
            GetGameObject().SetActive(false);
        }
    }
};

TEST_F(ChurchSceneTest, OneCancelClosesTheWindowAboveTheChurchAndTheNextTheChurch)
{
    UseKeyboard();
    // Created before the church so that it updates first: by the time the church looks at the same
    // Cancel, this window is already off. That is the order in which a church could wrongly close
    // along with it.
    engine::GameObject& above = Engine().ActiveScene().CreateObject("Above");
    above.AddComponent<ClosesOnCancel>();
    above.AddComponent<Vesk::Common::VeskNavigationComp>();
    above.SetActive(false);
    Vesk::UI::ChurchPanel& church = Build();
    Open(church);
    // Switched on after the church has opened, so it is the later of the two to join the
    // navigation.
    above.SetActive(true);
    Step();
    Press(engine::input::Key::Escape);
    EXPECT_FALSE(above.ActiveSelf());
    EXPECT_TRUE(church._window->IsOpen()) << "the Cancel that closed the window above stops there";

    ButtonAt(church, "Recruit")->Press();
    Step(60);
    ASSERT_TRUE(recruit->GetGameObject().ActiveSelf());
    Press(engine::input::Key::Escape);
    EXPECT_FALSE(recruit->GetGameObject().ActiveSelf()) << "the recruit screen closes first";
    EXPECT_TRUE(church._window->IsOpen());
    // The recruit screen leaves the navigation stack once its fade is over.
    Step(30);

    // With nothing left above it, the church itself now takes the Cancel.
    Press(engine::input::Key::Escape);
    EXPECT_FALSE(church._window->IsOpen());
}

TEST_F(ChurchSceneTest, TheButtonsPrayOfferConfessRecruitAndCloseWithTheOpenedScreensAbove)
{
    Vesk::UI::ChurchPanel& church = Build();
    EXPECT_FALSE(church.GetGameObject().ActiveSelf());
    Open(church);
    EXPECT_EQ(church.PrayCost->GetText(), "-25");
    EXPECT_EQ(church.OfferingTextCost->GetText(), "-5");
    EXPECT_FALSE(church.ChurchNPC->Sprite.empty()) << "a keeper is drawn";

    ButtonAt(church, "Pray")->Press();
    ButtonAt(church, "Offering")->Press();
    // One prayer costs 25 gold and gives 1 BP; the offering then takes 5 BP and one threat level.
    // That makes 1000 - 25 = 975 gold, 5 + 1 - 5 = 1 BP and threat 2 - 1 = 1.
    EXPECT_EQ(Run().Gold.Value(), 975);
    EXPECT_EQ(Run().CurrentBP.Value(), 1);
    EXPECT_EQ(Run().ThreatLevel.Value(), 1);
    EXPECT_EQ(church.PrayCost->GetText(), "-50");

    Vesk::UI::SinPanelManager* confession = nullptr;
    // The builder does not hand the confession back, so it is searched for in the engine. The loop
    // keeps the last panel found, and the type check below confirms it is the confession.
    for (auto* panel : Engine().FindObjectsOfType<Vesk::UI::SinPanelManager>(true)) {
        confession = panel;
    }
    ASSERT_NE(confession, nullptr);
    EXPECT_EQ(confession->SinPanelType, Vesk::UI::SinPanelType::Confession);
    ButtonAt(church, "Confession")->Press();
    Step(30);
    EXPECT_TRUE(confession->IsOpen());
    ASSERT_EQ(confession->_sinDisplays.size(), 1U);
    const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->CurrentSelected(), &confession->_sinDisplays[0]->ConfessButton->GetGameObject())
        << "the sin's confess button, not the close button, takes the first selection";
    confession->CloseSinPanel();

    // Forced off first, so that finding it active afterwards proves the button switched it on.
    recruit->GetGameObject().SetActive(false);
    ButtonAt(church, "Recruit")->Press();
    EXPECT_TRUE(recruit->GetGameObject().ActiveSelf());
    const engine::GameObject& frame = church.GetGameObject();
    EXPECT_GT(SiblingIndex(recruit->GetGameObject()), SiblingIndex(frame));
    EXPECT_GT(SiblingIndex(confession->GetGameObject()), SiblingIndex(frame));

    ButtonAt(church, "Close")->Press();
    // The screen switches itself off some time after its window closes, so the check has to wait.
    Step(60);
    EXPECT_FALSE(church.GetGameObject().ActiveSelf());
}

TEST_F(ChurchSceneTest, PurgeAndBlessAreBuiltOnlyWithTheirActionsAndTheNavigationVisitsEveryButton)
{
    // Order lists the button names in the sequence the right-hand links must visit them.
    struct Case
    {
        const char* Name;
        bool Purge;
        bool Bless;
        std::vector<std::string> Order;
    };
    const std::vector<Case> cases = {
        {"neither", false, false, {"Pray", "Offering", "Confession", "Recruit", "Close"}},
        {"purge only", true, false, {"Pray", "Offering", "Confession", "Recruit", "Purge", "Close"}},
        {"both", true, true, {"Pray", "Offering", "Confession", "Recruit", "Purge", "Bless", "Close"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        // The actions capture these counters by reference, so a church may press its buttons only
        // within its own row. Each row builds a new church and ButtonAt searches below that one,
        // so buttons from earlier rows cannot answer.
        int purged = 0;
        int blessed = 0;
        Vesk::ChurchActions actions;
        if (row.Purge) {
            // An action left empty is what makes the builder leave its button out.
            actions.OpenPurge = [&purged] { ++purged; };
        }
        if (row.Bless) {
            actions.OpenBlessing = [&blessed] { ++blessed; };
        }
        Vesk::UI::ChurchPanel& church = Build(actions);
        Open(church);
        EXPECT_EQ(ButtonAt(church, "Purge") != nullptr, row.Purge);
        EXPECT_EQ(ButtonAt(church, "Bless") != nullptr, row.Bless);
        if (row.Purge) {
            ButtonAt(church, "Purge")->Press();
        }
        if (row.Bless) {
            ButtonAt(church, "Bless")->Press();
        }
        EXPECT_EQ(purged, row.Purge ? 1 : 0);
        EXPECT_EQ(blessed, row.Bless ? 1 : 0);

        // Right runs through the list; down skips one column of two.
        auto* group = church.GetGameObject().GetComponent<Vesk::Common::VeskNavigationComp>();
        ASSERT_TRUE(group->firstSelectButton);
        std::vector<std::string> walked;
        // The walk ends at a button without a right link. If the last button linked back to the
        // first, this loop would not finish.
        for (engine::ui::Selectable* at = group->firstSelectButton.Get(); at != nullptr;
             at = at->SelectOnRight.Get()) {
            walked.push_back(at->GetGameObject().GetName());
        }
        EXPECT_EQ(walked, row.Order);
        // In two columns Pray and Offering fill the first row, so the button below Pray is the
        // third in the list, Confession.
        EXPECT_EQ(ButtonAt(church, "Pray")->SelectOnDown.Get(), ButtonAt(church, "Confession"));
    }
}

} // namespace
} // namespace test
