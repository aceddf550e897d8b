#pragma once

// The audio backend: plays named clips on a mixer.

#include <memory>
#include <string_view>

namespace engine::audio {

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    virtual void PlaySound(std::string_view clip) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// Builds the backend named "null" (the only one so far); logs and falls back to null for others.
std::unique_ptr<AudioBackend> CreateAudioBackend(std::string_view backend);

} // namespace engine::audio
