#pragma once

// Sin screen tests: an empty save, the save manager and the game data with a small sin
// catalogue of our own; no string table, so a label shows its key.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Run/Sins/SinDisplay.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline Vesk::Gameplay::Sin MakeSin(Vesk::Gameplay::SinAbility ability, Vesk::Gameplay::SinPath path,
                                   int level = 1)
{
    Vesk::Gameplay::Sin sin;
    sin.ID = static_cast<int>(ability);
    sin.SinName = "Sin_Name_" + std::to_string(static_cast<int>(ability));
    sin.SinDescription = "Sin_Desc_" + std::to_string(static_cast<int>(ability));
    sin.SinDescription2 = "Sin_Desc2_" + std::to_string(static_cast<int>(ability));
    sin.Ability = ability;
    sin.SinPath = path;
    sin.Level = level;
    return sin;
}

class SinFixture : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        SeedSave("{}");
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        data = &Add<Vesk::Core::GameData>("GameData");
        data->AchievementRecorder = [this](const std::string& id, int) { achievements.push_back(id); };
        Step();
    }

    void TearDown() override
    {
        Vesk::Core::GameData::AchievementRecorder = nullptr;
        GameFixture::TearDown();
    }

    Vesk::Gameplay::Session& Run() { return data->CurrentSession; }

    // What a continued run reads: the one run, emptied, loaded from the save.
    Vesk::Gameplay::Session& Continue()
    {
        Vesk::Gameplay::Session& run = Run();
        run.SetupVersusSession();
        EXPECT_TRUE(run.Load());
        return run;
    }

    // A sin card with a button on its own object, its name label and, when asked, a confess
    // button with its reward label.
    Vesk::UI::SinDisplay& MakeCard(const std::string& name, bool confess = false,
                                   engine::GameObject* parent = nullptr)
    {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        object.AddComponent<engine::ui::Button>();
        auto& card = object.AddComponent<Vesk::UI::SinDisplay>();
        card._sinName.Reset(&engine::GameObject::Create("Name", &object).AddComponent<engine::ui::Text>());
        card._sinDesc.Reset(&engine::GameObject::Create("Desc", &object).AddComponent<engine::ui::Text>());
        card._upgradeFramed.Reset(&engine::GameObject::Create("Upgraded", &object));
        if (confess) {
            engine::GameObject& button = engine::GameObject::Create("Confess", &object);
            card.ConfessButton.Reset(&button.AddComponent<engine::ui::Button>());
            card._sinValue.Reset(
                &engine::GameObject::Create("Value", &button).AddComponent<engine::ui::Text>());
        }
        return card;
    }

    int CountOf(const std::string& id) const
    {
        return static_cast<int>(std::count(achievements.begin(), achievements.end(), id));
    }

    Vesk::Core::GameData* data = nullptr;
    std::vector<std::string> achievements;
};

} // namespace test
