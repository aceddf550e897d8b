/*
 * Boots the engine on a bare save and adds the managers that a node's visit relies on, then lets
 * tests create nodes in the active scene. A test makes a node, steps once so that its components
 * start, calls Proceed and steps past a second for the delayed part. Results are read from the
 * shared session, the save and the notice text.
 */
#pragma once

// A world-map node test on the shipped content: a save manager, the game data with a run,
// a notice panel, and nodes made on demand.

#include "tests/game/support/GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Gameplay/Node/NodeBase.hpp"
#include "game/UI/Battle/NotificationManager.hpp"

namespace test {

class NodeFixture : public GameFixture
{
protected:
    static constexpr int SECOND = 60;

    void SetUp() override
    {
        GameFixture::SetUp();
        // Must come before the engine starts, so the save manager finds no played nodes.
        SeedSave("{}");
        StartEngine(true);
        Save = &Add<Vesk::Common::VeskSaveManager>("VeskSaveManager");
        Data = &Add<Vesk::Core::GameData>("GameData");
        Events = &Add<Vesk::Core::GameEventManager>("GameEventManager");
        auto& notices = Add<Vesk::UI::NotificationManager>("Notifications");
        Notice = &notices.GetGameObject().AddComponent<engine::ui::Text>();
        notices._text = Notice;
        Step();
        Data->HaveSession = true;
    }

    template <class Node = Vesk::Gameplay::NodeBase>
    Node& MakeNode(const std::string& name, Vesk::Gameplay::WorldMapNodeType type, int id)
    {
        auto& object = Engine().ActiveScene().CreateObject(name);
        // The transform and the button are put on the object before the node, so the node finds
        // them when it starts.
        engine::ui::RectTransform::Of(object);
        object.AddComponent<engine::ui::Button>();
        auto& node = object.AddComponent<Node>();
        // Written after the component is added, so a derived class that forces its own type does
        // so in a later Step.
        node._nodeType = type;
        node.NodeID = id;
        return node;
    }

    Vesk::Gameplay::Session& Run() { return Data->CurrentSession; }
    // Reads the flag from the save, which is separate from the node's own WasPlayed; an absent key
    // counts as 0.
    int Played(int id) const { return Save->GetInt("NODE_PLAYED_" + std::to_string(id), 0); }

    Vesk::Common::VeskSaveManager* Save = nullptr;
    Vesk::Core::GameData* Data = nullptr;
    Vesk::Core::GameEventManager* Events = nullptr;
    engine::ui::Text* Notice = nullptr;
};

} // namespace test
