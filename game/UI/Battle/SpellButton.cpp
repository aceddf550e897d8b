/*
 * Fills a song card from its spell data: sorted notes go to the image slots in order, and the name
 * key yields both texts. Outside a spell run the card and the data are left untouched.
 */
#include "game/UI/Battle/SpellButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::UI {

void SpellButton::SetupSpell(Gameplay::SpellData& spellData)
{
    if (!Gameplay::SpellManager::IsSpellRun()) {
        return;
    }
    // The flag is set whatever the search finds, so each card searches the scene at most once.
    if (!_spellManagerSearched) {
        _spellManager.Reset(Gameplay::SpellManager::FindInScene());
        _spellManagerSearched = true;
    }
    // Sorts the caller's own list in place, not a copy.
    std::ranges::sort(spellData.notes);
    for (std::size_t i = 0; i < notesSprite.size(); ++i) {
        engine::ui::Image* slot = notesSprite[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // Three notes on five slots fill the first three and switch off the other two; notes
        // beyond the last slot are not drawn.
        const bool shown = i < spellData.notes.size();
        slot->GetGameObject().SetActive(shown);
        if (shown) {
            slot->Sprite = Gameplay::SpellManager::NoteSprite(_spellManager.Get(), spellData.notes[i]);
        }
    }
    if (nameText) {
        nameText->SetText(VeskLocalizeManager::Localize(spellData.nameKey));
    }
    if (descriptionText) {
        descriptionText->SetText(VeskLocalizeManager::Localize(spellData.nameKey + "_Ability"));
    }
}

} // namespace Vesk::UI
