#pragma once

// A silent audio backend that records what it was asked to play, for headless
// runs and tests. Each record carries the frame and the unscaled time of the call.

#include "engine/audio/AudioBackend.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

struct AudioRecord
{
    enum class Kind
    {
        Sound,
        Music,
        StopMusic,
        MusicVolume
    };

    Kind What = Kind::Sound;
    std::string Clip;
    float Volume = 0.0f;
    bool Loop = false;
    float FadeSeconds = 0.0f;
    std::int64_t Frame = 0;
    double UnscaledTime = 0.0;
};

class NullAudioBackend final : public AudioBackend
{
public:
    bool Open() override
    {
        _opened = true;
        return true;
    }
    // Whether Open was called.
    bool WasOpened() const { return _opened; }
    void PlaySound(std::string_view clip, float volume) override;
    void PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume) override;
    void StopMusic(float fadeSeconds) override;
    void SetMusicVolume(float volume) override;

    const std::vector<AudioRecord>& Records() const { return _records; }
    // The clips of the sound effects played, in order.
    std::vector<std::string> SoundsPlayed() const;
    void Clear() { _records.clear(); }

private:
    void Record(AudioRecord record);

    std::vector<AudioRecord> _records;
    bool _opened = false;
};

} // namespace engine::audio
