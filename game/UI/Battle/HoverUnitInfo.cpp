/*
 * Fills and hides the three sections of the battle info panel and remembers what each one shows.
 * SetupText is the entry for a unit and goes on to the location and equipment setups for what the
 * unit stands on and carries; those two can also be called alone to open just their section. The
 * displayed unit, item, terrain and the closed flag are shared state: the setups write them, Close
 * clears them, and Update uses them to keep the location text's colour current while its section
 * is visible.
 */
#include "game/UI/Battle/HoverUnitInfo.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/Equipment.hpp"
#include "game/Gameplay/TerrainManager.hpp"
#include "game/Gameplay/TerrainTile.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/UI/Battle/TerrainInfoDisplay.hpp"
#include "game/UI/Cards/AbilityTag.hpp"
#include "game/UI/Cards/AbilityTagManager.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/Cards/ItemShopButton.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::Gameplay {

namespace {

// Shows or hides one tag row. A hidden row skips the localization and keeps its old text, which is
// replaced the next time it is shown.
void SetRow(const engine::Ref<AbilityTag>& row, bool shown, const char* nameKey)
{
    if (!row) {
        return;
    }
    if (shown) {
        const std::string key = nameKey;
        // The description key is derived from the name key: "Gameplay_Side_Range" gives the name
        // and "Gameplay_Side_Range_Desc" the text.
        row->Setup(UI::VeskLocalizeManager::Localize(key), UI::VeskLocalizeManager::Localize(key + "_Desc"));
    }
    row->GetGameObject().SetActive(shown);
}

void SetManagerShown(const engine::Ref<AbilityTagManager>& manager, bool shown)
{
    if (manager) {
        manager->GetGameObject().SetActive(shown);
    }
}

} // namespace

void HoverUnitInfo::Awake()
{
    _terrainManager.Reset(engine::Engine::Current().FindObjectOfType<TerrainManager>(true));
    // The authored colour is taken before any refresh tints the text, so it can be restored when
    // the location's effect is not used up.
    if (_terrainInfoDisplay && _terrainInfoDisplay->Desc) {
        _terrainDescriptionDefaultColor = _terrainInfoDisplay->Desc->Tint;
    }
}

void HoverUnitInfo::Update()
{
    // The effect can be used while the panel is open, so the colour is checked every frame, but
    // only while a location is really on screen.
    if (!_isClosed && _currentDisplayedTerrain && _terrainDisplayPanel && _terrainDisplayPanel->ActiveInHierarchy()) {
        RefreshTerrainDescriptionColor();
    }
}

// Shows a unit with its location and equipment, replacing or hiding every section so that nothing
// of the previous unit remains.
void HoverUnitInfo::SetupText(TileUnit* unit)
{
    // Repeated hover calls for the unit already shown cost nothing. The closed flag is part of the
    // test so that a closed panel is filled again.
    if (unit == nullptr || (unit == _currentDisplayedUnit.Get() && !_isClosed)) {
        return;
    }
    _currentDisplayedUnit.Reset(unit);
    _isClosed = false;
    // A unit whose effect was removed gets a grey description, and white is set explicitly because
    // the same text serves the next unit.
    if (_description) {
        _description->Tint = unit->WasRemoveEffect() ? GREY : engine::Color::White();
    }
    UI::CardWidgets::SetShown(_unitDisplayPanel, true);
    // A unit without a location or equipment must not show the last unit's.
    TerrainTile* tile = unit->CurrentTerrain();
    // Terrain of type None counts as no location, just like a missing tile.
    if (tile != nullptr && tile->Data().Type != TerrainType::None) {
        SetupTerrainText(&tile->Data());
    } else {
        // Dropping the stored terrain also stops Update from recolouring a hidden text.
        _currentDisplayedTerrain.reset();
        UI::CardWidgets::SetShown(_terrainDisplayPanel, false);
        SetManagerShown(_locationAbiTagManager, false);
    }
    if (unit->CurrentEquipment()) {
        SetupItemText(unit->CurrentEquipment());
    } else {
        _currentDisplayedItem.reset();
        UI::CardWidgets::SetShown(_equipmentInfo, false);
        SetManagerShown(_itemAbiTagManager, false);
    }
    if (_currentUnit) {
        _currentUnit->Setup(unit->Data(), false, unit->IsBuilding);
    }
    if (_abiTagManager) {
        // A unit without an effect passes an empty EffectData, so the tags are rebuilt and not
        // left from the last unit.
        _abiTagManager->Setup(unit->Data().Effect.value_or(EffectData{}), unit->IsSummon);
        _abiTagManager->GetGameObject().SetActive(true);
    }
    FillDebuffs(*unit);
    FillSides(*unit);
}

