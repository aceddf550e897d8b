#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace test {
namespace {

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        root = std::filesystem::temp_directory_path() /
               ("kaldrun-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Localization" / "en");
        Write("UnitsData.csv", "ID,Name\n0,Squire\n");
        Write("Localization/en/UI.json", R"({"Notification_NoCP":"Not enough command points"})");
        Write("Broken.json", "{ not json");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(root);
        engine::Log::SetConsoleEnabled(true);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    std::filesystem::path root;
    engine::LogCapture logs;
};

TEST_F(ResourcesTest, LoadsTextAndJsonByPathWithoutExtension)
{
    engine::Resources resources(root);
    EXPECT_EQ(resources.LoadText("UnitsData"), "ID,Name\n0,Squire\n");
    auto json = resources.LoadJson("Localization/en/UI");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["Notification_NoCP"], "Not enough command points");
    EXPECT_TRUE(resources.Exists("UnitsData"));
}

TEST_F(ResourcesTest, MissingResourceGivesNothingWithoutComplaint)
{
    engine::Resources resources(root);
    EXPECT_FALSE(resources.LoadText("EventData"));
    EXPECT_TRUE(logs.Lines().empty()) << "the caller decides what a missing resource means";
}

TEST_F(ResourcesTest, BrokenJsonGivesNothingWithAnErrorLine)
{
    engine::Resources resources(root);
    EXPECT_FALSE(resources.LoadJson("Broken"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Resource \"Broken\" is not valid JSON"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheStoreAreRefused)
{
    engine::Resources resources(root / "Localization");
    for (const char* path : {"../UnitsData", "/etc/passwd", "en/../../UnitsData", ""}) {
        EXPECT_FALSE(resources.LoadText(path)) << path;
    }
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Resource path refused: \"../UnitsData\""));
}

// --- the in-memory store

class InMemoryResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetConsoleEnabled(false); }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    engine::LogCapture logs;
    engine::Resources resources = engine::Resources::InMemory({
        {"UnitsData.csv", "ID,Name\n0,Squire\n"},
        {"Localization/en/UI.json", R"({"Notification_NoCP":"Not enough command points"})"},
        {"Broken.json", "{ not json"},
        {"Both.csv", "from the table"},
        {"Both.txt", "from the text"},
        {"Sprite.png", "not a text resource"},
    });
};

TEST_F(InMemoryResourcesTest, LoadsTextAndJsonByPathWithoutExtension)
{
    EXPECT_EQ(resources.LoadText("UnitsData"), "ID,Name\n0,Squire\n");
    auto json = resources.LoadJson("Localization/en/UI");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["Notification_NoCP"], "Not enough command points");
    EXPECT_TRUE(resources.Exists("Localization/en/UI"));
    EXPECT_EQ(resources.LoadText("Both"), "from the text") << "extensions are tried in the folder's order";
}

TEST_F(InMemoryResourcesTest, MissingBrokenAndRefusedPathsFollowTheFolderRules)
{
    for (const char* path : {"EventData", "UnitsData.csv", "Sprite", "unitsdata"}) {
        EXPECT_FALSE(resources.LoadText(path)) << path;
        EXPECT_FALSE(resources.Exists(path)) << path;
    }
    EXPECT_TRUE(logs.Lines().empty());
    EXPECT_FALSE(resources.LoadJson("Broken"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Resource \"Broken\" is not valid JSON"));
    const auto refusing =
        engine::Resources::InMemory({{"../UnitsData.csv", "outside"}, {"/etc/passwd.txt", "x"}});
    for (const char* path : {"../UnitsData", "/etc/passwd"}) {
        EXPECT_FALSE(refusing.LoadText(path)) << path;
    }
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Resource path refused: \"../UnitsData\""));
}

TEST_F(InMemoryResourcesTest, HasNoFilesToResolve)
{
    constexpr std::array<std::string_view, 1> extensions = {".csv"};
    EXPECT_FALSE(resources.Resolve("UnitsData", extensions)) << "backends that open files get nothing";
    EXPECT_TRUE(resources.Root().empty());
}

} // namespace
} // namespace test
