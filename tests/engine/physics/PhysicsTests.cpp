#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/ColliderPointerDispatcher.hpp"
#include "engine/physics/HexagonCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PointerReceiver.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

namespace test {
namespace {

using namespace engine::physics;
using engine::GameObject;
using engine::Vector2;

class Marker final : public engine::Component
{};

class PhysicsTest : public EngineFixture
{
protected:
    template <class T>
    T& Add(const std::string& name, Vector2 position, float depth = 0.0f, GameObject* parent = nullptr)
    {
        GameObject& object = GameObject::Create(name, parent);
        object.SetPosition(position);
        T& collider = object.AddComponent<T>();
        collider.Depth = depth;
        return collider;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits)
    {
        std::vector<std::string> names;
        for (const RaycastHit2D& hit : hits) {
            names.push_back(hit.Object().GetName());
        }
        return names;
    }
};

TEST_F(PhysicsTest, ShapesHoldTheirPointsInLocalSpace)
{
    struct Case
    {
        Vector2 Point;
        bool Circle, Box, Hexagon, Polygon;
    };
    auto& circle = Add<CircleCollider2D>("circle", {0, 0});
    circle.Radius = 1.0f;
    auto& box = Add<BoxCollider2D>("box", {0, 0});
    box.Size = {2.0f, 1.0f};
    box.GetGameObject().SetRotation(90.0f);
    auto& hexagon = Add<HexagonCollider2D>("hexagon", {0, 0});
    hexagon.Radius = 1.0f;
    auto& polygon = Add<PolygonCollider2D>("polygon", {0, 0});
    polygon.Points = {{0, 0}, {2, 0}, {0, 2}};
    polygon.GetGameObject().SetLocalScale({0.5f, 0.5f});

    const Case cases[] = {
        {{-0.1f, 0.8f}, true, true, true, false},    // the box is turned upright
        {{0.9f, -0.05f}, true, false, true, false},  // hexagon corner at x = 1
        {{0.7f, 0.7f}, true, false, false, false},   // outside the hexagon's slanted side
        {{-0.05f, 0.88f}, true, true, false, false}, // above the hexagon's flat top (0.866)
        {{0.2f, 0.2f}, true, true, true, true},      // inside the scaled-down triangle
        {{0.6f, 0.6f}, true, false, true, false},    // past the triangle's long side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Point.x << "," << c.Point.y);
        EXPECT_EQ(circle.OverlapPoint(c.Point), c.Circle);
        EXPECT_EQ(box.OverlapPoint(c.Point), c.Box);
        EXPECT_EQ(hexagon.OverlapPoint(c.Point), c.Hexagon);
        EXPECT_EQ(polygon.OverlapPoint(c.Point), c.Polygon);
    }
}

TEST_F(PhysicsTest, RaycastAllGivesEveryHitNearestFirst)
{
    Add<CircleCollider2D>("far", {0, 0}, 5.0f);
    Add<BoxCollider2D>("near", {0, 0}, -1.0f);
    Add<BoxCollider2D>("low", {0, 0}, 0.0f).SortingOrder = 1;
    Add<BoxCollider2D>("high", {0, 0}, 0.0f).SortingOrder = 4;
    Add<BoxCollider2D>("elsewhere", {10, 0});
    Add<BoxCollider2D>("hidden", {0, 0}).GetGameObject().SetActive(false);
    Add<BoxCollider2D>("off", {0, 0}).SetEnabled(false);
    Step();
    EXPECT_THAT(Names(Physics2D::RaycastAll({0.1f, 0.1f})),
                testing::ElementsAre("near", "high", "low", "far"));
    EXPECT_FALSE(Physics2D::Raycast({5, 5}));
}

TEST_F(PhysicsTest, RaycastFiltersByLayerMaskAndTag)
{
    auto& tile = Add<BoxCollider2D>("tile", {0, 0});
    tile.GetGameObject().SetLayer(3);
    tile.GetGameObject().SetTag("Tile");
    auto& unit = Add<BoxCollider2D>("unit", {0, 0});
    unit.GetGameObject().SetLayer(5);
    unit.GetGameObject().SetTag("Unit");
    Step();
    EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, Physics2D::LayerBit(3))), testing::ElementsAre("tile"));
    EXPECT_THAT(Names(Physics2D::RaycastAll({0, 0}, Physics2D::ALL_LAYERS, "Unit")),
                testing::ElementsAre("unit"));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, Physics2D::LayerBit(3), "Unit").empty());
    EXPECT_EQ(Physics2D::LayerBit(40), 0u);
}

