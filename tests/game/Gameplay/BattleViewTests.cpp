#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Animation/UnitSpriteMaterialAnimationController.hpp"
#include "game/Camera/BattleCameraFraming.hpp"
#include "game/Gameplay/FactionColors.hpp"
#include "game/Gameplay/TerrainTileView.hpp"
#include "game/Gameplay/TileUnitView.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <cmath>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using engine::render::DrawCommand;
using engine::render::DrawKind;

// Tile ids on the radius-3 fixture: west headquarters 15, east headquarters 21.
constexpr int BLUE_HQ = 15;
constexpr int RED_HQ = 21;

MATCHER_P(Near, expected, "")
{
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

class BattleViewTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        Render = &Engine().AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
    }

    // Puts a unit on a tile as BattleFixture::Place does, with the look the scene builder gives cards.
    TileUnit& PlaceShown(int id, UnitType faction, int tileId)
    {
        TileUnit& unit = Place(id, faction, tileId);
        // The fixture's tiles lie sqrt(3) apart, the card look is made for 2.
        TileUnitView::Attach(unit.GetGameObject(), 0.8660254f);
        return unit;
    }

    const engine::render::DrawList& Frame() const { return Render->LastFrame(); }

    // The one command a renderer drew last frame; fails the test when it drew none or several.
    const DrawCommand* Drawn(const engine::Component* renderer) const
    {
        if (renderer == nullptr) {
            ADD_FAILURE() << "no renderer";
            return nullptr;
        }
        const auto commands = Frame().FromSource(renderer->GetInstanceID());
        if (commands.size() != 1) {
            ADD_FAILURE() << "renderer drew " << commands.size() << " commands";
            return nullptr;
        }
        return commands.front();
    }

    bool DrewAnything(const engine::Component* renderer) const
    {
        return !Frame().FromSource(renderer->GetInstanceID()).empty();
    }

    static TerrainTileView& ViewOf(const TerrainTile& tile)
    {
        return *tile.GetGameObject().GetComponent<TerrainTileView>();
    }
    static TileUnitView& ViewOf(const TileUnit& unit)
    {
        return *unit.GetGameObject().GetComponent<TileUnitView>();
    }

    // The text of the runs a label drew, joined.
    std::string TextOf(const engine::Component* label) const
    {
        std::string text;
        for (const DrawCommand* command : Frame().FromSource(label->GetInstanceID())) {
            text += command->Kind == DrawKind::Text ? command->Text : "";
        }
        return text;
    }

    engine::render::RenderService* Render = nullptr;
};

TEST_F(BattleViewTest, EveryTileDrawsAFilledAndAnOutlinedHexagonAtItsPlace)
{
    BuildBattle({0, 2}, {1});
    Step();
    int hexagons = 0;
    for (const DrawCommand& command : Frame().Commands()) {
        hexagons += command.Kind == DrawKind::Hexagon ? 1 : 0;
    }
    EXPECT_GE(hexagons, 2 * static_cast<int>(Board->Terrains().size()));
    for (const auto& tile : Board->Terrains()) {
        SCOPED_TRACE("tile " + std::to_string(tile->TileID));
        const TerrainTileView& view = ViewOf(*tile);
        const DrawCommand* ground = Drawn(view.Ground());
        const DrawCommand* outline = Drawn(view.Outline());
        ASSERT_TRUE(ground && outline);
        EXPECT_EQ(ground->Kind, DrawKind::Hexagon);
        EXPECT_TRUE(ground->Filled);
        EXPECT_FALSE(outline->Filled);
        EXPECT_THAT(ground->Position, Near(tile->GetGameObject().Position()));
        EXPECT_THAT(outline->Position, Near(tile->GetGameObject().Position()));
        // Pointy side up, corner to corner 2 / sqrt(3) of the fixture's spacing of sqrt(3).
        EXPECT_FLOAT_EQ(ground->Rotation, TerrainTileView::HEX_ROTATION);
        EXPECT_NEAR(outline->Size.x, 2.0f, 1e-3f);
        EXPECT_EQ(ground->Layer, TerrainTileView::SORTING_LAYER);
    }
}

