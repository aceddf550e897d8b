#pragma once

// The drawing backend on SDL_Renderer: a window (or an off-screen software surface),
// sprites loaded from the resource store with SDL2_image, a generated placeholder
// for every sprite without a picture, shapes as triangle geometry and text through
// SDL2_ttf. Text pictures are drawn in their colour and kept in a cache bounded by
// use (least recently drawn go first), so steady text is rasterised once. On the
// software renderer upright sprites are drawn from copies already stretched to
// their drawn size, so a steady scene is not stretched pixel by pixel every frame.
// Greyscale, dissolve and silhouette are drawn from copies of a sprite's pixels with
// the look applied, kept per look in steps of 1/64 and bounded by use.

#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCopyCache.hpp"
#include "engine/text/sdl/TtfFonts.hpp"
#include "engine/text/sdl/TtfTextMeasurer.hpp"

#include <SDL.h>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class SdlRenderer final : public Renderer
{
public:
    explicit SdlRenderer(const RendererOptions& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool IsOpen() const { return _renderer != nullptr; }
    Vector2 ScreenSize() const override;
    float ScreenDpi() const override;
    void Draw(const DrawList& list, const Camera& camera) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    void Present() override;
    long FramesPresented() const override { return _frames; }
    text::TextMeasurer& Measurer() override { return _measurer; }
    // How many stretched sprite copies are kept.
    std::size_t StretchedCopyCount() const { return _stretched.Size(); }

private:
    struct TextPicture
    {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
        // The Draw call that last showed it.
        long LastDrawn = 0;
    };
    using TextEntry = std::pair<std::string, TextPicture>;
    struct SpritePicture
    {
        SDL_Texture* Texture = nullptr;
        // The pixels the texture was made from, kept to make stretched copies from.
        SDL_Surface* Pixels = nullptr;
        int Width = 0;
        int Height = 0;
        // No see-through pixel: drawn untinted in alpha it is copied, not blended.
        bool Opaque = false;
        // Names these pixels in the stretched-copy cache.
        std::uint64_t Id = 0;
    };

    struct EffectCopy
    {
        SpritePicture Picture;
        long LastDrawn = 0;
    };

    void DrawSprite(const DrawCommand& command, Vector2 center, Vector2 size);
    // The sprite's pixels greyed, dissolved or flattened as the command asks; the sprite itself when it asks nothing.
    const SpritePicture& WithEffects(const SpritePicture& sprite, const DrawCommand& command);
    void TrimEffectCopies();
    static void Release(SpritePicture& picture);
    void DrawShape(const DrawCommand& command, Vector2 center, Vector2 size, float pixelsPerUnit,
                   const Camera* camera);
    void DrawText(const DrawCommand& command, Vector2 topLeft, float pixelsPerUnit);
    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color);
    void StrokePolygon(const std::vector<SDL_FPoint>& points, float thickness, SDL_Color color, bool closed);
    const SpritePicture& SpriteTexture(const std::string& path);
    SpritePicture LoadSprite(const std::filesystem::path& file);
    SDL_Surface* MakePlaceholder(const std::string& path);
    SpritePicture MakeSpritePicture(SDL_Surface* surface, bool opaque);
    SDL_Texture* StretchedCopy(const SpritePicture& sprite, const SDL_Rect& source, const SDL_Rect& target);
    bool FullyVisible(const SDL_Rect& target) const;
    void SetClip(const Rect* clip, float screenHeight);
    TextPicture* RenderText(const std::string& text, const std::string& locale, int pixels, bool bold,
                            bool italic, SDL_Color color);
    void TrimTextCache();
    SDL_FPoint ToPixels(Vector2 screen) const;

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _videoStarted = false;
    long _frames = 0;
    text::TtfFonts _fonts;
    text::TtfTextMeasurer _measurer;
    std::unordered_map<std::string, SpritePicture> _sprites;
    std::uint64_t _lastSpriteId = 0;
    // Pictures with their pixel looks applied, by sprite id and quantised looks.
    std::unordered_map<std::uint64_t, EffectCopy> _effects;
    // Empty unless the renderer stretches in software.
    ScaledCopyCache<SDL_Texture*> _stretched;
    bool _software = false;
    // This frame's screen, clip rectangle and what of the screen the clip leaves.
    SDL_Rect _screen{};
    SDL_Rect _clip{};
    bool _clipped = false;
    SDL_Rect _visible{};
    // Most recently drawn first.
    std::list<TextEntry> _textOrder;
    std::unordered_map<std::string, std::list<TextEntry>::iterator> _texts;
    long _draws = 0;
    // Scratch kept between calls so drawing a steady frame does not allocate.
    std::string _textKey;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace engine::render
