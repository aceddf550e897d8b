#include "game/UI/CustomDeckPanel.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/DeckData.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

std::string CustomDeckPanel::Title(int cDeckID)
{
    std::string title = "Custom Deck";
    if (VeskLocalizeManager* localize = VeskLocalizeManager::Instance()) {
        title = localize->GetLocalizedValue("Title_PanelBattleCustom");
    }
    return title + " " + std::to_string(cDeckID);
}

void CustomDeckPanel::SetEmptyBox(int cDeckID)
{
    Show(EMPTY_BOX_SPRITE, cDeckID);
}

void CustomDeckPanel::SetBox(const Gameplay::DeckData& deckData, int cDeckID)
{
    Show(deckData.DeckProfile().value_or(EMPTY_BOX_SPRITE), cDeckID);
}

void CustomDeckPanel::Show(const std::string& sprite, int cDeckID)
{
    if (_profile) {
        _profile->Sprite = sprite;
    }
    if (_title) {
        _title->SetText(Title(cDeckID));
    }
}

} // namespace Vesk::UI
