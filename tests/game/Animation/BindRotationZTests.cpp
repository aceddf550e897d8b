#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/Animation/BindRotationZ.hpp"

#include <memory>

namespace test {
namespace {

class BindRotationZTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine();
        engine::GameObject& object = Engine().ActiveScene().CreateObject("Dial");
        auto& bind = object.AddComponent<Vesk::Animation::BindRotationZ>();
        bind._rectTransform.Reset(&object);
        bind._gameTimeAngle = Counter;
        Dial = &object;
        Bind = &bind;
        Step();
    }

    std::shared_ptr<engine::ObservableInt> Counter = std::make_shared<engine::ObservableInt>();
    engine::GameObject* Dial = nullptr;
    Vesk::Animation::BindRotationZ* Bind = nullptr;
};

TEST_F(BindRotationZTest, EachChangeTurnsSixtyDegreesClockwiseEvenWhenItCutsATurnShort)
{
    Counter->SetValue(1);
    Step(40);
    EXPECT_FLOAT_EQ(Dial->Rotation(), -60.0f);
    Counter->SetValue(2);
    Step(5);
    ASSERT_GT(Dial->Rotation(), -120.0f);
    Counter->SetValue(3);
    Step(5);
    Counter->SetValue(4);
    Step(40);
    EXPECT_FLOAT_EQ(Dial->Rotation(), -240.0f) << "three quick changes add up exactly";
    for (int change = 5; change <= 10; ++change) {
        Counter->SetValue(change);
        Step(40);
    }
    EXPECT_FLOAT_EQ(Dial->Rotation(), -600.0f) << "turns go on past a whole circle";
}

TEST_F(BindRotationZTest, ADestroyedBindingNoLongerTurns)
{
    Engine().Destroy(*Bind);
    Step();
    Counter->SetValue(1);
    Step(40);
    EXPECT_FLOAT_EQ(Dial->Rotation(), 0.0f);
}

} // namespace
} // namespace test
