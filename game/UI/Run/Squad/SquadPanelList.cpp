#include "game/UI/Run/Squad/SquadPanelList.hpp"

#include "game/Game/GameData.hpp"
#include "game/UI/Run/Squad/SquadPanelPiles.hpp"

namespace Vesk::UI {

bool SquadPanelList::IsPile(SquadPanelType type)
{
    return static_cast<int>(type) >= static_cast<int>(SquadPanelType::DeckPile);
}

bool SquadPanelList::IsDiscard(SquadPanelType type)
{
    return type == SquadPanelType::DiscardPile || type == SquadPanelType::OpponentDiscardPile;
}

int SquadPanelList::PlayerIndex(SquadPanelType type)
{
    return type == SquadPanelType::OpponentDeckPile || type == SquadPanelType::OpponentDiscardPile ? 1 : 0;
}

std::vector<SquadPanelList::Entry> SquadPanelList::UnitsToShow(SquadPanelType type,
                                                                const std::vector<int>& deckUnits,
                                                                const SquadPanelPiles* piles)
{
    std::vector<Entry> entries;
    if (IsPile(type)) {
        const auto pile = piles != nullptr ? piles->Pile(PlayerIndex(type), IsDiscard(type)) : std::nullopt;
        if (pile) {
            for (const Core::UnitData& unit : *pile) {
                entries.push_back({unit, static_cast<int>(entries.size())});
            }
        }
        return entries;
    }
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return entries;
    }
    for (std::size_t index = 0; index < deckUnits.size(); ++index) {
        if (const auto unit = data->FindUnit(deckUnits[index])) {
            entries.push_back({*unit, static_cast<int>(index)});
        }
    }
    return entries;
}

} // namespace Vesk::UI
