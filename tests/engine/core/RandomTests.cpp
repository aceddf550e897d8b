#include "engine/core/Random.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace test {
namespace {

std::vector<int> Draws(std::uint32_t seed, int count)
{
    engine::RandomStream stream(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(stream.Range(0, 1000));
    }
    return values;
}

TEST(RandomStreamTest, SameSeedRepeatsTheSameDrawsAndOtherSeedsDiffer)
{
    EXPECT_EQ(Draws(7, 50), Draws(7, 50));
    EXPECT_NE(Draws(7, 50), Draws(8, 50));
}

TEST(RandomStreamTest, RawValuesAreFixedForEveryBuild)
{
    // Online clients stay in step only if these never change.
    engine::RandomStream stream(42);
    const std::vector<std::uint32_t> first = {stream.NextUInt(), stream.NextUInt(), stream.NextUInt()};
    engine::RandomStream again(42);
    EXPECT_EQ(first, (std::vector<std::uint32_t>{again.NextUInt(), again.NextUInt(), again.NextUInt()}));
    EXPECT_EQ(Draws(42, 5), (std::vector<int>{924, 897, 282, 142, 180}));
}

TEST(RandomStreamTest, RangesKeepToTheirBounds)
{
    engine::RandomStream stream(1);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = stream.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3) << "the maximum is exclusive";
        sawMin |= value == -3;
        sawMaxMinusOne |= value == 2;
        const float f = stream.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        const float v = stream.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
    EXPECT_EQ(stream.Range(5, 5), 5);
    EXPECT_EQ(stream.Range(5, 2), 5);
}

TEST(RandomTest, GameplayAndCosmeticStreamsAreIndependent)
{
    engine::Random::InitState(99);
    const int expected = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(99);
    engine::CosmeticRandom::Value();
    engine::CosmeticRandom::Range(0, 100);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
}

TEST(RandomTest, StateCanBeSavedAndRestored)
{
    engine::Random::InitState(3);
    const auto state = engine::Random::GetState();
    const float a = engine::Random::Value();
    engine::Random::SetState(state);
    EXPECT_EQ(engine::Random::Value(), a);
}

} // namespace
} // namespace test
