// The tile's pointer handling: hover, press and release on the tile under the pointer,
// the touch hold, and taking a deployed unit back into command from its tile.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

constexpr int TUTORIAL_TURN_UNIT = 6;
constexpr int TUTORIAL_FIRST_UNIT = 0;

engine::Vector2 PointerScreenPoint()
{
    const auto* input = Common::VeskInputManager::Instance();
    // Without an input manager the pointer counts as being at the default vector.
    return input == nullptr ? engine::Vector2{} : input->GetMousePos();
}

bool IsMobile()
{
    return engine::Engine::Current().IsMobile();
}

// One ray cast of the world and one of the interface for the whole board.
void RefreshPointerState(TilePointerState& state, Common::VeskInputManager& input)
{
    state.Frame = engine::Time::FrameCount();
    // Cleared before the permission check, so hits of an earlier frame never outlast a blocked
    // one. OverUI keeps its old value in that case, so Allowed has to be read first.
    state.HitTiles.clear();
    state.Allowed = input.IsPointerInputAllowedForCurrentPlayer();
    if (!state.Allowed) {
        return;
    }
    state.OverUI = TerrainTile::IsPointerOverUIObject();
    for (const auto& hit : engine::physics::Physics2D::RaycastAll(TerrainTile::PointerWorldPoint())) {
        TerrainTile* tile = hit.GetComponentInParent<TerrainTile>();
        if (tile == nullptr) {
            // A unit's collider stands for the tile the unit is on.
            const auto* unit = hit.GetComponentInParent<TileUnit>();
            tile = unit == nullptr ? nullptr : unit->CurrentTerrain();
        }
        // The same tile may be entered twice, through its own collider and its unit's, and a unit
        // without a tile adds an empty Ref. Neither disturbs IsUnderPointer, which only looks for
        // one match.
        state.HitTiles.emplace_back(tile);
    }
}

} // namespace

engine::Vector2 TerrainTile::PointerWorldPoint()
{
    const engine::Vector2 screen = PointerScreenPoint();
    auto* render = engine::render::RenderService::Find();
    // Without a render service the screen point is returned unconverted.
    return render == nullptr ? screen : render->MainCamera().ScreenToWorld(screen);
}

TerrainTile* TerrainTile::TileUnderPointer()
{
    // Filtered by layer and tag, unlike the ray cast in RefreshPointerState, which also accepts a
    // unit's collider.
    const auto hit = engine::physics::Physics2D::Raycast(
        PointerWorldPoint(), engine::physics::Physics2D::LayerBit(TERRAIN_LAYER), TERRAIN_TAG);
    return hit ? hit->GetComponentInParent<TerrainTile>() : nullptr;
}

bool TerrainTile::IsPointerOverUIObject()
{
    return engine::ui::EventSystem::IsPointerOverUI(PointerScreenPoint());
}

bool TerrainTile::IsUnderPointer(TilePointerState& state) const
{
    return std::any_of(state.HitTiles.begin(), state.HitTiles.end(),
                       [this](const engine::Ref<TerrainTile>& tile) { return tile.Get() == this; });
}

