#include "tests/game/support/GameFixture.hpp"

#include "game/UI/ThaiTextPreprocessor.hpp"
#include "game/UI/ThaiTextRuntimeWordWrap.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::UI::ThaiTextRuntimeWordWrap;

const engine::l10n::Locale THAI{"th", "ไทย"};
const engine::l10n::Locale THAI_REGION{"TH-th", "ไทย"};
const engine::l10n::Locale ENGLISH{"en", "English"};
constexpr const char* ZWSP = "\u200B";

class ThaiWordWrapTest : public GameFixture
{
protected:
    void StartWithDictionary()
    {
        WriteAsset("Orvane/dictionary.txt",
                   "// comment line\r\n/กินข้าว\r\nสวัสดี\n  ภาษา  \n\nภาษาไทย\nไทย\nครับ\nกิน\nข้าว\n");
        StartEngine();
        ThaiTextRuntimeWordWrap::RefreshForLocale(&THAI);
    }
};

TEST_F(ThaiWordWrapTest, ThaiWordsAreSeparatedByZeroWidthSpaces)
{
    StartWithDictionary();
    const std::string z = ZWSP;
    struct Case
    {
        std::string Input;
        std::string Output;
    };
    const std::vector<Case> cases = {
        {"สวัสดีครับ", "สวัสดี" + z + "ครับ"},
        {"ภาษาไทย", "ภาษาไทย"},
        {"กินข้าว", "กิน" + z + "ข้าว"}, // "/กินข้าว" is a comment line, not a word
        {"กิน" + z + z + "ข้าว", "กิน" + z + "ข้าว"},
        {"Hello World", "Hello World"},
        {"HP สวัสดีครับ", "HP " + z + "สวัสดี" + z + "ครับ"},
        {"<b>สวัสดี</b>ครับ", "<b>" + z + "สวัสดี" + z + "</b>" + z + "ครับ"},
        // Only what the renderer reads as a tag is kept whole; any other "<" is text.
        {R"(<link="กินข้าว">ครับ</link>)", R"(<link="กินข้าว">)" + z + "ครับ" + z + "</link>"},
        {"HP < 5 กินข้าว", "HP < 5 " + z + "กิน" + z + "ข้าว"},
        {"HP<5 กินข้าว", "HP<5 " + z + "กิน" + z + "ข้าว"},
        {"<กิน>ข้าว", "<" + z + "กิน" + z + ">" + z + "ข้าว"},
        {"</b>กิน<b>ข้าว", "</b>" + z + "กิน" + z + "<b>" + z + "ข้าว"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThaiTextRuntimeWordWrap::TokenizeText(c.Input, true), c.Output) << c.Input;
    }
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0);
}

TEST_F(ThaiWordWrapTest, ALoneCarriageReturnEndsAWordListLine)
{
    WriteAsset("Orvane/dictionary.txt", "กิน\rข้าว\r\nสวัสดี\r\rครับ");
    StartEngine();
    ThaiTextRuntimeWordWrap::RefreshForLocale(&THAI);
    const std::string z = ZWSP;
    EXPECT_EQ(ThaiTextRuntimeWordWrap::TokenizeText("กินข้าวสวัสดีครับ", false),
              "กิน" + z + "ข้าว" + z + "สวัสดี" + z + "ครับ");
}

TEST_F(ThaiWordWrapTest, TheLocaleDecidesAndTheCacheSkipsUnchangedTexts)
{
    StartWithDictionary();
    EXPECT_TRUE(ThaiTextRuntimeWordWrap::IsThaiLocale(&THAI_REGION));
    EXPECT_FALSE(ThaiTextRuntimeWordWrap::IsThaiLocale(&ENGLISH));
    EXPECT_FALSE(ThaiTextRuntimeWordWrap::IsThaiLocale(nullptr));

    auto& preprocessor = ThaiTextRuntimeWordWrap::PreprocessorFor(1, false);
    EXPECT_EQ(preprocessor.PreprocessText("กินข้าว"), std::string("กิน") + ZWSP + "ข้าว");
    EXPECT_EQ(preprocessor.PreprocessText("กินข้าว"), std::string("กิน") + ZWSP + "ข้าว");
    EXPECT_EQ(preprocessor.PreprocessText("Latin only"), "Latin only");
    EXPECT_EQ(preprocessor.ConversionCount(), 1);

    ThaiTextRuntimeWordWrap::RefreshForLocale(&ENGLISH);
    EXPECT_EQ(ThaiTextRuntimeWordWrap::PreprocessorCount(), 0U) << "leaving Thai detaches every preprocessor";
    auto& again = ThaiTextRuntimeWordWrap::PreprocessorFor(1, false);
    EXPECT_EQ(again.PreprocessText("กินข้าว"), "กินข้าว");
}

TEST_F(ThaiWordWrapTest, AMissingDictionaryLeavesTextsAndWarnsOnce)
{
    StartEngine();
    ThaiTextRuntimeWordWrap::RefreshForLocale(&THAI);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ThaiTextRuntimeWordWrap::TokenizeText("สวัสดีครับ", false), "สวัสดีครับ");
    }
    EXPECT_EQ(Messages(LogLevel::Warning),
              std::vector<std::string>{
                  "Thai word wrap dictionary was not found at Resources path 'Orvane/dictionary'."});
    WriteAsset("Orvane/dictionary.txt", "สวัสดี\nครับ\n");
    EXPECT_EQ(ThaiTextRuntimeWordWrap::TokenizeText("สวัสดีครับ", false), std::string("สวัสดี") + ZWSP + "ครับ")
        << "the list is looked for again on the next Thai text";
}

TEST_F(ThaiWordWrapTest, TheShippedWordListSplitsCommonWords)
{
    StartEngine(true);
    ThaiTextRuntimeWordWrap::RefreshForLocale(&THAI);
    const std::string result = ThaiTextRuntimeWordWrap::TokenizeText("ผู้เล่นชนะการต่อสู้", false);
    EXPECT_NE(result.find(ZWSP), std::string::npos);
    EXPECT_EQ(result.find(std::string(ZWSP) + ZWSP), std::string::npos);
    std::string stripped = result;
    for (auto at = stripped.find(ZWSP); at != std::string::npos; at = stripped.find(ZWSP)) {
        stripped.erase(at, 3);
    }
    EXPECT_EQ(stripped, "ผู้เล่นชนะการต่อสู้");
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0);
}

} // namespace
} // namespace test
