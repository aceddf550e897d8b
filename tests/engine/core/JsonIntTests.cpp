#include "engine/core/JsonInt.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace test {
namespace {

constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t HIGHEST = std::numeric_limits<std::int32_t>::max();

struct JsonIntCase
{
    const char* text;
    std::optional<std::int32_t> expected;
};

TEST(JsonIntTest, OnlyIntegersThatFitThirtyTwoBitsAreRead)
{
    const std::string lowest = std::to_string(LOWEST);
    const std::string highest = std::to_string(HIGHEST);
    const std::string belowLowest = std::to_string(LOWEST - 1);
    const std::string aboveHighest = std::to_string(HIGHEST + 1);
    const JsonIntCase cases[] = {
        {"0", 0},
        {"-7", -7},
        {lowest.c_str(), std::numeric_limits<std::int32_t>::min()},
        {highest.c_str(), std::numeric_limits<std::int32_t>::max()},
        {belowLowest.c_str(), std::nullopt},
        {aboveHighest.c_str(), std::nullopt},
        // Past int64: read as an unsigned number, which must not wrap either.
        {"18446744073709551615", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"4294967301", std::nullopt},
        {"1.0", std::nullopt},
        {"2.5", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const JsonIntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::JsonToInt32(nlohmann::json::parse(c.text)), c.expected);
        EXPECT_EQ(engine::JsonToInt32(nlohmann::ordered_json::parse(c.text)), c.expected);
    }
}

TEST(JsonIntTest, TheTargetTypeSetsTheRange)
{
    EXPECT_EQ(engine::JsonToInteger<std::uint8_t>(nlohmann::json(255)), std::uint8_t{255});
    EXPECT_EQ(engine::JsonToInteger<std::uint8_t>(nlohmann::json(256)), std::nullopt);
    EXPECT_EQ(engine::JsonToInteger<std::uint32_t>(nlohmann::json(-1)), std::nullopt);
    EXPECT_EQ(engine::JsonToInteger<std::uint64_t>(nlohmann::json(UINT64_MAX)), UINT64_MAX);
    EXPECT_EQ(engine::JsonToInteger<std::int64_t>(nlohmann::json(UINT64_MAX)), std::nullopt);
}

} // namespace
} // namespace test
