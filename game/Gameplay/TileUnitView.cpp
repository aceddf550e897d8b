#include "game/Gameplay/TileUnitView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/Gameplay/TileUnit.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <algorithm>
#include <cmath>

namespace Vesk::Gameplay {

namespace {

// Card geometry for tiles two units apart; the view's scale multiplies all of it.
constexpr engine::Vector2 FRAME_SIZE{1.0f, 1.2f};
constexpr engine::Vector2 PICTURE_SIZE{0.86f, 0.86f};
constexpr engine::Vector2 PICTURE_AT{0.0f, 0.1f};
constexpr float RARITY_THICKNESS = 0.04f;
constexpr engine::Vector2 COST_AT{-0.36f, 0.48f};
constexpr engine::Vector2 ATTACK_AT{-0.33f, -0.45f};
constexpr engine::Vector2 HP_AT{0.33f, -0.45f};
constexpr float BADGE_SIZE = 0.34f;
constexpr float NUMBER_SIZE = 0.26f;
constexpr float COST_SIZE = 0.22f;
constexpr float SIDE_RADIUS = 0.86f;
constexpr float SIDE_ICON_SIZE = 0.3f;
// A headquarters is a flag: its portrait above the tile's centre, its HP below.
constexpr engine::Vector2 HQ_PICTURE_AT{0.0f, 0.48f};
constexpr engine::Vector2 HQ_PICTURE_SIZE{0.7f, 0.7f};
constexpr engine::Vector2 HQ_FRAME_SIZE{0.8f, 0.8f};
constexpr engine::Vector2 HQ_HP_AT{0.0f, -0.55f};
constexpr engine::Color BADGE{0.1f, 0.1f, 0.12f, 0.9f};
constexpr engine::Color HP_BADGE{0.55f, 0.08f, 0.1f, 0.95f};
constexpr engine::Color BACK_SHADE{0.55f, 0.55f, 0.55f, 1.0f};

// Draw order of each part inside one card.
enum PartOrder
{
    FRAME_ORDER,
    PICTURE_ORDER,
    RARITY_ORDER,
    BADGE_ORDER,
    TEXT_ORDER,
    SIDE_ORDER,
    ORDERS_PER_CARD
};

template <class T>
T& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 at)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.SetLocalPosition(at);
    return object.AddComponent<T>();
}

engine::render::ShapeRenderer& Shape(engine::GameObject& parent, const char* name, engine::Vector2 at,
                                     engine::render::ShapeKind kind, engine::Vector2 size, engine::Color tint)
{
    auto& shape = Child<engine::render::ShapeRenderer>(parent, name, at);
    shape.Shape = kind;
    shape.Size = size;
    shape.Tint = tint;
    return shape;
}

engine::render::TextRenderer& Label(engine::GameObject& parent, const char* name, engine::Vector2 at,
                                    float size)
{
    auto& text = Child<engine::render::TextRenderer>(parent, name, at);
    engine::text::TextStyle style;
    style.FontSize = size;
    style.Bold = true;
    text.Block.SetStyle(style);
    engine::text::TextLayoutSettings settings;
    settings.Wrap = false;
    settings.Horizontal = engine::text::HorizontalAlignment::Center;
    text.Block.SetSettings(settings);
    return text;
}

void Show(engine::render::RendererComponent* renderer, bool shown)
{
    if (renderer != nullptr && renderer->IsEnabled() != shown) {
        renderer->SetEnabled(shown);
    }
}

const std::string& PictureOf(const TileUnit& unit)
{
    return unit.IsBuilding || unit.MainTexturePath().empty() ? unit.Data().PortraitPath
                                                             : unit.MainTexturePath();
}

void WriteFactionColor(engine::render::RendererComponent& renderer, const engine::Color& color)
{
    engine::render::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    if (block.GetColor("_UnitFactionColor") != color) {
        block.SetColor("_UnitFactionColor", color);
        renderer.SetPropertyBlock(block);
    }
}

} // namespace

