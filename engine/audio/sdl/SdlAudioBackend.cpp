#include "engine/audio/sdl/SdlAudioBackend.hpp"

#include "engine/audio/PlaceholderSound.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::audio {
namespace {

constexpr int CHANNELS = 32;
constexpr int MUSIC_CHANNELS = 2;
// Music clips share the clip cache with effects under this prefix.
constexpr std::string_view MUSIC_KEY = "music:";

int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int Milliseconds(float seconds)
{
    return static_cast<int>(std::lround(seconds * 1000.0f));
}

void PutLittleEndian(std::vector<Uint8>& out, Uint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<Uint8>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit WAV image of the samples, which the mixer converts to its own format.
std::vector<Uint8> WavImage(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<Uint32>(samples.size() * 2);
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&](const char (&text)[5]) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<Uint8>(text[i]));
        }
    };
    tag("RIFF");
    PutLittleEndian(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, PlaceholderSound::SAMPLE_RATE, 4);
    PutLittleEndian(out, PlaceholderSound::SAMPLE_RATE * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    tag("data");
    PutLittleEndian(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        PutLittleEndian(out, static_cast<Uint16>(sample), 2);
    }
    return out;
}

} // namespace

SdlAudioBackend::~SdlAudioBackend()
{
    if (_device != Device::Open) {
        return;
    }
    Mix_HaltChannel(-1);
    for (const auto& [name, chunk] : _clips) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open()
{
    if (_device != Device::Closed) {
        return _device == Device::Open;
    }
    _device = Device::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SDL audio could not start (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device could be opened (") + Mix_GetError() +
                     "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(MUSIC_CHANNELS);
    _device = Device::Open;
    return true;
}

Mix_Chunk* SdlAudioBackend::Clip(std::string_view clip, bool music)
{
    const std::string key = music ? std::string(MUSIC_KEY) + std::string(clip) : std::string(clip);
    if (const auto found = _clips.find(key); found != _clips.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (Engine::HasCurrent() && Resources::IsSafePath(clip)) {
        static constexpr std::array<std::string_view, 3> EXTENSIONS = {".wav", ".ogg", ".mp3"};
        if (const auto file =
                Engine::Current().GetResources().Resolve("Audio/" + std::string(clip), EXTENSIONS)) {
            chunk = Mix_LoadWAV(file->string().c_str());
            if (chunk == nullptr) {
                Log::Warning("Audio clip \"" + std::string(clip) + "\" could not be read (" + Mix_GetError() +
                             "); using a placeholder");
            }
        }
    }
    if (chunk == nullptr) {
        const std::vector<Uint8> image =
            WavImage(music ? PlaceholderSound::Music(clip) : PlaceholderSound::Effect(clip));
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    }
    _clips.emplace(key, chunk);
    return chunk;
}

void SdlAudioBackend::PlaySound(std::string_view clip, float volume)
{
    if (!Open()) {
        return;
    }
    Mix_Chunk* chunk = Clip(clip, false);
    if (chunk == nullptr) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

void SdlAudioBackend::PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume)
{
    if (!Open()) {
        return;
    }
    Mix_Chunk* chunk = Clip(clip, true);
    if (chunk == nullptr) {
        return;
    }
    StopMusic(fadeSeconds);
    _musicChannel = _musicChannel == 0 ? 1 : 0;
    Mix_Volume(_musicChannel, MixVolume(volume));
    Mix_FadeInChannel(_musicChannel, chunk, loop ? -1 : 0, Milliseconds(fadeSeconds));
}

void SdlAudioBackend::StopMusic(float fadeSeconds)
{
    if (_musicChannel < 0) {
        return;
    }
    if (fadeSeconds > 0.0f) {
        Mix_FadeOutChannel(_musicChannel, Milliseconds(fadeSeconds));
    } else {
        Mix_HaltChannel(_musicChannel);
    }
}

void SdlAudioBackend::SetMusicVolume(float volume)
{
    if (_musicChannel >= 0) {
        Mix_Volume(_musicChannel, MixVolume(volume));
    }
}

} // namespace engine::audio
