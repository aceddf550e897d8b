#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/null/NullAudioBackend.hpp"
#include "engine/audio/sdl/SdlAudioBackend.hpp"
#include "engine/core/Log.hpp"

namespace engine::audio {

std::unique_ptr<AudioBackend> CreateAudioBackend(std::string_view backend)
{
    if (backend == "sdl") {
        return std::make_unique<SdlAudioBackend>();
    }
    if (backend != "null") {
        Log::Warning("Unknown audio backend \"" + std::string(backend) + "\"; using the null backend");
    }
    return std::make_unique<NullAudioBackend>();
}

} // namespace engine::audio