TileUnitView& TileUnitView::Attach(engine::GameObject& unitObject, float scale)
{
    using engine::render::ShapeKind;
    auto& view = unitObject.AddComponent<TileUnitView>();
    view._scale = scale;
    const auto* unit = unitObject.GetComponent<TileUnit>();
    const bool flag = unit != nullptr && unit->IsBuilding;
    const engine::Vector2 pictureAt = (flag ? HQ_PICTURE_AT : PICTURE_AT) * scale;

    if (!flag) {
        // The pointer picks a card up by its frame; a headquarters is reached through its tile.
        unitObject.AddComponent<engine::physics::BoxCollider2D>().Size = FRAME_SIZE * scale;
    }
    view._frame.Reset(&Shape(unitObject, "CardFrame", flag ? pictureAt : engine::Vector2{},
                             ShapeKind::Rectangle, (flag ? HQ_FRAME_SIZE : FRAME_SIZE) * scale,
                             engine::Color::White()));
    auto& picture = Child<engine::render::SpriteRenderer>(unitObject, "CardPicture", pictureAt);
    picture.Size = (flag ? HQ_PICTURE_SIZE : PICTURE_SIZE) * scale;
    view._picture.Reset(&picture);
    view._pictureMaterial.Reset(
        &picture.GetGameObject().AddComponent<Animation::UnitSpriteMaterialAnimationController>());
    auto& rarity =
        Shape(unitObject, "RarityFrame", {}, ShapeKind::Rectangle, FRAME_SIZE * scale, BASE_RARITY);
    rarity.Filled = false;
    rarity.Thickness = RARITY_THICKNESS * scale;
    view._rarity.Reset(&rarity);

    const engine::Vector2 hpAt = (flag ? HQ_HP_AT : HP_AT) * scale;
    const engine::Vector2 badge{BADGE_SIZE * scale, BADGE_SIZE * scale};
    view._hpBadge.Reset(&Shape(unitObject, "HpBadge", hpAt, ShapeKind::Circle, badge, HP_BADGE));
    view._attackBadge.Reset(
        &Shape(unitObject, "AttackBadge", ATTACK_AT * scale, ShapeKind::Circle, badge, BADGE));
    view._hp.Reset(&Label(unitObject, "HP", hpAt, NUMBER_SIZE * scale));
    view._attack.Reset(&Label(unitObject, "Attack", ATTACK_AT * scale, NUMBER_SIZE * scale));
    view._cost.Reset(&Label(unitObject, "Cost", COST_AT * scale, COST_SIZE * scale));

    // The icons turn with the rotation root when the unit has one.
    engine::GameObject* root = unitObject.FindChild("Rotation");
    view._rotation.Reset(root);
    if (root == nullptr) {
        root = &engine::GameObject::Create("Sides", &unitObject);
    }
    for (int k = 0; k < SIDE_COUNT; ++k) {
        // Direction 0 is north-east and they run clockwise: 60 degrees less per step.
        const float angle = 60.0f - 60.0f * static_cast<float>(k);
        const engine::Vector2 at = engine::Vector2{SIDE_RADIUS * scale, 0.0f}.Rotated(angle);
        auto& icon = Child<engine::render::SpriteRenderer>(*root, "Side" + std::to_string(k), at);
        icon.GetGameObject().SetLocalRotation(angle - 90.0f);
        icon.Size = {SIDE_ICON_SIZE * scale, SIDE_ICON_SIZE * scale};
        view._sides[static_cast<std::size_t>(k)].Reset(&icon);
        view._sideMaterials[static_cast<std::size_t>(k)].Reset(
            &icon.GetGameObject().AddComponent<Animation::UnitSpriteMaterialAnimationController>());
    }
    view.Refresh();
    return view;
}

std::string TileUnitView::PicturePath(const TileUnit& unit)
{
    return PictureOf(unit);
}

engine::render::SpriteRenderer* TileUnitView::SideIcon(int icon) const
{
    return icon >= 0 && icon < SIDE_COUNT ? _sides[static_cast<std::size_t>(icon)].Get() : nullptr;
}

const CardsPile* TileUnitView::Pile() const
{
    // A card in a pile sits in a holder under the pile's object.
    const engine::GameObject* holder = GetGameObject().GetParent();
    const engine::GameObject* pileObject = holder != nullptr ? holder->GetParent() : nullptr;
    return pileObject != nullptr ? pileObject->GetComponent<CardsPile>() : nullptr;
}

bool TileUnitView::LiesInClosedPile(const CardsPile& pile)
{
    const engine::GameObject* side = pile.GetGameObject().GetParent();
    const auto* manager = side != nullptr ? side->GetComponent<DemoScript>() : nullptr;
    return manager != nullptr && (manager->deck.Get() == &pile || manager->discard.Get() == &pile);
}

int TileUnitView::StackOrder(const CardsPile& pile) const
{
    // Later cards of the pile lie over earlier ones.
    const auto cards = pile.Cards();
    const auto it = std::find(cards.begin(), cards.end(), &GetGameObject());
    return it == cards.end() ? 0 : static_cast<int>(it - cards.begin());
}

