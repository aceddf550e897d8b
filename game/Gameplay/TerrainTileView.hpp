#pragma once

// How a hex tile looks: a filled hexagon of plain ground or, while a faction
// dominates it, of that faction's colour; a dark outline, gold round a location; the
// location's ground and raised pictures; and an inner ring for the indicator states
// (playable, selected, target, cast) in the indicator's faction colour, which also
// goes into the ring's property block as "_UnitFactionColor". Every late update it
// reads what its tile shows and touches the renderers only when that changed; it
// never changes the tile.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/Gameplay/ViewSnapshot.hpp"

#include <string>

namespace engine {
class GameObject;
}

namespace Vesk::Gameplay {

class TerrainTile;

class TerrainTileView : public engine::Component
{
public:
    static constexpr int SORTING_LAYER = 0;
    static constexpr engine::Color GROUND{0.22f, 0.25f, 0.29f, 1.0f};
    static constexpr engine::Color OUTLINE{0.07f, 0.08f, 0.09f, 1.0f};
    static constexpr engine::Color LOCATION_BORDER{0.95f, 0.78f, 0.3f, 1.0f};
    static constexpr engine::Color TARGET{1.0f, 0.55f, 0.1f, 1.0f};
    // The hexagon is drawn pointy side up: a flat-topped hexagon turned by this much.
    static constexpr float HEX_ROTATION = 30.0f;

    // Adds the view and its renderers to a tile object; diameter is corner to corner.
    static TerrainTileView& Attach(engine::GameObject& tileObject, float diameter);

    // The ground colour the tile shows now: its dominating faction's, else plain ground.
    static engine::Color GroundColor(const TerrainTile& tile);
    // Reads the tile and updates every renderer, changed or not.
    void Refresh() { Redraw(true); }

    float Diameter() const { return _diameter; }
    engine::render::ShapeRenderer* Ground() const { return _ground.Get(); }
    engine::render::ShapeRenderer* Outline() const { return _outline.Get(); }
    engine::render::ShapeRenderer* IndicatorRing() const { return _indicator.Get(); }
    engine::render::SpriteRenderer* LocationBase() const { return _imageBase.Get(); }
    engine::render::SpriteRenderer* LocationPopup() const { return _imagePopup.Get(); }

protected:
    void LateUpdate() override { Redraw(false); }

private:
    // Everything the renderers take from the tile.
    struct Shown
    {
        int Faction = 0;
        bool Dominated = false;
        bool Border = false;
        bool Ring = false;
        bool Target = false;
        std::string ImageBase;
        std::string ImagePopup;

        bool operator==(const Shown&) const = default;
    };

    static void Read(const TerrainTile& tile, Shown& shown);
    void Redraw(bool always);
    void Apply(const Shown& shown);

    // Looked up once.
    engine::Ref<TerrainTile> _tile;
    float _diameter = 2.0f;
    int _shownFaction = -1;
    ViewSnapshot<Shown> _snapshot;
    engine::Ref<engine::render::ShapeRenderer> _ground;
    engine::Ref<engine::render::ShapeRenderer> _outline;
    engine::Ref<engine::render::ShapeRenderer> _indicator;
    engine::Ref<engine::render::SpriteRenderer> _imageBase;
    engine::Ref<engine::render::SpriteRenderer> _imagePopup;
};

} // namespace Vesk::Gameplay
