#pragma once

// The audio backend on SDL2_mixer. Clips are read from "Audio/<clip>" in the
// resource store (.wav, .ogg or .mp3) the first time they play; a clip with no
// file gets a generated placeholder. Music plays on two reserved channels so
// that one clip can cross-fade into the next. Only the audio factory includes
// this header.

#include "engine/audio/AudioBackend.hpp"

#include <map>
#include <string>

struct Mix_Chunk;

namespace engine::audio {

class SdlAudioBackend final : public AudioBackend
{
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when no audio device could be opened.
    bool IsReady() const { return _ready; }

    void PlaySound(std::string_view clip, float volume) override;
    void PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume) override;
    void StopMusic(float fadeSeconds) override;
    void SetMusicVolume(float volume) override;

private:
    Mix_Chunk* Clip(std::string_view clip, bool music);

    bool _ready = false;
    std::map<std::string, Mix_Chunk*, std::less<>> _clips;
    // The music channel playing now (0 or 1), or -1.
    int _musicChannel = -1;
};

} // namespace engine::audio
