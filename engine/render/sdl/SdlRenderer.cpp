/*
 * Draws command lists through SDL, into a window or, offscreen, into a memory surface. Draw takes
 * the commands in order, sets the clip for each and sends it down the sprite, text or shape path;
 * Present then shows the result. Sprites, their effect and stretched copies and rendered texts are
 * cached across frames. A draw counter stamps texts and effect copies, so the trimming at the end
 * of Draw spares what the current frame used. Positions arrive with y up and are turned into SDL's
 * y-down pixels just before drawing.
 */
#include "engine/render/sdl/SdlRenderer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <SDL_image.h>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine::render {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr int CIRCLE_SEGMENTS = 40;
constexpr int PLACEHOLDER_PIXELS = 96;
// Text pictures kept beyond those of the current frame.
constexpr std::size_t MAX_TEXT_PICTURES = 512;
// Stretched sprite copies: a few per sprite and size in a busy scene, at most 64 MB.
constexpr std::size_t MAX_STRETCHED_COPIES = 1024;
// 16 << 20 is 16,777,216 pixels, which at four bytes each makes the 64 MB.
constexpr std::size_t MAX_STRETCHED_PIXELS = 16u << 20;
// Pixel looks come in steps of 1/64; a dissolve animating over half a second makes about 30 copies.
constexpr float EFFECT_STEPS = 64.0f;
constexpr std::size_t MAX_EFFECT_COPIES = 256;
// The dissolve's blotches, in pixels of the picture.
constexpr int DISSOLVE_CELL = 3;
// The burning rim spans this much of the dissolve's range at an edge size of 1.
constexpr float DISSOLVE_RIM = 0.25f;
const Color DISSOLVE_RIM_COLOR{1.0f, 0.62f, 0.22f, 1.0f};
const Color SILHOUETTE_COLOR{0.08f, 0.09f, 0.12f, 1.0f};

SDL_Color ToSdl(const Color& color)
{
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

// A distinct colour for each path: the hue comes from a hash of the path.
Color PlaceholderColor(const std::string& path)
{
    // An FNV-1a hash, so a path keeps its colour from run to run. The cast to an unsigned byte
    // keeps the result the same whether char is signed or not.
    std::uint32_t hash = 2166136261u;
    for (const char c : path) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    // The hue runs from 0 to just under 6, one unit for each 60-degree sector: a remainder of 90
    // gives 1.5. Saturation stays within 0.45 to 0.74 and value within 0.75 to 0.94.
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float saturation = 0.45f + static_cast<float>((hash >> 12) % 30u) / 100.0f;
    const float value = 0.75f + static_cast<float>((hash >> 20) % 20u) / 100.0f;
    const float chroma = value * saturation;
    const float x = chroma * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f));
    const std::array<Color, 6> sectors{
        {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x}, {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}}};
    // The whole part of the hue picks the sector. A hue of 1.5 takes sector 1 with x at half the
    // chroma; adding m then lifts the strongest channel to value.
    const Color base = sectors[static_cast<std::size_t>(hue) % 6];
    const float m = value - chroma;
    return {base.r + m, base.g + m, base.b + m, 1.0f};
}

// The short label of a placeholder: the first letters of the file name.
std::string PlaceholderLabel(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string label;
    for (const char c : name) {
        // Letters of an extension count too: "Icons/Sword" gives "Swor", while "a.png" gives
        // "apng".
        if (std::isalnum(static_cast<unsigned char>(c)) && label.size() < 4) {
            label += c;
        }
    }
    return label.empty() ? "?" : label;
}

// Corner 0 lies at the rotation angle, so a hexagon at rotation 0 points left and right and has a
// flat top. Separate x and y radii allow stretched shapes.
std::vector<SDL_FPoint> RegularPolygon(SDL_FPoint center, Vector2 radius, float rotation, int corners)
{
    std::vector<SDL_FPoint> points;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            (rotation + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * PI / 180.0f;
        // Screen pixels grow downwards, so the angle turns the other way.
        points.push_back({center.x + radius.x * std::cos(angle), center.y - radius.y * std::sin(angle)});
    }
    return points;
}

