#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(LogTest, CaptureRecordsExactLinesByLevelOnlyWhileItLives)
{
    engine::Log::SetConsoleEnabled(false);
    {
        engine::LogCapture capture;
        engine::Log::Info("Obtained Unit Count = 3");
        engine::Log::Warning("[Bot] no move");
        engine::Log::Error("[CalculateAttack] failed");
        EXPECT_EQ(capture.Count(engine::LogLevel::Info), 1);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[Bot] no move"));
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "[Bot] no move"));
        EXPECT_TRUE(capture.ContainsFragment(engine::LogLevel::Error, "[CalculateAttack]"));
        EXPECT_EQ(capture.Messages(engine::LogLevel::Info),
                  std::vector<std::string>{"Obtained Unit Count = 3"});
    }
    engine::LogCapture later;
    EXPECT_TRUE(later.Lines().empty());
    engine::Log::SetConsoleEnabled(true);
}

} // namespace
} // namespace test
