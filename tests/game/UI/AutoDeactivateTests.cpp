/*
 * Checks the component that switches its own object off after a wait counted in scaled game time.
 * Each test activates the object or calls Show, steps frames, and looks just before and just after
 * the expected end. Deactivating the object cancels the wait, and Show restarts it.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/VFX/AutoDeactivate.hpp"
#include "tests/game/support/GameFixture.hpp"

#include <cmath>

namespace test {
namespace {

using Vesk::VFX::AutoDeactivate;

class AutoDeactivateTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine();
        _effect = &Engine().ActiveScene().CreateObject("Effect");
        // Inactive before the component is added, so no wait is running when a test begins.
        _effect->SetActive(false);
        _effect->AddComponent<AutoDeactivate>();
    }

    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / FRAME))); }
    engine::GameObject& Effect() { return *_effect; }

private:
    engine::GameObject* _effect = nullptr;
};

TEST_F(AutoDeactivateTest, HidesItsOwnObjectAfterTheDefaultFiveSeconds)
{
    Effect().SetActive(true);
    Wait(4.9f);
    EXPECT_TRUE(Effect().ActiveSelf());
    Wait(0.2f);
    EXPECT_FALSE(Effect().ActiveSelf());
}

TEST_F(AutoDeactivateTest, SwitchedOffEarlyAndOnAgainItStaysAFullWaitMore)
{
    Effect().SetActive(true);
    Wait(3.0f);
    Effect().SetActive(false);
    Effect().SetActive(true);
    // This ends 7.9 seconds after the first activation, well past the 5 at which an uncancelled
    // wait would have fired.
    Wait(4.9f);
    EXPECT_TRUE(Effect().ActiveSelf()) << "the first wait was cancelled";
    Wait(0.2f);
    EXPECT_FALSE(Effect().ActiveSelf());
}

TEST_F(AutoDeactivateTest, ShowingItWhileShownRestartsTheWait)
{
    Effect().GetComponent<AutoDeactivate>()->deactivationTime = 2.0f;
    AutoDeactivate::Show(Effect());
    Wait(1.5f);
    AutoDeactivate::Show(Effect());
    // Now 3.4 seconds after the first Show, but only 1.9 of the 2.0 seconds after the second.
    Wait(1.9f);
    EXPECT_TRUE(Effect().ActiveSelf());
    Wait(0.2f);
    EXPECT_FALSE(Effect().ActiveSelf());
}

TEST_F(AutoDeactivateTest, WaitsOnScaledTime)
{
    Effect().SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    Wait(6.0f);
    EXPECT_TRUE(Effect().ActiveSelf()) << "a paused game keeps it";
    engine::Time::SetTimeScale(1.0f);
    // None of the 6 paused seconds count, so the full 5 still have to pass.
    Wait(5.1f);
    EXPECT_FALSE(Effect().ActiveSelf());
}

} // namespace
} // namespace test
