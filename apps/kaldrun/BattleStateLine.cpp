/*
 * Composes one line of text about the battle found in the current engine: the side to move, its
 * points, then one remembered card. The card reference is kept between calls, so the result
 * depends on earlier calls as well as on the battle. A caller that wants that memory has to reuse
 * the same object.
 */
#include "BattleStateLine.hpp"

#include "engine/core/Engine.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <array>

namespace Vesk {

namespace {

constexpr std::array<const char*, 6> STATE_NAMES = {"None", "Dragging", "Commanding", "Deploy", "Blessing",
                                                    "Dropping"};

const char* NameOf(Gameplay::UnitState state)
{
    const auto index = static_cast<std::size_t>(state);
    // The enum value is the index, so the names must stay in the order of UnitState. A value of 6
    // or more gives "Unknown" instead of reading past the array.
    return index < STATE_NAMES.size() ? STATE_NAMES[index] : "Unknown";
}

} // namespace

std::string BattleStateLine::Describe(const std::string& name)
{
    std::string line = "State " + name + ": ";
    const auto* battle = engine::Engine::Current().FindObjectOfType<Gameplay::ViraDuravoGameManager>(true);
    if (battle == nullptr) {
        return line + "no battle";
    }
    const int side = battle->CurrentPlayerTurnIndex();
    const auto* points = battle->CurrentPlayerCommandPointAt(side);
    line += std::string("turn ") + (side == 0 ? "Blue" : "Red") + ", points " +
            std::to_string(points == nullptr ? 0 : points->Value()) + ", card ";
    // Replaces the card only while a command is active. Without one, the earlier card stays, and
    // "none" appears when the reference holds nothing.
    if (Gameplay::TileUnit* commanded = battle->CurrentCommandUnit.Get()) {
        _card.Reset(commanded);
    }
    if (const Gameplay::TileUnit* card = _card.Get()) {
        line += std::to_string(card->Data().ID) + " " + NameOf(card->CurrentState()) + " on tile ";
        const Gameplay::TerrainTile* tile = card->CurrentTerrain();
        line += tile == nullptr ? std::string("none") : std::to_string(tile->TileID);
        line += " facing " + std::to_string(card->RotateTime());
    } else {
        line += "none";
    }
    if (!battle->ShownResultPanel.empty()) {
        line += ", result " + battle->ShownResultPanel + " \"" + battle->ResultHeaderText + "\"";
    }
    return line;
}

} // namespace Vesk
