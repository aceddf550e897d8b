#pragma once

// Short sounds made in code for clips that have no audio file yet, so that the
// game is never mute while its sounds are being made. The clip's name picks the
// pitch, the wave form and the length, so different clips sound different and
// one clip always sounds the same. Music clips get a quiet looping arpeggio.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::audio {

class PlaceholderSound
{
public:
    static constexpr int SAMPLE_RATE = 22050;

    // Mono 16-bit samples at SAMPLE_RATE for an effect (about 0.08 to 0.3 seconds).
    static std::vector<std::int16_t> Effect(std::string_view clip);
    // Mono 16-bit samples at SAMPLE_RATE for a music loop (two seconds).
    static std::vector<std::int16_t> Music(std::string_view clip);
};

} // namespace engine::audio
