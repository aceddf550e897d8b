#pragma once

// One slot box of the custom-deck screen: the deck's portrait (or the empty-box
// picture) and the title "Custom Deck" with the slot's number.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <string>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::Gameplay {
class DeckData;
}

namespace Vesk::UI {

class CustomDeckPanel : public engine::Component
{
public:
    static constexpr const char* EMPTY_BOX_SPRITE = "UI/CustomDeck/EmptyBox";

    engine::Ref<engine::ui::Image> _profile;
    engine::Ref<engine::ui::Text> _title;

    // Shows the empty-box picture and the slot's title.
    void SetEmptyBox(int cDeckID);
    // Shows the deck's portrait and the slot's title.
    void SetBox(const Gameplay::DeckData& deckData, int cDeckID);

    // "Custom Deck" in the current language, a blank and the slot's number.
    static std::string Title(int cDeckID);

private:
    void Show(const std::string& sprite, int cDeckID);
};

} // namespace Vesk::UI
