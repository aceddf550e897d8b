/*
 * Follows localized text from the asset files to the UI: lookups and their warnings, the saved
 * locale, components that react to a change, fallback fonts and the locale dropdown. SetUp writes
 * small tables for three locales with deliberate gaps, and the tests then boot the managers on a
 * seeded save. The locale is usually changed through the engine's localization service, and the
 * effects are read from the manager, the updaters, the log or the save. The save must be seeded
 * and the assets written before the engine starts, because the saved locale is restored during
 * start-up.
 */
#include "tests/game/support/GameFixture.hpp"

#include "engine/l10n/Localization.hpp"
#include "engine/ui/Dropdown.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/LocaleDropdown.hpp"
#include "game/UI/LocalizeUpdater.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace test {
namespace {

using engine::LogLevel;
using Vesk::UI::VeskLocalizeManager;

// Replaces the reaction to a change with a counter and leaves the base class's subscribing
// untouched, so the count shows how often a notification really arrived.
class CountingUpdater : public Vesk::UI::LocalizeUpdater
{
public:
    void OnLocalizationChange() override { ++Changes; }
    int Changes = 0;
};

class LocalizationTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // English has both tables. Thai has both, but its unit name is blank. French has no Units
        // table and holds a UI key the others lack. The lookup cases depend on these gaps.
        WriteAsset(
            "Localization/Locales.json",
            R"({"locales":[{"code":"en","name":"English"},{"code":"th","name":"ไทย"},{"code":"fr","name":"Français"}],)"
            R"("tables":["UI","Units"]})");
        WriteAsset("Localization/en/UI.json",
                   R"({"Notification_NoCP":"Not enough command points","Blank":""})");
        WriteAsset("Localization/en/Units.json", R"({"Unit_Name_0":"Squire"})");
        WriteAsset("Localization/th/UI.json", R"({"Notification_NoCP":"แต้มไม่พอ","Blank":""})");
        WriteAsset("Localization/th/Units.json", R"({"Unit_Name_0":""})");
        WriteAsset("Localization/fr/UI.json", R"({"OnlyFrench":"Bonjour"})");
    }

    // Seeds the save, starts the engine, then adds the save manager, the game data and the
    // localize manager in that order, so the first two exist when the last one starts. With the
    // default "{}" no locale is saved. Each call points save and data at the newest objects.
    VeskLocalizeManager& Boot(std::string_view json = "{}")
    {
        SeedSave(json);
        StartEngine();
        save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        auto& manager = Add<VeskLocalizeManager>("VeskLocalizeManager");
        return manager;
    }
    engine::l10n::Localization& Service() { return engine::l10n::Localization::For(Engine()); }

    // Filled in by Boot; a test that builds the managers itself leaves both null.
    Vesk::Common::VeskSaveManager* save = nullptr;
    Vesk::Core::GameData* data = nullptr;
};

TEST_F(LocalizationTest, LookupsAnswerWithTheirWarnings)
{
    VeskLocalizeManager& manager = Boot();
    struct Case
    {
        const char* Locale;
        const char* Key;
        std::string Text;
        std::optional<std::string> Warning;
    };
    // A key found in no table comes back unchanged, while one known only to another locale gives
    // an empty text. A blank Thai entry falls back to the English "Squire" without a warning, but
    // a missing French one stays empty and warns.
    const std::vector<Case> cases = {
        {"en", "Notification_NoCP", "Not enough command points", std::nullopt},
        {"en", "Nope", "Nope", "missing id : Nope"},
        {"en", "OnlyFrench", "", "empty : OnlyFrench"},
        {"en", "Blank", "", "empty  locStr: Blank"},
        {"th", "Notification_NoCP", "แต้มไม่พอ", std::nullopt},
        {"th", "Unit_Name_0", "Squire", std::nullopt},
        {"fr", "Unit_Name_0", "", "empty : Unit_Name_0"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Service().SelectLocale(c.Locale));
        // Cleared after the locale is chosen, so that only warnings from the lookup are compared.
        // The whole list is checked, and an extra warning fails the case too.
        Logs().Clear();
        const std::string text = manager.GetLocalizedValue(c.Key);
        EXPECT_EQ(text, c.Text) << c.Locale << " " << c.Key;
        EXPECT_EQ(Messages(LogLevel::Warning),
                  c.Warning ? std::vector<std::string>{*c.Warning} : std::vector<std::string>{})
            << c.Locale << " " << c.Key;
    }
}

TEST_F(LocalizationTest, TheSavedLocaleIsRestoredAndAnUnknownOneFallsBackToEnglish)
{
    struct Case
    {
        const char* Json;
        const char* Expected;
        bool Warned;
    };
    const std::vector<Case> cases = {
        {"{}", "en", false},
        {R"({"StringData":[{"Key":"selected-locale","Value":"th"}]})", "th", false},
        {R"({"StringData":[{"Key":"selected-locale","Value":"xx"}]})", "en", true}};
    for (const Case& c : cases) {
        // The warning is written while booting, so the log has to be cleared before Boot and not
        // after it.
        Logs().Clear();
        Boot(c.Json);
        ASSERT_NE(Service().SelectedLocale(), nullptr);
        EXPECT_EQ(Service().SelectedLocale()->Code, c.Expected) << c.Json;
        EXPECT_EQ(Logs().Contains(LogLevel::Warning, "Saved locale 'xx' is not available; using English"),
                  c.Warned);
    }
}

