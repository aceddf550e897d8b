#include "engine/text/sdl/TtfFonts.hpp"

#include "engine/core/Log.hpp"
#include "engine/text/Utf8.hpp"

namespace engine::text {

TtfFonts::TtfFonts()
{
    _ready = TTF_Init() == 0;
    if (!_ready) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    if (_library.Faces().empty()) {
        Log::Error("No fonts found; install fonts-dejavu-core and fonts-thai-tlwg");
    }
}

TtfFonts::~TtfFonts()
{
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (_ready) {
        TTF_Quit();
    }
}

const FontFace* TtfFonts::FaceFor(std::string_view utf8, std::string_view locale)
{
    const std::vector<const FontFace*> faces = _library.FallbackList(locale);
    if (faces.empty()) {
        return nullptr;
    }
    bool thai = false;
    for (std::size_t i = 0; i < utf8.size() && !thai;) {
        thai = Utf8::IsThai(Utf8::Next(utf8, i));
    }
    for (const FontFace* face : faces) {
        if (face->Thai == thai) {
            return face;
        }
    }
    return faces.front();
}

TTF_Font* TtfFonts::Get(const FontFace& face, bool bold, bool italic, int pixels)
{
    const std::filesystem::path& file = face.File(bold, italic);
    const auto key = std::make_pair(file.string(), pixels);
    if (const auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second;
    }
    TTF_Font* font = _ready ? TTF_OpenFont(key.first.c_str(), pixels) : nullptr;
    if (font == nullptr) {
        Log::Error("Could not open font " + key.first + ": " + TTF_GetError());
    } else {
        // Faces without their own bold or italic file are made so by the rasteriser.
        int style = TTF_STYLE_NORMAL;
        if (bold && file == face.Regular) {
            style |= TTF_STYLE_BOLD;
        }
        if (italic && (file == face.Regular || file == face.Bold)) {
            style |= TTF_STYLE_ITALIC;
        }
        TTF_SetFontStyle(font, style);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (face.Thai) {
            TTF_SetFontScriptName(font, "Thai");
        }
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    }
    _fonts.emplace(key, font);
    return font;
}

} // namespace engine::text
