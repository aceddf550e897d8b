#pragma once

// A silent audio backend, for headless runs and tests.

#include "engine/audio/AudioBackend.hpp"

namespace engine::audio {

class NullAudioBackend final : public AudioBackend
{
public:
    void PlaySound(std::string_view) override {}
    void SetMasterVolume(float) override {}
};

} // namespace engine::audio
