#include "game/Animation/AnimatorParameters.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

using engine::anim::ParameterId;
using Vesk::Animation::AnimatorParameters;

TEST(AnimatorParametersTest, IdsAndNamesReachTheSameBoolsAndTriggers)
{
    static const ParameterId SELECT("IsSelect");
    static const ParameterId BLOCK("Block");
    AnimatorParameters parameters;
    EXPECT_FALSE(parameters.GetBool(SELECT)) << "an unset bool reads false";
    parameters.SetBool(SELECT, true);
    EXPECT_TRUE(parameters.GetBool("IsSelect"));
    parameters.SetBool("IsSelect", false);
    EXPECT_FALSE(parameters.GetBool(SELECT));
    EXPECT_FALSE(parameters.IsTriggerSet("IsSelect")) << "bools and triggers are apart";

    parameters.SetTrigger(BLOCK);
    parameters.SetTrigger("Block");
    EXPECT_TRUE(parameters.IsTriggerSet(BLOCK));
    EXPECT_EQ(parameters.TriggerCount("Block"), 2);
    EXPECT_FALSE(parameters.GetBool(BLOCK));
    parameters.ResetTrigger(BLOCK);
    EXPECT_FALSE(parameters.IsTriggerSet("Block"));
    EXPECT_EQ(parameters.TriggerCount(BLOCK), 0);
}

} // namespace
} // namespace test