// The row order must match the order of the debuff array set in the scene, since rows are picked
// by index alone.
void HoverUnitInfo::FillDebuffs(const TileUnit& unit)
{
    SetRow(_debuffs[0], unit.WasCharmed(), "Gameplay_Debuff_Charmed");
    SetRow(_debuffs[1], unit.IsStun, "Gameplay_Debuff_Stunned");
    SetRow(_debuffs[2], unit.Weaken(), "Gameplay_Debuff_Weaken");
    SetRow(_debuffs[3], unit.Blight(), "Gameplay_Debuff_Blight");
    SetRow(_debuffs[4], unit.WasRemoveEffect(), "Gameplay_Debuff_Silenced");
    SetRow(_debuffs[5], unit.Injury(), "Gameplay_Debuff_Injury");
}

// A piercing side counts as its plain kind. Sides of PierceAttack and Defend show the melee and
// defend rows and hide range and effect.
void HoverUnitInfo::FillSides(const TileUnit& unit)
{
    const auto& sides = unit.SideTypes();
    auto has = [&sides](SideType a, SideType b) {
        return std::find(sides.begin(), sides.end(), a) != sides.end() ||
               std::find(sides.begin(), sides.end(), b) != sides.end();
    };
    SetRow(_sideTag[0], has(SideType::Attack, SideType::PierceAttack), "Gameplay_Side_Melee");
    SetRow(_sideTag[1], has(SideType::Range, SideType::PierceRange), "Gameplay_Side_Range");
    // The helper takes two types, so a kind with no piercing variant passes the same one twice.
    SetRow(_sideTag[2], has(SideType::Defend, SideType::Defend), "Gameplay_Side_Defend");
    SetRow(_sideTag[3], has(SideType::EffectedTile, SideType::EffectedTile), "Gameplay_Side_Effect");
}

void HoverUnitInfo::SetupTerrainText(const TerrainData* terrainData)
{
    if (terrainData == nullptr) {
        return;
    }
    // The terrain is copied, so later colour refreshes do not depend on the caller's pointer
    // staying valid.
    _currentDisplayedTerrain = *terrainData;
    _isClosed = false;
    UI::CardWidgets::SetShown(_terrainDisplayPanel, true);
    if (_terrainInfoDisplay) {
        UI::CardWidgets::SetLabel(_terrainInfoDisplay->Name, UI::VeskLocalizeManager::Localize(terrainData->Name));
        if (_terrainInfoDisplay->Image) {
            _terrainInfoDisplay->Image->Sprite = "Gameplay/Terrain/" + terrainData->ImagePortraitPath;
        }
        UI::CardWidgets::SetLabel(_terrainInfoDisplay->Desc, UI::VeskLocalizeManager::Localize(terrainData->Desc));
    }
    // Must follow the store above, because the refresh reads the type from the stored terrain.
    RefreshTerrainDescriptionColor();
    if (_locationAbiTagManager) {
        _locationAbiTagManager->Setup(*terrainData);
        _locationAbiTagManager->GetGameObject().SetActive(true);
    }
}

void HoverUnitInfo::SetupItemText(const std::shared_ptr<Core::Item>& item)
{
    if (!item) {
        return;
    }
    // Holds shared ownership, which keeps the item alive while it is displayed.
    _currentDisplayedItem = item;
    _isClosed = false;
    UI::CardWidgets::SetShown(_equipmentInfo, true);
    if (_itemShopButton) {
        _itemShopButton->Setup(item, false);
    }
    if (_itemAbiTagManager) {
        _itemAbiTagManager->Setup(item.get());
        _itemAbiTagManager->GetGameObject().SetActive(true);
    }
}

void HoverUnitInfo::RefreshTerrainDescriptionColor()
{
    if (!_terrainInfoDisplay || !_terrainInfoDisplay->Desc || !_currentDisplayedTerrain) {
        return;
    }
    // Searches again when the reference is empty, so a terrain manager that appears after Awake,
    // or replaces a destroyed one, is still found.
    if (!_terrainManager) {
        _terrainManager.Reset(engine::Engine::Current().FindObjectOfType<TerrainManager>(true));
    }
    // Without a terrain manager the location counts as unused and keeps its default colour.
    const bool used = _terrainManager && _terrainManager->IsLocationEffectTypeUsedThisTurn(_currentDisplayedTerrain->Type);
    _terrainInfoDisplay->Desc->Tint = used ? GREY : _terrainDescriptionDefaultColor;
}

void HoverUnitInfo::Close()
{
    // Makes repeated closes free. Every setup clears the flag, so a panel opened only for a
    // location or an item is closed here too.
    if (_isClosed) {
        return;
    }
    UI::CardWidgets::SetShown(_equipmentInfo, false);
    UI::CardWidgets::SetShown(_terrainDisplayPanel, false);
    UI::CardWidgets::SetShown(_unitDisplayPanel, false);
    SetManagerShown(_itemAbiTagManager, false);
    SetManagerShown(_locationAbiTagManager, false);
    // Clearing these makes the Displayed accessors report nothing and releases the shared item.
    _currentDisplayedUnit.Reset();
    _currentDisplayedItem.reset();
    _currentDisplayedTerrain.reset();
    _isClosed = true;
}

} // namespace Vesk::Gameplay
