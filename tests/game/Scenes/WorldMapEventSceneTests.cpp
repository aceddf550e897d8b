// The world map's event screen as its builder makes it, on the shipped content and
// string table: a shipped event shows its texts and labels, a pick leads to the
// response and the resolve, and the close button ends the visit.

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/Scenes/WorldMapSceneEvent.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace test {
namespace {

using Vesk::UI::GameEventPanel;

class WorldMapEventSceneTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
        save = Vesk::Common::VeskSaveManager::Instance();
        data = &Data();
        data->HaveSession = true;
        // The visited node's number becomes part of the save key, so the tests below look for
        // NODE_PLAYED_3.
        data->CurrentSession.CurrentNodeID = 3;
        Engine().BeginConstruction();
        engine::GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "WorldMapCanvas");
        panel = &Vesk::BuildEventPanel(canvas);
        Engine().EndConstruction();
        // One frame runs with the panel still inactive, which proves that the builder leaves it
        // hidden. Only then is it activated and shown, the state every test starts from.
        Step();
        ASSERT_FALSE(panel->GetGameObject().ActiveSelf()) << "hidden until a node opens it";
        panel->GetGameObject().SetActive(true);
        panel->Show();
    }

    // Gives a readable placeholder when the object or its Text is absent, so a changed layout
    // fails a comparison instead of crashing the test.
    static std::string TextOf(const engine::GameObject* object)
    {
        const auto* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<missing>");
    }

    // The index is the button's place on the screen, not the number of the choice it offers; the
    // two can differ when a choice is left out.
    engine::GameObject& Choice(int index) const
    {
        return panel->ChoiceButtons[static_cast<std::size_t>(index)]->GetGameObject();
    }

    engine::render::RenderService* render = nullptr;
    Vesk::Common::VeskSaveManager* save = nullptr;
    Vesk::Core::GameData* data = nullptr;
    GameEventPanel* panel = nullptr;
};

// A choice's gain and loss stand on rows of their own, each number clear of the next.
TEST_F(WorldMapEventSceneTest, TheRewardLabelsOfAChoiceDoNotOverlap)
{
    // Works on a copy, so the edited reward texts do not reach the game data's own event.
    Vesk::Core::GameEventDataConfig event = data->AllGameEvent.front();
    auto& consequence = event.Choices.front().Consequence;
    consequence.RewardText = {"+150", "-20", "+3"};
    panel->SetupGameEvent(event, -1);
    // The labels are looked up in the last drawn frame, so frames have to run after the setup.
    Step(30);
    std::vector<const engine::render::DrawCommand*> labels;
    for (const std::string& reward : consequence.RewardText) {
        const engine::render::DrawCommand* text = render->LastFrame().FindText(reward);
        ASSERT_NE(text, nullptr) << reward;
        labels.push_back(text);
    }
    // Compares each label with the next: three labels give two pairs. The vertical distance must
    // be at least the upper entry's height, so labels placed side by side on one row would fail as
    // well.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
        const float gap = std::fabs(labels[i + 1]->Position.y - labels[i]->Position.y);
        EXPECT_GE(gap, labels[i]->Size.y) << labels[i]->Text << " / " << labels[i + 1]->Text;
    }
}

TEST_F(WorldMapEventSceneTest, AShippedEventShowsItsTextsAndRewardLabels)
{
    ASSERT_FALSE(data->AllGameEvent.empty());
    const auto& event = data->AllGameEvent.front();
    panel->SetupGameEvent(event, -1);
    ASSERT_EQ(panel->ChoiceButtons.size(), 3u);
    const std::string name = Vesk::UI::VeskLocalizeManager::Localize(event.Name);
    EXPECT_NE(name, event.Name) << "the shipped string table has the event";
    EXPECT_EQ(panel->EventName->GetText(), name);
    EXPECT_EQ(panel->EventContext->GetText(), Vesk::UI::VeskLocalizeManager::Localize(event.Context));
    ASSERT_FALSE(panel->ShownChoiceNumbers().empty());
    // Choice numbers start at 1, as the localization keys do, while the event's list starts at 0;
    // hence the number - 1 below. The number comes from the panel, because the first button need
    // not offer choice 1.
    const int number = panel->ShownChoiceNumbers().front();
    EXPECT_EQ(TextOf(Choice(0).GetChild(1)),
              Vesk::UI::VeskLocalizeManager::Localize("Event_Choice_" + event.eventID + "_" +
                                                      std::to_string(number)));
    const auto& rewards = event.Choices[static_cast<std::size_t>(number - 1)].Consequence.RewardText;
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(TextOf(Choice(0).GetChild(2)->GetChild(0)), rewards.front());
    // While a choice can be picked there is no other way out, so the close button stays hidden.
    EXPECT_FALSE(panel->CloseButton->ActiveSelf());
}

TEST_F(WorldMapEventSceneTest, APickShowsTheResponseAndTheResolveClosesTheScreen)
{
    Vesk::Core::GameEventDataConfig event = data->AllGameEvent.front();
    // Emptying every consequence and then giving only the second choice 40 gold leaves that choice
    // as the one on the first button. Its number is 2, which is why the response key ends in _2.
    for (auto& choice : event.Choices) {
        choice.Consequence = {};
    }
    event.Choices[1].Consequence.Gain = Vesk::Core::RewardType::Gold;
    event.Choices[1].Consequence.GainValue = 40;
    // Remembers the gold before the pick, so the check is on the difference of 40 and not on a
    // fixed starting amount.
    const int gold = data->CurrentSession.Gold.Value();
    panel->SetupGameEvent(event, -1);
    panel->ChoiceButtons.front()->Press();
    EXPECT_EQ(panel->EventContext->GetText(),
              Vesk::UI::VeskLocalizeManager::Localize("Event_Respond_" + event.eventID + "_2"));
    // The visit ends in two presses: the pick swaps the text for the response, and after the
    // resolve the gold is paid, the node is marked as played and the window is closed.
    panel->ResolveButton->Press();
    EXPECT_EQ(data->CurrentSession.Gold.Value(), gold + 40);
    EXPECT_EQ(save->GetInt("NODE_PLAYED_3", 0), 1);
    EXPECT_FALSE(panel->_window->IsOpen());
}

TEST_F(WorldMapEventSceneTest, TheCloseButtonOfADeadEndEndsTheVisit)
{
    Vesk::Core::GameEventDataConfig event = data->AllGameEvent.front();
    // With no consequence left on any choice there is nothing to pick, and the panel must offer
    // its close button instead. Without it the player could not leave the event.
    for (auto& choice : event.Choices) {
        choice.Consequence = {};
    }
    panel->SetupGameEvent(event, -1);
    ASSERT_TRUE(panel->CloseButton->ActiveSelf());
    panel->CloseButton->GetComponent<engine::ui::Button>()->Press();
    // Leaving a dead end marks the node as played, just like a resolved event.
    EXPECT_EQ(save->GetInt("NODE_PLAYED_3", 0), 1);
    EXPECT_FALSE(panel->_window->IsOpen());
}

} // namespace
} // namespace test
