#include "tests/game/support/GameFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentTables.hpp"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace test {
namespace {

using Json = nlohmann::json;
using Edit = std::function<void(std::string&)>;

// One fault put into a copy of the shipped content and the problem lines it must cause.
struct Fault
{
    std::string Name;
    std::string File;
    Edit Apply;
    std::vector<std::string> Expected;
};

// Sets one cell of a comma-separated table; row 0 is the first row after the header.
Edit Cell(int row, int column, const std::string& value)
{
    return [=](std::string& text) {
        const auto lines = Vesk::Core::ContentTables::SplitLines(text);
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line(lines[i]);
            if (static_cast<int>(i) == row + 1) {
                auto fields = Vesk::Common::VeskUtils::Split(line, ',');
                std::string joined;
                for (std::size_t c = 0; c < fields.size(); ++c) {
                    joined +=
                        (c ? "," : "") + (static_cast<int>(c) == column ? value : std::string(fields[c]));
                }
                line = joined;
            }
            out += (i ? "\n" : "") + line;
        }
        text = out;
    };
}

Edit JsonEdit(std::function<void(Json&)> change)
{
    return [change = std::move(change)](std::string& text) {
        Json json = Json::parse(text);
        change(json);
        text = json.dump(1);
    };
}

Edit Replace(const std::string& from, const std::string& to)
{
    return [=](std::string& text) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
}

class ContentCheckTest : public GameFixture
{
protected:
    std::vector<std::string> CheckWith(const Fault& fault)
    {
        std::filesystem::remove_all(AssetsRoot());
        std::filesystem::copy(KALDRUN_TEST_ASSETS, AssetsRoot(), std::filesystem::copy_options::recursive);
        const auto path = AssetsRoot() / fault.File;
        if (fault.Apply) {
            std::stringstream text;
            text << std::ifstream(path, std::ios::binary).rdbuf();
            std::string edited = text.str();
            fault.Apply(edited);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
        } else {
            std::filesystem::remove(path);
        }
        return Vesk::Core::ContentCheck::Run(engine::Resources(AssetsRoot()));
    }
};

TEST_F(ContentCheckTest, ShippedContentPassesEveryCheck)
{
    EXPECT_EQ(Vesk::Core::ContentCheck::Run(engine::Resources(KALDRUN_TEST_ASSETS)),
              std::vector<std::string>{});
}

