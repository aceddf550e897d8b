#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskCloudSaveBridge.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <limits>

namespace test {
namespace {

using engine::LogLevel;
using Vesk::Common::SaveFileSnapshot;
using Vesk::Common::VeskSaveManager;
using namespace std::chrono_literals;

class SaveManagerTest : public GameFixture
{
protected:
    VeskSaveManager& Wake()
    {
        if (!engine::Engine::HasCurrent()) {
            StartEngine();
        }
        return Add<VeskSaveManager>("VeskSaveManager");
    }
};

TEST_F(SaveManagerTest, MeaningfulProgressIgnoresSettingsAndEmptyValues)
{
    struct Case
    {
        const char* Json;
        bool Progress;
    };
    const std::vector<Case> cases = {
        {R"({})", false},
        {R"({"IntData":[{"Key":"FullScreenMode","Value":1},{"Key":"GameSpeedUp","Value":1}],"FloatData":[{"Key":"MasterVolume","Value":0.8}]})", false},
        {R"({"StringData":[{"Key":"TEMPORARY_SAVE_X","Value":"  [] "}]})", false},
        {R"({"StringData":[{"Key":"TEMPORARY_SAVE_X","Value":"[1]"}]})", true},
        {R"({"StringData":[{"Key":"A","Value":"NULL"},{"Key":"B","Value":"{}"},{"Key":"C","Value":"   "}]})", false},
        {R"({"StringData":[{"Key":"  ","Value":"text"}]})", true},
        {R"({"IntData":[{"Key":"","Value":2}]})", true},
        {R"({"BoolData":[{"Key":"","Value":false}]})", false},
        {R"({"IntData":[{"Key":"CROWN","Value":-1}]})", true},
        {R"({"IntData":[{"Key":"CROWN","Value":0}]})", false},
        {R"({"FloatData":[{"Key":"PlayTime","Value":0.0}]})", false},
        {R"({"FloatData":[{"Key":"PlayTime","Value":0.01}]})", true},
        {R"({"BoolData":[{"Key":"Seen","Value":false}]})", false},
        {R"({"BoolData":[{"Key":"Seen","Value":true}]})", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveFileSnapshot::HasMeaningfulProgress(SaveFileSnapshot::Parse(c.Json)), c.Progress) << c.Json;
    }
    EXPECT_FALSE(SaveFileSnapshot::HasMeaningfulProgress(std::nullopt));
    EXPECT_FALSE(SaveFileSnapshot::HasMeaningfulProgress(SaveFileSnapshot::Parse("{broken")));
    EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Warning, "Failed to inspect save snapshot: "));
}

TEST_F(SaveManagerTest, ASnapshotLeavesOutOnlyItsBadItems)
{
    // 2.1e10 does not fit an int: read straight into one it would be undefined behaviour.
    const auto snapshot = SaveFileSnapshot::Parse(
        R"({"IntData":[{"Key":"Big","Value":2.1e10},{"Key":"Text","Value":"1"},7,{"Value":3},{"Key":"Gold","Value":5}],)"
        R"("FloatData":[{"Key":"Huge","Value":1e300}],"StringData":{"Key":"A"},"BoolData":[{"Key":"Seen","Value":1}]})");
    ASSERT_EQ(snapshot.IntData.size(), 1u);
    EXPECT_EQ(snapshot.IntData[0].Key, "Gold");
    EXPECT_EQ(snapshot.IntData[0].Value, 5);
    ASSERT_EQ(snapshot.FloatData.size(), 1u);
    EXPECT_EQ(snapshot.FloatData[0].Value, std::numeric_limits<float>::max());
    EXPECT_TRUE(snapshot.StringData.empty());
    EXPECT_TRUE(snapshot.BoolData.empty());
    EXPECT_FALSE(Logs().ContainsFragment(LogLevel::Warning, "Failed to inspect save snapshot: "));
}

TEST_F(SaveManagerTest, LocalOrCloudChoice)
{
    const auto none = SaveFileSnapshot::TimePoint::min();
    const auto t = std::chrono::system_clock::now();
    struct Case
    {
        bool Local, Cloud;
        SaveFileSnapshot::TimePoint LocalTime, CloudTime;
        bool UseCloud, Upload;
    };
    const std::vector<Case> cases = {
        {false, true, t, t, true, false},
        {false, false, t, t, false, false},
        {true, false, t, t, false, true},
        {true, true, none, t, true, false},
        {true, true, t, t + 1s, false, false},
        {true, true, t, t + 1500ms, true, false},
        {true, true, t + 1500ms, t, false, true},
        {true, true, t + 1s, t, false, false},
        {true, true, t, none, false, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(SaveFileSnapshot::ShouldUseCloud(c.Local, c.Cloud, c.LocalTime, c.CloudTime), c.UseCloud) << i;
        if (!c.UseCloud) {
            EXPECT_EQ(SaveFileSnapshot::ShouldUploadLocal(c.Local, c.Cloud, c.LocalTime, c.CloudTime), c.Upload) << i;
        }
    }
}

TEST_F(SaveManagerTest, ValuesAreWrittenOnlyOnSave)
{
    VeskSaveManager& save = Wake();
    const int writesAtStart = Storage->WriteCount;
    save.SetInt("CROWN", 4);
    save.SetString("CROWN", "four");
    EXPECT_EQ(Storage->WriteCount, writesAtStart);
    EXPECT_TRUE(save.Save());
    EXPECT_EQ(SavedJson(), R"({"StringData":[{"Key":"CROWN","Value":"four"}],"IntData":[{"Key":"CROWN","Value":4}],)"
                           R"("FloatData":[],"BoolData":[]})");
    save.DeleteAll();
    EXPECT_EQ(SavedJson(), R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})");
}

