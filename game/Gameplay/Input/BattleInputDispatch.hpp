#pragma once

// The battle's input, frame by frame: from one frame's input and the battle's state
// to the list of battle operations the frame asks for, in the frame's order (pause
// and panels, the online turn, information shortcuts, panel shortcuts, play time,
// the combat watchdog, the extra draw and end of turn, the commanded unit's
// commands, then touch, hand and board units under the pointer). Which devices may
// act is asked of the gate; the dispatch itself only remembers the units held or
// hovered by the pointer, and whether it was over empty ground, between frames.

#include "engine/core/Ref.hpp"
#include "game/Gameplay/Input/BattleInputGate.hpp"
#include "game/Gameplay/Input/BattleInputSnapshot.hpp"
#include "game/Gameplay/Input/BattleInputState.hpp"
#include "game/Gameplay/Input/BattleIntent.hpp"

#include <vector>

namespace Vesk::Gameplay {

class TileUnit;

class BattleInputDispatch
{
public:
    // The frame's operations, in order; valid until the next call.
    const std::vector<BattleIntent>& Dispatch(const BattleInputSnapshot& input, const BattleInputState& state,
                                              BattleInputGate& gate);

    // The command rule for the commanded unit: whether a device (or, without one, the
    // frame's pointer, scroll or command input) may command it now. A refused device
    // clears the interface selection.
    static bool IsCurrentTurnInputAllowedForCommand(const BattleInputSnapshot& input,
                                                    const BattleInputState& state, BattleInputGate& gate,
                                                    const engine::input::InputDevice* device);

    TileUnit* ActiveTouchUnit() const { return _activeTouchUnit.Get(); }
    TileUnit* ActiveHandUnit() const { return _activePCHandUnit.Get(); }
    TileUnit* HoveredHandUnit() const { return _hoveredPCHandUnit.Get(); }
    TileUnit* ActiveBoardUnit() const { return _activePCBoardUnit.Get(); }
    TileUnit* HoveredBoardUnit() const { return _hoveredPCBoardUnit.Get(); }

private:
    class Frame;

    engine::Ref<TileUnit> _activeTouchUnit;
    engine::Ref<TileUnit> _activePCHandUnit;
    engine::Ref<TileUnit> _hoveredPCHandUnit;
    engine::Ref<TileUnit> _activePCBoardUnit;
    engine::Ref<TileUnit> _hoveredPCBoardUnit;
    // The pointer was over empty ground last frame, so the info panel was already closed.
    bool _pointerOverEmpty = false;
    std::vector<BattleIntent> _intents;
};

} // namespace Vesk::Gameplay