TEST_F(BattleViewTest, LocationTilesShowTheirPicturesAndABorder)
{
    BuildBattle({0}, {1});
    ClearLocations();
    TerrainData well;
    well.Type = TerrainType::LightHouse;
    well.ImageBasePath = "LightHouse";
    well.ImagePopupPath = "LightHouse_Popup";
    TerrainTile* tile = Board->GetTile(18);
    tile->UpdateTerrainImage(well);
    Step();
    const TerrainTileView& view = ViewOf(*tile);
    const DrawCommand* base = Drawn(view.LocationBase());
    const DrawCommand* popup = Drawn(view.LocationPopup());
    ASSERT_TRUE(base && popup);
    EXPECT_EQ(base->Sprite, "Gameplay/Terrain/LightHouse");
    EXPECT_EQ(popup->Sprite, "Gameplay/Terrain/LightHouse_Popup");
    EXPECT_EQ(Drawn(view.Outline())->Tint, TerrainTileView::LOCATION_BORDER);
    // A plain tile, and a location whose definition has no picture, draw none.
    EXPECT_FALSE(DrewAnything(ViewOf(*Board->GetTile(17)).LocationBase()));
    EXPECT_EQ(Drawn(ViewOf(*Board->GetTile(17)).Outline())->Tint, TerrainTileView::OUTLINE);
    Board->GetTile(17)->UpdateTerrainImage(Board->AvailableTerrainData()[1]);
    Step();
    EXPECT_FALSE(DrewAnything(ViewOf(*Board->GetTile(17)).LocationBase()));
}

TEST_F(BattleViewTest, HeadquartersDrawTheirPortraitOnTilesOfTheirFactionColour)
{
    BuildBattle({0}, {1});
    Step();
    for (const auto& [tileId, faction] :
         {std::pair{BLUE_HQ, UnitType::Blue}, std::pair{RED_HQ, UnitType::Red}}) {
        SCOPED_TRACE("tile " + std::to_string(tileId));
        TerrainTile* tile = Board->GetTile(tileId);
        const TileUnit* hq = tile->Unit();
        ASSERT_NE(hq, nullptr);
        EXPECT_EQ(Drawn(ViewOf(*tile).Ground())->Tint, FactionColors::Of(faction));
        const DrawCommand* picture = Drawn(ViewOf(*hq).Picture());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Sprite, "Gameplay/Units/9999P");
        // The portrait stands above the tile's centre, so the centre shows the faction colour.
        EXPECT_GT(picture->Position.y - picture->Size.y * 0.5f, tile->GetGameObject().Position().y);
        // Red cards face the other way.
        EXPECT_EQ(picture->FlipX, faction == UnitType::Red);
        EXPECT_EQ(TextOf(ViewOf(*hq).HpText()), "30");
        EXPECT_FALSE(DrewAnything(ViewOf(*hq).AttackText()));
        EXPECT_EQ(Drawn(ViewOf(*hq).Frame())->Layer, TileUnitView::BOARD_LAYER);
    }
    // The one other sprite is the time-of-day dial's difficulty icon.
    EXPECT_EQ(Frame().Count(DrawKind::Sprite), 2 + 1) << "closed decks show only card backs";
}

