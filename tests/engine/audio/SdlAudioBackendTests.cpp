#include "tests/support/EngineFixture.hpp"

#include "engine/audio/sdl/SdlAudioBackend.hpp"

#include <cstdlib>

namespace test {
namespace {

using engine::audio::SdlAudioBackend;

// Picks SDL's audio driver for one test: "dummy" opens a silent device on any machine.
class SdlAudioBackendTest : public EngineFixture
{
protected:
    void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    void TearDown() override
    {
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
};

TEST_F(SdlAudioBackendTest, DeviceOpensOnOpenOrOnTheFirstPlayNotBefore)
{
    UseDriver("dummy");
    {
        SdlAudioBackend backend;
        EXPECT_FALSE(backend.IsOpen());
        backend.PlaySound("Click", 1.0f);
        EXPECT_TRUE(backend.IsOpen()) << "a sound asked for before the open opens the device";
    }
    SdlAudioBackend backend;
    EXPECT_TRUE(backend.Open());
    EXPECT_TRUE(backend.IsOpen());
    backend.PlayMusic("Title", true, 0.5f, 1.0f);
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(SdlAudioBackendTest, MissingDeviceIsLoggedOnceAndTheGameRunsSilent)
{
    UseDriver("no-such-driver");
    SdlAudioBackend backend;
    backend.PlaySound("Click", 1.0f);
    backend.PlayMusic("Title", true, 0.0f, 1.0f);
    backend.SetMusicVolume(0.5f);
    backend.StopMusic(0.0f);
    EXPECT_FALSE(backend.Open());
    ASSERT_EQ(Logs().Lines().size(), 1u);
    EXPECT_EQ(Logs().Lines()[0].Level, engine::LogLevel::Warning);
    EXPECT_THAT(Logs().Lines()[0].Message, ::testing::HasSubstr("the game runs silent"));
}

} // namespace
} // namespace test