void TileUnitView::Read(const TileUnit& unit, Shown& shown) const
{
    const CardsPile* pile = Pile();
    shown.FaceDown = pile != nullptr && LiesInClosedPile(*pile);
    shown.Fighter = !unit.IsBuilding;
    shown.OnTerrain = unit.CurrentTerrain() != nullptr;
    shown.Faction = unit.FactionColor();
    // Assigned into the scratch, so a frame without changes allocates nothing.
    shown.Picture = PictureOf(unit);
    shown.Flip = unit.UnitFlipFaction();
    shown.Rarity = unit.ShownRarityFrame();
    for (auto [number, label] :
         {std::pair{&shown.Hp, &unit.HpLabel()}, std::pair{&shown.Power, &unit.PowerLabel()},
          std::pair{&shown.Cost, &unit.DeployCostDisplay()}}) {
        number->Text = label->Text;
        number->Visible = label->Visible;
    }
    const bool turns = _rotation.Get() != nullptr;
    const int steps = turns ? static_cast<int>(std::lround(unit.CurrentRotationAngle() / 60.0f)) : 0;
    const auto& types = unit.SideTypes();
    const auto& indicators = unit.SideIndicators();
    for (int k = 0; k < SIDE_COUNT; ++k) {
        const auto d = static_cast<std::size_t>(IconDirection(k, steps));
        const bool hasSide = d < types.size() && types[d] != SideType::None && d < indicators.size();
        auto& side = shown.Sides[static_cast<std::size_t>(k)];
        if (hasSide) {
            side = indicators[d].IconPath;
        } else {
            side.clear();
        }
    }
    shown.StackOrder = pile != nullptr ? StackOrder(*pile) : 0;
}

void TileUnitView::Redraw(bool always)
{
    if (!_unit) {
        _unit.Reset(GetGameObject().GetComponent<TileUnit>());
    }
    const TileUnit* unit = _unit.Get();
    if (unit == nullptr) {
        return;
    }
    Read(*unit, _snapshot.Next());
    if (_snapshot.Take(always)) {
        Apply(_snapshot.Current());
    }
}

void TileUnitView::Apply(const Shown& shown)
{
    _faceDown = shown.FaceDown;
    const bool face = !_faceDown;
    if (auto* frame = _frame.Get()) {
        frame->Tint = face ? shown.Faction : shown.Faction * BACK_SHADE;
        WriteFactionColor(*frame, shown.Faction);
    }
    if (auto* picture = _picture.Get()) {
        picture->Sprite = shown.Picture;
        Show(picture, face && !shown.Picture.empty());
        if (auto* material = _pictureMaterial.Get()) {
            material->MainTex = shown.Picture;
            material->UnitFlipFaction = shown.Flip;
            material->Refresh();
        }
    }
    if (auto* rarity = _rarity.Get()) {
        rarity->Tint = shown.Rarity == 1 ? BLESSED_RARITY : BASE_RARITY;
        Show(rarity, face && shown.Rarity >= 0);
    }
    ApplyLabels(shown);
    ApplySides(shown);
    const bool onBoard = !shown.Fighter || shown.OnTerrain;
    Sort(onBoard ? BOARD_LAYER : CARD_LAYER, shown.StackOrder * ORDERS_PER_CARD);
}

void TileUnitView::ApplyLabels(const Shown& shown)
{
    const bool visible = !shown.FaceDown;
    if (auto* hp = _hp.Get()) {
        hp->SetText(shown.Hp.Text);
        Show(hp, visible && shown.Hp.Visible);
        Show(_hpBadge.Get(), visible && shown.Hp.Visible);
    }
    const bool fighter = visible && shown.Fighter;
    if (auto* attack = _attack.Get()) {
        attack->SetText(shown.Power.Text);
        Show(attack, fighter && shown.Power.Visible);
        Show(_attackBadge.Get(), fighter && shown.Power.Visible);
    }
    if (auto* cost = _cost.Get()) {
        // The cost matters until the card is on the board.
        cost->SetText(shown.Cost.Text);
        Show(cost, fighter && !shown.OnTerrain && shown.Cost.Visible);
    }
}

void TileUnitView::ApplySides(const Shown& shown)
{
    for (std::size_t k = 0; k < SIDE_COUNT; ++k) {
        auto* icon = _sides[k].Get();
        if (icon == nullptr) {
            continue;
        }
        const std::string& path = shown.Sides[k];
        icon->Sprite = path;
        Show(icon, !shown.FaceDown && !path.empty());
        if (auto* material = _sideMaterials[k].Get()) {
            material->MainTex = path;
            material->Refresh();
        }
    }
}

void TileUnitView::Sort(int layer, int baseOrder)
{
    const Part parts[] = {{_frame.Get(), FRAME_ORDER},       {_picture.Get(), PICTURE_ORDER},
                          {_rarity.Get(), RARITY_ORDER},     {_hpBadge.Get(), BADGE_ORDER},
                          {_attackBadge.Get(), BADGE_ORDER}, {_hp.Get(), TEXT_ORDER},
                          {_attack.Get(), TEXT_ORDER},       {_cost.Get(), TEXT_ORDER}};
    for (const Part& part : parts) {
        if (part.Renderer != nullptr) {
            part.Renderer->SortingLayer = layer;
            part.Renderer->SortingOrder = baseOrder + part.Order;
        }
    }
    for (const auto& side : _sides) {
        if (auto* icon = side.Get()) {
            icon->SortingLayer = layer;
            icon->SortingOrder = baseOrder + SIDE_ORDER;
        }
    }
}

} // namespace Vesk::Gameplay
