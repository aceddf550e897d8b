/*
 * Pins down the easing curves. A parameterised test holds each listed curve to the same ends, 0 at
 * the start and 1 at the finish, and a second test samples a few curves in between to tell their
 * shapes apart.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

class EaseEndsTest : public ::testing::TestWithParam<engine::Ease>
{};

TEST_P(EaseEndsTest, StartsAtZeroAndEndsAtOne)
{
    // The ends are compared with a margin because a plain exponential curve, 2^(10(t - 1)), is
    // still about 0.00098 at t = 0.
    EXPECT_NEAR(engine::EvaluateEase(GetParam(), 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::EvaluateEase(GetParam(), 1.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(engine::EvaluateEase(GetParam(), 2.0f), 1.0f, 1e-3f) << "progress past the end is clamped";
}

// The list is kept by hand: an Ease value added to the enum is not tested until it is named here.
INSTANTIATE_TEST_SUITE_P(
    EveryEase, EaseEndsTest,
    ::testing::Values(engine::Ease::Linear, engine::Ease::InSine, engine::Ease::OutSine,
                      engine::Ease::InOutSine, engine::Ease::InQuad, engine::Ease::OutQuad,
                      engine::Ease::InOutQuad, engine::Ease::InCubic, engine::Ease::OutCubic,
                      engine::Ease::InOutCubic, engine::Ease::InQuart, engine::Ease::OutQuart,
                      engine::Ease::InOutQuart, engine::Ease::InQuint, engine::Ease::OutQuint,
                      engine::Ease::InOutQuint, engine::Ease::InExpo, engine::Ease::OutExpo,
                      engine::Ease::InOutExpo, engine::Ease::InCirc, engine::Ease::OutCirc,
                      engine::Ease::InOutCirc, engine::Ease::InBack, engine::Ease::OutBack,
                      engine::Ease::InOutBack, engine::Ease::InElastic, engine::Ease::OutElastic,
                      engine::Ease::InOutElastic, engine::Ease::InBounce, engine::Ease::OutBounce,
                      engine::Ease::InOutBounce));

TEST(EaseTest, MidpointsHaveTheirCharacter)
{
    EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::Linear, 0.25f), 0.25f);
    // Squaring gives 0.5 * 0.5 = 0.25, and the out form mirrors it as 1 - 0.25.
    EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(engine::EvaluateEase(engine::Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_NEAR(engine::EvaluateEase(engine::Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    // Only progress is clamped, not the result, so whatever uses a back ease must accept values
    // below 0 and above 1.
    EXPECT_LT(engine::EvaluateEase(engine::Ease::InBack, 0.2f), 0.0f) << "back eases pull back first";
    EXPECT_GT(engine::EvaluateEase(engine::Ease::OutBack, 0.8f), 1.0f) << "and overshoot at the end";
}

} // namespace
} // namespace test
