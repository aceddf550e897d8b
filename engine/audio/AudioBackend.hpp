#pragma once

// The audio backend: plays named clips at a volume already worked out by the
// audio service. Sound effects overlap; one music clip plays at a time, and a
// new one can cross-fade over the old.

#include <memory>
#include <string_view>

namespace engine::audio {

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    // Opens the sound device if it is not open yet; the first play opens it itself
    // when it comes sooner. False when the game has to run silent.
    virtual bool Open() = 0;
    // Plays a sound effect once, at a volume from 0 to 1.
    virtual void PlaySound(std::string_view clip, float volume) = 0;
    // Starts a music clip, fading it in (and the old one out) over the given seconds.
    virtual void PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume) = 0;
    // Stops the music, fading it out over the given seconds.
    virtual void StopMusic(float fadeSeconds) = 0;
    // Changes the volume of the music that plays.
    virtual void SetMusicVolume(float volume) = 0;
};

// Builds the backend named "sdl" or "null"; logs and falls back to null for others.
std::unique_ptr<AudioBackend> CreateAudioBackend(std::string_view backend);

} // namespace engine::audio
