// The selection ring follows the keyboard's and gamepad's node on the map and hides when
// the selection leaves the nodes (a window's button, or nothing).

#include "tests/game/support/RunContentFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/Scenes/BattleHudLook.hpp"
#include "game/UI/Map/MapSelectionRing.hpp"

namespace test {
namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Sets up two nodes and one button that is not a node, then moves the selection between them.
class MapSelectionRingTest : public RunContentFixture
{
protected:
    void SetUp() override
    {
        RunContentFixture::SetUp();
        _events = &Add<engine::ui::EventSystem>("EventSystem");
        GameObject& canvas = Vesk::CreateBattleCanvas(Engine().ActiveScene(), "Canvas");
        GameObject& root = GameObject::Create("Map", &canvas);
        _first = &Node(root, "First", {100.0f, 200.0f});
        _second = &Node(root, "Second", {400.0f, 150.0f});
        _ring = &GameObject::Create("Ring", &root);
        // The component sits on the map root and not on the ring, so hiding the ring does not
        // deactivate the object that has to show it again.
        root.AddComponent<Vesk::UI::MapSelectionRing>().Ring = _ring;
        // This has a Button but no NodeBase, so it can be selected without counting as a node.
        _window = &GameObject::Create("WindowButton", &canvas);
        _window->AddComponent<engine::ui::Button>();
        Step();
    }

    static GameObject& Node(GameObject& root, const std::string& name, engine::Vector2 position)
    {
        GameObject& node = GameObject::Create(name, &root);
        auto& rect = RectTransform::Of(node);
        // With both anchors on the same corner, the anchored position is a plain offset from it,
        // and the ring's position can be compared with the node's numbers directly.
        rect.AnchorMin = rect.AnchorMax = {0.0f, 0.0f};
        rect.AnchoredPosition = position;
        node.AddComponent<engine::ui::Button>();
        node.AddComponent<Vesk::Gameplay::NodeBase>();
        return node;
    }

    // The ring is checked after a frame has run, so the selection is always followed by a step.
    void Select(GameObject* object)
    {
        _events->SetSelected(object);
        Step();
    }

    engine::ui::EventSystem* _events = nullptr;
    GameObject* _first = nullptr;
    GameObject* _second = nullptr;
    GameObject* _ring = nullptr;
    GameObject* _window = nullptr;
};

TEST_F(MapSelectionRingTest, RingsTheSelectedNodeOnly)
{
    EXPECT_FALSE(_ring->ActiveSelf());
    Select(_first);
    ASSERT_TRUE(_ring->ActiveSelf());
    EXPECT_EQ(RectTransform::Of(*_ring).AnchoredPosition, (engine::Vector2{100.0f, 200.0f}));
    Select(_second);
    EXPECT_EQ(RectTransform::Of(*_ring).AnchoredPosition, (engine::Vector2{400.0f, 150.0f}));
    Select(_window);
    EXPECT_FALSE(_ring->ActiveSelf());
    Select(_second);
    // The node is hidden while it is still selected, so the ring must check that the node is
    // active as well as what is selected.
    _second->SetActive(false);
    Step();
    EXPECT_FALSE(_ring->ActiveSelf());
    Select(nullptr);
    EXPECT_FALSE(_ring->ActiveSelf());
}

} // namespace
} // namespace test
