// The camera's offset and shake rig on the battle camera the scene builds: the
// dolly of an offset object, impulses along curve x velocity x force, the lingering
// reaction and its fade-out, the shared manager, and the shake of a headquarters hit.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Camera/CameraImpulseListener.hpp"
#include "game/Camera/CameraImpulseSource.hpp"
#include "game/Camera/CameraOffsetExtension.hpp"
#include "game/Camera/CameraOffsetWhenActive.hpp"
#include "game/Camera/CameraShakeManager.hpp"
#include "game/Camera/CameraShakeWhenActive.hpp"
#include "game/Scenes/BattleSceneCamera.hpp"

namespace test {
namespace {

using engine::Vector2;
using namespace Vesk::VFX;

class CameraShakeRigTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        _render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(Vector2{1280, 720})));
        Engine().BeginConstruction();
        Vesk::BuildBattleCamera(Engine().ActiveScene(), {-4.0f, -3.0f, 8.0f, 6.0f});
        Engine().EndConstruction();
        Listener = Engine().FindObjectOfType<CameraImpulseListener>(true);
        Offset = Engine().FindObjectOfType<CameraOffsetExtension>(true);
        Manager = CameraShakeManager::Instance();
        ASSERT_NE(Listener, nullptr);
        ASSERT_NE(Offset, nullptr);
        ASSERT_NE(Manager, nullptr);
        Step();
        Rest = Camera().Position();
        RestSize = Camera().OrthographicSize();
    }

    engine::render::Camera& Camera() { return _render->MainCamera(); }

    // An inactive effect object with a shake of the profile.
    engine::GameObject& ShakeObject(const CameraShakeProfile& profile)
    {
        auto& object = Engine().ActiveScene().CreateObject("Shake");
        object.SetActive(false);
        object.AddComponent<CameraImpulseSource>();
        object.AddComponent<CameraShakeWhenActive>().profile = profile;
        return object;
    }
    // A flat impulse straight up, without the reaction.
    static CameraShakeProfile Flat(float force, float time)
    {
        CameraShakeProfile profile;
        profile.impactForce = force;
        profile.impactTime = time;
        profile.defaultVelocity = {0.0f, 0.5f};
        profile.impulseCurve = [](float) { return 1.0f; };
        return profile;
    }
    static CameraShakeProfile Reacting(float amplitude)
    {
        CameraShakeProfile profile = Flat(1.0f, 0.05f);
        profile.listenerAmplitude = amplitude;
        profile.listenerFrequency = 1.0f;
        profile.listenerDuration = 5.0f;
        return profile;
    }

    CameraImpulseListener* Listener = nullptr;
    CameraOffsetExtension* Offset = nullptr;
    CameraShakeManager* Manager = nullptr;
    Vector2 Rest;
    float RestSize = 0.0f;

private:
    engine::render::RenderService* _render = nullptr;
};

TEST_F(CameraShakeRigTest, ImpulseMovesTheCameraAlongCurveTimesVelocityTimesForce)
{
    auto& shake = ShakeObject(Flat(4.0f, 0.5f));
    shake.SetActive(true);
    Step();
    EXPECT_NEAR(Camera().Position().x, Rest.x, 1e-4f);
    EXPECT_NEAR(Camera().Position().y, Rest.y + 2.0f, 1e-4f);
    StepSeconds(0.6);
    EXPECT_NEAR(Camera().Position().y, Rest.y, 1e-4f) << "the impulse is over";
}

TEST_F(CameraShakeRigTest, ReactionFadesOutFromTheProfilesGainWhenTheObjectIsSwitchedOff)
{
    auto& shake = ShakeObject(Reacting(0.8f));
    shake.SetActive(true);
    StepSeconds(0.2);
    EXPECT_TRUE(Listener->IsReacting());
    EXPECT_FLOAT_EQ(Listener->ReactionSettings.AmplitudeGain, 0.8f);
    shake.SetActive(false);
    StepSeconds(0.5);
    const float half = Listener->ReactionSettings.AmplitudeGain;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 0.8f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Listener->ReactionSettings.AmplitudeGain, 0.0f);
    Step();
    EXPECT_NEAR((Camera().Position() - Rest).Length(), 0.0f, 1e-4f) << "no gain, no noise";
}

