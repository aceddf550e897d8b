#include "tests/support/EngineFixture.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/PlaceholderSound.hpp"
#include "engine/audio/null/NullAudioBackend.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>

namespace test {
namespace {

using namespace engine::audio;

class AudioTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto backend = std::make_unique<NullAudioBackend>();
        null = backend.get();
        audio = &Engine().AddService(std::make_unique<AudioSystem>(std::move(backend)));
    }
    void TearDown() override
    {
        engine::Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    NullAudioBackend* null = nullptr;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, SoundVolumeIsMasterTimesEffectsTimesScale)
{
    audio->SetMasterVolume(0.5f);
    audio->SetEffectsVolume(0.8f);
    audio->PlaySound("Hit", 0.5f);
    audio->SetEffectsVolume(7.0f);
    audio->SetMasterVolume(std::nanf(""));
    audio->PlaySound("Miss");
    ASSERT_EQ(null->Records().size(), 2u);
    EXPECT_FLOAT_EQ(null->Records()[0].Volume, 0.2f);
    EXPECT_FLOAT_EQ(audio->EffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(null->Records()[1].Volume, 0.0f) << "a volume that is not a number is silence";
}

TEST_F(AudioTest, DelayedPlaysFireOnTheirOwnClock)
{
    engine::Time::SetTimeScale(0.5f);
    audio->PlaySoundDelayed("Scaled", 0.5f, engine::Clock::Scaled);
    audio->PlaySoundDelayed("Unscaled", 0.5f, engine::Clock::Unscaled);
    const std::int64_t cancelled = audio->PlaySoundDelayed("Cancelled", 0.1f, engine::Clock::Unscaled);
    audio->CancelDelayed(cancelled);

    StepSeconds(0.5, engine::Clock::Unscaled);
    Step();
    EXPECT_THAT(null->SoundsPlayed(), ::testing::ElementsAre("Unscaled"));
    StepSeconds(0.5, engine::Clock::Unscaled);
    Step();
    EXPECT_THAT(null->SoundsPlayed(), ::testing::ElementsAre("Unscaled", "Scaled"));
    EXPECT_NEAR(null->Records()[1].UnscaledTime, 1.0, 2.0 / 60.0) << "0.5 scaled seconds at half speed";
    EXPECT_EQ(audio->PendingDelayedCount(), 0);
}

TEST_F(AudioTest, DelayedPlayUsesTheVolumesOfItsFrame)
{
    audio->PlaySoundDelayed("Late", 0.0f, engine::Clock::Unscaled);
    audio->SetMasterVolume(0.25f);
    Step();
    ASSERT_EQ(null->Records().size(), 1u);
    EXPECT_FLOAT_EQ(null->Records()[0].Volume, 0.25f);
}

TEST_F(AudioTest, MusicCrossFadesOnlyOnChangeAndFollowsVolumes)
{
    audio->SetMusicVolume(0.5f);
    audio->PlayMusic("Title", true, 1.0f);
    audio->PlayMusic("Title", true, 1.0f);
    audio->PlayMusic("Battle", false, 2.0f);
    audio->SetMasterVolume(0.5f);
    audio->StopMusic(0.5f);
    audio->StopMusic();
    audio->SetMusicVolume(1.0f);

    using Kind = AudioRecord::Kind;
    const auto& records = null->Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].What, Kind::Music);
    EXPECT_EQ(records[0].Clip, "Title");
    EXPECT_FLOAT_EQ(records[0].Volume, 0.5f);
    EXPECT_EQ(records[1].Clip, "Battle");
    EXPECT_FALSE(records[1].Loop);
    EXPECT_FLOAT_EQ(records[1].FadeSeconds, 2.0f);
    EXPECT_EQ(records[2].What, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(records[2].Volume, 0.25f);
    EXPECT_EQ(records[3].What, Kind::StopMusic);
    EXPECT_TRUE(audio->CurrentMusic().empty());
}

TEST_F(AudioTest, DeviceOpensOnlyOnceTheFirstFrameIsShown)
{
    audio->PlaySound("Click");
    Step();
    EXPECT_FALSE(null->WasOpened()) << "opening the device would hold up the first frame";
    Step();
    EXPECT_TRUE(null->WasOpened());
    EXPECT_EQ(null->SoundsPlayed(), std::vector<std::string>{"Click"});
}

TEST(PlaceholderSoundTest, EachClipHasItsOwnAudibleShortSound)
{
    const auto hit = PlaceholderSound::Effect("Hit");
    const auto heal = PlaceholderSound::Effect("Heal");
    EXPECT_EQ(hit, PlaceholderSound::Effect("Hit"));
    EXPECT_NE(hit, heal);
    for (const auto* samples : {&hit, &heal}) {
        EXPECT_GT(samples->size(), static_cast<std::size_t>(PlaceholderSound::SAMPLE_RATE / 20));
        EXPECT_LT(samples->size(), static_cast<std::size_t>(PlaceholderSound::SAMPLE_RATE / 2));
        const auto loudest = std::max_element(samples->begin(), samples->end());
        EXPECT_GT(*loudest, 2000);
    }
    const double musicSeconds =
        static_cast<double>(PlaceholderSound::Music("Title").size()) / PlaceholderSound::SAMPLE_RATE;
    EXPECT_NEAR(musicSeconds, 2.0, 0.01);
}

} // namespace
} // namespace test
