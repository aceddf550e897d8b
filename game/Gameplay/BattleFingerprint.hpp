#pragma once

// A stable 64-bit hash of everything a battle's outcome depends on: each side's
// points, counters, pass flags, sins and card piles in order; each tile's location,
// dominating faction and occupant; the turn, phase and time of day; and the gameplay
// random stream. Units count by definition id, faction and state, never by pointer or
// view id, and nothing a client only shows goes in, so two clients of an online
// battle in step, or two replays of the same seeded actions, get equal values.
// Describe walks the same fields into text, so a failing comparison can say what differs.
// Read it inside the battle's engine: the random stream is the current engine's. It only
// reads, so taking it changes nothing, not even what a card shows.

#include <cstdint>
#include <string>

namespace Vesk::Gameplay {

class CardsPile;
class TileUnit;
class ViraDuravoGameManager;

class BattleFingerprint
{
public:
    static std::uint64_t Of(ViraDuravoGameManager& battle);
    // One line per part of the battle: "<part> <field>=<value> ...".
    static std::string Describe(ViraDuravoGameManager& battle);

private:
    explicit BattleFingerprint(bool describe) : _describe(describe) {}

    void Walk(ViraDuravoGameManager& battle);
    void WalkSides(ViraDuravoGameManager& battle);
    void WalkBoard(ViraDuravoGameManager& battle);
    void AddUnit(const TileUnit* unit);
    void AddPile(const char* name, const CardsPile* pile);
    // Starts a line of the description.
    void Part(const std::string& name);
    void Add(const char* name, std::int64_t value);

    bool _describe;
    std::uint64_t _hash = 14695981039346656037ULL;
    std::string _text;
};

} // namespace Vesk::Gameplay