TEST_F(LocalizationTest, UpdatersFollowTableChangesOnlyWhileEnabled)
{
    Boot();
    // Added after Boot, so the choice of the first locale is not counted.
    auto& updater = Add<CountingUpdater>("Panel");
    Service().SelectLocale("th");
    EXPECT_EQ(updater.Changes, 1);
    updater.SetEnabled(false);
    Service().SelectLocale("en");
    EXPECT_EQ(updater.Changes, 1);
    // Switching on, off and on again must end with one subscription. The next change then raises
    // the count from 1 to 2 and not to 3.
    updater.SetEnabled(true);
    updater.SetEnabled(false);
    updater.SetEnabled(true);
    Service().SelectLocale("th");
    EXPECT_EQ(updater.Changes, 2) << "re-enabling subscribes once";

    // While this flag is set, a newly added updater does not subscribe. The earlier one was
    // subscribed before, which is why its release is checked separately below.
    data->isDebugMode = true;
    auto& tutorial = Add<CountingUpdater>("TutorialPanel");
    Service().SelectLocale("en");
    EXPECT_EQ(tutorial.Changes, 0);
    EXPECT_FALSE(tutorial.IsSubscribed());
    // Disabling during the tutorial still lets go of an earlier subscription.
    updater.SetEnabled(false);
    EXPECT_FALSE(updater.IsSubscribed());
}

TEST_F(LocalizationTest, ALocalesFallbackFontMovesToTheFrontWithoutDuplicates)
{
    SeedSave("{}");
    StartEngine();
    Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
    Add<Vesk::Core::GameData>("GameData");
    // The font fields are filled between these two calls, so they are in place before the frame in
    // which the set-up is checked.
    Engine().BeginConstruction();
    auto& manager = Add<VeskLocalizeManager>("VeskLocalizeManager");
    manager.mainFontAsset = engine::l10n::FontAsset{"Main", "Fonts/Main", {"Latin", "Thai"}};
    manager.desFontAsset = engine::l10n::FontAsset{"Des", "Fonts/Des", {"Latin", "Thai"}};
    manager.fallbackFontAsset = {{"en", "Latin"}, {"th", "Thai"}, {"th", "Thai"}, {"fr", "Latin"}};
    manager.fallbackDesFontAsset = {{"en", "Latin"}, {"th", "Thai"}, {"fr", "Latin"}};
    Engine().EndConstruction();
    Step();
    EXPECT_TRUE(manager.isInitFont) << "a locale listed twice does not stop the set-up";
    // Each switch moves the locale's font to the front of the list. French uses Latin, so the
    // result is Latin, Thai; adding the font without removing its old entry would have made the
    // list grow.
    for (const char* locale : {"th", "en", "th", "fr"}) {
        Service().SelectLocale(locale);
    }
    EXPECT_EQ(manager.mainFontAsset->FallbackFonts, (std::vector<std::string>{"Latin", "Thai"}));
    Service().SelectLocale("th");
    EXPECT_EQ(manager.mainFontAsset->FallbackFonts, (std::vector<std::string>{"Thai", "Latin"}));
    EXPECT_EQ(manager.desFontAsset->FallbackFonts, (std::vector<std::string>{"Thai", "Latin"}));
}

TEST_F(LocalizationTest, LocaleDropdownListsLocalesAndSavesThePick)
{
    Boot(R"({"StringData":[{"Key":"selected-locale","Value":"th"}]})");
    Engine().BeginConstruction();
    auto& picker = Add<Vesk::UI::LocaleDropdown>("Picker");
    auto& widget = picker.GetGameObject().AddComponent<engine::ui::Dropdown>();
    picker.dropdown = widget;
    Engine().EndConstruction();
    Step(2);
    std::vector<std::string> labels;
    for (const auto& option : widget.Options()) {
        labels.push_back(option.Text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"English", "ไทย", "Français"}));
    // The saved Thai locale is second in Locales.json, which gives index 1.
    EXPECT_EQ(widget.Value(), 1);
    widget.SetValue(2);
    EXPECT_EQ(Service().SelectedLocale()->Code, "fr");
    EXPECT_EQ(SavedJson().find(R"({"Key":"selected-locale","Value":"fr"})") != std::string::npos, true);
    // Only indexes 0 to 2 exist. A pick outside them is logged and leaves the locale as it was.
    picker.LocaleSelected(7);
    EXPECT_EQ(Service().SelectedLocale()->Code, "fr");
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "LocaleDropdown: there is no locale at index 7"));
}

} // namespace
} // namespace test