TEST_F(BattleViewTest, ADeployedUnitDrawsItsCardLabelsAndFactionOnADominatedTile)
{
    BuildBattle({0}, {1});
    ClearLocations();
    TileUnit& knight = PlaceShown(0, UnitType::Blue, 16);
    Step();
    const TileUnitView& view = ViewOf(knight);
    const DrawCommand* picture = Drawn(view.Picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Sprite, "Gameplay/Units/0");
    EXPECT_EQ(picture->Layer, TileUnitView::BOARD_LAYER);
    EXPECT_NEAR(picture->Position.x, Board->GetTile(16)->GetGameObject().Position().x, 1e-3f);
    EXPECT_EQ(TextOf(view.HpText()), "3");
    EXPECT_EQ(TextOf(view.AttackText()), "2");
    EXPECT_FALSE(DrewAnything(view.CostText())) << "the cost shows only off the board";

    const engine::Color blue = FactionColors::Of(UnitType::Blue);
    EXPECT_EQ(Drawn(view.Frame())->Tint, blue);
    EXPECT_EQ(view.Frame()->PropertyBlock().GetColor("_UnitFactionColor"), blue);
    EXPECT_EQ(Drawn(ViewOf(*Board->GetTile(16)).Ground())->Tint, blue);
    EXPECT_EQ(Drawn(ViewOf(*Board->GetTile(17)).Ground())->Tint, TerrainTileView::GROUND);

    // A hit shows on the label; the tile loses its colour once it is cleared.
    knight.ModifyDamageToken(1, true);
    Board->GetTile(16)->ClearVacantUnitIndicator(true);
    Step();
    EXPECT_EQ(TextOf(view.HpText()), "2");
    EXPECT_EQ(Drawn(ViewOf(*Board->GetTile(16)).Ground())->Tint, TerrainTileView::GROUND);
}

TEST_F(BattleViewTest, PlayableTilesShowARingInTheSidesColour)
{
    BuildBattle({0}, {1});
    ClearLocations();
    Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Red), true);
    Step();
    const engine::Color red = FactionColors::Of(UnitType::Red);
    for (const auto& tile : Board->Terrains()) {
        SCOPED_TRACE("tile " + std::to_string(tile->TileID));
        const bool playable = tile->Indicator().GetBool("IsAffect");
        const auto* ring = ViewOf(*tile).IndicatorRing();
        ASSERT_EQ(DrewAnything(ring), playable);
        if (playable) {
            EXPECT_EQ(Drawn(ring)->Tint, red);
            EXPECT_EQ(ring->PropertyBlock().GetColor("_UnitFactionColor"), red);
        }
    }
}

TEST_F(BattleViewTest, SideIconsSitInTheirDirectionsAndTurnWithTheUnit)
{
    BuildBattle({0}, {1});
    ClearLocations();
    TileUnit& knight = PlaceShown(0, UnitType::Blue, 16);
    // Attack faces north-east (direction 0), Range south-west (3), direction 2 has no side.
    auto iconAt = [&](std::string_view path) -> const DrawCommand* { return Frame().FindSprite(path); };
    const engine::Vector2 centre = Board->GetTile(16)->GetGameObject().Position();
    auto direction = [&](const DrawCommand& icon) {
        const engine::Vector2 offset = icon.Position - centre;
        const float angle = std::atan2(offset.y, offset.x) * 57.29578f;
        // Direction d points at 60 - 60 d degrees.
        return static_cast<int>(std::lround((60.0f - angle) / 60.0f) + 6) % 6;
    };
    Step();
    ASSERT_NE(iconAt("Gameplay/Icons/Attack"), nullptr);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Attack")), 0);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Range")), 3);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/PierceAttack")), 5);
    EXPECT_EQ(Frame().Count(DrawKind::Sprite), 2 + 1 + 5 + 1) << "two portraits, the card, five sides, the dial's icon";

    knight.Rotate(true, true);
    StepSeconds(TileUnit::ROTATE_DURATION + 0.1f);
    EXPECT_EQ(knight.SideTypes()[1], SideType::Attack);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Attack")), 1);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Range")), 4);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/PierceAttack")), 0);
    knight.Rotate(false, true);
    knight.Rotate(false, true);
    StepSeconds(TileUnit::ROTATE_DURATION + 0.1f);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Attack")), 5);
    EXPECT_EQ(direction(*iconAt("Gameplay/Icons/Range")), 2);
}

