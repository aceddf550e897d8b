#include "tests/game/support/GameFixture.hpp"

#include "engine/games/GamesService.hpp"
#include "engine/games/local/LocalGamesBackend.hpp"
#include "engine/games/null/NullGamesBackend.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/AchievementManager.hpp"
#include "game/Game/GamesServiceBridge.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace test {
namespace {

using Vesk::Core::AchievementManager;
using Vesk::Core::AchievementRecordData;

// Rows "0" to "26", desktop ids "D0" to "D26".
std::string Table()
{
    std::string text = "Id,Name,Desktop,Android,Ios\n";
    for (int i = 0; i <= 26; ++i) {
        const std::string id = std::to_string(i);
        text += id + ",Name " + id + ",D" + id + ",A" + id + ",I" + id + "\n";
    }
    return text;
}

std::string SaveWithRecords(const std::vector<AchievementRecordData>& records)
{
    return R"({"StringData":[{"Key":"AchievementRecordDatas","Value":")" +
           Vesk::Common::VeskUtils::ObjectToStr(records) + R"("}]})";
}

class AchievementManagerTest : public GameFixture
{
protected:
    AchievementManager& Wake(const std::string& table = Table(), std::unique_ptr<engine::games::GamesBackend> backend = {})
    {
        WriteAsset("AchievementData.csv", table);
        StartEngine();
        if (!backend) {
            backend = std::make_unique<engine::games::NullGamesBackend>();
        }
        _games = dynamic_cast<engine::games::NullGamesBackend*>(backend.get());
        Engine().AddService(std::make_unique<engine::games::GamesService>(std::move(backend)));
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        _manager = &Add<AchievementManager>("AchievementManager");
        return *_manager;
    }

    const AchievementRecordData* Find(const std::string& id) const
    {
        for (const auto& record : _manager->AchievementRecordDatas) {
            if (record.id == id) {
                return &record;
            }
        }
        return nullptr;
    }
    std::vector<AchievementRecordData> Stored()
    {
        return Vesk::Common::VeskSaveManager::Instance()->GetDataList<AchievementRecordData>(
            AchievementManager::SAVE_KEY);
    }

    engine::games::NullGamesBackend* _games = nullptr;
    AchievementManager* _manager = nullptr;
};

