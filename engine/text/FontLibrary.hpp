#pragma once

// The font files of the installed Debian font packages, found once at start-up, and
// the order in which they are tried for each locale: a piece of text is drawn with
// the first font of its locale's list that has its letters.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct FontFace
{
    std::string Family;
    std::filesystem::path Regular;
    std::filesystem::path Bold;
    std::filesystem::path Italic;
    std::filesystem::path BoldItalic;
    // True when the face carries Thai letters.
    bool Thai = false;

    // The file for a weight and slant, falling back to the regular file.
    const std::filesystem::path& File(bool bold, bool italic) const;
};

class FontLibrary
{
public:
    // Looks for the known faces under the given font folders (the system's by default).
    explicit FontLibrary(std::vector<std::filesystem::path> folders = {"/usr/share/fonts"});

    const std::vector<FontFace>& Faces() const { return _faces; }
    // The faces to try for a locale ("th" puts the Thai faces first), best first.
    std::vector<const FontFace*> FallbackList(std::string_view locale) const;

private:
    std::vector<FontFace> _faces;
};

} // namespace engine::text
