#pragma once

// The lists the content tables fill: units, available items and the battle decks by
// kind. The game-data object holds them for the whole process.

#include "game/Game/Consumable.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Game/UnitData.hpp"
#include "game/Gameplay/DeckData.hpp"

#include <memory>
#include <vector>

namespace Vesk::Core {

struct ContentLists
{
    using DeckList = std::vector<std::shared_ptr<Gameplay::DeckData>>;

    std::vector<std::shared_ptr<UnitData>> UnitList;
    std::vector<std::shared_ptr<Consumable>> AvailableConsumable;
    std::vector<std::shared_ptr<Equipment>> AvailableEquipment;
    DeckList BattleDeckData;
    DeckList MobDeckDataLV1;
    DeckList MobDeckDataLV2;
    DeckList MobDeckDataLV3;
    DeckList MobDeckDataLV4;
    DeckList MobDeckDataLV5;
    DeckList BossDeckDataWorld1;
    DeckList BossDeckDataWorld2;
    DeckList BossDeckDataWorld3;
};

} // namespace Vesk::Core
