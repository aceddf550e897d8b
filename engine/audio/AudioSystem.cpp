#include "engine/audio/AudioSystem.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

float ClampVolume(float volume)
{
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend))
{}

AudioSystem* AudioSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().GetService<AudioSystem>() : nullptr;
}

void AudioSystem::OnFrameStage(FrameStage stage)
{
    if (stage == FrameStage::Input) {
        // Opening the device can take a while, so it waits until the first frame is on screen.
        if (_firstFrameDone && !_openAsked) {
            _openAsked = true;
            _backend->Open();
        }
        RunDueDelayed();
    } else if (stage == FrameStage::EndOfFrame) {
        _firstFrameDone = true;
    }
}

void AudioSystem::SetMasterVolume(float volume)
{
    _master = ClampVolume(volume);
    ApplyMusicVolume();
}

void AudioSystem::SetMusicVolume(float volume)
{
    _music = ClampVolume(volume);
    ApplyMusicVolume();
}

void AudioSystem::SetEffectsVolume(float volume)
{
    _effects = ClampVolume(volume);
}

void AudioSystem::ApplyMusicVolume()
{
    if (!_currentMusic.empty()) {
        _backend->SetMusicVolume(_master * _music);
    }
}

void AudioSystem::PlaySound(std::string_view clip, float volumeScale)
{
    if (clip.empty()) {
        return;
    }
    _backend->PlaySound(clip, _master * _effects * ClampVolume(volumeScale));
}

std::int64_t AudioSystem::PlaySoundDelayed(std::string_view clip, float delaySeconds, Clock clock,
                                           float volumeScale)
{
    const double delay = std::isfinite(delaySeconds) ? std::max(0.0f, delaySeconds) : 0.0;
    const std::int64_t id = _nextDelayedId++;
    _delayed.push_back({id, std::string(clip), Time::Now(clock) + delay, clock, volumeScale});
    return id;
}

void AudioSystem::CancelDelayed(std::int64_t id)
{
    std::erase_if(_delayed, [&](const Delayed& delayed) { return delayed.Id == id; });
}

void AudioSystem::RunDueDelayed()
{
    // Small slack so that a delay of whole frames fires in its frame despite rounding.
    constexpr double SLACK = 1e-6;
    std::vector<Delayed> due;
    std::erase_if(_delayed, [&](const Delayed& delayed) {
        if (Time::Now(delayed.On) + SLACK < delayed.DueTime) {
            return false;
        }
        due.push_back(delayed);
        return true;
    });
    for (const Delayed& delayed : due) {
        PlaySound(delayed.Clip, delayed.VolumeScale);
    }
}

void AudioSystem::PlayMusic(std::string_view clip, bool loop, float crossFadeSeconds)
{
    if (clip.empty()) {
        StopMusic(crossFadeSeconds);
        return;
    }
    if (clip == _currentMusic) {
        return;
    }
    _currentMusic = std::string(clip);
    _backend->PlayMusic(clip, loop, std::max(0.0f, crossFadeSeconds), _master * _music);
}

void AudioSystem::StopMusic(float fadeSeconds)
{
    if (_currentMusic.empty()) {
        return;
    }
    _currentMusic.clear();
    _backend->StopMusic(std::max(0.0f, fadeSeconds));
}

} // namespace engine::audio
