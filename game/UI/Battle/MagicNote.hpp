#pragma once

// One held-note marker of the spell bar; the spell manager sets it whenever its notes change.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/Spell/NoteType.hpp"

namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui

namespace Vesk::Gameplay {
class SpellManager;
}

namespace Vesk::UI {

class MagicNote : public engine::Component
{
public:
    int NoteID = 0;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _button;

    Gameplay::NoteType NoteType() const { return _noteType; }
    // Shows the note's sprite; None hides the marker. Only runs of the spell faction show notes.
    void SetupNote(Gameplay::NoteType noteType);

private:
    engine::Ref<Gameplay::SpellManager> _spellManager;
    bool _spellManagerSearched = false;
    Gameplay::NoteType _noteType = Gameplay::NoteType::None;
};

} // namespace Vesk::UI
