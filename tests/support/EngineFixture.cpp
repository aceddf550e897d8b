#include "tests/support/EngineFixture.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

namespace test {

void EngineFixture::SetUp()
{
    engine::Log::SetConsoleEnabled(false);
    _logs = std::make_unique<engine::LogCapture>();
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{KALDRUN_TEST_ASSETS});
    engine::Random::InitState(12345);
}

void EngineFixture::TearDown()
{
    _engine.reset();
    _logs.reset();
    engine::Log::SetConsoleEnabled(true);
}

void EngineFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Advance();
    }
}

void EngineFixture::StepSeconds(double seconds, engine::Clock clock)
{
    const double until = engine::Time::Now(clock) + seconds - 1e-9;
    // A frame cap keeps a zero time scale from looping for ever.
    for (int guard = 0; engine::Time::Now(clock) < until && guard < 1000000; ++guard) {
        Advance();
    }
}

void EngineFixture::Advance()
{
    if (!_fastForward || _engine->SkipIdleFrames(FRAME, 1) == 0) {
        _engine->RunFrame(FRAME);
    }
}

} // namespace test
