/*
 * Exercises an event's subscribe and raise cycle, mostly the cases where the listener list changes
 * while a raise is still running. A subscription lasts as long as the token that Subscribe
 * returns, so the tests steer listeners by keeping, assigning, resetting or dropping tokens, and
 * then compare what was heard.
 */
#include "engine/events/Event.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace test {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersHearEveryRaiseUntilTheirTokenIsDropped)
{
    engine::Event<int> event;
    std::vector<int> heard;
    {
        auto token = event.Subscribe([&](int v) { heard.push_back(v); });
        event.Raise(1);
        event.Raise(2);
    }
    event.Raise(3);
    EXPECT_THAT(heard, ElementsAre(1, 2));
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(EventTest, ListenerAddedDuringARaiseWaitsForTheNextRaise)
{
    engine::Event<> event;
    std::vector<std::string> heard;
    // Lives outside the lambda so that the token outlasts the raise that creates it.
    engine::Subscription late;
    auto first = event.Subscribe([&] {
        heard.push_back("first");
        // Without this check the second raise would subscribe again and replace the token.
        if (!late.IsActive()) {
            late = event.Subscribe([&] { heard.push_back("late"); });
        }
    });
    event.Raise();
    EXPECT_THAT(heard, ElementsAre("first"));
    event.Raise();
    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));
}

TEST(EventTest, ListenerRemovedDuringARaiseIsSkipped)
{
    engine::Event<> event;
    std::vector<std::string> heard;
    engine::Subscription second;
    auto first = event.Subscribe([&] {
        heard.push_back("first");
        second.Reset();
    });
    second = event.Subscribe([&] { heard.push_back("second"); });
    event.Raise();
    EXPECT_THAT(heard, ElementsAre("first"));
}

TEST(EventTest, EventDestroyedDuringItsOwnRaiseFinishesSafely)
{
    // Held by pointer so that a listener can destroy the event in mid-raise.
    auto event = std::make_unique<engine::Event<>>();
    int calls = 0;
    auto destroyer = event->Subscribe([&] {
        ++calls;
        event.reset();
    });
    auto other = event->Subscribe([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 1) << "listeners after the destroying one are skipped, and nothing touches freed memory";
    EXPECT_FALSE(other.IsActive()) << "tokens outliving their event are harmless";
}

} // namespace
} // namespace test
