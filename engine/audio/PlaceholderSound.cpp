#include "engine/audio/PlaceholderSound.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::audio {
namespace {

constexpr float PI = 3.14159265358979f;
// A pentatonic scale, so that any two placeholders sound well together.
constexpr std::array<float, 10> SCALE = {261.6f, 293.7f, 329.6f, 392.0f, 440.0f,
                                         523.3f, 587.3f, 659.3f, 784.0f, 880.0f};

std::uint32_t HashName(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// A wave of period 1 at phase t: 0 sine, 1 square, 2 triangle, 3 noise.
float Wave(int form, float t, std::uint32_t& noise)
{
    const float phase = t - std::floor(t);
    switch (form) {
    case 0:
        return std::sin(2.0f * PI * phase);
    case 1:
        return phase < 0.5f ? 0.6f : -0.6f;
    case 2:
        return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    default:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
}

std::int16_t ToSample(float value)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

std::vector<std::int16_t> PlaceholderSound::Effect(std::string_view clip)
{
    const std::uint32_t hash = HashName(clip);
    const float frequency = SCALE[hash % SCALE.size()];
    const int form = static_cast<int>((hash >> 8) % 4);
    const float seconds = 0.08f + static_cast<float>((hash >> 12) % 23) * 0.01f;
    // Some clips slide up, some down, by up to half an octave.
    const float slide = (static_cast<float>((hash >> 20) % 13) - 6.0f) / 12.0f;
    const auto count = static_cast<std::size_t>(seconds * SAMPLE_RATE);
    std::vector<std::int16_t> samples(count);
    std::uint32_t noise = hash;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        phase += frequency * (1.0f + slide * progress) / SAMPLE_RATE;
        const float envelope = std::min(progress * 40.0f, 1.0f) * (1.0f - progress) * (1.0f - progress);
        samples[i] = ToSample(0.5f * envelope * Wave(form, phase, noise));
    }
    return samples;
}

std::vector<std::int16_t> PlaceholderSound::Music(std::string_view clip)
{
    const std::uint32_t hash = HashName(clip);
    constexpr int NOTES = 8;
    constexpr int NOTE_SAMPLES = SAMPLE_RATE / 4;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(NOTES * NOTE_SAMPLES));
    std::uint32_t noise = hash;
    for (int note = 0; note < NOTES; ++note) {
        const float frequency = SCALE[(hash >> (note * 3)) % 5 + (note % 2) * 3] / 2.0f;
        for (int i = 0; i < NOTE_SAMPLES; ++i) {
            const float progress = static_cast<float>(i) / NOTE_SAMPLES;
            const float envelope = std::min(progress * 20.0f, 1.0f) * (1.0f - progress);
            const float t = frequency * static_cast<float>(i) / SAMPLE_RATE;
            samples[static_cast<std::size_t>(note * NOTE_SAMPLES + i)] =
                ToSample(0.2f * envelope * Wave(note % 2 == 0 ? 0 : 2, t, noise));
        }
    }
    return samples;
}

} // namespace engine::audio
