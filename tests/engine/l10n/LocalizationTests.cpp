#include "engine/core/Log.hpp"
#include "engine/l10n/Localization.hpp"
#include "engine/resources/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace test {
namespace {

using engine::LogLevel;

class LocalizationFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsoleEnabled(false);
        _root = std::filesystem::temp_directory_path() /
                ("kaldrun-l10n-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "Localization" / "en");
        std::filesystem::create_directories(_root / "Localization" / "fr");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(_root);
        engine::Log::SetConsoleEnabled(true);
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(_root / path) << text; }
    engine::Resources Files() const { return engine::Resources(_root); }

private:
    std::filesystem::path _root;
};

constexpr const char* GOOD_TABLE = R"({"Hello":"Hello","Bye":"Bye"})";

// A wrong type anywhere costs only that entry, named in the error line.
TEST_F(LocalizationFilesTest, AnEntryOfTheWrongTypeIsSkippedAndTheRestLoads)
{
    struct Case
    {
        std::string Index;
        std::string EnglishTable;
        std::vector<std::string> Codes;
        std::map<std::string, std::string> Texts;
        std::vector<std::string> Errors;
        // French "Hello", which loads whatever the English table holds.
        std::string French = "Bonjour";
    };
    const std::string both = R"("locales":[{"code":"en","name":"English"},{"code":"fr"}])";
    const std::map<std::string, std::string> hello = {{"Hello", "Hello"}, {"Bye", "Bye"}};
    const std::vector<Case> cases = {
        {R"({"locales":[{"code":"en","name":"English"},{"code":"th","name":1},{"code":"fr"}],"tables":["UI"]})",
         GOOD_TABLE,
         {"en", "fr"},
         hello,
         {"Localization/Locales.json: locales[1] was skipped: its 'name' is not a text"}},
        {R"({"locales":["th",{"code":7},{"code":"en"},null],"tables":["UI"]})",
         GOOD_TABLE,
         {"en"},
         hello,
         {"Localization/Locales.json: locales[0] was skipped: it is not an object",
          "Localization/Locales.json: locales[1] was skipped: its 'code' is not a text",
          "Localization/Locales.json: locales[3] was skipped: it is not an object"}},
        {R"({"locales":"en","tables":["UI"]})",
         GOOD_TABLE,
         {},
         {},
         {"Localization/Locales.json: 'locales' was skipped: it is not a list"}},
        {"{" + both + R"(,"tables":[1,"UI",{"name":"UI"}]})",
         GOOD_TABLE,
         {"en", "fr"},
         hello,
         {"Localization/Locales.json: tables[0] was skipped: it is not a text",
          "Localization/Locales.json: tables[2] was skipped: it is not a text"}},
        {"{" + both + R"(,"tables":"UI"})",
         GOOD_TABLE,
         {"en", "fr"},
         {{"Hello", ""}},
         {"Localization/Locales.json: 'tables' was skipped: it is not a list"},
         ""},
        {"{" + both + R"(,"tables":["UI"]})",
         R"({"Hello":"Hello","Count":3,"Nested":{"a":"b"},"None":null,"Bye":"Bye"})",
         {"en", "fr"},
         hello,
         {"Localization/en/UI.json: 'Count' was skipped: its value is not a text",
          "Localization/en/UI.json: 'Nested' was skipped: its value is not a text",
          "Localization/en/UI.json: 'None' was skipped: its value is not a text"}},
        {"{" + both + R"(,"tables":["UI"]})",
         R"(["Hello"])",
         {"en", "fr"},
         {{"Hello", ""}},
         {"String table Localization/en/UI.json is not an object; it was skipped"}},
    };
    for (const Case& c : cases) {
        Write("Localization/Locales.json", c.Index);
        Write("Localization/en/UI.json", c.EnglishTable);
        Write("Localization/fr/UI.json", R"({"Hello":"Bonjour"})");
        engine::LogCapture logs;
        engine::l10n::Localization localization;
        localization.Initialize(Files());

        std::vector<std::string> codes;
        for (const auto& locale : localization.AvailableLocales()) {
            codes.push_back(locale.Code);
        }
        EXPECT_EQ(codes, c.Codes) << c.Index;
        if (!codes.empty()) {
            localization.SelectLocale(codes.front());
        }
        for (const auto& [key, text] : c.Texts) {
            EXPECT_EQ(localization.GetLocalizedString(key), text) << c.Index << " " << key;
        }
        if (const auto french = localization.TableFor("fr")) {
            const std::string* text = french->FindEntry("Hello");
            EXPECT_EQ(text ? *text : "", c.French) << c.Index;
        }
        EXPECT_EQ(logs.Messages(LogLevel::Error), c.Errors) << c.Index;
    }
}

} // namespace
} // namespace test
