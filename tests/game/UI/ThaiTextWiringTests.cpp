#include "tests/game/support/GameFixture.hpp"

#include "engine/l10n/Localization.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/UI/ThaiTextRuntimeWordWrap.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

const std::string Z = "\u200B";

// Locale picks through the localisation service, seen on the engine's own text objects.
class ThaiTextWiringTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        WriteAsset(
            "Localization/Locales.json",
            R"({"locales":[{"code":"en","name":"English"},{"code":"th","name":"ไทย"}],"tables":["UI"]})");
        WriteAsset("Localization/en/UI.json", R"({"Hello":"Hello"})");
        WriteAsset("Localization/th/UI.json", R"({"Hello":"สวัสดีครับ"})");
        WriteAsset("Orvane/dictionary.txt", "สวัสดี\nครับ\nกิน\nข้าว\n");
        StartEngine();
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        Add<Vesk::UI::VeskLocalizeManager>("VeskLocalizeManager");
    }
    void Select(const char* code)
    {
        ASSERT_TRUE(engine::l10n::Localization::For(Engine()).SelectLocale(code));
    }
    static std::string Shown(engine::text::RichTextBlock& block) { return block.Parsed().PlainText; }
};

TEST_F(ThaiTextWiringTest, ThaiGivesEveryTextWordBreaksAndEnglishTakesThemAway)
{
    auto& label = Add<engine::ui::Text>("Label");
    label.SetText("สวัสดีครับ");
    auto& world = Add<engine::render::TextRenderer>("WorldText");
    world.SetText("กินข้าว");
    world.GetGameObject().SetActive(false);

    Select("th");
    EXPECT_EQ(Shown(label.Block), "สวัสดี" + Z + "ครับ");
    EXPECT_EQ(Shown(world.Block), "กิน" + Z + "ข้าว") << "inactive texts are wrapped too";
    EXPECT_EQ(label.GetText(), "สวัสดีครับ") << "the stored text stays as set";

    Select("en");
    EXPECT_EQ(Shown(label.Block), "สวัสดีครับ");
    EXPECT_EQ(Shown(world.Block), "กินข้าว");
    EXPECT_FALSE(label.Block.HasPreprocessor());
    EXPECT_EQ(Vesk::UI::ThaiTextRuntimeWordWrap::PreprocessorCount(), 0U);
}

TEST_F(ThaiTextWiringTest, TextOfAnInputFieldIsShownAsTyped)
{
    auto& field = Add<engine::ui::InputField>("NameField");
    auto& typed = engine::GameObject::Create("Text", &field.GetGameObject()).AddComponent<engine::ui::Text>();
    typed.SetText("กินข้าว");
    Select("th");
    EXPECT_FALSE(typed.Block.HasPreprocessor());
    EXPECT_EQ(Shown(typed.Block), "กินข้าว");
}

TEST_F(ThaiTextWiringTest, TextsMadeAfterTheChangeAreWrappedAndOtherHooksAreLeftAlone)
{
    Select("th");
    auto& later = Add<engine::ui::Text>("Later");
    later.SetText("กินข้าว");
    EXPECT_EQ(Shown(later.Block), "กิน" + Z + "ข้าว");

    auto& foreign = Add<engine::ui::Text>("Foreign");
    foreign.Block.SetPreprocessor([](const std::string& text) { return "[" + text + "]"; });
    foreign.SetText("กินข้าว");
    Select("en");
    Select("th");
    EXPECT_EQ(Shown(foreign.Block), "[กินข้าว]");
    EXPECT_EQ(Shown(later.Block), "กิน" + Z + "ข้าว");
}

TEST_F(ThaiTextWiringTest, APlainLabelIsSplitAsPlainText)
{
    Select("th");
    auto& label = Add<engine::ui::Text>("Plain");
    label.SetText(R"(<link="กินข้าว">)");
    // Turned off after the wrap was attached: the flag is read when the text is converted.
    label.SupportRichText = false;
    label.Layout();
    EXPECT_EQ(Shown(label.Block), R"(<link=")" + Z + "กิน" + Z + "ข้าว" + Z + R"(">)");
    label.SetText("HP<5 กินข้าว");
    label.Layout();
    EXPECT_EQ(Shown(label.Block), "HP<5 " + Z + "กิน" + Z + "ข้าว");

    label.SupportRichText = true;
    label.SetText(R"(<link="กินข้าว">กินข้าว</link>)");
    label.Layout();
    EXPECT_EQ(Shown(label.Block), Z + "กิน" + Z + "ข้าว" + Z);
    ASSERT_FALSE(label.Block.Parsed().Elements.empty());
    EXPECT_EQ(label.Block.Parsed().Elements.front().LinkId, "กินข้าว") << "a tag is never cut";
}

TEST_F(ThaiTextWiringTest, ALoadedSceneGetsTheWrapForItsTexts)
{
    Engine().RegisterScene("Next", 1, [](engine::Scene& scene) {
        scene.CreateObject("Title").AddComponent<engine::ui::Text>().SetText("สวัสดีครับ");
    });
    Select("th");
    ASSERT_TRUE(Engine().LoadScene("Next"));
    Step(2);
    const auto texts = Engine().FindObjectsOfType<engine::ui::Text>(true);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(Shown(texts[0]->Block), "สวัสดี" + Z + "ครับ");
}

} // namespace
} // namespace test