// True when the list starts with an opaque upright rectangle over the whole screen,
// which leaves nothing of a clear to see.
bool CoversScreen(const DrawList& list, Vector2 screen)
{
    if (list.Size() == 0) {
        return false;
    }
    // Only the first command can stand in for the clear, because anything before a later one would
    // be drawn onto the old frame.
    const DrawCommand& first = list.Commands().front();
    // Whatever could let the old frame show through fails here: an outline, a turn, a clip, or an
    // alpha that does not convert to a full 255.
    if (first.Kind != DrawKind::Rectangle || first.Space != DrawSpace::Screen || !first.Filled ||
        first.Rotation != 0.0f || first.ClipEnabled || Color::ToByte(first.Tint.a) != 255) {
        return false;
    }
    const Vector2 low = first.Position - first.Size * 0.5f;
    const Vector2 high = first.Position + first.Size * 0.5f;
    return low.x <= 0.0f && low.y <= 0.0f && high.x >= screen.x && high.y >= screen.y;
}

std::uint32_t EffectStep(float amount)
{
    return static_cast<std::uint32_t>(std::lround(std::clamp(amount, 0.0f, 1.0f) * EFFECT_STEPS));
}

// A steady value in 0..1 per blotch of the picture, the same on every run.
float DissolveNoise(int x, int y)
{
    // The integer division gives all pixels of a 3 by 3 block the same value, which makes the
    // blotches.
    std::uint32_t hash = static_cast<std::uint32_t>(x / DISSOLVE_CELL) * 73856093u ^
                         static_cast<std::uint32_t>(y / DISSOLVE_CELL) * 19349663u;
    hash ^= hash >> 13;
    hash *= 0x5bd1e995u;
    hash ^= hash >> 15;
    // The result stays below 1, so a dissolve of 1 removes every pixel.
    return static_cast<float>(hash & 0xFFFFu) / 65536.0f;
}

// Applies the looks to ARGB pixels in place: silhouette first, then grey, then the dissolve.
void ApplyPixelLooks(SDL_Surface* surface, float grey, float dissolve, float edge, float silhouette)
{
    const float rim = edge * DISSOLVE_RIM;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are stepped by pitch, not width, because a surface may pad its rows.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = row[x];
            Uint32 alpha = pixel >> 24;
            if (alpha == 0) {
                continue;
            }
            Color color = Color::FromBytes(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                           static_cast<std::uint8_t>(pixel), 255);
            color = Color::Lerp(color, SILHOUETTE_COLOR, silhouette);
            const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
            color = Color::Lerp(color, Color{luminance, luminance, luminance, 1.0f}, grey);
            if (dissolve > 0.0f) {
                const float noise = DissolveNoise(x, y);
                // With a dissolve of 0.5 and an edge of 0.4 the rim is 0.1 wide: noise below 0.5
                // vanishes and noise from 0.5 up to 0.6 takes the rim colour. The rim replaces the
                // colour last, so grey and silhouette do not dull it.
                if (noise < dissolve) {
                    alpha = 0;
                } else if (noise < dissolve + rim) {
                    color = DISSOLVE_RIM_COLOR;
                }
            }
            row[x] = alpha << 24 | Uint32{Color::ToByte(color.r)} << 16 | Uint32{Color::ToByte(color.g)} << 8 |
                     Uint32{Color::ToByte(color.b)};
        }
    }
}

} // namespace

