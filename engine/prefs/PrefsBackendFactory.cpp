#include "engine/prefs/PrefsBackend.hpp"
#include "engine/prefs/file/FilePrefsBackend.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"

namespace engine::prefs {

std::unique_ptr<PrefsBackend> CreatePrefsBackend(PrefsBackendKind kind, const std::filesystem::path& path)
{
    if (kind == PrefsBackendKind::Null) {
        return std::make_unique<NullPrefsBackend>();
    }
    return std::make_unique<FilePrefsBackend>(path);
}

} // namespace engine::prefs
