// The run options: a new run of a character, the saved run, and the locale, and the
// combinations that cannot work together.

#include "CommandLine.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineRunTest, TakesTheRunAndLocaleOptions)
{
    const auto newRun = Vesk::CommandLine::Parse({"--new-run", "2", "--locale", "th", "--frames", "120"});
    ASSERT_FALSE(newRun.Error) << *newRun.Error;
    EXPECT_EQ(newRun.NewRun, 2);
    EXPECT_FALSE(newRun.Continue);
    EXPECT_EQ(newRun.Locale, "th");
    const auto continued = Vesk::CommandLine::Parse({"--headless", "--continue"});
    ASSERT_FALSE(continued.Error) << *continued.Error;
    EXPECT_TRUE(continued.Continue);
    EXPECT_EQ(continued.NewRun, -1);
}

TEST(CommandLineRunTest, RefusesAMissingCharacterAndClashingStarts)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--new-run"},
        {"--new-run", "first"},
        {"--new-run", "-1"},
        {"--new-run", "0", "--continue"},
        {"--continue", "--scene", "StoryBattle"},
        {"--new-run", "1", "--bot-battles", "3"},
        {"--locale"},
    };
    for (const auto& arguments : bad) {
        EXPECT_TRUE(Vesk::CommandLine::Parse(arguments).Error) << arguments.front() << " " << arguments.back();
    }
}

} // namespace