TEST_F(BattleViewTest, HandCardsShowTheirFaceInTheFanAndDeckCardsTheirBack)
{
    BuildBattle({0, 2, 4, 0}, {1});
    DemoScript& blue = *Manager->DeckManager()[0];
    for (int i = 0; i < 3; ++i) {
        blue.SpawnCard();
    }
    StepSeconds(blue.hand->moveDuration + 0.1f);
    const auto slots = CardsPile::FanLayout(3, blue.hand->height, blue.hand->width, blue.hand->maxCardAngle,
                                            blue.hand->yPerCard);
    const auto cards = blue.hand->Cards();
    ASSERT_EQ(cards.size(), 3u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const TileUnitView& view = ViewOf(*cards[i]->GetComponent<TileUnit>());
        EXPECT_FALSE(view.FaceDown());
        const DrawCommand* frame = Drawn(view.Frame());
        ASSERT_NE(frame, nullptr);
        const engine::Vector2 slot = blue.hand->GetGameObject().TransformPoint({slots[i].X, slots[i].Y});
        EXPECT_THAT(frame->Position, Near(slot));
        EXPECT_NEAR(frame->Rotation, slots[i].Angle, 1e-3f);
        EXPECT_EQ(frame->Layer, TileUnitView::CARD_LAYER);
        ASSERT_NE(Drawn(view.Picture()), nullptr);
        EXPECT_TRUE(DrewAnything(view.CostText()));
        EXPECT_TRUE(DrewAnything(view.HpText()));
    }
    // Later cards of a pile lie over earlier ones, every part of them.
    EXPECT_GT(Drawn(ViewOf(*cards[1]->GetComponent<TileUnit>()).Frame())->Order,
              Drawn(ViewOf(*cards[0]->GetComponent<TileUnit>()).HpText())->Order);
    const TileUnitView& left = ViewOf(*blue.deck->Cards().front()->GetComponent<TileUnit>());
    EXPECT_TRUE(left.FaceDown());
    EXPECT_TRUE(DrewAnything(left.Frame()));
    EXPECT_FALSE(DrewAnything(left.Picture()));
    EXPECT_FALSE(DrewAnything(left.HpText()));
}

// Cards the battle makes itself (its set-up's decks, summons) look like the scene's own.
TEST_F(BattleViewTest, UnitsTheBattleSpawnsGetACardView)
{
    BuildBattle({0, 2, 4, 0}, {1});
    ASSERT_GT(Manager->CardViewScale, 0.0f);
    TileUnit* spawned = Manager->SpawnUnit(engine::Vector2{}, 2, UnitType::Red, 0);
    ASSERT_NE(spawned, nullptr);
    ASSERT_NE(spawned->GetGameObject().GetComponent<TileUnitView>(), nullptr);
    Step();
    EXPECT_TRUE(DrewAnything(ViewOf(*spawned).Frame()));
}

TEST_F(BattleViewTest, TheCameraShowsEveryTileAndPile)
{
    BuildBattle({0, 2}, {1});
    Step();
    const auto& camera = Render->MainCamera();
    const engine::Vector2 screen = camera.ScreenSize();
    auto onScreen = [&](engine::Vector2 world) {
        const engine::Vector2 at = camera.WorldToScreen(world);
        return at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
    };
    for (const auto& tile : Board->Terrains()) {
        EXPECT_TRUE(onScreen(tile->GetGameObject().Position())) << "tile " << tile->TileID;
    }
    for (const auto& side : Manager->DeckManager()) {
        for (const CardsPile* pile : {side->hand.Get(), side->deck.Get(), side->discard.Get()}) {
            EXPECT_TRUE(onScreen(pile->GetGameObject().Position())) << pile->GetGameObject().GetName();
        }
    }
    // A narrower window keeps everything in view.
    static_cast<engine::render::NullRenderer&>(Render->Backend()).SetScreenSize({600.0f, 800.0f});
    Step();
    for (const auto& tile : Board->Terrains()) {
        EXPECT_TRUE(onScreen(tile->GetGameObject().Position())) << "tile " << tile->TileID;
    }
}

