#pragma once

// A gate that refuses chosen devices and a target that records what ran, for the
// battle input's tests.

#include "game/Gameplay/Input/BattleInputGate.hpp"
#include "game/Gameplay/Input/BattleInputTarget.hpp"
#include "game/Gameplay/TileUnit.hpp"

#include <set>
#include <string>
#include <vector>

namespace test {

// With the defaults each question is answered yes, so a test changes only the answer it wants
// refused.
class FakeBattleInputGate final : public Vesk::Gameplay::BattleInputGate
{
public:
    using Device = const engine::input::InputDevice*;

    // Feeds HasInputManager alone. Setting it to false leaves the other answers as they are, so a
    // test sees whether the caller really asks for the manager first.
    bool HasManager = true;
    // Refused by the current player's device rule (another player's device).
    std::set<Device> NotAllowed;
    // Not assigned to the current player (the passive filter).
    std::set<Device> NotAssigned;
    // Held apart from the device sets: putting a device in NotAllowed does not turn this to false.
    bool LastInputAllowed = true;
    bool PointerAllowed = true;
    // A count rather than a flag, so that clearing twice can be told from clearing once.
    int SelectionClears = 0;

    bool HasInputManager() const override { return HasManager; }
    bool IsDeviceAllowedForCurrentPlayer(Device device) const override
    {
        // Devices are compared by address. A null device is allowed too, unless null itself was
        // put in the set.
        return !NotAllowed.contains(device);
    }
    bool IsDeviceAssignedToCurrentPlayer(Device device) const override
    {
        // Independent of NotAllowed, so a device can be allowed and still not be assigned.
        return !NotAssigned.contains(device);
    }
    bool IsLastInputAllowedForCurrentPlayer() const override { return LastInputAllowed; }
    bool IsPointerInputAllowedForCurrentPlayer() override { return PointerAllowed; }
    void ClearSelectionAndMouseHover() override { ++SelectionClears; }
};

// Records each operation as a line: its name and, for a unit or tile, the object's name.
class RecordingBattleInputTarget final : public Vesk::Gameplay::BattleInputTarget
{
public:
    using TileUnit = Vesk::Gameplay::TileUnit;

    // Only ever appended to here, in call order. A test that wants the calls of a single step has
    // to clear it before that step.
    std::vector<std::string> Calls;

    void AdoptSelectedUnitAsCommand() override { Calls.emplace_back("AdoptSelectedUnitAsCommand"); }
    void TryCloseOpenBattlePanel() override { Calls.emplace_back("TryCloseOpenBattlePanel"); }
    void ToggleInGameOptionPanel() override { Calls.emplace_back("ToggleInGameOptionPanel"); }
    void ToggleMainCharacterAbilityPanel() override { Calls.emplace_back("ToggleMainCharacterAbilityPanel"); }
    void OpenMainCharacterAbilityInfoWindow() override
    {
        Calls.emplace_back("OpenMainCharacterAbilityInfoWindow");
    }
    void ToggleBattleInventory() override { Calls.emplace_back("ToggleBattleInventory"); }
    void ToggleThreatLevelInfo() override { Calls.emplace_back("ToggleThreatLevelInfo"); }
    void OpenSquadPanel(Vesk::Gameplay::BattleSquadPile pile) override
    {
        // The pile is written as its enum number, so the value 1 gives "OpenSquadPanel 1".
        // Reordering the enum changes the lines tests expect.
        Calls.push_back("OpenSquadPanel " + std::to_string(static_cast<int>(pile)));
    }
    void OpenSinPanel(Vesk::Gameplay::BattleSinPanel panel) override
    {
        Calls.push_back("OpenSinPanel " + std::to_string(static_cast<int>(panel)));
    }
    void ResetCameraForTurnStart() override { Calls.emplace_back("ResetCameraForTurnStart"); }
    void ToggleGameSpeed() override { Calls.emplace_back("ToggleGameSpeed"); }
    // std::to_string writes six decimals: 0.5f is recorded as "AddPlayTime 0.500000".
    void AddPlayTime(float seconds) override { Calls.push_back("AddPlayTime " + std::to_string(seconds)); }
    void TickCombatStateWatchdog() override { Calls.emplace_back("TickCombatStateWatchdog"); }
    void ExecuteSpecialDraw(bool spendCP) override
    {
        Calls.push_back(std::string("ExecuteSpecialDraw ") + (spendCP ? "paid" : "free"));
    }
    void ExecuteCombat() override { Calls.emplace_back("ExecuteCombat"); }
    void MarkCommanding() override { Calls.emplace_back("MarkCommanding"); }
    void RotateRight() override { Calls.emplace_back("RotateRight"); }
    void RotateLeft() override { Calls.emplace_back("RotateLeft"); }
    void ClearCommandSelection() override { Calls.emplace_back("ClearCommandSelection"); }
    void Deploy() override { Calls.emplace_back("Deploy"); }
    void CancelRedeployUnit() override { Calls.emplace_back("CancelRedeployUnit"); }
    void RetreatUnit() override { Calls.emplace_back("RetreatUnit"); }
    void StartSimulateMoveToTile(engine::GameObject& tile) override
    {
        Calls.push_back("StartSimulateMoveToTile " + tile.GetName());
    }
    void ShowNotification(const std::string& key) override { Calls.push_back("ShowNotification " + key); }
    void UnitPointerOver(TileUnit& unit) override { Record("UnitPointerOver", unit); }
    void UnitPointerDown(TileUnit& unit) override { Record("UnitPointerDown", unit); }
    void UnitPointerDrag(TileUnit& unit) override { Record("UnitPointerDrag", unit); }
    void UnitPointerUp(TileUnit& unit) override { Record("UnitPointerUp", unit); }
    void UnitPointerExit(TileUnit& unit) override { Record("UnitPointerExit", unit); }
    void ShowUnitInfo(TileUnit& unit) override { Record("ShowUnitInfo", unit); }
    void CloseUnitInfo() override { Calls.emplace_back("CloseUnitInfo"); }

private:
    // Joins the operation and the object's name with a space: "UnitPointerDown" on an object named
    // "A" gives "UnitPointerDown A". The name is read at the time of the call, and two units
    // sharing a name leave identical lines.
    void Record(const char* name, TileUnit& unit)
    {
        Calls.push_back(std::string(name) + " " + unit.GetGameObject().GetName());
    }
};

} // namespace test
