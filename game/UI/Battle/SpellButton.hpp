#pragma once

// One castable song's card on the spell bar: its notes, name and description.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/Spell/SpellData.hpp"

#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::Gameplay {
class SpellManager;
}

namespace Vesk::UI {

class SpellButton : public engine::Component
{
public:
    // One image per note slot.
    std::vector<engine::Ref<engine::ui::Image>> notesSprite;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::ui::Button> button;

    // Sorts the song's notes (the data keeps that order) and shows them with its texts.
    // Only runs of the spell faction show songs.
    void SetupSpell(Gameplay::SpellData& spellData);

private:
    engine::Ref<Gameplay::SpellManager> _spellManager;
    bool _spellManagerSearched = false;
};

} // namespace Vesk::UI