// Offscreen, SDL's software renderer draws straight into a surface; otherwise a window is opened.
// Failure to get a renderer is logged rather than thrown. The lambda lets the stretched-copy cache
// destroy the textures it holds.
SdlRenderer::SdlRenderer(const RendererOptions& options)
    : _measurer(_fonts, ""), _stretched(MAX_STRETCHED_COPIES, MAX_STRETCHED_PIXELS,
                                        [](SDL_Texture*& copy) { SDL_DestroyTexture(copy); })
{
    const int width = static_cast<int>(options.ScreenSize.x);
    const int height = static_cast<int>(options.ScreenSize.y);
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warning(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    }
    if (options.Offscreen) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    } else {
        // Remembered so that the destructor shuts down the video subsystem only if this object
        // started it.
        _videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (_videoStarted) {
            _window =
                SDL_CreateWindow(options.WindowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        }
        if (_window != nullptr) {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
            // Without an accelerated driver the window still works through the software renderer.
            if (_renderer == nullptr) {
                _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (_renderer == nullptr) {
        Log::Error(std::string("Could not open the SDL renderer: ") + SDL_GetError());
        return;
    }
    // Blending is the resting state for untextured drawing; DrawShape returns to it after changing
    // it for a plain fill.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A GPU stretches for free; only software stretching is worth copies.
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                options.StretchedSpriteCopies;
}

SdlRenderer::~SdlRenderer()
{
    // The renderer takes its textures with it, so the copies go first.
    _stretched.Clear();
    for (auto& [key, copy] : _effects) {
        Release(copy.Picture);
    }
    for (auto& [path, sprite] : _sprites) {
        Release(sprite);
    }
    // The order list holds the texture handles and _texts only points into it, so walking the list
    // alone frees each texture once.
    for (auto& [key, picture] : _textOrder) {
        SDL_DestroyTexture(picture.Texture);
    }
    // The renderer goes before the surface or window it draws into.
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    IMG_Quit();
}

// Gives the diagonal DPI of the display the window is on; 0 means unknown, as it does offscreen,
// where there is no window.
float SdlRenderer::ScreenDpi() const
{
    float dpi = 0.0f;
    if (_window == nullptr || SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return dpi;
}

// Asked from SDL on each call, so a resized window is noticed at once. Without a renderer the size
// is zero.
Vector2 SdlRenderer::ScreenSize() const
{
    int width = 0;
    int height = 0;
    if (_renderer != nullptr) {
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Flips the y axis: on a screen 600 pixels high, y = 100 becomes 500.
SDL_FPoint SdlRenderer::ToPixels(Vector2 screen) const
{
    return {screen.x, ScreenSize().y - screen.y};
}

void SdlRenderer::Draw(const DrawList& list, const Camera& camera)
{
    const Vector2 screenSize = ScreenSize();
    // A clear that the first rectangle would hide completely is skipped to save the fill.
    if (!CoversScreen(list, screenSize)) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    // Counted up before anything is drawn, so cache entries touched from here on carry this
    // frame's number, which the trimming compares against.
    ++_draws;
    const float ppu = camera.PixelsPerUnit();
    _screen = {0, 0, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y)};
    _visible = _screen;
    // Starts SDL without a clip, in step with _visible and with _clipped, which the end of each
    // Draw resets.
    SDL_RenderSetClipRect(_renderer, nullptr);
    for (const DrawCommand& command : list.Commands()) {
        if (command.Tint.a <= 0.0f) {
            continue; // invisible: a clear click-catcher or a faded-out panel
        }
        const bool world = command.Space == DrawSpace::World;
        // World sizes are in units and screen sizes already in pixels: at 50 pixels per unit, a
        // world width of 2 becomes 100.
        const float scale = world ? ppu : 1.0f;
        const Vector2 screen = world ? camera.WorldToScreen(command.Position) : command.Position;
        SetClip(command.ClipEnabled ? &command.Clip : nullptr, screenSize.y);
        switch (command.Kind) {
        case DrawKind::Sprite:
            DrawSprite(command, screen, command.Size * scale);
            break;
        case DrawKind::Text:
            DrawText(command, screen, scale);
            break;
        default:
            // The camera is passed only for world commands, so a line's end is converted in the
            // same way as its start.
            DrawShape(command, screen, command.Size * scale, scale, world ? &camera : nullptr);
            break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipped = false;
    // Trimming waits until the last command is done, because the drawing methods work with
    // pointers and references into these caches.
    TrimTextCache();
    TrimEffectCopies();
    _stretched.EndFrame();
}

// Frees both halves of a picture and empties it, so no stale handles stay behind.
void SdlRenderer::Release(SpritePicture& picture)
{
    SDL_DestroyTexture(picture.Texture);
    SDL_FreeSurface(picture.Pixels);
    picture = {};
}

// Gives the sprite itself when no look applies or a copy cannot be made, and otherwise a cached
// copy with the looks worked into its pixels.
const SdlRenderer::SpritePicture& SdlRenderer::WithEffects(const SpritePicture& sprite, const DrawCommand& command)
{
    const std::uint32_t grey = EffectStep(command.Greyscale);
    const std::uint32_t dissolve = EffectStep(command.Dissolve);
    // Without a dissolve the edge has no effect, so it counts as 0; otherwise equal pictures would
    // get separate copies.
    const std::uint32_t edge = dissolve > 0 ? EffectStep(command.DissolveEdge) : 0;
    const std::uint32_t silhouette = EffectStep(command.Silhouette);
    if (sprite.Pixels == nullptr || (grey | dissolve | silhouette) == 0) {
        return sprite;
    }
    // Each step is at most 64 and fits its own eight bits, with the sprite's id above them. Grey
    // 32 and dissolve 16 fill the low bits with 32 + 16 * 256 = 4128.
    const std::uint64_t key = sprite.Id << 32 | std::uint64_t{grey} | std::uint64_t{dissolve} << 8 |
                              std::uint64_t{edge} << 16 | std::uint64_t{silhouette} << 24;
    if (const auto it = _effects.find(key); it != _effects.end()) {
        it->second.LastDrawn = _draws;
        return it->second.Picture;
    }
    // The conversion makes a new surface, so the sprite's own pixels stay unchanged for other
    // looks.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(sprite.Pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels == nullptr || SDL_LockSurface(pixels) != 0) {
        SDL_FreeSurface(pixels);
        return sprite;
    }
    ApplyPixelLooks(pixels, static_cast<float>(grey) / EFFECT_STEPS, static_cast<float>(dissolve) / EFFECT_STEPS,
                    static_cast<float>(edge) / EFFECT_STEPS, static_cast<float>(silhouette) / EFFECT_STEPS);
    SDL_UnlockSurface(pixels);
    // A dissolve makes holes, so its copy no longer counts as opaque. The copy also gets its own
    // id, which keeps its stretched copies apart from those of the plain sprite.
    SpritePicture copy = MakeSpritePicture(pixels, sprite.Opaque && dissolve == 0);
    if (copy.Texture == nullptr) {
        return sprite;
    }
    return _effects.emplace(key, EffectCopy{copy, _draws}).first->second.Picture;
}

void SdlRenderer::TrimEffectCopies()
{
    // Rarely over the bound, so the oldest is searched for rather than kept in order.
    while (_effects.size() > MAX_EFFECT_COPIES) {
        auto oldest = std::min_element(_effects.begin(), _effects.end(), [](const auto& a, const auto& b) {
            return a.second.LastDrawn < b.second.LastDrawn;
        });
        // The entry with the lowest stamp stands for all the others: if even that one is current,
        // none can go, and the cache stays over its bound for now.
        if (oldest->second.LastDrawn == _draws) {
            return; // all drawn this frame
        }
        Release(oldest->second.Picture);
        _effects.erase(oldest);
    }
}

void SdlRenderer::SetClip(const Rect* clip, float screenHeight)
{
    // SDL is touched only when a clip is in force, so a run of unclipped commands costs no calls.
    if (clip == nullptr) {
        if (_clipped) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            _clipped = false;
            _visible = _screen;
        }
        return;
    }
    // The clip's y is its bottom edge, whereas SDL wants the top: on a 600-pixel screen, y 100 and
    // height 50 give a top of 450.
    const SDL_Rect pixels{static_cast<int>(clip->x), static_cast<int>(screenHeight - clip->y - clip->height),
                          static_cast<int>(clip->width), static_cast<int>(clip->height)};
    // Neighbouring commands that share a clip set it only once.
    if (_clipped && SDL_RectEquals(&pixels, &_clip)) {
        return;
    }
    SDL_RenderSetClipRect(_renderer, &pixels);
    _clip = pixels;
    _clipped = true;
    // A clip wholly off the screen leaves an empty visible area, so no target with a size passes
    // FullyVisible.
    if (SDL_IntersectRect(&_screen, &pixels, &_visible) == SDL_FALSE) {
        _visible = {};
    }
}

// The list runs from the most to the least recently used, so once the back entry belongs to this
// frame, those before it do too.
void SdlRenderer::TrimTextCache()
{
    // What this frame drew stays even past the bound.
    while (_textOrder.size() > MAX_TEXT_PICTURES && _textOrder.back().second.LastDrawn != _draws) {
        SDL_DestroyTexture(_textOrder.back().second.Texture);
        // The map entry goes before the list node, because its key is read from that node.
        _texts.erase(_textOrder.back().first);
        _textOrder.pop_back();
    }
}

void SdlRenderer::DrawSprite(const DrawCommand& command, Vector2 center, Vector2 size)
{
    const SpritePicture& sprite = WithEffects(SpriteTexture(command.Sprite), command);
    SDL_Texture* texture = sprite.Texture;
    if (texture == nullptr) {
        return;
    }
    const float fill = std::clamp(command.FillAmount, 0.0f, 1.0f);
    // A partial fill cuts the source and the target alike, so the picture is not squeezed: at 0.25
    // a sprite 100 pixels wide shows its left 25 columns in a quarter of the width, with the left
    // edge in place.
    const SDL_Rect source{0, 0, static_cast<int>(std::lround(static_cast<float>(sprite.Width) * fill)),
                          sprite.Height};
    const SDL_FPoint c = ToPixels(center);
    const SDL_FRect target{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x * fill, size.y};
    const int flip = (command.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (command.FlipY ? SDL_FLIP_VERTICAL : 0);
    const bool upright = flip == 0 && command.Rotation == 0.0f;
    const SDL_Color tint = ToSdl(command.Tint);
    // Blending costs the software renderer most of a sprite's time; opaque pixels need none.
    const bool blend = !sprite.Opaque || tint.a != 255;
    const SDL_Rect* part = &source;
    // Unmodulated blending at the picture's own size rounds differently from stretched
    // blending in the software renderer, so those sprites are stretched as they are drawn.
    const bool plainBlend = blend && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (upright && !plainBlend) {
        // The software renderer places a copy at the truncated corner and size.
        const SDL_Rect pixels{static_cast<int>(target.x), static_cast<int>(target.y),
                              static_cast<int>(target.w), static_cast<int>(target.h)};
        // The copy already holds just the filled part, so it is drawn whole: a null part means the
        // entire texture.
        if (SDL_Texture* copy = StretchedCopy(sprite, source, pixels)) {
            texture = copy;
            part = nullptr;
        }
    }
    // Modulation and blend mode stay on a texture between draws, and commands share textures, so
    // they are set anew each time.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (upright) {
        // The software renderer's rotating copy works through scratch surfaces; a plain copy does not.
        SDL_RenderCopyF(_renderer, texture, part, &target);
        return;
    }
    // The pivot is the centre of the full sprite even when only part is filled. SDL turns
    // clockwise for positive angles, hence the negated rotation.
    const SDL_FPoint pivot{size.x * 0.5f, size.y * 0.5f};
    SDL_RenderCopyExF(_renderer, texture, &source, &target, -command.Rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

// Gives a texture with the stretch already done, or null when the caller should stretch the sprite
// as it draws.
SDL_Texture* SdlRenderer::StretchedCopy(const SpritePicture& sprite, const SDL_Rect& source,
                                        const SDL_Rect& target)
{
    // Drawn at its own size there is nothing to gain; cut by an edge, the stretch starts elsewhere.
    if (!_software || sprite.Pixels == nullptr || source.w <= 0 || target.w <= 0 || target.h <= 0 ||
        (source.w == target.w && source.h == target.h) || !FullyVisible(target)) {
        return nullptr;
    }
    // The source starts at the left edge and spans the full height, so its width alone tells one
    // partial fill from another.
    const ScaledCopyCache<SDL_Texture*>::Key key{sprite.Id, source.w, target.w, target.h};
    if (SDL_Texture** copy = _stretched.Find(key)) {
        return *copy;
    }
    // The cache decides whether this size has earned a copy; until then the sprite is drawn the
    // ordinary way.
    if (!_stretched.WorthCopying(key)) {
        return nullptr;
    }
    // The same pixel format as the sprite keeps its alpha through the stretch.
    SDL_Surface* stretched =
        SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, sprite.Pixels->format->format);
    SDL_Rect part = source;
    SDL_Texture* copy = stretched != nullptr && SDL_BlitScaled(sprite.Pixels, &part, stretched, nullptr) == 0
                            ? SDL_CreateTextureFromSurface(_renderer, stretched)
                            : nullptr;
    SDL_FreeSurface(stretched);
    // A failed copy is not remembered, so a later draw may try again.
    return copy != nullptr ? _stretched.Insert(key, copy) : nullptr;
}

// Touching an edge still counts as visible; a single pixel beyond it does not.
bool SdlRenderer::FullyVisible(const SDL_Rect& target) const
{
    return target.x >= _visible.x && target.y >= _visible.y &&
           target.x + target.w <= _visible.x + _visible.w && target.y + target.h <= _visible.y + _visible.h;
}

void SdlRenderer::DrawShape(const DrawCommand& command, Vector2 center, Vector2 size, float pixelsPerUnit,
                            const Camera* camera)
{
    const SDL_Color color = ToSdl(command.Tint);
    // Thin lines never fall below one pixel: 0.05 units at 10 pixels per unit would be 0.5 and
    // becomes 1.
    const float thickness = std::max(1.0f, command.Thickness * pixelsPerUnit);
    const SDL_FPoint c = ToPixels(center);
    std::vector<SDL_FPoint> points;
    switch (command.Kind) {
    case DrawKind::Line: {
        // For a line, center is its start point rather than its middle, and size is not used.
        const Vector2 end = camera ? camera->WorldToScreen(command.End) : command.End;
        StrokePolygon({c, ToPixels(end)}, thickness, color, false);
        return;
    }
    case DrawKind::Hexagon:
        points = RegularPolygon(c, size * 0.5f, command.Rotation, 6);
        break;
    case DrawKind::Circle:
        points = RegularPolygon(c, size * 0.5f, command.Rotation, CIRCLE_SEGMENTS);
        break;
    default: {
        if (command.Filled && command.Rotation == 0.0f) {
            // An upright rectangle is a plain fill: far cheaper than triangles in software.
            const SDL_FRect rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
            // An opaque fill simply overwrites the pixels, so blending is switched off for it.
            SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(_renderer, &rect);
            // FillPolygon relies on this mode: geometry without a texture blends by the renderer's
            // draw mode.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        for (const Vector2 corner :
             {Vector2{-0.5f, -0.5f}, Vector2{0.5f, -0.5f}, Vector2{0.5f, 0.5f}, Vector2{-0.5f, 0.5f}}) {
            // Scaled before turning, so the corners stay square. The offset's y is subtracted
            // below because pixels grow downwards.
            const Vector2 turned = corner.Scaled(size).Rotated(command.Rotation);
            points.push_back({c.x + turned.x, c.y - turned.y});
        }
        break;
    }
    }
    if (command.Filled) {
        FillPolygon(points, color);
    } else {
        StrokePolygon(points, thickness, color, true);
    }
}

// Fans triangles out from the first point, which is right for convex outlines such as the ones
// made here. A hexagon gives four triangles, from (0, 1, 2) to (0, 4, 5).
void SdlRenderer::FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color)
{
    // The buffers are members, so their memory is reused from one polygon to the next.
    std::vector<SDL_Vertex>& vertices = _vertices;
    std::vector<int>& indices = _indices;
    vertices.clear();
    indices.clear();
    for (const SDL_FPoint& point : points) {
        vertices.push_back({point, color, {0, 0}});
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::StrokePolygon(const std::vector<SDL_FPoint>& points, float thickness, SDL_Color color,
                                bool closed)
{
    // A closed rectangle has four edges, the last leading back to the first point; an open line of
    // two points has one.
    const std::size_t edges = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const SDL_FPoint a = points[i];
        const SDL_FPoint b = points[(i + 1) % points.size()];
        const Vector2 along = Vector2{b.x - a.x, b.y - a.y}.Normalized();
        // Perpendicular to the edge and half the thickness long, so the stroke lies evenly on both
        // sides of it.
        const Vector2 side = Vector2{-along.y, along.x} * (thickness * 0.5f);
        // Closed outlines lengthen each edge by half the thickness at both ends to fill the
        // corners; an open line ends exactly at its points.
        const Vector2 grow = along * (closed ? thickness * 0.5f : 0.0f);
        FillPolygon({{a.x - grow.x + side.x, a.y - grow.y + side.y},
                     {b.x + grow.x + side.x, b.y + grow.y + side.y},
                     {b.x + grow.x - side.x, b.y + grow.y - side.y},
                     {a.x - grow.x - side.x, a.y - grow.y - side.y}},
                    color);
    }
}

void SdlRenderer::DrawText(const DrawCommand& command, Vector2 topLeft, float pixelsPerUnit)
{
    // The size is rounded to whole pixels, as fonts are fetched by whole sizes: 0.3 units at 50
    // pixels per unit is 15. Text below 2 pixels is skipped as unreadable.
    const int pixels = static_cast<int>(std::lround(command.FontSize * pixelsPerUnit));
    if (pixels < 2 || command.Text.empty()) {
        return;
    }
    const SDL_Color tint = ToSdl(command.Tint);
    // Drawn in its colour, the picture is copied without colour modulation: the software
    // renderer's fast blend skips see-through pixels then.
    TextPicture* picture = RenderText(command.Text, command.Locale, pixels, command.Bold, command.Italic,
                                      SDL_Color{tint.r, tint.g, tint.b, 255});
    if (picture == nullptr) {
        return;
    }
    // Alpha is applied here and is not part of the cache key, so fading text reuses one picture
    // instead of rendering one for each level.
    SDL_SetTextureAlphaMod(picture->Texture, tint.a);
    const SDL_FPoint corner = ToPixels(topLeft);
    // The picture is drawn at its own pixel size, not stretched to the laid-out size in the
    // command.
    const SDL_FRect target{corner.x, corner.y, static_cast<float>(picture->Width),
                           static_cast<float>(picture->Height)};
    SDL_RenderCopyF(_renderer, picture->Texture, nullptr, &target);
}

// Finds or makes the picture of a text. The cache keeps ownership of the result, which is null
// when no font is found or rendering fails; failures are not cached.
SdlRenderer::TextPicture* SdlRenderer::RenderText(const std::string& text, const std::string& locale,
                                                  int pixels, bool bold, bool italic, SDL_Color color)
{
    char colour[10];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", color.r, color.g, color.b);
    // Built in a kept buffer: a steady frame looks its texts up without allocating.
    std::string& key = _textKey;
    key.clear();
    // Size 24, bold, upright, colour ff8000 and locale en make "24b-ff8000en", followed by a
    // separator and the text. The separator keeps a locale's end from being taken for the text's
    // start.
    key.append(std::to_string(pixels)).append(bold ? "b" : "-").append(italic ? "i" : "-").append(colour);
    key.append(locale).append(1, '\x1f').append(text);
    if (auto it = _texts.find(key); it != _texts.end()) {
        // Moves the entry to the front, as the trimming expects. Splicing keeps list iterators
        // valid, so the one stored in _texts need not change.
        _textOrder.splice(_textOrder.begin(), _textOrder, it->second);
        it->second->second.LastDrawn = _draws;
        return &it->second->second;
    }
    const text::FontFace* face = _fonts.FaceFor(text, locale);
    TTF_Font* font = face ? _fonts.Get(*face, bold, italic, pixels) : nullptr;
    if (font == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (surface == nullptr) {
        Log::Warning(std::string("Could not draw text: ") + TTF_GetError());
        return nullptr;
    }
    TextPicture picture{SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h, _draws};
    // The texture has its own copy of the pixels, and the size was read above, so the surface can
    // go.
    SDL_FreeSurface(surface);
    if (picture.Texture == nullptr) {
        return nullptr;
    }
    _textOrder.emplace_front(key, picture);
    // The map stores an iterator to the new front entry; it stays valid while other entries come,
    // go or move.
    _texts.emplace(key, _textOrder.begin());
    return &_textOrder.front().second;
}

// Looks each path up once. The result is kept either way, so a path that got a placeholder keeps
// it even if its file appears later.
const SdlRenderer::SpritePicture& SdlRenderer::SpriteTexture(const std::string& path)
{
    if (const auto it = _sprites.find(path); it != _sprites.end()) {
        return it->second;
    }
    SpritePicture sprite;
    static constexpr std::array<std::string_view, 3> EXTENSIONS{".png", ".jpg", ".bmp"};
    // Without a running engine there are no resources to search, and the path gets a placeholder.
    if (Engine::HasCurrent()) {
        if (const auto file = Engine::Current().GetResources().Resolve(path, EXTENSIONS)) {
            sprite = LoadSprite(*file);
        }
    }
    if (sprite.Texture == nullptr) {
        // Placeholders are filled edge to edge.
        sprite = MakeSpritePicture(MakePlaceholder(path), true);
    }
    return _sprites.emplace(path, sprite).first->second;
}

SdlRenderer::SpritePicture SdlRenderer::LoadSprite(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    // A single known format lets the code below, and the pixel looks, read alpha from the top
    // byte.
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        Log::Warning("Could not load sprite " + file.string() + ": " + IMG_GetError());
        return {};
    }
    // If the surface cannot be locked, the sprite counts as not opaque, which costs only speed,
    // since it is then blended.
    bool opaque = SDL_LockSurface(surface) == 0;
    for (int y = 0; opaque && y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // One pixel below full alpha settles the matter and ends the scan.
        opaque = std::all_of(row, row + surface->w, [](Uint32 pixel) { return (pixel >> 24) == 0xFF; });
    }
    SDL_UnlockSurface(surface);
    return MakeSpritePicture(surface, opaque);
}

// Takes over the surface: it is freed on failure and otherwise kept in the picture, because effect
// and stretched copies are made from its pixels.
SdlRenderer::SpritePicture SdlRenderer::MakeSpritePicture(SDL_Surface* surface, bool opaque)
{
    if (surface == nullptr) {
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    if (texture == nullptr) {
        SDL_FreeSurface(surface);
        return {};
    }
    // Stretched copies take the pixels as they are, alpha included.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    // Every picture gets a fresh id, so cached copies of a released one are not mistaken for those
    // of a newer one.
    return {texture, surface, surface->w, surface->h, opaque, ++_lastSpriteId};
}

SDL_Surface* SdlRenderer::MakePlaceholder(const std::string& path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, PLACEHOLDER_PIXELS, PLACEHOLDER_PIXELS, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const Color color = PlaceholderColor(path);
    const SDL_Color fill = ToSdl(color);
    const SDL_Color edge = ToSdl(Color{color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1.0f});
    // The whole square is filled with the darker colour first; the inner fill, 88 pixels wide,
    // then leaves a 4-pixel border.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, edge.r, edge.g, edge.b, 255));
    const SDL_Rect inner{4, 4, PLACEHOLDER_PIXELS - 8, PLACEHOLDER_PIXELS - 8};
    SDL_FillRect(surface, &inner, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, 255));
    const std::string label = PlaceholderLabel(path);
    const text::FontFace* face = _fonts.FaceFor(label, "");
    // The label is bold at 24 pixels. Without a font the placeholder is still usable, just
    // unlabelled.
    if (TTF_Font* font = face ? _fonts.Get(*face, true, false, PLACEHOLDER_PIXELS / 4) : nullptr) {
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{20, 20, 20, 255})) {
            // Centred by halving the space left over: a label 40 pixels wide starts at 28.
            SDL_Rect where{(PLACEHOLDER_PIXELS - text->w) / 2, (PLACEHOLDER_PIXELS - text->h) / 2, text->w,
                           text->h};
            SDL_BlitSurface(text, nullptr, surface, &where);
            SDL_FreeSurface(text);
        }
    }
    return surface;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file)
{
    const Vector2 size = ScreenSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y),
                                                       32, SDL_PIXELFORMAT_RGBA32);
    // Reads back what is on the render target now. SDL does not promise to keep a window's picture
    // after presenting, so a shot belongs between Draw and Present.
    const bool read = shot != nullptr && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                              shot->pixels, shot->pitch) == 0;
    // Nothing is written unless the pixels were read, so a failed read leaves no blank file.
    const bool saved = read && IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!saved) {
        Log::Error("Could not write the screenshot " + file.string() + ": " + SDL_GetError());
    } else {
        Log::Info("Screenshot written to " + file.string());
    }
    if (shot != nullptr) {
        SDL_FreeSurface(shot);
    }
    return saved;
}

void SdlRenderer::Present()
{
    SDL_RenderPresent(_renderer);
    // Counts presented frames, separately from _draws, which counts Draw calls and drives the
    // caches.
    ++_frames;
}

} // namespace engine::render
