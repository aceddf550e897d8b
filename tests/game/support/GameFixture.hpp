#pragma once

// A game test: its own assets folder (files written by the test, or the shipped
// content), an in-memory save file, a capture of every log line, and a fresh engine
// started on demand once the assets are in place.

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/null/NullPrefsBackend.hpp"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class GameFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Writes a file under this test's assets folder ("UnitsData.csv").
    void WriteAsset(const std::string& relativePath, std::string_view text);
    // Starts the engine on this test's assets folder, or on the shipped content.
    engine::Engine& StartEngine(bool shippedContent = false);
    void Step(int frames = 1);
    // Puts save text (unscrambled JSON) into the in-memory save file before the save manager wakes.
    void SeedSave(std::string_view json);
    // The in-memory save file's text, unscrambled.
    std::string SavedJson() const;
    // Adds a component on a new object of the active scene (woken at once).
    template <class T>
    T& Add(const std::string& name)
    {
        return _engine->ActiveScene().CreateObject(name).AddComponent<T>();
    }
    std::vector<std::string> Messages(engine::LogLevel level) const { return _logs->Messages(level); }

    engine::LogCapture& Logs() { return *_logs; }
    engine::Engine& Engine() { return *_engine; }
    const std::filesystem::path& AssetsRoot() const { return _assets; }

    std::shared_ptr<engine::prefs::NullPrefsStorage> Storage =
        std::make_shared<engine::prefs::NullPrefsStorage>();
    std::vector<std::pair<std::string, int>> Achievements;

private:
    std::filesystem::path _assets;
    std::unique_ptr<engine::LogCapture> _logs;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace test
