#include "tests/support/EngineFixture.hpp"

namespace test {
namespace {

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class TransformTest : public EngineFixture
{};

TEST_F(TransformTest, WorldPositionFollowsParentMoveRotationAndScale)
{
    auto& parent = engine::GameObject::Create("Parent");
    parent.SetLocalPosition({10, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2});
    auto& child = engine::GameObject::Create("Child", &parent);
    child.SetLocalPosition({1, 0});

    ExpectNear(child.Position(), {10, 2});
    EXPECT_FLOAT_EQ(child.Rotation(), 90);
    ExpectNear(child.LossyScale(), {2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0});

    child.SetPosition({10, 4});
    ExpectNear(child.LocalPosition(), {2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo)
{
    auto& parent = engine::GameObject::Create("Parent");
    parent.SetLocalPosition({5, 5});
    auto& object = engine::GameObject::Create("Object");
    object.SetLocalPosition({1, 1});

    object.SetParent(&parent);
    ExpectNear(object.Position(), {1, 1});
    ExpectNear(object.LocalPosition(), {-4, -4});

    object.SetParent(nullptr, false);
    ExpectNear(object.Position(), {-4, -4});
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused)
{
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child", &parent);
    parent.SetParent(&child);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                "Cannot parent \"Parent\" under its own descendant \"Child\""));
}

TEST_F(TransformTest, FindChildByNameAndPathIncludesInactiveChildren)
{
    auto& root = engine::GameObject::Create("Canvas");
    auto& panel = engine::GameObject::Create("Panel", &root);
    panel.SetActive(false);
    auto& button = engine::GameObject::Create("Button", &panel);

    EXPECT_EQ(root.FindChild("Panel"), &panel);
    EXPECT_EQ(root.FindChild("Panel/Button"), &button);
    EXPECT_EQ(root.FindChild("Button"), nullptr) << "only direct children without a path";
    EXPECT_EQ(root.FindChild("Panel/Missing"), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged)
{
    auto& root = engine::GameObject::Create("Hand");
    auto& a = engine::GameObject::Create("A", &root);
    auto& b = engine::GameObject::Create("B", &root);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.GetChild(5), nullptr);
}

} // namespace
} // namespace test
