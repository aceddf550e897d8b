/*
 * Resolves the version text on first use and then serves it from a static string, whose emptiness
 * marks that nothing has been read yet.
 */
#include "game/Common/BuildVersion.hpp"

#include "engine/core/Engine.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"


namespace Vesk::Common {

std::string BuildVersion::_cached;

const std::string& BuildVersion::Current()
{
    if (_cached.empty()) {
        std::optional<std::string> text;
        if (engine::Engine::HasCurrent()) {
            text = engine::Engine::Current().GetResources().LoadText(VersionResourcePath);
        }
        _cached = text ? std::string(VeskUtils::Trim(*text)) : std::string();
        // Catches a missing engine, a missing resource and a text that trims to nothing alike.
        if (_cached.empty()) {
            _cached = KALDRUN_VERSION;
        }
    }
    return _cached;
}

void BuildVersion::Reset()
{
    _cached.clear();
}

} // namespace Vesk::Common