TEST_F(AchievementManagerTest, TheLineParserKeepsQuotedCommasAndDoubledQuotes)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(1,"Blood, sweat",x)", {"1", "Blood, sweat", "x"}},
        {R"("say ""hi""", b)", {R"(say "hi")", " b"}},
        {",,", {"", "", ""}},
        {"plain", {"plain"}},
    };
    for (const auto& [row, fields] : cases) {
        SCOPED_TRACE(row);
        EXPECT_EQ(AchievementManager::ParseLine(row), fields);
    }
}

TEST_F(AchievementManagerTest, AShortRowIsNamedByItsIndexAndABlankLineIsSkipped)
{
    auto& manager = Wake("Id,Name,D,A,I\r\n0,First,D0,A0,I0\r\n\r\n2,Short,D2,A2\r\n3,Third,D3,A3,I3\r\n");
    EXPECT_THAT(Messages(engine::LogLevel::Error),
                testing::ElementsAre("Error parsing row 3: 2,Short,D2,A2. Parsed column count was 4, expected at least 5."));
    ASSERT_EQ(manager.AchievementDatas.size(), 2u);
    EXPECT_EQ(manager.AchievementDatas[1].name, "Third");
    EXPECT_THAT(Messages(engine::LogLevel::Info), testing::Contains("Achievement definitions loaded from CSV with 2 items."));
}

TEST_F(AchievementManagerTest, AGrantIsSavedBeforeTheReportAndConfirmedOnceTheServiceAnswers)
{
    auto& manager = Wake();
    _games->Deferred = true;
    manager.Record("3", 1);
    manager.Record("3", 1);
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(Stored()[0].isReported) << "saved before the service answered";
    EXPECT_FALSE(Stored()[0].reportSuccessed);
    EXPECT_NE(SavedJson().find(AchievementManager::SAVE_KEY), std::string::npos) << "the file was written";
    EXPECT_EQ(_games->UnlockRequests, (std::vector<std::string>{"D3", "D3"}));
    _games->Deliver();
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(Stored()[0].reportSuccessed);
    manager.Record("nope", 1);
    EXPECT_THAT(Messages(engine::LogLevel::Warning),
                testing::Contains("Attempted to record unknown achievement id='nope'."));
}

TEST_F(AchievementManagerTest, AFailedReportStaysPendingAndIsSentAgain)
{
    auto& manager = Wake();
    _games->FailingUnlocks = {"D5"};
    manager.Record("5", 1);
    ASSERT_NE(Find("5"), nullptr);
    EXPECT_TRUE(Find("5")->isReported);
    EXPECT_FALSE(Find("5")->reportSuccessed);
    _games->FailingUnlocks.clear();
    manager.ReportPendingAchievements();
    EXPECT_TRUE(Find("5")->reportSuccessed);
}

TEST_F(AchievementManagerTest, TheMetaAchievementFollowsWhenEveryOtherOneIsGranted)
{
    for (const bool allButOne : {false, true}) {
        SCOPED_TRACE(allButOne ? "one missing" : "all granted");
        std::vector<AchievementRecordData> records;
        for (int i = allButOne ? 1 : 0; i <= 25; ++i) {
            records.push_back({std::to_string(i), true, false, 0});
        }
        Storage->Bytes.reset();
        SeedSave(SaveWithRecords(records));
        Wake();
        const auto* last = Find(AchievementManager::LastAchievementId);
        EXPECT_EQ(last != nullptr && last->reportSuccessed, !allButOne);
    }
}

TEST_F(AchievementManagerTest, AnUnlockTheServiceListsBecomesAConfirmedRecord)
{
    auto null = std::make_unique<engine::games::NullGamesBackend>();
    null->ListAnswer = std::vector<engine::games::PlatformAchievement>{{"D7", true}, {"D8", false}, {"X", true}};
    Wake(Table(), std::move(null));
    ASSERT_NE(Find("7"), nullptr);
    EXPECT_TRUE(Find("7")->reportSuccessed);
    EXPECT_EQ(Find("8"), nullptr);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(Vesk::Core::GamesServiceBridge::Instance().HasLoadedPlatformAchievements());
    // A confirmed record with the list in is not reported again, not even saved.
    _games->UnlockRequests.clear();
    _manager->Record("7", 1);
    EXPECT_TRUE(_games->UnlockRequests.empty());
}

TEST_F(AchievementManagerTest, UnlocksRoundTripThroughTheLocalFile)
{
    const auto file = AssetsRoot() / "save" / "achievements.txt";
    auto& manager = Wake(Table(), std::make_unique<engine::games::LocalGamesBackend>(file));
    manager.Record("12", 1);
    EXPECT_THAT(Messages(engine::LogLevel::Info), testing::Contains("Achievement unlocked: D12"));
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    EXPECT_EQ(text.str(), "D12\n");

    // A new save on the same service takes the unlock over.
    Storage->Bytes.reset();
    Wake(Table(), std::make_unique<engine::games::LocalGamesBackend>(file));
    ASSERT_NE(Find("12"), nullptr);
    EXPECT_TRUE(Find("12")->reportSuccessed);
}

TEST_F(AchievementManagerTest, TheShippedTableHasTwentySevenRowsWithDistinctPlatformIds)
{
    StartEngine(true);
    Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
    _manager = &Add<AchievementManager>("AchievementManager");
    ASSERT_EQ(_manager->AchievementDatas.size(), 27u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < _manager->AchievementBridgeDatas.size(); ++i) {
        const auto& row = _manager->AchievementBridgeDatas[i];
        EXPECT_EQ(row.id, std::to_string(i));
        EXPECT_FALSE(_manager->AchievementDatas[i].name.empty());
        for (const auto& platformId : {row.desktopStoreID, row.androidID, row.iosID}) {
            EXPECT_TRUE(ids.insert(platformId).second) << platformId;
        }
    }
    EXPECT_EQ(Messages(engine::LogLevel::Error).size(), 0u);
}

} // namespace
} // namespace test
