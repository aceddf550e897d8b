#pragma once

// How a unit card looks, on the board, in a hand or in a pile: a frame in its
// faction's colour (also written as "_UnitFactionColor" into the frame's property
// block), the card picture (the unit's picture in its selected skin, or the
// portrait of a headquarters) mirrored for Red and Green, the rarity edge, the
// cost, attack and HP labels, and the six side icons set round the card under the
// unit's rotation root so they turn with its facing. A card lying in a deck or
// discard pile shows its back: the frame alone. Every late update it reads what its
// unit shows and touches the renderers only when that changed; it never changes the
// unit.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "game/Animation/UnitSpriteMaterialAnimationController.hpp"
#include "game/Gameplay/ViewSnapshot.hpp"

#include <array>
#include <string>

namespace engine {
class GameObject;
}

namespace Vesk::Gameplay {

class CardsPile;
class TileUnit;

class TileUnitView : public engine::Component
{
public:
    static constexpr int SIDE_COUNT = 6;
    // Units standing on the board draw over the tiles; cards in piles over both.
    static constexpr int BOARD_LAYER = 10;
    static constexpr int CARD_LAYER = 20;
    static constexpr engine::Color BASE_RARITY{0.78f, 0.8f, 0.84f, 1.0f};
    static constexpr engine::Color BLESSED_RARITY{1.0f, 0.82f, 0.25f, 1.0f};

    // Adds the view and its renderers to a unit object; scale 1 fits tiles 2 units apart.
    static TileUnitView& Attach(engine::GameObject& unitObject, float scale);

    // The picture a unit shows: a headquarters' portrait, else its card picture.
    static std::string PicturePath(const TileUnit& unit);
    // The board direction of side icon k for a facing of steps turns to the right.
    static int IconDirection(int icon, int steps)
    {
        return ((icon + steps) % SIDE_COUNT + SIDE_COUNT) % SIDE_COUNT;
    }
    // Reads the unit and updates every renderer, changed or not.
    void Refresh() { Redraw(true); }

    bool FaceDown() const { return _faceDown; }
    engine::render::ShapeRenderer* Frame() const { return _frame.Get(); }
    engine::render::SpriteRenderer* Picture() const { return _picture.Get(); }
    engine::render::TextRenderer* HpText() const { return _hp.Get(); }
    engine::render::TextRenderer* AttackText() const { return _attack.Get(); }
    engine::render::TextRenderer* CostText() const { return _cost.Get(); }
    // Side icon k, placed in board direction k at facing 0.
    engine::render::SpriteRenderer* SideIcon(int icon) const;

protected:
    void LateUpdate() override { Redraw(false); }

private:
    struct Part
    {
        engine::render::RendererComponent* Renderer;
        int Order;
    };
    struct Number
    {
        std::string Text;
        bool Visible = false;

        bool operator==(const Number&) const = default;
    };
    // Everything the renderers take from the unit and from the pile it lies in.
    struct Shown
    {
        bool FaceDown = false;
        bool Fighter = false;
        bool OnTerrain = false;
        engine::Color Faction;
        std::string Picture;
        float Flip = 1.0f;
        int Rarity = -1;
        Number Hp;
        Number Power;
        Number Cost;
        // The icon path in each direction of the card, empty where none shows.
        std::array<std::string, SIDE_COUNT> Sides;
        int StackOrder = 0;

        bool operator==(const Shown&) const = default;
    };

    const CardsPile* Pile() const;
    static bool LiesInClosedPile(const CardsPile& pile);
    int StackOrder(const CardsPile& pile) const;
    void Read(const TileUnit& unit, Shown& shown) const;
    void Redraw(bool always);
    void Apply(const Shown& shown);
    void ApplyLabels(const Shown& shown);
    void ApplySides(const Shown& shown);
    void Sort(int layer, int baseOrder);

    // Looked up once: the unit shown and the rotation root the side icons turn with.
    engine::Ref<TileUnit> _unit;
    engine::Ref<engine::GameObject> _rotation;
    float _scale = 1.0f;
    bool _faceDown = false;
    ViewSnapshot<Shown> _snapshot;
    engine::Ref<engine::render::ShapeRenderer> _frame;
    engine::Ref<engine::render::ShapeRenderer> _rarity;
    engine::Ref<engine::render::SpriteRenderer> _picture;
    engine::Ref<Animation::UnitSpriteMaterialAnimationController> _pictureMaterial;
    engine::Ref<engine::render::ShapeRenderer> _hpBadge;
    engine::Ref<engine::render::ShapeRenderer> _attackBadge;
    engine::Ref<engine::render::TextRenderer> _hp;
    engine::Ref<engine::render::TextRenderer> _attack;
    engine::Ref<engine::render::TextRenderer> _cost;
    std::array<engine::Ref<engine::render::SpriteRenderer>, SIDE_COUNT> _sides;
    std::array<engine::Ref<Animation::UnitSpriteMaterialAnimationController>, SIDE_COUNT> _sideMaterials;
};

} // namespace Vesk::Gameplay
