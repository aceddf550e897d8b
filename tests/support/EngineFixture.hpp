#pragma once

// A fresh engine for every test, with the console log muted and a capture of
// every line, and helpers to step frames at a fixed delta.

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace test {

class EngineFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Steps frames of the fixed delta.
    void Step(int frames = 1);
    // Steps fixed frames until the scaled or unscaled clock has advanced by seconds.
    void StepSeconds(double seconds, engine::Clock clock = engine::Clock::Unscaled);

    // Lets Step and StepSeconds jump over frames in which only time passes, as the
    // null driver does with fast-forward on; those frames run no component updates.
    void SetFastForward(bool on) { _fastForward = on; }

    engine::Engine& Engine() { return *_engine; }
    engine::LogCapture& Logs() { return *_logs; }

private:
    // One frame of the fixed delta: run, or left out when fast-forward finds it idle.
    void Advance();

    bool _fastForward = false;
    std::unique_ptr<engine::LogCapture> _logs;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace test
