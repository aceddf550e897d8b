#include "tests/engine/core/Recorder.hpp"
#include "tests/support/EngineFixture.hpp"

#include "engine/core/Scene.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <stdexcept>

namespace test {
namespace {

using ::testing::ElementsAre;

enum class Hook
{
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy
};

// Throws from one chosen life-cycle hook, the way a dead reference would.
class Thrower : public engine::Component
{
public:
    explicit Thrower(Hook hook) : _hook(hook) {}

protected:
    void Awake() override { ThrowAt(Hook::Awake); }
    void OnEnable() override { ThrowAt(Hook::OnEnable); }
    void Start() override { ThrowAt(Hook::Start); }
    void Update() override { ThrowAt(Hook::Update); }
    void LateUpdate() override { ThrowAt(Hook::LateUpdate); }
    void OnDisable() override { ThrowAt(Hook::OnDisable); }
    void OnDestroy() override { ThrowAt(Hook::OnDestroy); }

private:
    void ThrowAt(Hook hook) const
    {
        if (hook == _hook) {
            throw engine::MissingObjectError("the referenced object has been destroyed");
        }
    }

    Hook _hook;
};

class FrameLoopFailureTest : public EngineFixture
{
protected:
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(journal->begin(), journal->end(), call));
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(FrameLoopFailureTest, AThrowingUpdateIsLoggedAndTheOtherComponentsAndFramesGoOn)
{
    engine::GameObject::Create("Broken").AddComponent<Thrower>(Hook::Update);
    engine::GameObject::Create("Healthy").AddComponent<Recorder>(journal);
    Step(2);

    EXPECT_EQ(engine::Time::FrameCount(), 2);
    EXPECT_EQ(Count("Update"), 2);
    EXPECT_EQ(Count("LateUpdate"), 2);
    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error),
                ElementsAre("Update on \"Broken\" failed: the referenced object has been destroyed",
                            "Update on \"Broken\" failed: the referenced object has been destroyed"));
}

struct HookCase
{
    Hook ThrowingHook;
    const char* Name;
};

class ThrowingHookTest : public FrameLoopFailureTest, public ::testing::WithParamInterface<HookCase>
{};

TEST_P(ThrowingHookTest, IsLoggedAndNeitherTheOtherComponentNorTheDestroyIsCutShort)
{
    auto& broken = engine::GameObject::Create("Broken");
    broken.AddComponent<Thrower>(GetParam().ThrowingHook);
    const engine::Ref<engine::GameObject> brokenRef(broken);
    broken.AddComponent<Recorder>(journal, "same");
    engine::GameObject::Create("Other").AddComponent<Recorder>(journal);
    Step();
    engine::Destroy(broken);
    Step();

    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                std::string(GetParam().Name) +
                                    " on \"Broken\" failed: the referenced object has been destroyed"));
    EXPECT_FALSE(brokenRef.IsAlive()) << "the destroy went through";
    EXPECT_EQ(Count("Update"), 2);
    EXPECT_EQ(Count("same.Update"), 2) << "a component on the same object is called too";
    EXPECT_EQ(Count("same.OnDestroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachHook, ThrowingHookTest,
    ::testing::Values(HookCase{Hook::Awake, "Awake"}, HookCase{Hook::OnEnable, "OnEnable"},
                      HookCase{Hook::Start, "Start"}, HookCase{Hook::LateUpdate, "LateUpdate"},
                      HookCase{Hook::OnDisable, "OnDisable"}, HookCase{Hook::OnDestroy, "OnDestroy"}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(FrameLoopFailureTest, AnUpdateThatDestroysItsOwnObjectAndThrowsIsLoggedWithoutItsName)
{
    struct SelfDestroyer : engine::Component
    {
        void Update() override
        {
            engine::Engine::Current().DestroyImmediate(GetGameObject());
            throw std::runtime_error("gone mid-call");
        }
    };
    engine::GameObject::Create("Doomed").AddComponent<SelfDestroyer>();
    engine::GameObject::Create("Healthy").AddComponent<Recorder>(journal);
    Step(2);

    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ElementsAre("Update failed: gone mid-call"));
    EXPECT_EQ(Count("Update"), 2);
}

TEST_F(FrameLoopFailureTest, AThrowingDelayedCallIsLoggedAndTheFrameGoesOn)
{
    engine::GameObject::Create("Healthy").AddComponent<Recorder>(journal);
    Engine().Tweens().DelayedCall(
        0.0f, [] { throw std::runtime_error("panel missing"); }, engine::Clock::Unscaled);
    Step(2);

    EXPECT_THAT(Logs().Messages(engine::LogLevel::Error),
                ElementsAre("A tween or delayed call failed: panel missing"));
    EXPECT_EQ(Count("LateUpdate"), 2);
}

TEST_F(FrameLoopFailureTest, AThrowingSceneBuilderStillLoadsTheSceneAndLaterComponentsWake)
{
    Engine().RegisterScene("Broken", 2, [this](engine::Scene& scene) {
        scene.CreateObject("Built").AddComponent<Recorder>(journal, "built");
        throw std::runtime_error("layout unreadable");
    });
    Engine().LoadScene("Broken");
    Step();
    engine::GameObject::Create("Later").AddComponent<Recorder>(journal, "later");

    EXPECT_EQ(Engine().ActiveScene().GetName(), "Broken");
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                "The builder of scene \"Broken\" failed: layout unreadable"));
    EXPECT_EQ(Count("built.Awake"), 1);
    EXPECT_EQ(Count("later.Awake"), 1) << "the construction was closed";
}

TEST_F(FrameLoopFailureTest, AThrowingPrefabReachesItsCallerAndLeavesNoConstructionOpen)
{
    const engine::Prefab prefab("Broken",
                                [](engine::GameObject&) { throw std::runtime_error("no template"); });
    EXPECT_THROW(Engine().Instantiate(prefab), std::runtime_error);
    engine::GameObject::Create("Later").AddComponent<Recorder>(journal);

    EXPECT_THAT(*journal, ElementsAre("Awake", "OnEnable"));
}

} // namespace
} // namespace test
