// The battle manager's side of the command UI: hiding and suppressing it, what a click
// on the board means for the commanded unit, the short simulated drag that moves it to
// another tile, the tile a stick direction picks, and the highlighted end-turn button
// that tells the player nothing affordable is left.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/CommandRingManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"
#include "game/HandDeck/CardsPile.hpp"

#include <algorithm>
#include <limits>

namespace Vesk::Gameplay {

namespace {

// Shorter stick vectors are not normalised, which avoids dividing by a length near zero; they
// count as no direction.
constexpr float MIN_STICK_LENGTH = 0.00001f;
// Tiles closer than this are skipped, since the distance is a divisor in the alignment.
constexpr float MIN_TILE_DISTANCE = 0.001f;

// Compares objects by address, and two nulls do not count as a match.
bool IsOfObject(const TerrainTile* tile, const engine::GameObject* target)
{
    return tile != nullptr && target != nullptr && &tile->GetGameObject() == target;
}

} // namespace

// --- hiding and suppressing

void ViraDuravoGameManager::ForceHideCommandUI()
{
    if (engine::GameObject* rotateUI = _rotateUI.Get()) {
        rotateUI->SetActive(false);
    }
    // The ring can sit on the same object as the rotate UI, which is already hidden by then. With
    // no rotate UI the comparison is against null, so the ring is still hidden.
    if (CommandRingManager* ring = _commandRingManager.Get();
        ring != nullptr && &ring->GetGameObject() != _rotateUI.Get()) {
        ring->GetGameObject().SetActive(false);
    }
    // The input flags go down together with the visuals, or input would go on treating the command
    // UI as open.
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->isUnitCommandInGameplayActive = false;
        input->SetIsUIActiveInGameplay(false);
    }
}

void ViraDuravoGameManager::SetSuppressCommandUI(bool value)
{
    // A repeated value changes nothing, so calling with true twice does not start a second hider.
    if (_suppressCommandUI == value) {
        return;
    }
    // Set before the sequence starts, because the hider's loop runs only while this flag is true.
    // Turning suppression off stops the hider but does not show the UI again.
    _suppressCommandUI = value;
    StopSequence(_suppressCommandUIRoutine);
    if (value) {
        ForceHideCommandUI();
        _suppressCommandUIRoutine = StartSequence(SuppressCommandUIHider());
    }
}

// Hides again on each frame, so a UI that other code activates during suppression does not stay
// up.
engine::Sequence ViraDuravoGameManager::SuppressCommandUIHider()
{
    while (_suppressCommandUI) {
        ForceHideCommandUI();
        co_await engine::NextFrame();
    }
    _suppressCommandUIRoutine = {};
}

bool ViraDuravoGameManager::ShouldForceHideBotCommandUI() const
{
    return _suppressCommandUI || IsBotTurn();
}

void ViraDuravoGameManager::LateUpdate()
{
    // Also covers the bot's turn, for which SetSuppressCommandUI need not have been called and no
    // hider may be running.
    if (ShouldForceHideBotCommandUI()) {
        ForceHideCommandUI();
    }
}

engine::Sequence ViraDuravoGameManager::DelayDisableCommandUI()
{
    // Game time, so a raised time scale shortens this wait. Afterwards just the unit command flag
    // is cleared, not the UI flag that ForceHideCommandUI also resets.
    co_await engine::WaitSeconds(COMMAND_UI_DISABLE_DELAY, engine::Clock::Scaled);
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->isUnitCommandInGameplayActive = false;
    }
}

// --- what a click on the board means

