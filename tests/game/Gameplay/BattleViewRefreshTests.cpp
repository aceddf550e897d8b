#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/RenderService.hpp"
#include "engine/render/null/NullRenderer.hpp"
#include "game/Gameplay/TerrainTileView.hpp"
#include "game/Gameplay/TileUnitView.hpp"

#include <random>
#include <tuple>

namespace test {
namespace {

using namespace Vesk::Gameplay;
using engine::render::DrawCommand;

// Redraws every tile and unit view each frame, whether or not it changed: what the
// views did before they learnt to skip unchanged frames.
class RefreshEveryView : public engine::Component
{
protected:
    void LateUpdate() override
    {
        for (auto* view : engine::Engine::Current().FindObjectsOfType<TileUnitView>()) {
            view->Refresh();
        }
        for (auto* view : engine::Engine::Current().FindObjectsOfType<TerrainTileView>()) {
            view->Refresh();
        }
    }
};

// Everything a command draws; the submitting component's id differs between engines.
auto Drawn(const DrawCommand& c)
{
    return std::tie(c.Kind, c.Space, c.Layer, c.Order, c.Position.x, c.Position.y, c.Size.x, c.Size.y,
                    c.Rotation, c.Tint, c.Filled, c.Thickness, c.FlipX, c.FlipY, c.End.x, c.End.y, c.Sprite,
                    c.FillAmount, c.Text, c.FontSize, c.Bold, c.Italic, c.Underline, c.Locale, c.ClipEnabled,
                    c.Clip);
}

std::string Describe(const DrawCommand& c)
{
    std::ostringstream out;
    out << static_cast<int>(c.Kind) << " layer " << c.Layer << " order " << c.Order << " at " << c.Position.x
        << "," << c.Position.y << " size " << c.Size.x << "," << c.Size.y << " rot " << c.Rotation << " tint "
        << c.Tint.r << "," << c.Tint.g << "," << c.Tint.b << "," << c.Tint.a << " filled " << c.Filled
        << " thick " << c.Thickness << " flip " << c.FlipX << c.FlipY << " sprite '" << c.Sprite << "' fill "
        << c.FillAmount << " text '" << c.Text << "' font " << c.FontSize << c.Bold << c.Italic << c.Underline
        << " clip " << c.ClipEnabled;
    return out.str();
}

// The same seeded local versus battle on two clients, both sides played by one script:
// blue's views skip unchanged frames, red's are all redrawn every frame. Every frame
// must draw the same on both.
class BattleViewRefreshTest : public BattleFlowFixture
{
protected:
    static constexpr int MAX_FRAMES = 30000;
    static constexpr float TIME_SCALE = 12.0f;

    static engine::render::RenderService& AddRenderer(Client& client)
    {
        return client.Engine->AddService(std::make_unique<engine::render::RenderService>(
            std::make_unique<engine::render::NullRenderer>(engine::Vector2{1280.0f, 720.0f})));
    }

    // Plays both sides the same way on either client, from one seed.
    struct Script
    {
        std::mt19937 Draws;
        bool Deployed = false;
    };

    // One scripted action when the side to move may act: a card it can pay for onto the
    // playable tile next to the most enemies with a random facing, then combat; else a pass.
    static void Act(Client& client, Script& script)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        Manager& m = *client.Battle;
        if (!ReadyToAct(client) || m.IsSummonSequenceActive() || m.IsCommanding()) {
            return;
        }
        if (script.Deployed) {
            script.Deployed = false;
            m.Combat();
            return;
        }
        TileUnit* card = AffordableCard(client);
        TerrainTile* tile = FightingTile(client);
        if (card == nullptr || tile == nullptr) {
            m.Pass();
            return;
        }
        m.CommandUnit(*card, *tile);
        for (unsigned turns = script.Draws() % 6; turns > 0; --turns) {
            m.RotateRight();
        }
        m.Deploy();
        script.Deployed = true;
    }

    // The battle's own set-up spawns its cards bare; each gets the card look as soon as it exists.
    static void ShowNewCards(Client& client)
    {
        engine::Engine::ActiveScope scope(*client.Engine);
        for (auto* unit : client.Engine->FindObjectsOfType<TileUnit>(true)) {
            if (unit->GetGameObject().GetComponent<TileUnitView>() == nullptr) {
                TileUnitView::Attach(unit->GetGameObject(), 1.0f);
            }
        }
    }

    // The first frame whose draw lists differ, with the first differing command; empty when none.
    static std::string FirstDifference(int frame, const engine::render::DrawList& shown,
                                       const engine::render::DrawList& expected)
    {
        const auto& a = shown.Commands();
        const auto& b = expected.Commands();
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            if (i < a.size() && i < b.size() && Drawn(a[i]) == Drawn(b[i])) {
                continue;
            }
            const std::string left = i < a.size() ? Describe(a[i]) : "nothing";
            const std::string right = i < b.size() ? Describe(b[i]) : "nothing";
            return "frame " + std::to_string(frame) + " command " + std::to_string(i) + ":\n  drew " + left +
                   "\n  want " + right;
        }
        return {};
    }
};

TEST_F(BattleViewRefreshTest, ViewsThatSkipUnchangedFramesDrawWhatRedrawingEveryFrameDraws)
{
    constexpr std::uint32_t SEED = 5;
    SetupLocalVersus(blue, false, 47, 48, SEED);
    SetupLocalVersus(red, false, 47, 48, SEED);
    auto& shown = AddRenderer(blue);
    auto& expected = AddRenderer(red);
    for (auto* client : {&blue, &red}) {
        // Each engine keeps its own clock.
        engine::Engine::ActiveScope scope(*client->Engine);
        engine::Time::SetTimeScale(TIME_SCALE);
    }
    {
        engine::Engine::ActiveScope scope(*red.Engine);
        red.Engine->ActiveScene().CreateObject("RefreshEveryView").AddComponent<RefreshEveryView>();
    }
    Script blueScript{std::mt19937(SEED)};
    Script redScript{std::mt19937(SEED)};
    int frame = 0;
    for (; frame < MAX_FRAMES && !blue.Battle->IsEndGame; ++frame) {
        for (auto [client, script] : {std::pair{&blue, &blueScript}, std::pair{&red, &redScript}}) {
            ShowNewCards(*client);
            Act(*client, *script);
        }
        Step();
        if (frame % 60 == 0) {
            ASSERT_EQ(StateOf(blue), StateOf(red)) << "the two battles went apart by frame " << frame;
        }
        const std::string difference = FirstDifference(frame, shown.LastFrame(), expected.LastFrame());
        ASSERT_EQ(difference, "");
    }
    EXPECT_TRUE(blue.Battle->IsEndGame) << "the battle ends within " << MAX_FRAMES << " frames";
    EXPECT_TRUE(red.Battle->IsEndGame);
    EXPECT_GT(shown.LastFrame().Count(engine::render::DrawKind::Text), 10) << "the cards' numbers were drawn";
}

} // namespace
} // namespace test
