#pragma once

// The battle's info panel: a unit section (card, ability tags, debuff and side rows),
// a location section and an equipment section, shown and hidden independently. Units,
// tiles and the inventory open it on hover, press or touch-hold and close it when the
// pointer leaves or the hold ends.

#include "engine/core/Color.hpp"
#include "engine/core/Ref.hpp"
#include "game/Gameplay/Enums/TerrainData.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <array>
#include <memory>
#include <optional>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
} // namespace engine

namespace Vesk::Core {
class Item;
}

namespace Vesk::UI {
class ItemShopButton;
class RecruitButton;
} // namespace Vesk::UI

namespace Vesk::Gameplay {

class AbilityTag;
class AbilityTagManager;
class TerrainInfoDisplay;
class TerrainManager;
class TileUnit;

class HoverUnitInfo : public UI::LocalizeUpdater
{
public:
    static constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Ref<engine::GameObject> _unitDisplayPanel;
    engine::Ref<engine::GameObject> _terrainDisplayPanel;
    engine::Ref<engine::GameObject> _equipmentInfo;
    engine::Ref<UI::ItemShopButton> _itemShopButton;
    engine::Ref<UI::RecruitButton> _currentUnit;
    engine::Ref<AbilityTagManager> _abiTagManager;
    engine::Ref<AbilityTagManager> _itemAbiTagManager;
    engine::Ref<AbilityTagManager> _locationAbiTagManager;
    engine::Ref<TerrainInfoDisplay> _terrainInfoDisplay;
    engine::Ref<engine::ui::Text> _description;
    // Charmed, stunned, weakened, blighted, silenced, injured.
    std::array<engine::Ref<AbilityTag>, 6> _debuffs;
    // Melee, range, defend, effect.
    std::array<engine::Ref<AbilityTag>, 4> _sideTag;

    void SetupText(TileUnit* unit);
    void SetupTerrainText(const TerrainData* terrainData);
    void SetupItemText(const std::shared_ptr<Core::Item>& item);
    void Close();

    bool IsClosed() const { return _isClosed; }
    TileUnit* DisplayedUnit() const { return _currentDisplayedUnit.Get(); }
    const std::shared_ptr<Core::Item>& DisplayedItem() const { return _currentDisplayedItem; }
    const std::optional<TerrainData>& DisplayedTerrain() const { return _currentDisplayedTerrain; }

protected:
    void Awake() override;
    void Update() override;

private:
    void FillDebuffs(const TileUnit& unit);
    void FillSides(const TileUnit& unit);
    void RefreshTerrainDescriptionColor();

    engine::Ref<TileUnit> _currentDisplayedUnit;
    std::shared_ptr<Core::Item> _currentDisplayedItem;
    std::optional<TerrainData> _currentDisplayedTerrain;
    engine::Ref<TerrainManager> _terrainManager;
    engine::Color _terrainDescriptionDefaultColor = engine::Color::White();
    bool _isClosed = true;
};

} // namespace Vesk::Gameplay