void TerrainTile::HandleMouseAndTouch()
{
    // Placed before the early returns, so vacant tiles are cleaned up even while input is blocked.
    if (_unit.Get() == nullptr) {
        ClearVacantUnitIndicator(false);
    }
    auto* input = Common::VeskInputManager::Instance();
    auto* board = _terrainManager.Get();
    if (input == nullptr || board == nullptr) {
        _pointerDownHandled = false;
        return;
    }
    TilePointerState& state = board->PointerState;
    // The first tile to update in a frame casts the rays and the others reuse its result: 30 tiles
    // cost one refresh, not 30.
    if (state.Frame != engine::Time::FrameCount()) {
        RefreshPointerState(state, *input);
    }
    if (!state.Allowed) {
        // Forgets the press, so a release after input comes back does not count as a click.
        _pointerDownHandled = false;
        return;
    }
    // A pointer over the interface leaves the hover state as it is: the tile is neither entered
    // nor left until the pointer is off the interface again.
    if (state.OverUI) {
        if (IsMobile() && !_isPointerOver && _touchHold.IsHolding()) {
            _touchHold.Stop();
            CloseInfoPanel();
        }
        return;
    }
    if (IsUnderPointer(state)) {
        if (!_isPointerOver) {
            HandlePointerEnter();
            // Set even when HandlePointerEnter returned early, so entering is tried once per visit
            // and not every frame.
            _isPointerOver = true;
        }
        const auto* system = engine::input::InputSystem::Find();
        const auto* click = system == nullptr ? nullptr : system->FindAction("Click");
        if (click != nullptr && click->WasPressedThisFrame()) {
            _pointerDownHandled = true;
            HandlePointerDown();
        }
        // Tested apart from the press, so a tap that starts and ends within one frame still works.
        // The release counts only if the press began on this tile; pressing on one tile and
        // letting go on another does nothing.
        if (click != nullptr && click->WasReleasedThisFrame()) {
            if (_pointerDownHandled) {
                HandlePointerUp();
            }
            _pointerDownHandled = false;
        }
        return;
    }
    if (_isPointerOver) {
        LeavePointer();
    }
}

// Called from the tile's own update and from the next tile's HandlePointerEnter. Lowering
// _isPointerOver keeps the exit from running a second time in the first case after the second.
void TerrainTile::LeavePointer()
{
    HandlePointerExit();
    _isPointerOver = false;
    if (IsMobile() && _touchHold.IsHolding()) {
        _touchHold.Stop();
        CloseInfoPanel();
    }
}

void TerrainTile::HandlePointerEnter()
{
    const auto* manager = _viraDuravoGameManager.Get();
    auto* board = _terrainManager.Get();
    if (manager == nullptr || manager->IsTutorialScene || board == nullptr) {
        return;
    }
    // The tile left behind exits first, so its highlights go before this tile's come.
    if (TerrainTile* previous = board->PointerState.HoveredTile.Get(); previous != nullptr && previous != this) {
        previous->LeavePointer();
    }
    // Set after the previous tile has left, because its exit empties HoveredTile.
    board->PointerState.HoveredTile.Reset(this);
    if (IsLocation()) {
        _viraDuravoGameManager->ShowLocationInfo(&Data());
        SetAdjacentCast(true);
        _viraDuravoGameManager->PlaySfx(LOCATION_HOVER_SFX);
    }
    if (TileUnit* unit = _unit.Get()) {
        _viraDuravoGameManager->ShowUnitInfo(unit);
    }
}

void TerrainTile::HandlePointerDown()
{
    const auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || manager->IsTutorialScene) {
        return;
    }
    // On mobile the press only starts the hold, and Update opens the panel once the hold's Step
    // reports true. Elsewhere the panel opens at once.
    if (IsMobile()) {
        _touchHold.Start();
    } else {
        ShowInfoPanel();
    }
}

bool TerrainTile::TutorialRefusesPointerUp(const TileUnit& unit) const
{
    // Not tested for null: HandlePointerUp has already done so and is the caller this relies on.
    auto* manager = _viraDuravoGameManager.Get();
    const int step = manager->TutorialStep();
    const int id = unit.Data().ID;
    // Steps 0 and 1 refuse each unit, step 2 accepts only unit 6 with a RotateTime of 1, step 3
    // only unit 0, and step 4 all but unit 6. From step 5 on nothing is refused.
    const bool refused = step == 0 || step == 1 ||
                         (step == 2 && (id != TUTORIAL_TURN_UNIT || unit.RotateTime() != 1)) ||
                         (step == 3 && id != TUTORIAL_FIRST_UNIT) || (step == 4 && id == TUTORIAL_TURN_UNIT);
    if (refused) {
        manager->ShowNotification("Notification_FollowInstruction");
    }
    return refused;
}

