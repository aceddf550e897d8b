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
constexpr const char* RING_STATES[] = {"IsAffect", "IsSelect", "IsTarget", "IsCast"};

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
    const bool dominated = tile.Indicator().GetBool(TerrainTile::DominatedIndicator);
    return dominated && faction != static_cast<int>(UnitType::None) ? FactionColors::Of(faction) : GROUND;
}

void TerrainTileView::Refresh()
{
    const auto* tile = GetGameObject().GetComponent<TerrainTile>();
    if (tile == nullptr) {
        return;
    }
    if (auto* ground = _ground.Get()) {
        ground->Tint = GroundColor(*tile);
    }
    if (auto* outline = _outline.Get()) {
        // Plain ground never shows the border, even when set up through a location definition.
        const bool border = tile->LocationBorderShown() && tile->IsLocation();
        outline->Tint = border ? LOCATION_BORDER : OUTLINE;
        outline->Thickness = _diameter * (border ? BORDER_THICKNESS : OUTLINE_THICKNESS);
    }
    for (auto [renderer, path] : {std::pair{_imageBase.Get(), &tile->ImageBase()},
                                  std::pair{_imagePopup.Get(), &tile->ImagePopup()}}) {
        if (renderer != nullptr) {
            // A definition without a picture leaves only the folder in the path.
            const bool shown = !path->empty() && path->back() != '/';
            renderer->Sprite = shown ? *path : std::string();
            renderer->SetEnabled(shown);
        }
    }
    auto* ring = _indicator.Get();
    if (ring == nullptr) {
        return;
    }
    bool shown = false;
    for (const char* state : RING_STATES) {
        shown = shown || tile->Indicator().GetBool(state);
    }
    const engine::Color faction = FactionColors::Of(tile->IndicatorFaction());
    ring->Tint = tile->Indicator().GetBool("IsTarget") ? TARGET : faction;
    ring->SetEnabled(shown);
    // The block is rewritten only when the faction changes.
    if (_shownFaction != tile->IndicatorFaction()) {
        engine::render::MaterialPropertyBlock block;
        ring->GetPropertyBlock(block);
        block.SetColor("_UnitFactionColor", faction);
        ring->SetPropertyBlock(block);
        _shownFaction = tile->IndicatorFaction();
    }
}

} // namespace Vesk::Gameplay
