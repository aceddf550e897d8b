#pragma once

// A font as data: its name, the font file under the resource store and the ordered
// names of the fonts it falls back to for glyphs it lacks. The text renderer turns
// these into real fonts; here they are plain values so localisation needs no renderer.

#include <string>
#include <vector>

namespace engine::l10n {

struct FontAsset
{
    std::string Name;
    std::string File;
    std::vector<std::string> FallbackFonts;
};

} // namespace engine::l10n
