#pragma once

// The audio backend on SDL2_mixer. Clips are read from "Audio/<clip>" in the
// resource store (.wav, .ogg or .mp3) the first time they play; a clip with no
// file gets a generated placeholder. Music plays on two reserved channels so
// that one clip can cross-fade into the next. The device is opened by Open or
// by the first play, not at construction, so that the window shows without
// waiting for the sound system. A device that cannot be opened is logged once
// and the game runs silent. Only the audio factory includes this header.

#include "engine/audio/AudioBackend.hpp"

#include <map>
#include <string>

struct Mix_Chunk;

namespace engine::audio {

class SdlAudioBackend final : public AudioBackend
{
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open() override;
    bool IsOpen() const { return _device == Device::Open; }
    void PlaySound(std::string_view clip, float volume) override;
    void PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume) override;
    void StopMusic(float fadeSeconds) override;
    void SetMusicVolume(float volume) override;

private:
    enum class Device
    {
        Closed,
        Open,
        Failed
    };

    Mix_Chunk* Clip(std::string_view clip, bool music);

    Device _device = Device::Closed;
    std::map<std::string, Mix_Chunk*, std::less<>> _clips;
    // The music channel playing now (0 or 1), or -1.
    int _musicChannel = -1;
};

} // namespace engine::audio
