#pragma once

// A run on the shipped content: the save manager wakes on a seeded save, then the game data starts.

#include "tests/game/support/GameFixture.hpp"

#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"

#include <string_view>

namespace test {

class SessionFixture : public GameFixture
{
protected:
    Vesk::Core::GameData& Boot(std::string_view json = "{}")
    {
        SeedSave(json);
        StartEngine(true);
        save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        Step();
        data->StartThreatLevelPerDifficulty = {0, 0, 1, 1, 2, 2, 3};
        return *data;
    }

    Vesk::Gameplay::Session& Run() { return data->CurrentSession; }

    Vesk::Common::VeskSaveManager* save = nullptr;
    Vesk::Core::GameData* data = nullptr;
};

} // namespace test
