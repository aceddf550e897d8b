#pragma once

// The audio service: master, music and effect volumes, one-shot sound effects,
// sound effects delayed on the scaled or unscaled clock, and one music clip at
// a time with looping and cross-fades. Game code reaches it through
// AudioSystem::Find(). Delayed plays fire at the start of the frame in which
// their clock reaches them. The backend opens its device at the start of the
// second frame, once the first is on screen (or at the first play, if that comes
// sooner), so that opening the sound system does not hold up the window.

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/EngineService.hpp"
#include "engine/core/Time.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class AudioSystem final : public EngineService
{
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The audio service of the current engine, or null when it has none.
    static AudioSystem* Find();

    void OnFrameStage(FrameStage stage) override;
    AudioBackend& Backend() const { return *_backend; }

    // Volumes from 0 to 1; other values are clamped and a value that is not a number counts as 0.
    float MasterVolume() const { return _master; }
    float MusicVolume() const { return _music; }
    float EffectsVolume() const { return _effects; }
    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    // Plays a sound effect now; volumeScale multiplies the master and effect volumes.
    void PlaySound(std::string_view clip, float volumeScale = 1.0f);
    // Plays a sound effect once the clock has advanced by the delay; gives an id for CancelDelayed.
    std::int64_t PlaySoundDelayed(std::string_view clip, float delaySeconds, Clock clock = Clock::Scaled,
                                  float volumeScale = 1.0f);
    // Forgets a delayed play that has not fired yet.
    void CancelDelayed(std::int64_t id);
    int PendingDelayedCount() const { return static_cast<int>(_delayed.size()); }

    // Starts a music clip, cross-fading from the current one; the clip already playing is left alone.
    void PlayMusic(std::string_view clip, bool loop = true, float crossFadeSeconds = 0.0f);
    void StopMusic(float fadeSeconds = 0.0f);
    // The music clip playing, empty when none.
    const std::string& CurrentMusic() const { return _currentMusic; }

private:
    struct Delayed
    {
        std::int64_t Id;
        std::string Clip;
        double DueTime;
        Clock On;
        float VolumeScale;
    };

    void ApplyMusicVolume();
    void RunDueDelayed();

    std::unique_ptr<AudioBackend> _backend;
    float _master = 1.0f;
    float _music = 1.0f;
    float _effects = 1.0f;
    std::string _currentMusic;
    std::vector<Delayed> _delayed;
    std::int64_t _nextDelayedId = 1;
    bool _firstFrameDone = false;
    bool _openAsked = false;
};

} // namespace engine::audio
