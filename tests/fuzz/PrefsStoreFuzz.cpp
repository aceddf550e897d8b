// The save file as the preferences store reads it, scrambled with the game's passphrase
// or plain (the build picks with FUZZ_SCRAMBLED). What loads must save and load back the same:
// a save that reads once and not twice loses the player's progress.

#include "tests/fuzz/FuzzSupport.hpp"

#include "engine/prefs/PrefsStore.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"
#include "game/Common/SaveConfig.hpp"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using engine::prefs::NullPrefsBackend;
    using engine::prefs::PrefsStore;
    const std::string passphrase = FUZZ_SCRAMBLED ? Vesk::Common::SaveConfig::DEFAULT_PASSPHRASE : "";
    auto storage = std::make_shared<engine::prefs::NullPrefsStorage>();
    storage->Bytes = std::string(fuzz::Text(data, size));
    PrefsStore store(std::make_unique<NullPrefsBackend>(storage), passphrase);
    if (!store.Load() || !store.Save()) {
        return 0;
    }
    PrefsStore again(std::make_unique<NullPrefsBackend>(storage), passphrase);
    if (!again.Load() || again.ToJson() != store.ToJson()) {
        std::fprintf(stderr, "the save did not read back as it was written:\n%s\n", store.ToJson().c_str());
        std::abort();
    }
    return 0;
}
