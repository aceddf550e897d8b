#pragma once

// Where the save manager keeps the save file and how it obscures it. The app fills it
// from the command line and the environment before the first scene; tests hand in an
// in-memory backend.

#include "engine/prefs/PrefsBackend.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Vesk::Common {

struct SaveConfig
{
    // The build's passphrase: 15 lower-case letters; it only obscures the file.
    static constexpr const char* DEFAULT_PASSPHRASE = "kaldrunvesksave";
    static constexpr const char* FILE_NAME = "kd_save.txt";
    static constexpr const char* FILE_ENVIRONMENT = "KALDRUN_SAVE_FILE";
    static constexpr const char* PASSPHRASE_ENVIRONMENT = "KALDRUN_SAVE_PASSPHRASE";

    // Empty: the environment's KALDRUN_SAVE_FILE, else the user's data folder.
    std::filesystem::path FilePath;
    std::string Passphrase = DEFAULT_PASSPHRASE;
    // Set to keep the save somewhere other than a file (tests, headless runs).
    std::function<std::unique_ptr<engine::prefs::PrefsBackend>()> MakeBackend;

    // The file the save goes to: FilePath, else $KALDRUN_SAVE_FILE, else
    // $XDG_DATA_HOME/kaldrun/kd_save.txt, else ~/.local/share/kaldrun/kd_save.txt.
    std::filesystem::path ResolveFilePath() const;
    // The config read from the environment alone.
    static SaveConfig FromEnvironment();
};

} // namespace Vesk::Common
