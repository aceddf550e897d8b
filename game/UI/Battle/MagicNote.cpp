/*
 * Stores a note and updates its marker's sprite, visibility and clickability together. Outside a
 * spell run it returns first, leaving the marker as it was.
 */
#include "game/UI/Battle/MagicNote.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"

namespace Vesk::UI {

void MagicNote::SetupNote(Gameplay::NoteType noteType)
{
    if (!Gameplay::SpellManager::IsSpellRun()) {
        return;
    }
    // The scene is searched once per marker; the flag remembers a failed search too, so it is not
    // repeated.
    if (!_spellManagerSearched) {
        _spellManager.Reset(Gameplay::SpellManager::FindInScene());
        _spellManagerSearched = true;
    }
    _noteType = noteType;
    if (_image) {
        _image->Sprite = Gameplay::SpellManager::NoteSprite(_spellManager.Get(), noteType);
    }
    const bool shown = noteType != Gameplay::NoteType::None;
    GetGameObject().SetActive(shown);
    if (_button) {
        _button->SetInteractable(shown);
    }
}

} // namespace Vesk::UI
