#include "tests/support/EngineFixture.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace test {
namespace {

using namespace engine::anim;

// A unit's animations: idle, a drag pose while "IsDrag" is set, an attack on a
// trigger that returns to idle when played through, and a death on low health.
std::shared_ptr<AnimatorController> UnitController()
{
    auto controller = std::make_shared<AnimatorController>();
    controller->Parameters = {{"IsDrag", ParameterType::Bool},
                              {"Attack", ParameterType::Trigger},
                              {"Health", ParameterType::Int, 3},
                              {"Speed", ParameterType::Float}};
    controller->States = {{"Idle", 1.0f}, {"Drag", 1.0f}, {"Attack", 0.5f}, {"Dead", 1.0f}};
    controller->Transitions = {
        {"Idle", "Drag", {{"IsDrag", ConditionMode::If}}},
        {"Drag", "Idle", {{"IsDrag", ConditionMode::IfNot}}},
        {"Idle", "Attack", {{"Attack", ConditionMode::If}}},
        {"Attack", "Idle", {}, true, 1.0f},
        {"", "Dead", {{"Health", ConditionMode::Less, 1}}},
    };
    return controller;
}

class AnimatorTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        animator = &engine::GameObject::Create("unit").AddComponent<Animator>(UnitController());
        Step();
    }
    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndFollowsBoolConditions)
{
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("IsDrag", true);
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Drag");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    animator->SetBool("IsDrag", false);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt)
{
    animator->SetBool("IsDrag", true);
    animator->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(animator->IsInState("Drag")) << "the first transition that holds wins";
    animator->SetBool("IsDrag", false);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    Step();
    EXPECT_TRUE(animator->IsInState("Attack")) << "the trigger waited for a transition that uses it";
    StepSeconds(0.6, engine::Clock::Scaled);
    EXPECT_TRUE(animator->IsInState("Idle")) << "played through, back to idle";
    Step(5);
    EXPECT_TRUE(animator->IsInState("Idle")) << "and the trigger was used up";
}

TEST_F(AnimatorTest, ExitTimeFollowsTheScaledClockUnlessUnscaled)
{
    animator->SetTrigger("Attack");
    Step();
    engine::Time::SetTimeScale(0.5f);
    StepSeconds(0.5, engine::Clock::Unscaled);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.05f);
    animator->UseUnscaledTime = true;
    StepSeconds(0.3, engine::Clock::Unscaled);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionAndIntegerCondition)
{
    animator->SetBool("IsDrag", true);
    Step();
    animator->SetInteger("Health", 0);
    Step();
    EXPECT_TRUE(animator->IsInState("Dead"));
    EXPECT_EQ(animator->GetInteger("Health"), 0);
    Step(3);
    EXPECT_TRUE(animator->IsInState("Dead")) << "an any-state transition does not re-enter its own target";
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing)
{
    animator->SetBool("Jump", true);
    animator->SetFloat("IsDrag", 2.0f);
    animator->Play("Fly");
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Warning),
                testing::ElementsAre("Animator on \"unit\" has no such parameter \"Jump\"",
                                     "Animator on \"unit\" has no such parameter \"IsDrag\"",
                                     "Animator on \"unit\" has no state \"Fly\""));
    EXPECT_FALSE(animator->GetBool("IsDrag"));
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAnnouncesIt)
{
    std::vector<std::string> entered;
    auto token =
        animator->StateEntered.Subscribe([&](const std::string& state) { entered.push_back(state); });
    animator->Play("Attack");
    StepSeconds(0.55, engine::Clock::Scaled);
    EXPECT_THAT(entered, testing::ElementsAre("Attack", "Idle"));
}

TEST(ParameterIdTest, InternsEachNameOnce)
{
    const ParameterId drag("IsDrag");
    EXPECT_EQ(ParameterId("IsDrag"), drag);
    EXPECT_EQ(ParameterId(std::string("Is") + "Drag"), drag) << "the same text from another buffer";
    EXPECT_NE(ParameterId("IsDrop"), drag);
    EXPECT_NE(ParameterId("isdrag"), drag) << "names are case-sensitive";
    EXPECT_EQ(drag.Name(), "IsDrag");
    EXPECT_TRUE(drag.IsValid());
    EXPECT_FALSE(ParameterId().IsValid());
    EXPECT_EQ(ParameterId().Name(), "");
}

TEST_F(AnimatorTest, IdsAndNamesReachTheSameParameter)
{
    static const ParameterId DRAG("IsDrag");
    static const ParameterId HEALTH("Health");
    static const ParameterId SPEED("Speed");
    animator->SetBool(DRAG, true);
    EXPECT_TRUE(animator->GetBool("IsDrag"));
    animator->SetFloat("Speed", 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat(SPEED), 2.5f);
    EXPECT_EQ(animator->GetInteger(HEALTH), 3) << "the controller's default";
    Step();
    EXPECT_TRUE(animator->IsInState("Drag"));

    animator->SetTrigger(HEALTH);
    animator->SetBool(ParameterId(), true);
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Warning),
                testing::ElementsAre("Animator on \"unit\" has no such parameter \"Health\"",
                                     "Animator on \"unit\" has no such parameter \"\""));
    EXPECT_FALSE(animator->GetBool(HEALTH)) << "a parameter read as another type is unset";
    EXPECT_EQ(animator->GetInteger(HEALTH), 3);
}

TEST_F(AnimatorTest, TransitionsNamingUnknownStatesOrParametersNeverFire)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->Parameters = {{"Go", ParameterType::Bool, 1}};
    controller->States = {{"Idle", 1.0f}, {"Run", 1.0f}};
    controller->Transitions = {
        {"Nowhere", "Run", {{"Go", ConditionMode::If}}},
        {"Idle", "Fly", {{"Go", ConditionMode::If}}},
        {"Idle", "Run", {{"Missing", ConditionMode::IfNot}}},
        {"", "Run", {{"Go", ConditionMode::IfNot}}},
    };
    auto& other = engine::GameObject::Create("other").AddComponent<Animator>(controller);
    Step(3);
    EXPECT_TRUE(other.IsInState("Idle"));
    other.SetBool("Go", false);
    Step();
    EXPECT_TRUE(other.IsInState("Run")) << "the any-state transition still fires";
}

} // namespace
} // namespace test