TEST_F(ContentCheckTest, EachKindOfFaultIsReported)
{
    const std::vector<Fault> faults = {
        {"a bad row",
         "UnitsData.csv",
         [](std::string& t) { t += "\nshort,row"; },
         {"Row 153 has missing values: short,row", "UnitsData: 153 rows but 152 records were read"}},
        {"a blank row shifts the ids",
         "UnitsData.csv",
         Replace("UnitCondition\n", "UnitCondition\n\n"),
         {"UnitsData: 153 rows but 152 records were read", "UnitsData: record 0 has id 1"}},
        {"a bad deck row",
         "BattleDeckData.csv",
         [](std::string& t) { t += "\n56,Deck_56_Name"; },
         {"Skipping row 57: not enough data columns.", "BattleDeckData: 57 rows but 56 records were read"}},
        {"an unavailable item before others",
         "ItemConsumeData.csv",
         Cell(0, 8, "0"),
         {"ItemConsumeData: record 0 has id 1"}},
        {"a deck unit that is no unit",
         "BattleDeckData.csv",
         Cell(52, 3, "600"),
         {"BattleDeckData: deck 52 holds unit 600, which is no unit"}},
        {"a blessed form that is not the next id",
         "UnitsData.csv",
         Cell(60, 13, "63"),
         {"UnitsData: unit 60 has the blessed form 63, not the unit 61"}},
        {"a blessed form naming a further form",
         "UnitsData.csv",
         Cell(61, 13, "62"),
         {"UnitsData: unit 61 is a blessed form but names the blessed form 62",
          "UnitsData: unit 60 has the blessed form 61, which names a blessed form itself"}},
        {"a recruitable blessed form",
         "UnitsData.csv",
         Cell(1, 14, "1"),
         {"UnitsData: unit 1 is the blessed form of unit 0 but has a recruit type"}},
        {"a sin ability outside the catalogue",
         "Data/Sins.json",
         JsonEdit([](Json& j) { j["AvailableSin"][0]["Ability"] = 99; }),
         {"Data/Sins.json: sin 0 has the ability 99, which is no sin ability",
          "Data/Sins.json: the pickable ability 1 is no available sin's",
          "BattleDeckData: deck 0 brings the sin ability 1, which no sin of Data/Sins.json has"}},
        {"a location out of type order",
         "Data/Locations.json",
         JsonEdit([](Json& j) { j["Definitions"][3]["Type"] = 4; }),
         {"Data/Locations.json: definition 3 has the type 4"}},
        {"a starter deck that is no deck",
         "Data/Characters.json",
         JsonEdit([](Json& j) { j["Characters"][0]["StarterDecks"][1] = 60; }),
         {"Data/Characters.json: character 0 names deck 60, which is no deck",
          "named id decks 39..46 is not starter decks, two per main character, nine units each"}},
        {"a missing data file",
         "Data/Sins.json",
         nullptr,
         {"Data/Sins.json is missing or not a JSON object"}},
        {"the rock shown in the codex",
         "UnitCodexOrder.json",
         JsonEdit([](Json& j) { j["HiddenUnitIds"].erase(0); }),
         {"named id units 46/47 is not the rock summon and its blessed form, hidden from the codex"}},
        {"a main character moved",
         "Data/GameConfig.json",
         JsonEdit([](Json& j) { j["MC_ID"][2] = 112; }),
         {"named id units 110/111 is not main character 2, skin group 110, summons spirits to the hand"}},
        {"the ability copier without its war cry",
         "UnitsData.csv",
         Cell(107, 12, "{}"),
         {"named id units 106/107 is not the war cry that copies an ability"}},
        {"the tutorial deck reordered",
         "BattleDeckData.csv",
         Cell(52, 9, "2"),
         {"named id units 6/7 is not main character 0, skin group 6, the tutorial's second card (its deck's last "
          "but one)",
          "named id deck 52 is not the tutorial deck, drawn 0, 6, 2, 4, 12, 24, 28, 30"}},
        {"a mob deck out of its band",
         "BattleDeckData.csv",
         Cell(1, 34, "5"),
         {"named id decks 0..29 is not mob decks, six per level band"}},
        {"an event deck of another kind",
         "BattleDeckData.csv",
         Cell(54, 33, "2"),
         {"named id decks 53..55 is not event battle decks (kind 0)"}},
        {"a text missing in one language",
         "Localization/en/Units.json",
         JsonEdit([](Json& j) { j.erase("Unit_0_Name"); }),
         {"Localization: \"Unit_0_Name\" is missing from \"en\""}},
        {"an empty text",
         "Localization/th/Sins.json",
         JsonEdit([](Json& j) { j["Sin_GreedyPlunder_Name"] = ""; }),
         {"Localization: \"Sin_GreedyPlunder_Name\" has no text in \"th\""}},
        {"a one-sided neighbour",
         "Data/Board.json",
         JsonEdit([](Json& j) { j["Tiles"][0]["Neighbours"][1] = 2; }),
         {"Data/Board.json: tile 0's East neighbour is tile 2, whose West neighbour is not tile 0",
          "Data/Board.json: tile 0's East neighbour is tile 2, the positions give tile 1"}},
        {"a tile off its place",
         "Data/Board.json",
         JsonEdit([](Json& j) { j["Tiles"][5]["Position"][0] = 5.5; }),
         {"Data/Board.json: tile 5's West neighbour is tile 4, the positions give none",
          "Data/Board.json: tile 4's East neighbour is tile 5, the positions give none"}},
        {"a wrong range tile",
         "Data/Board.json",
         JsonEdit([](Json& j) { j["Tiles"][0]["RangeTiles"][1] = 3; }),
         {"Data/Board.json: tile 0's East range tile is tile 3, two steps out is tile 2"}},
        {"headquarters swapped",
         "Data/Board.json",
         JsonEdit([](Json& j) {
             j["BlueHQTile"] = 20;
             j["RedHQTile"] = 13;
         }),
         {"Data/Board.json: Blue's headquarters (tile 20) is not west of Red's (tile 13)",
          "named id board tiles 13/20 is not Blue's headquarters at the west end of the middle row, Red's at "
          "the "
          "east end"}},
        {"a short event row",
         "EventData.csv",
         [](std::string& t) { t += "\n22,0"; },
         {"EventData row 23 (event '22') is skipped: it has 2 of 48 columns"}},
        {"an event battle outside the deck table",
         "EventData.csv",
         Cell(2, 7, "99"),
         {"EventData row 3 (event '2') is skipped: the battle deck 99 in column 7 is not in the deck table"}},
        {"a marriage that does not exist",
         "EventData.csv",
         Cell(8, 5, "13"),
         {"EventData: event 8 choice 1 names marriage 13, which is no marriage (1 to 12)"}},
        {"an event text missing in Thai",
         "Localization/th/Events.json",
         JsonEdit([](Json& j) { j.erase("Event_Respond_13_2"); }),
         {"Localization: \"Event_Respond_13_2\" is missing from \"th\""}},
        {"a missing event table", "EventData.csv", nullptr, {"EventData.csv not found in Resources!"}},
        {"a sin boss event that is no event",
         "Data/Sins.json",
         JsonEdit([](Json& j) { j["SinBossEventID"][0] = 40; }),
         {"Data/Sins.json: the sin boss event 40 is no event"}},
        {"a malformed data file",
         "Data/Locations.json",
         JsonEdit([](Json& j) {
             j["Definitions"] = Json::array({1, 2});
         }),
         {"Data/Locations.json: 2 definitions, one per 26 location types are needed"}},
    };
    for (const Fault& fault : faults) {
        const auto problems = CheckWith(fault);
        for (const std::string& expected : fault.Expected) {
            EXPECT_THAT(problems, ::testing::Contains(expected)) << fault.Name;
        }
    }
}

} // namespace
} // namespace test
