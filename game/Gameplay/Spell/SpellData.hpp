#pragma once

// One song: the notes it spends (their order does not matter) and the localisation
// key of its name; the key followed by "_Ability" is its description.

#include "game/Gameplay/Spell/NoteType.hpp"

#include <string>
#include <utility>
#include <vector>

namespace Vesk::Gameplay {

struct SpellData
{
    SpellData(int songIdIn, std::vector<NoteType> notesIn, std::string nameKeyIn)
        : songId(songIdIn), notes(std::move(notesIn)), nameKey(std::move(nameKeyIn))
    {}

    int songId = 0;
    std::vector<NoteType> notes;
    std::string nameKey;
};

} // namespace Vesk::Gameplay
