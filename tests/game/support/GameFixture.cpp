#include "tests/game/support/GameFixture.hpp"

#include "engine/core/Random.hpp"
#include "engine/prefs/PrefsScrambler.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Game/SheetRawDataStore.hpp"
#include "game/UI/ThaiTextRuntimeWordWrap.hpp"

#include <fstream>
#include <random>

namespace test {

void GameFixture::SetUp()
{
    engine::Log::SetConsoleEnabled(false);
    _logs = std::make_unique<engine::LogCapture>();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    _assets = std::filesystem::temp_directory_path() / "kaldrun-tests" /
              (std::string(info->test_suite_name()) + "." + info->name() + "." +
               std::to_string(std::random_device{}()));
    std::filesystem::remove_all(_assets);
    std::filesystem::create_directories(_assets);
    Vesk::Common::SaveConfig config;
    config.MakeBackend = [storage = Storage] {
        return std::make_unique<engine::prefs::NullPrefsBackend>(storage);
    };
    Vesk::Common::VeskSaveManager::Configure(std::move(config));
    Vesk::Core::GameData::AchievementRecorder = [this](const std::string& id, int amount) {
        Achievements.emplace_back(id, amount);
    };
    Vesk::UI::ThaiTextRuntimeWordWrap::Reset();
    Vesk::Core::SheetRawDataStore::Reset();
}

void GameFixture::TearDown()
{
    _engine.reset();
    Vesk::Common::VeskSaveManager::ResetConfiguration();
    Vesk::Core::GameData::AchievementRecorder = nullptr;
    Vesk::UI::ThaiTextRuntimeWordWrap::Reset();
    Vesk::Core::SheetRawDataStore::Reset();
    std::error_code error;
    std::filesystem::remove_all(_assets, error);
    _logs.reset();
    engine::Log::SetConsoleEnabled(true);
}

void GameFixture::WriteAsset(const std::string& relativePath, std::string_view text)
{
    const auto path = _assets / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

engine::Engine& GameFixture::StartEngine(bool shippedContent)
{
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{shippedContent ? std::filesystem::path(KALDRUN_TEST_ASSETS) : _assets});
    engine::Random::InitState(12345);
    return *_engine;
}

void GameFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        _engine->RunFrame(FRAME);
    }
}

void GameFixture::SeedSave(std::string_view json)
{
    Storage->Bytes = engine::prefs::PrefsScrambler::Apply(json, Vesk::Common::SaveConfig::DEFAULT_PASSPHRASE);
}

std::string GameFixture::SavedJson() const
{
    return Storage->Bytes ? engine::prefs::PrefsScrambler::Apply(*Storage->Bytes,
                                                                 Vesk::Common::SaveConfig::DEFAULT_PASSPHRASE)
                          : std::string();
}

} // namespace test