TEST_F(SaveManagerTest, FullScreenModeZeroIsMigratedAtWaking)
{
    struct Case
    {
        const char* Json;
        std::optional<int> After;
        bool Saved;
    };
    const std::vector<Case> cases = {{R"({"IntData":[{"Key":"FullScreenMode","Value":0}]})", 1, true},
                                     {R"({"IntData":[{"Key":"FullScreenMode","Value":3}]})", 3, false},
                                     {R"({})", std::nullopt, false}};
    for (const Case& c : cases) {
        StartEngine();
        SeedSave(c.Json);
        Storage->WriteCount = 0;
        VeskSaveManager& save = Wake();
        EXPECT_EQ(save.HasKey("FullScreenMode"), c.After.has_value()) << c.Json;
        if (c.After) {
            EXPECT_EQ(save.GetInt("FullScreenMode", -5), *c.After);
        }
        EXPECT_EQ(Storage->WriteCount > 0, c.Saved) << c.Json;
    }
}

TEST_F(SaveManagerTest, StoredListsRoundTripAndCorruptOnesAreCleared)
{
    VeskSaveManager& save = Wake();
    save.SetDataList("Records", std::vector<std::int32_t>{4, 17, 9});
    EXPECT_EQ(save.GetDataList<std::int32_t>("Records"), (std::vector<std::int32_t>{4, 17, 9}));

    EXPECT_TRUE(save.GetDataList<std::int32_t>("Absent").empty());
    EXPECT_TRUE(save.GetDataList<std::string>("Records").empty()) << "a list of another type reads as empty";
    EXPECT_TRUE(save.HasKey("Records")) << "and its key is left alone";
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0);

    save.SetString("Broken", "not base64!");
    EXPECT_TRUE(save.GetDataList<std::int32_t>("Broken").empty());
    EXPECT_FALSE(save.HasKey("Broken"));
    EXPECT_EQ(Messages(LogLevel::Warning),
              std::vector<std::string>{"Failed to deserialize data for key 'Broken': Error deserializing type List<Int32>: "
                                       "the text is not valid Base64. Returning empty list and clearing corrupted data."});

    save.SetString("Truncated", "S0RMAQ==");
    EXPECT_TRUE(save.GetDataList<std::int32_t>("Truncated").empty());
    EXPECT_FALSE(save.HasKey("Truncated"));
    EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Warning, "Serialization error while deserializing type List<Int32>: "));
}

TEST_F(SaveManagerTest, ACorruptSaveFileIsKeptAsideAndTheGameStartsEmpty)
{
    StartEngine(true);
    Storage->Bytes = "\x01\x02 definitely not a save";
    VeskSaveManager& save = Wake();
    auto& data = Add<Vesk::Core::GameData>("GameData");
    EXPECT_FALSE(save.HasKey("CROWN"));
    EXPECT_EQ(data.Crown.Value(), 0);
    ASSERT_EQ(Storage->KeptAside.size(), 1U);
    EXPECT_EQ(Storage->KeptAside[0].second, "\x01\x02 definitely not a save");
    EXPECT_TRUE(Logs().ContainsFragment(LogLevel::Error, "it was kept as " + Storage->KeptAside[0].first));
    save.SetInt("CROWN", 1);
    save.Save();
    EXPECT_EQ(Storage->KeptAside[0].second, "\x01\x02 definitely not a save");
}

TEST_F(SaveManagerTest, ALaterDuplicateRemovesItself)
{
    VeskSaveManager& first = Wake();
    Wake();
    Step();
    EXPECT_EQ(VeskSaveManager::Instance(), &first);
    EXPECT_EQ(Engine().FindObjectsOfType<VeskSaveManager>().size(), 1U);
    EXPECT_NE(Engine().FindObjectsOfType<Vesk::Common::VeskCloudSaveBridge>().size(), 0U);
}

} // namespace
} // namespace test
