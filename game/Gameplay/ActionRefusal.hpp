#pragma once

// Why the battle refuses a player's action, with the notice it shows (empty when the
// refusal is silent). Each action has one check that returns it; the local entry and
// the master's request handler both ask that check, so their rules cannot drift.

#include <string>

namespace Vesk::Gameplay {

struct ActionRefusal
{
    enum class Kind
    {
        None,
        // The unit, tile or item the action names is missing.
        NoUnit,
        NoTile,
        NoItem,
        // Not the Playing phase, or combat, a summon, an end of turn or the end of the battle is on.
        Closed,
        // The unit belongs to a side whose turn it is not.
        WrongSide,
        NotInHand,
        TileTaken,
        TileNotPlayable,
        // A unit is already commanded (and waits to deploy).
        Commanding,
        // The unit named is not the commanded unit waiting on its tile.
        NotCommanded,
        // A stunned or charmed unit stays; a cancel needs a unit taken from the board, a return
        // to the hand one from the hand; a re-command a unit deployed on that tile.
        CannotRetreat,
        NotFromBoard,
        NotFromHand,
        NotDeployedThere,
        NoPoints,
        // The hand holds its limit, or the deck and discard have no card to give.
        HandFull,
        NoCard,
        // The tutorial's step asks for something else.
        FollowInstruction,
        BannerShown,
        DraggingItem,
        // Requests only: the sender may not act for that side, or the last apply has not come back.
        Sender,
        ApplyInFlight,
    };

    Kind Reason = Kind::None;
    std::string Notice = {};

    bool Refused() const { return Reason != Kind::None; }
    bool operator==(const ActionRefusal& other) const = default;
};

} // namespace Vesk::Gameplay