bool ViraDuravoGameManager::IsClickOnAttackableTile(const engine::GameObject* target) const
{
    const TileUnit* unit = CurrentCommandUnit.Get();
    const TerrainTile* tile = unit == nullptr ? nullptr : unit->CurrentTerrain();
    if (tile == nullptr || target == nullptr) {
        return false;
    }
    const auto& sides = unit->SideTypes();
    // The index is both the side's place in the list and the direction to look in. An Attack at
    // index 2 tests Neighbour(2) and a Range at index 2 tests RangeNeighbour(2), so a ranged side
    // does not make the adjacent tile a target by itself.
    for (int i = 0; i < static_cast<int>(sides.size()); ++i) {
        const SideType side = sides[static_cast<std::size_t>(i)];
        const TerrainTile* looked = nullptr;
        if (side == SideType::Attack || side == SideType::PierceAttack) {
            looked = tile->Neighbour(i);
        } else if (side == SideType::Range || side == SideType::PierceRange) {
            looked = tile->RangeNeighbour(i);
        } else {
            continue;
        }
        const TileUnit* enemy = looked == nullptr ? nullptr : looked->Unit();
        // The clicked tile must be the one this side reaches and must hold a unit of another
        // faction; an empty tile or an ally lets the loop go on to the next side.
        if (IsOfObject(looked, target) && enemy != nullptr && enemy->UnitFaction() != unit->UnitFaction()) {
            return true;
        }
    }
    return false;
}

bool ViraDuravoGameManager::IsClickOnMovableTile(const engine::GameObject* target) const
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr || target == nullptr) {
        return false;
    }
    const auto playable = board->PlayableTile();
    return std::ranges::any_of(playable,
                               [target](const TerrainTile* tile) { return IsOfObject(tile, target); });
}

bool ViraDuravoGameManager::IsCommandUnitOnPlayableTile() const
{
    const TileUnit* unit = CurrentCommandUnit.Get();
    if (unit == nullptr) {
        return false;
    }
    const TerrainTile* last = unit->LastDeployedTile.Get();
    // A unit dragged off the board has no current tile, so the tile it was taken from stands in
    // for it.
    const TerrainTile* tile = unit->CurrentTerrain() != nullptr ? unit->CurrentTerrain() : last;
    if (tile == nullptr) {
        return false;
    }
    // The original tile counts even when the board does not list it as playable, since putting the
    // unit back there is allowed.
    return (last != nullptr && tile == last) || IsClickOnMovableTile(&tile->GetGameObject());
}

TerrainTile* ViraDuravoGameManager::ResolveTerrainTileFromHit(const engine::physics::Collider2D* collider)
{
    if (collider == nullptr) {
        return nullptr;
    }
    const engine::GameObject& object = collider->GetGameObject();
    // The tile is tried first. A hit on a unit's own collider leads to the tile under it, which is
    // null for a unit that stands on none.
    if (auto* tile = object.GetComponentInParent<TerrainTile>()) {
        return tile;
    }
    const auto* unit = object.GetComponentInParent<TileUnit>();
    return unit == nullptr ? nullptr : unit->CurrentTerrain();
}

bool ViraDuravoGameManager::IsCommandUnitCurrentTile(const TerrainTile* tile) const
{
    const TileUnit* unit = CurrentCommandUnit.Get();
    // The null test on tile matters: without it a unit with no current or last tile would match a
    // null tile.
    return unit != nullptr && tile != nullptr &&
           (tile == unit->CurrentTerrain() || tile == unit->LastDeployedTile.Get());
}

bool ViraDuravoGameManager::IsCommandUnitOriginalTile(const TerrainTile* tile) const
{
    const TileUnit* unit = CurrentCommandUnit.Get();
    return unit != nullptr && tile != nullptr && tile == unit->LastDeployedTile.Get();
}

// --- moving the commanded unit by gamepad

std::vector<TerrainTile*> ViraDuravoGameManager::GetCommandMoveCandidateTiles() const
{
    std::vector<TerrainTile*> candidates;
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return candidates;
    }
    for (TerrainTile* tile : board->PlayableTile()) {
        // Keeps the board's order and drops repeats, so each tile is scored once by
        // FindFieldTileInDirection.
        if (std::ranges::find(candidates, tile) == candidates.end()) {
            candidates.push_back(tile);
        }
    }
    const TileUnit* unit = CurrentCommandUnit.Get();
    TerrainTile* last = unit == nullptr ? nullptr : unit->LastDeployedTile.Get();
    // The original tile is added as a way back, unless the playable tiles already contain it.
    if (last != nullptr && std::ranges::find(candidates, last) == candidates.end()) {
        candidates.push_back(last);
    }
    return candidates;
}

