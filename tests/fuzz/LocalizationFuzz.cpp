// The localisation tables and their index: the build names the file the input stands
// for (FUZZ_FILE); the other files are small fixed ones.

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/l10n/Localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto resources =
        fuzz::StoreWith(FUZZ_FILE, fuzz::Text(data, size),
                        {{"Localization/Locales.json",
                          R"({"locales":[{"code":"en","name":"English"},{"code":"th"}],"tables":["UI"]})"},
                         {"Localization/en/UI.json", R"({"Title":"Kaldrun","Empty":""})"},
                         {"Localization/th/UI.json", R"({"Title":"x","Only":"y"})"}});
    engine::l10n::Localization localization;
    localization.Initialize(resources);
    for (const auto& locale : localization.AvailableLocales()) {
        localization.SelectLocale(locale.Code);
        for (const char* key : {"Title", "Empty", "Only", "Missing"}) {
            localization.GetLocalizedString(key);
            localization.CurrentTable()->IsKnown(key);
        }
    }
    return 0;
}