TEST_F(CameraShakeRigTest, ASecondShakeDuringAFadeSetsTheGainAgainAndTheFadeKeepsLoweringIt)
{
    auto& first = ShakeObject(Reacting(0.8f));
    auto& second = ShakeObject(Reacting(0.6f));
    first.SetActive(true);
    Step();
    first.SetActive(false);
    StepSeconds(0.3);
    second.SetActive(true);
    EXPECT_FLOAT_EQ(Listener->ReactionSettings.AmplitudeGain, 0.6f);
    StepSeconds(0.2);
    EXPECT_LT(Listener->ReactionSettings.AmplitudeGain, 0.6f);
}

TEST_F(CameraShakeRigTest, PlainShakeFiresTheGlobalForceWithoutAReaction)
{
    auto& object = Engine().ActiveScene().CreateObject("Source");
    auto& source = object.AddComponent<CameraImpulseSource>();
    source.ImpulseDefinition.CustomImpulseShape = [](float) { return 1.0f; };
    source.DefaultVelocity = {1.0f, 0.0f};
    Listener->ReactionSettings.AmplitudeGain = 3.0f;
    Manager->globalShakeForce = 0.5f;
    Manager->CameraShake(source);
    EXPECT_FLOAT_EQ(Listener->ReactionSettings.AmplitudeGain, 0.0f);
    Step();
    EXPECT_NEAR(Camera().Position().x, Rest.x + 0.5f, 1e-4f);
}

TEST_F(CameraShakeRigTest, WithoutAManagerShakeObjectsDoNothing)
{
    Engine().DestroyImmediate(Manager->GetGameObject());
    ASSERT_EQ(CameraShakeManager::Instance(), nullptr);
    auto& shake = ShakeObject(Flat(4.0f, 0.5f));
    shake.SetActive(true);
    Step();
    EXPECT_NEAR((Camera().Position() - Rest).Length(), 0.0f, 1e-4f);
}

TEST_F(CameraShakeRigTest, ALaterManagerLeavesTheFirstInPlace)
{
    Engine().ActiveScene().CreateObject("Second").AddComponent<CameraShakeManager>();
    EXPECT_EQ(CameraShakeManager::Instance(), Manager);
}

TEST_F(CameraShakeRigTest, OffsetShortensTheDistanceAndAQuickSwitchOffReturnsFromWhereItGot)
{
    auto& object = Engine().ActiveScene().CreateObject("Dolly");
    object.SetActive(false);
    object.AddComponent<CameraOffsetWhenActive>();
    object.SetActive(true);
    StepSeconds(1.0);
    EXPECT_NEAR(Offset->OffsetZ, 5.0f, 1e-4f);
    Step();
    EXPECT_NEAR(Camera().OrthographicSize(), RestSize * 0.5f, 1e-4f) << "distance 10 - 5";

    object.SetActive(false);
    StepSeconds(1.0);
    ASSERT_NEAR(Offset->OffsetZ, 0.0f, 1e-4f);
    object.SetActive(true);
    StepSeconds(0.4);
    const float partial = Offset->OffsetZ;
    EXPECT_GT(partial, 0.0f);
    EXPECT_LT(partial, 5.0f);
    object.SetActive(false);
    Step();
    EXPECT_LT(Offset->OffsetZ, partial) << "it turns back at once";
    StepSeconds(0.9);
    EXPECT_GT(Offset->OffsetZ, 0.0f) << "the return takes the full second";
    StepSeconds(0.15);
    EXPECT_NEAR(Offset->OffsetZ, 0.0f, 1e-4f);
}

class HeadquartersHitShakeTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(Vector2{1280, 720})));
        BuildIdleBattle();
        Listener = Engine().FindObjectOfType<CameraImpulseListener>(true);
        ASSERT_NE(Listener, nullptr);
    }
    CameraImpulseListener* Listener = nullptr;
};

TEST_F(HeadquartersHitShakeTest, FallingLifePointsShakeTheScreenAndRisingOnesDoNot)
{
    Manager->Phase = Vesk::Gameplay::Phase::Playing;
    struct Case
    {
        int Side;
        int Change;
        bool Shakes;
    };
    const Case cases[] = {{1, -2, true}, {0, -1, true}, {1, +1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        StepSeconds(6.0); // any earlier shake is over
        ASSERT_FALSE(Listener->IsReacting());
        engine::ObservableInt* lp = Manager->PlayerLPAt(c.Side);
        lp->SetValue(lp->Value() + c.Change);
        Step();
        EXPECT_EQ(Listener->IsReacting(), c.Shakes) << c.Side << " " << c.Change;
    }
}

} // namespace
} // namespace test