TerrainTile* ViraDuravoGameManager::FindFieldTileInDirection(const TerrainTile* fromTile, float x,
                                                             float y) const
{
    if (fromTile == nullptr || !_terrainManager) {
        return nullptr;
    }
    const engine::Vector2 origin = fromTile->GetGameObject().Position();
    const float length = engine::Vector2{x, y}.Length();
    // With no usable direction the vector is zero and so is each alignment, which a positive
    // MIN_STICK_ALIGNMENT filters out before the score divides by it.
    const engine::Vector2 direction =
        length > MIN_STICK_LENGTH ? engine::Vector2{x / length, y / length} : engine::Vector2{};
    const TileUnit* unit = CurrentCommandUnit.Get();
    const TerrainTile* last = unit == nullptr ? nullptr : unit->LastDeployedTile.Get();
    TerrainTile* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (TerrainTile* tile : GetCommandMoveCandidateTiles()) {
        // Occupied tiles are passed over, except the original one, which may still hold the
        // commanded unit itself.
        if (tile == fromTile || tile->IsLocation() || (tile->Unit() != nullptr && tile != last)) {
            continue;
        }
        const engine::Vector2 offset = tile->GetGameObject().Position() - origin;
        const float distance = offset.Length();
        if (distance < MIN_TILE_DISTANCE) {
            continue;
        }
        // The cosine of the angle between stick and tile: 1 is straight ahead, 0 is sideways and
        // negative is behind.
        const float alignment = (direction.x * offset.x + direction.y * offset.y) / distance;
        if (alignment < MIN_STICK_ALIGNMENT) {
            continue;
        }
        // Dividing by the alignment makes an off-axis tile count as farther away. A tile 2.0 away
        // straight ahead scores 2.0, while one 1.8 away at alignment 0.8 scores 2.25 and loses. On
        // a tie the earlier candidate stays.
        const float score = distance / alignment;
        if (score < bestScore) {
            bestScore = score;
            best = tile;
        }
    }
    return best;
}

TerrainTile* ViraDuravoGameManager::FindFirstPlayableTile() const
{
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return nullptr;
    }
    const auto playable = board->PlayableTile();
    return playable.empty() ? nullptr : playable.front();
}

void ViraDuravoGameManager::StartSimulateMoveToTile(engine::GameObject& target)
{
    // One simulated drag at a time; a request during a running one is dropped, not queued.
    if (!_isSimulateMovingToTile) {
        StartSequence(SimulateMoveToTile(engine::Ref<engine::GameObject>(&target)));
    }
}

engine::Sequence ViraDuravoGameManager::SimulateMoveToTile(engine::Ref<engine::GameObject> target)
{
    // Holds its own references across the wait, because the commanded unit can change and either
    // object can be gone by then.
    engine::Ref<TileUnit> unit(CurrentCommandUnit.Get());
    // Leaves before the moving flag is raised, so a failed start does not block later moves.
    if (!unit || !target) {
        co_return;
    }
    _isSimulateMovingToTile = true;
    ToggleEndTurnButton(false);
    unit->Selection(true);
    unit->TeamUpCount = 0;
    unit->ClearTileIndicator();
    // Takes the unit off its tile but keeps it commanded when applied locally; online this sends
    // the request to the master.
    ReturnFromCommand(false);
    if (unit) {
        unit->ClearBoolIndicator();
        unit->HidePreCalculateParameter();
        unit->UpdatePlayableVFX();
        unit->SetCurrentState(UnitState::Dragging);
    }
    if (auto* tile = target->GetComponent<TerrainTile>()) {
        tile->SetIndicatorState(TerrainTile::IS_SELECT, true, SIMULATED_SELECT_SECONDS);
    }
    if (unit) {
        unit->AnimatorController().SetBool("IsDrag", true);
        engine::Engine::Current().Tweens().Move(unit->GetGameObject(), target->Position(),
                                                SIMULATED_MOVE_SECONDS);
    }
    // Waits as long as the tween is set to last, so the drop follows the arrival.
    co_await engine::WaitSeconds(SIMULATED_MOVE_SECONDS, engine::Clock::Scaled);
    // Looked up afresh, since the target may have been destroyed while the sequence waited.
    TerrainTile* tile = target ? target->GetComponent<TerrainTile>() : nullptr;
    if (unit && tile != nullptr) {
        unit->AnimatorController().SetBool("IsDrag", false);
        unit->OnDroppedOnTerrainTile(*tile);
    }
    // Reached even when the unit or the target is gone. Left true, the flag would make
    // StartSimulateMoveToTile ignore further calls.
    _isSimulateMovingToTile = false;
}

