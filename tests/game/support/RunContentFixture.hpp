#pragma once

// A test over the shipped content with the services a run's screens use: an empty save,
// the save manager, the game data and the localisation, all awake.

#include "tests/game/support/GameFixture.hpp"

#include "game/Game/GameData.hpp"

namespace test {

class RunContentFixture : public GameFixture
{
protected:
    void SetUp() override;

    Vesk::Core::GameData& Data() { return *_data; }
    Vesk::Gameplay::Session& Run() { return _data->CurrentSession; }

private:
    Vesk::Core::GameData* _data = nullptr;
};

} // namespace test
