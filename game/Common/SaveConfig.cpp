/*
 * Settles the save path and passphrase from explicit settings and environment variables, where a
 * variable set to an empty text counts as unset.
 */
#include "game/Common/SaveConfig.hpp"

#include <cstdlib>

namespace Vesk::Common {
namespace {

std::string Environment(const char* name)
{
    // An unset name gives null, from which no std::string may be built.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::filesystem::path SaveConfig::ResolveFilePath() const
{
    if (!FilePath.empty()) {
        return FilePath;
    }
    if (const std::string fromEnvironment = Environment(FILE_ENVIRONMENT); !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    if (const std::string dataHome = Environment("XDG_DATA_HOME"); !dataHome.empty()) {
        return std::filesystem::path(dataHome) / "kaldrun" / FILE_NAME;
    }
    // Without HOME the path starts at the working directory: ./.local/share/kaldrun/kd_save.txt.
    const std::string home = Environment("HOME");
    return std::filesystem::path(home.empty() ? "." : home) / ".local" / "share" / "kaldrun" / FILE_NAME;
}

SaveConfig SaveConfig::FromEnvironment()
{
    // FilePath stays empty, since ResolveFilePath reads its variable on each call.
    SaveConfig config;
    if (const std::string passphrase = Environment(PASSPHRASE_ENVIRONMENT); !passphrase.empty()) {
        config.Passphrase = passphrase;
    }
    return config;
}

} // namespace Vesk::Common
