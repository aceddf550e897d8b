#pragma once

// Reads one frame of the battle's input into a snapshot: the battle commands of
// the button-icon database by device, the named actions (looked up once), the
// fixed keys, the current player's gamepad, the primary touch, whether the
// pointer is over the interface, and the colliders under the pointers.

#include "engine/core/Vector2.hpp"
#include "game/Gameplay/Input/BattleClickQueries.hpp"
#include "game/Gameplay/Input/BattleInputSnapshot.hpp"

#include <vector>

namespace engine::input {
class InputAction;
class InputSystem;
} // namespace engine::input
namespace engine::physics {
struct RaycastHit2D;
}

namespace Vesk::Gameplay {

class TileUnit;

class BattleInputReader
{
public:
    // Looks up the battle's actions in the input system; null reads no input.
    explicit BattleInputReader(engine::input::InputSystem* input);

    // Refills the snapshot; hits are resolved against the commanded unit (or none).
    void Read(BattleInputSnapshot& snapshot, const TileUnit* commandUnit,
              const BattleClickQueries* queries) const;

    // The colliders under a screen point, nearest first, as the battle sees them.
    static void CastInto(std::vector<BattlePointerHit>& hits, engine::Vector2 screen,
                         const TileUnit* commandUnit, const BattleClickQueries* queries);
    static BattlePointerHit ResolveHit(const engine::physics::RaycastHit2D& raycast,
                                       const TileUnit* commandUnit, const BattleClickQueries* queries);

private:
    void ReadCommands(BattleInputSnapshot& snapshot) const;
    void ReadActions(BattleInputSnapshot& snapshot) const;
    void ReadDevices(BattleInputSnapshot& snapshot) const;
    void ReadPointers(BattleInputSnapshot& snapshot, const TileUnit* commandUnit,
                      const BattleClickQueries* queries) const;

    engine::input::InputSystem* _input;
    engine::input::InputAction* _rotateLeftInputAction = nullptr;
    engine::input::InputAction* _rotateRightInputAction = nullptr;
    engine::input::InputAction* _deployInputAction = nullptr;
    engine::input::InputAction* _pauseInputAction = nullptr;
    engine::input::InputAction* _cancelInputAction = nullptr;
    engine::input::InputAction* _retreatInputAction = nullptr;
    engine::input::InputAction* _scrollToRotateInputAction = nullptr;
    engine::input::InputAction* _escapeInputAction = nullptr;
    engine::input::InputAction* _clickInputAction = nullptr;
};

} // namespace Vesk::Gameplay
