#include "game/Gameplay/TerrainTileView.hpp"

#include "engine/core/GameObject.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainTile.hpp"

#include <string>

namespace Vesk::Gameplay {

namespace {

constexpr float ROOT3_HALF = 0.8660254f;
// Sizes as shares of the tile's corner-to-corner diameter.
constexpr float GROUND_SHARE = 0.97f;
constexpr float RING_SHARE = 0.84f;
constexpr float OUTLINE_THICKNESS = 0.03f;
constexpr float BORDER_THICKNESS = 0.06f;
constexpr float RING_THICKNESS = 0.06f;
constexpr float POPUP_SHARE = 0.45f;
constexpr float POPUP_RAISE = 0.18f;
// The indicator bools that show the ring.
const engine::anim::ParameterId IS_AFFECT("IsAffect");
const engine::anim::ParameterId IS_TARGET("IsTarget");
const engine::anim::ParameterId IS_CAST("IsCast");

engine::Color GroundOf(int faction, bool dominated)
{
    return dominated && faction != static_cast<int>(UnitType::None) ? FactionColors::Of(faction)
                                                                    : TerrainTileView::GROUND;
}

template <class T>
T& Child(engine::GameObject& parent, const char* name, int order)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& renderer = object.AddComponent<T>();
    renderer.SortingLayer = TerrainTileView::SORTING_LAYER;
    renderer.SortingOrder = order;
    return renderer;
}

engine::render::ShapeRenderer& Hexagon(engine::GameObject& parent, const char* name, int order, float size,
                                       bool filled, float thickness)
{
    auto& shape = Child<engine::render::ShapeRenderer>(parent, name, order);
    shape.GetGameObject().SetLocalRotation(TerrainTileView::HEX_ROTATION);
    shape.Shape = engine::render::ShapeKind::Hexagon;
    shape.Size = {size, size};
    shape.Filled = filled;
    shape.Thickness = thickness;
    return shape;
}

} // namespace

TerrainTileView& TerrainTileView::Attach(engine::GameObject& tileObject, float diameter)
{
    auto& view = tileObject.AddComponent<TerrainTileView>();
    view._diameter = diameter;
    view._ground.Reset(&Hexagon(tileObject, "Ground", 0, diameter * GROUND_SHARE, true, 0.0f));
    // The pictures fit between the hexagon's flat sides.
    const float flats = diameter * ROOT3_HALF;
    auto& base = Child<engine::render::SpriteRenderer>(tileObject, "ImageBase", 1);
    base.Size = {flats * 0.9f, flats * 0.9f};
    view._imageBase.Reset(&base);
    auto& popup = Child<engine::render::SpriteRenderer>(tileObject, "ImagePopup", 2);
    popup.GetGameObject().SetLocalPosition({0.0f, diameter * POPUP_RAISE});
    popup.Size = {diameter * POPUP_SHARE, diameter * POPUP_SHARE};
    view._imagePopup.Reset(&popup);
    view._outline.Reset(&Hexagon(tileObject, "Outline", 3, diameter, false, diameter * OUTLINE_THICKNESS));
    view._indicator.Reset(
        &Hexagon(tileObject, "Indicator", 4, diameter * RING_SHARE, false, diameter * RING_THICKNESS));
    view.Refresh();
    return view;
}

engine::Color TerrainTileView::GroundColor(const TerrainTile& tile)
{
    const int faction = tile.IndicatorFaction();
    const bool dominated = tile.Indicator().GetBool(TerrainTile::IS_DOMINATED);
    return GroundOf(faction, dominated);
}

void TerrainTileView::Read(const TerrainTile& tile, Shown& shown)
{
    const auto& indicator = tile.Indicator();
    shown.Faction = tile.IndicatorFaction();
    shown.Dominated = indicator.GetBool(TerrainTile::IS_DOMINATED);
    // Plain ground never shows the border, even when set up through a location definition.
    shown.Border = tile.LocationBorderShown() && tile.IsLocation();
    shown.Target = indicator.GetBool(IS_TARGET);
    shown.Ring = shown.Target || indicator.GetBool(IS_AFFECT) || indicator.GetBool(TerrainTile::IS_SELECT) ||
                 indicator.GetBool(IS_CAST);
    // Assigned into the scratch, so a frame without changes allocates nothing.
    shown.ImageBase = tile.ImageBase();
    shown.ImagePopup = tile.ImagePopup();
}

void TerrainTileView::Redraw(bool always)
{
    if (!_tile) {
        _tile.Reset(GetGameObject().GetComponent<TerrainTile>());
    }
    const TerrainTile* tile = _tile.Get();
    if (tile == nullptr) {
        return;
    }
    Read(*tile, _snapshot.Next());
    if (_snapshot.Take(always)) {
        Apply(_snapshot.Current());
    }
}

void TerrainTileView::Apply(const Shown& shown)
{
    if (auto* ground = _ground.Get()) {
        ground->Tint = GroundOf(shown.Faction, shown.Dominated);
    }
    if (auto* outline = _outline.Get()) {
        outline->Tint = shown.Border ? LOCATION_BORDER : OUTLINE;
        outline->Thickness = _diameter * (shown.Border ? BORDER_THICKNESS : OUTLINE_THICKNESS);
    }
    for (auto [renderer, path] :
         {std::pair{_imageBase.Get(), &shown.ImageBase}, std::pair{_imagePopup.Get(), &shown.ImagePopup}}) {
        if (renderer != nullptr) {
            // A definition without a picture leaves only the folder in the path.
            const bool drawn = !path->empty() && path->back() != '/';
            renderer->Sprite = drawn ? *path : std::string();
            renderer->SetEnabled(drawn);
        }
    }
    auto* ring = _indicator.Get();
    if (ring == nullptr) {
        return;
    }
    const engine::Color faction = FactionColors::Of(shown.Faction);
    ring->Tint = shown.Target ? TARGET : faction;
    ring->SetEnabled(shown.Ring);
    // The block is rewritten only when the faction changes.
    if (_shownFaction != shown.Faction) {
        engine::render::MaterialPropertyBlock block;
        ring->GetPropertyBlock(block);
        block.SetColor("_UnitFactionColor", faction);
        ring->SetPropertyBlock(block);
        _shownFaction = shown.Faction;
    }
}

} // namespace Vesk::Gameplay
