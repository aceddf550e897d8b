#include "engine/audio/null/NullAudioBackend.hpp"

#include "engine/core/Time.hpp"

namespace engine::audio {

void NullAudioBackend::Record(AudioRecord record)
{
    record.Frame = Time::FrameCount();
    record.UnscaledTime = Time::UnscaledTime();
    _records.push_back(std::move(record));
}

void NullAudioBackend::PlaySound(std::string_view clip, float volume)
{
    Record({AudioRecord::Kind::Sound, std::string(clip), volume});
}

void NullAudioBackend::PlayMusic(std::string_view clip, bool loop, float fadeSeconds, float volume)
{
    Record({AudioRecord::Kind::Music, std::string(clip), volume, loop, fadeSeconds});
}

void NullAudioBackend::StopMusic(float fadeSeconds)
{
    Record({AudioRecord::Kind::StopMusic, "", 0.0f, false, fadeSeconds});
}

void NullAudioBackend::SetMusicVolume(float volume)
{
    Record({AudioRecord::Kind::MusicVolume, "", volume});
}

std::vector<std::string> NullAudioBackend::SoundsPlayed() const
{
    std::vector<std::string> clips;
    for (const AudioRecord& record : _records) {
        if (record.What == AudioRecord::Kind::Sound) {
            clips.push_back(record.Clip);
        }
    }
    return clips;
}

} // namespace engine::audio
