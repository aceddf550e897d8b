#pragma once

// Card tests: the shipped content in the game data, no string table (a lookup answers
// with its key), and rows of keyword tags to hand to the cards.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Scenes/GameDataSceneValues.hpp"
#include "game/UI/Cards/AbilityTag.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"

#include <string>
#include <vector>

namespace test {

// The text of a filled keyword row.
inline std::string Row(const std::string& keyword, const std::string& desc)
{
    return "<color=#F8E500><b>" + keyword + "</b></color>" + desc;
}

class CardFixture : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        StartEngine(true);
        Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        game = &Add<Vesk::Core::GameData>("GameData");
        // The shipped sin catalogue, which prices a sale.
        Vesk::GameDataSceneValues::Apply(*game, Engine().GetResources());
        Step();
    }

    // A text label on a new object under the parent (or at the root).
    engine::ui::Text& MakeLabel(const std::string& name, engine::GameObject* parent = nullptr)
    {
        return engine::GameObject::Create(name, parent).AddComponent<engine::ui::Text>();
    }

    // A tag row with its label, hidden until a setup shows it.
    Vesk::Gameplay::AbilityTag& MakeTag(const std::string& name)
    {
        engine::GameObject& object = engine::GameObject::Create(name);
        auto& tag = object.AddComponent<Vesk::Gameplay::AbilityTag>();
        tag._abilityExplain.Reset(&object.AddComponent<engine::ui::Text>());
        object.SetActive(false);
        return tag;
    }

    Vesk::Gameplay::AbilityTagManager& MakeTagManager(const std::string& name, int rows = 4)
    {
        auto& manager = Add<Vesk::Gameplay::AbilityTagManager>(name);
        for (int index = 0; index < rows; ++index) {
            manager.AbilityTags.emplace_back(&MakeTag(name + "Row" + std::to_string(index)));
        }
        return manager;
    }

    // The text of each row, empty for a hidden one.
    static std::vector<std::string> Shown(const std::vector<engine::Ref<Vesk::Gameplay::AbilityTag>>& tags)
    {
        std::vector<std::string> texts;
        for (const auto& tag : tags) {
            texts.push_back(tag->GetGameObject().ActiveSelf() ? tag->_abilityExplain->GetText() : std::string());
        }
        return texts;
    }

    Vesk::Core::GameData* game = nullptr;
};

} // namespace test
