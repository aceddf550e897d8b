#include "engine/text/FontLibrary.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <system_error>

namespace engine::text {
namespace {

struct KnownFace
{
    std::string_view Family;
    std::string_view Regular;
    std::string_view Bold;
    std::string_view Italic;
    std::string_view BoldItalic;
    bool Thai;
};

// Latin first from fonts-dejavu-core, then the fonts-thai-tlwg faces.
constexpr std::array<KnownFace, 3> KNOWN{{
    {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
     "DejaVuSans-BoldOblique.ttf", false},
    {"Loma", "Loma.ttf", "Loma-Bold.ttf", "Loma-Oblique.ttf", "Loma-BoldOblique.ttf", true},
    {"Garuda", "Garuda.ttf", "Garuda-Bold.ttf", "Garuda-Oblique.ttf", "Garuda-BoldOblique.ttf", true},
}};

std::filesystem::path FindFile(const std::vector<std::filesystem::path>& folders, std::string_view name)
{
    std::error_code error;
    for (const auto& folder : folders) {
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == name) {
                return it->path();
            }
        }
    }
    return {};
}

} // namespace

const std::filesystem::path& FontFace::File(bool bold, bool italic) const
{
    const std::filesystem::path& wanted = bold && italic ? BoldItalic
                                          : bold         ? Bold
                                          : italic       ? Italic
                                                         : Regular;
    return wanted.empty() ? Regular : wanted;
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders)
{
    for (const KnownFace& known : KNOWN) {
        FontFace face{std::string(known.Family), FindFile(folders, known.Regular), {}, {}, {}, known.Thai};
        if (face.Regular.empty()) {
            Log::Warning("Font \"" + face.Family + "\" is not installed (" + std::string(known.Regular) +
                         ")");
            continue;
        }
        const std::filesystem::path folder = face.Regular.parent_path();
        auto sibling = [&folder](std::string_view name) {
            std::error_code error;
            const std::filesystem::path path = folder / name;
            return std::filesystem::exists(path, error) ? path : std::filesystem::path();
        };
        face.Bold = sibling(known.Bold);
        face.Italic = sibling(known.Italic);
        face.BoldItalic = sibling(known.BoldItalic);
        _faces.push_back(std::move(face));
    }
}

std::vector<const FontFace*> FontLibrary::FallbackList(std::string_view locale) const
{
    const bool thaiFirst = locale.starts_with("th");
    std::vector<const FontFace*> list;
    for (const bool thai : {thaiFirst, !thaiFirst}) {
        for (const FontFace& face : _faces) {
            if (face.Thai == thai) {
                list.push_back(&face);
            }
        }
    }
    return list;
}

} // namespace engine::text