TEST(BattleCameraFramingTest, FramesTheLimitingSideOfTheBoundsWithAMargin)
{
    using Vesk::VFX::BattleCameraFraming;
    struct Case
    {
        engine::Rect Bounds;
        engine::Vector2 Screen;
        float Margin;
        engine::Vector2 Position;
        float Size;
    };
    const Case cases[] = {
        // Wide bounds on a wide screen: the width limits.
        {{-8.0f, -4.0f, 16.0f, 8.0f}, {1280.0f, 720.0f}, 0.0f, {0.0f, 0.0f}, 4.5f},
        // Tall bounds: the height limits; the margin grows both sides.
        {{0.0f, 0.0f, 4.0f, 10.0f}, {1280.0f, 720.0f}, 0.1f, {2.0f, 5.0f}, 6.0f},
        // A portrait screen.
        {{-5.0f, -5.0f, 10.0f, 10.0f}, {500.0f, 1000.0f}, 0.0f, {0.0f, 0.0f}, 10.0f},
        // A screen with no size frames as a square one.
        {{-1.0f, -2.0f, 2.0f, 2.0f}, {0.0f, 0.0f}, 0.0f, {0.0f, -1.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        const auto framing = BattleCameraFraming::Frame(c.Bounds, c.Screen, c.Margin);
        EXPECT_THAT(framing.Position, Near(c.Position));
        EXPECT_NEAR(framing.OrthographicSize, c.Size, 1e-4f);
    }
    const engine::Rect box = BattleCameraFraming::Enclose({{1.0f, 2.0f}, {-3.0f, 5.0f}}, {0.5f, 1.0f});
    EXPECT_EQ(box, (engine::Rect{-3.5f, 1.0f, 5.0f, 5.0f}));
}

class UnitMaterialControllerTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto& object = Engine().ActiveScene().CreateObject("Icon");
        Renderer = &object.AddComponent<engine::render::SpriteRenderer>();
        Controller = &object.AddComponent<Vesk::Animation::UnitSpriteMaterialAnimationController>();
        Step();
    }

    // Empties the renderer's block, so a later push shows as values in it.
    void ForgetPush() { Renderer->SetPropertyBlock({}); }
    bool Pushed() const { return !Renderer->PropertyBlock().IsEmpty(); }

    engine::render::SpriteRenderer* Renderer = nullptr;
    Vesk::Animation::UnitSpriteMaterialAnimationController* Controller = nullptr;
};

TEST_F(UnitMaterialControllerTest, PushesOnlyChangedValues)
{
    ASSERT_TRUE(Pushed());
    EXPECT_EQ(Renderer->PropertyBlock().GetFloat("_UnitFlipFaction"), 1.0f);
    EXPECT_FALSE(Renderer->PropertyBlock().GetTexture("_MainTex")) << "no texture until one is set";
    ForgetPush();
    Controller->Opacity = 1.0f;
    Step();
    EXPECT_FALSE(Pushed()) << "a value set to what it was is not pushed";

    Controller->TintColor = {1.0f - 4e-6f, 1.0f - 4e-6f, 1.0f - 4e-6f, 1.0f - 4e-6f};
    Step();
    EXPECT_FALSE(Pushed()) << "a tint closer than 1e-10 squared is not pushed";
    Controller->TintColor = {1.0f - 1e-5f, 1.0f, 1.0f, 1.0f};
    Step();
    EXPECT_TRUE(Pushed());

    ForgetPush();
    Controller->MainTex = "Gameplay/Icons/Attack";
    Controller->UnitFlipFaction = -1.0f;
    Step();
    EXPECT_EQ(Renderer->PropertyBlock().GetTexture("_MainTex"), "Gameplay/Icons/Attack");
    EXPECT_EQ(Renderer->PropertyBlock().GetFloat("_UnitFlipFaction"), -1.0f);

    // Waking again pushes everything once, changed or not.
    ForgetPush();
    Controller->GetGameObject().SetActive(false);
    Controller->GetGameObject().SetActive(true);
    Step();
    EXPECT_TRUE(Pushed());
}

} // namespace
} // namespace test