void TerrainTile::HandlePointerUp()
{
    // Comes before the rule checks, so letting go ends the hold and closes the panel even when the
    // release has no further effect.
    if (IsMobile()) {
        _touchHold.Stop();
        CloseInfoPanel();
    }
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr || (manager->TestVersusMode && !manager->IsMyTurn())) {
        return;
    }
    TileUnit* unit = _unit.Get();
    // The null test must come first, as the tutorial check takes a reference. A vacant tile is
    // ignored without a notice.
    if (manager->IsTutorialScene && (unit == nullptr || TutorialRefusesPointerUp(*unit))) {
        return;
    }
    if (manager->IsDraggingItem || manager->Phase != Phase::Playing || manager->Combating ||
        manager->IsSummonSequenceActive()) {
        return;
    }
    // Only a deployed unit of the player whose turn it is can be taken back: turn index 0 matches
    // faction value 1.
    if (unit == nullptr || unit->IsBuilding || unit->CurrentState() != UnitState::Deploy ||
        static_cast<int>(unit->UnitFaction()) != manager->CurrentPlayerTurnIndex() + 1) {
        return;
    }
    // One unit is commanded at a time; against the bot only Blue's units answer the pointer.
    if (!manager->CurrentCommandUnit && (!manager->PlayWithAI || unit->UnitFaction() == UnitType::Blue)) {
        HandleReCommand();
    }
}

void TerrainTile::HandlePointerExit()
{
    _pointerDownHandled = false;
    // The panel is closed only while this tile is still the hovered one, so a late exit cannot
    // close what another tile has opened.
    if (auto* board = _terrainManager.Get(); board != nullptr && board->PointerState.HoveredTile.Get() == this) {
        board->PointerState.HoveredTile.Reset();
        CloseInfoPanel();
    }
    if (TileUnit* unit = _unit.Get()) {
        unit->AnimatorController().SetBool("Blessable", false);
    }
    if (IsLocation()) {
        SetAdjacentCast(false);
    }
}

void TerrainTile::SetAdjacentCast(bool on)
{
    for (TerrainTile* tile : ConnectedTerrains()) {
        // A timeout of 0 keeps the highlight on until the matching call with false, and leaves the
        // neighbour's countdown alone.
        tile->SetIndicatorState("IsCast", on, 0.0f);
    }
}

void TerrainTile::HandleReCommand()
{
    const auto* manager = _viraDuravoGameManager.Get();
    // In this mode the tile changes nothing itself and only sends a request through the manager;
    // otherwise the re-command is applied directly.
    if (manager != nullptr && manager->TestVersusMode) {
        RequestReCommand();
    } else {
        ApplyReCommand();
    }
}

void TerrainTile::RequestReCommand()
{
    TileUnit* unit = _unit.Get();
    if (auto* manager = _viraDuravoGameManager.Get(); manager != nullptr && unit != nullptr) {
        // Tile and unit are named by id instead of by pointer, so the request can be resolved
        // outside this process.
        manager->RequestReCommand(TileID, ViraDuravoGameManager::ViewIdOf(*unit));
    }
}

void TerrainTile::ApplyReCommand()
{
    TileUnit* unit = _unit.Get();
    const auto* manager = _viraDuravoGameManager.Get();
    // The right to command is checked again here, since this method is public and can be reached
    // without the tests in HandlePointerUp.
    if (unit != nullptr && manager != nullptr && manager->CanLocalPlayerCommandUnit(*unit)) {
        ApplyReCommandInternal(*unit);
    }
}

void TerrainTile::ShowInfoPanel()
{
    auto* manager = _viraDuravoGameManager.Get();
    if (manager == nullptr) {
        return;
    }
    // These are two separate tests, so an occupied location asks for both the unit's and the
    // location's information.
    if (TileUnit* unit = _unit.Get()) {
        manager->ShowUnitInfo(unit);
    }
    if (IsLocation()) {
        manager->ShowLocationInfo(&Data());
    }
}

void TerrainTile::CloseInfoPanel()
{
    if (auto* manager = _viraDuravoGameManager.Get()) {
        manager->CloseUnitInfo();
    }
}

} // namespace Vesk::Gameplay
