#pragma once

// What a click on a board object would do with the commanded unit; the battle
// manager answers (it knows the unit's sides and the playable tiles).

namespace engine {
class GameObject;
}

namespace Vesk::Gameplay {

class BattleClickQueries
{
public:
    virtual ~BattleClickQueries() = default;

    // An enemy next to an Attack side of the commanded unit.
    virtual bool IsClickOnAttackableTile(engine::GameObject& target) const = 0;
    // A playable tile the commanded unit may move to.
    virtual bool IsClickOnMovableTile(engine::GameObject& target) const = 0;
};

} // namespace Vesk::Gameplay