TEST_F(PhysicsTest, HitFindsComponentOnObjectOrParents)
{
    GameObject& root = GameObject::Create("unit");
    Marker& marker = root.AddComponent<Marker>();
    GameObject& body = GameObject::Create("body", &root);
    auto& collider = Add<CircleCollider2D>("hitbox", {0, 0}, 0.0f, &body);
    auto& loose = Add<CircleCollider2D>("loose", {3, 0});
    Step();
    const auto hit = Physics2D::Raycast({0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, &collider);
    EXPECT_EQ(hit->GetComponentInParent<Marker>(), &marker);
    EXPECT_EQ(Physics2D::Raycast({3, 0})->GetComponentInParent<Marker>(), nullptr);
    (void)loose;
}

// Writes the pointer messages of its object into a shared journal.
class PointerLog final : public engine::Component, public PointerReceiver
{
public:
    explicit PointerLog(std::vector<std::string>& journal) : _journal(journal) {}
    void OnMouseEnter() override { Write("enter"); }
    void OnMouseOver() override { Write("over"); }
    void OnMouseDown() override { Write("down"); }
    void OnMouseDrag() override { Write("drag"); }
    void OnMouseUp() override { Write("up"); }
    void OnMouseUpAsButton() override { Write("button"); }
    void OnMouseExit() override { Write("exit"); }

private:
    void Write(const char* what) { _journal.push_back(GetGameObject().GetName() + " " + what); }
    std::vector<std::string>& _journal;
};

class PointerMessagesTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        for (const auto& [name, x] : {std::pair{"a", 0.0f}, std::pair{"b", 10.0f}}) {
            auto& collider = Add<CircleCollider2D>(name, {x, 0});
            collider.GetGameObject().AddComponent<PointerLog>(journal);
        }
        Step();
        // Screen pixels are a hundredth of a world unit.
        dispatcher.SetScreenToWorld([](Vector2 screen) { return screen / 100.0f; });
    }
    void Frame(Vector2 screen, bool down)
    {
        journal.push_back("|");
        dispatcher.Process({true, screen, down});
    }

    ColliderPointerDispatcher dispatcher;
    std::vector<std::string> journal;
};

TEST_F(PointerMessagesTest, PressDragReleaseOverOneCollider)
{
    Frame({0, 0}, false);
    Frame({0, 0}, true);
    Frame({10, 0}, true);
    Frame({10, 0}, false);
    EXPECT_THAT(journal, testing::ElementsAre("|", "a enter", "a over", "|", "a over", "a down", "|",
                                              "a over", "a drag", "|", "a over", "a up", "a button"));
}

TEST_F(PointerMessagesTest, DragOffKeepsTheDragAndReleaseElsewhereIsNoClick)
{
    Frame({0, 0}, true);
    Frame({1000, 0}, true);
    Frame({500, 0}, true);
    Frame({500, 0}, false);
    EXPECT_THAT(journal, testing::ElementsAre("|", "a enter", "a over", "a down", "|", "a exit", "b enter",
                                              "b over", "a drag", "|", "b exit", "a drag", "|", "a up"));
}

TEST_F(PointerMessagesTest, DestroyedColliderGetsNoMoreMessages)
{
    Frame({0, 0}, true);
    engine::Engine::Current().DestroyImmediate(*engine::Engine::Current().ActiveScene().FindRoot("a"));
    Frame({0, 0}, false);
    EXPECT_THAT(journal, testing::ElementsAre("|", "a enter", "a over", "a down", "|"));
    EXPECT_EQ(dispatcher.Hovered(), nullptr);
}

} // namespace
} // namespace test
