/*
 * Checks that an observable value calls its listeners with the old and the new value, and stays
 * silent when the value set equals the current one.
 */
#include "engine/events/Observable.hpp"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace test {
namespace {

TEST(ObservableTest, RaisesOldAndNewValueOnlyOnARealChange)
{
    engine::ObservableInt gold(10);
    std::vector<std::pair<int, int>> changes;
    auto token =
        gold.OnValueChanged.Subscribe([&](int before, int after) { changes.emplace_back(before, after); });

    // Equals the starting 10, so nothing is recorded.
    gold.SetValue(10);
    gold.SetValue(25);
    gold.SetValue(25);
    gold.SetValue(0);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{10, 25}, {25, 0}}));
    EXPECT_EQ(gold.Value(), 0);
}

TEST(ObservableTest, FloatVariableWorksTheSame)
{
    engine::ObservableFloat playTime;
    int raises = 0;
    auto token = playTime.OnValueChanged.Subscribe([&](float, float) { ++raises; });
    // A default-built value already equals zero, so 1.5 gives the one raise.
    playTime.SetValue(0.0f);
    playTime.SetValue(1.5f);
    EXPECT_EQ(raises, 1);
}

} // namespace
} // namespace test