void ViraDuravoGameManager::MarkGamepadSkipDeployThisFrame()
{
    // Stores the frame number instead of a flag, so the mark lapses on the next frame with no
    // reset. Both methods cast the count in the same way to keep the comparison valid.
    _gamepadSkipDeployFrame = static_cast<int>(engine::Time::FrameCount());
}

bool ViraDuravoGameManager::ShouldSkipGamepadDeployThisFrame() const
{
    return _gamepadSkipDeployFrame == static_cast<int>(engine::Time::FrameCount());
}

// --- the end-turn highlight

bool ViraDuravoGameManager::HasAnyAffordableAction(UnitType faction) const
{
    const int index = GetFactionIndex(faction);
    const auto* points = CurrentPlayerCommandPointAt(index);
    if (points == nullptr) {
        return false;
    }
    const int spendable = points->Value();
    const CardsPile* hand = index >= 0 && index < static_cast<int>(_playerHand.size())
                                ? _playerHand[static_cast<std::size_t>(index)].Get()
                                : nullptr;
    if (hand != nullptr) {
        for (engine::GameObject* card : hand->Cards()) {
            auto* unit = card == nullptr ? nullptr : card->GetComponent<TileUnit>();
            // A cost equal to the points is affordable: 3 points pay for a card that costs 3. One
            // such card settles the answer without looking at the board.
            if (unit != nullptr && unit->DeployCost() <= spendable) {
                return true;
            }
        }
    }
    const TerrainManager* board = _terrainManager.Get();
    if (board == nullptr) {
        return false;
    }
    const auto units = board->CheckFactionHaveUnit(faction);
    // Units on the board count as an action when they can retreat, are not buildings and cost no
    // more than the points.
    return std::ranges::any_of(units, [spendable](TileUnit* unit) {
        return !unit->IsBuilding && unit->RetreatAble() && unit->DeployCost() <= spendable;
    });
}

void ViraDuravoGameManager::RefreshEndTurnHighlightForCurrentPlayer()
{
    // The hint serves turn index 0 alone, and not while a unit is commanded. Passing false brings
    // back the normal button instead of hiding both.
    if (CurrentCommandUnit || m_currentPlayerTurnIndex != 0) {
        HighlightEndTurnButton(false);
        return;
    }
    HighlightEndTurnButton(!HasAnyAffordableAction(UnitType::Blue));
}

void ViraDuravoGameManager::HighlightEndTurnButton(bool isHighlight)
{
    // At most one of the two buttons is shown: which one depends on isHighlight, and both are
    // hidden while the tutorial withholds ending the turn.
    const bool enabled = CanEnableEndTurnButton();
    if (engine::ui::Button* highlighted = EndTurnButtonWithHighlight.Get()) {
        highlighted->GetGameObject().SetActive(enabled && isHighlight);
    }
    if (engine::ui::Button* normal = EndTurnButton.Get()) {
        normal->GetGameObject().SetActive(enabled && !isHighlight);
    }
}

bool ViraDuravoGameManager::CanEnableEndTurnButton() const
{
    // Outside the tutorial the button is available. Inside it a negative step also allows it;
    // otherwise the step must have reached END_TURN_TUTORIAL_STEP.
    return !IsTutorialScene || TutorialStep() < 0 || TutorialStep() >= END_TURN_TUTORIAL_STEP;
}

// --- other small operations

void ViraDuravoGameManager::ClearSelectionCard()
{
    // Drops the selection but leaves CurrentCommandUnit as it is.
    _isCommanding = false;
    CurrentSelectUnit.Reset();
}

void ViraDuravoGameManager::OnPlayerCPChange(int /*newValue*/)
{
    // The new value is not passed on, so a listener has to read the points itself.
    OnPlayerCPUpdate.Raise();
}

} // namespace Vesk::Gameplay
