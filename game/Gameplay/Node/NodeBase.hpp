#pragma once

// A node of a world map: a button that walks the marker here, turns the time of day,
// becomes the current node (saving the run) and a second later runs what the node is
// for. Nine classes derive from it to force their type; the other types are plain
// NodeBase components.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/events/Subscription.hpp"
#include "engine/sequence/Sequence.hpp"
#include "engine/sequence/SequenceHandle.hpp"
#include "game/Gameplay/BattleEnums.hpp"
#include "game/Gameplay/Node/WorldMapNodeType.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Graphic;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::UI {
class LocalizedLabel;
class RecruitPanel;
class TooltipUI;
class UIShaderController;
} // namespace Vesk::UI

namespace Vesk::Core {
class GameEventManager;
class LevelManager;
} // namespace Vesk::Core

namespace Vesk::Gameplay {

class DeckData;

class NodeBase : public engine::Component
{
public:
    // The content that moves when a world's layout is shuffled; the place keeps the rest.
    struct LayoutDefinition
    {
        WorldMapNodeType NodeType = WorldMapNodeType::Empty;
        bool Replayable = false;
        bool IsFinalNode = false;
        bool IsWaterNode = false;
        bool IsPortNode = false;
        Gameplay::BattleType BattleType = Gameplay::BattleType::Fight;
        int EnemyDeckID = -1;
        bool IsBossNode = false;
        // The recruit screen that rolls this node's offers; may be empty.
        engine::Ref<UI::RecruitPanel> RecruitPanel;
        int OverrideEventID = -1;
    };

    static constexpr float LOGIC_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCREEN_MISSING_KEY = "WorldMap_ScreenMissing";

    // ===== Scene-set content
    WorldMapNodeType _nodeType = WorldMapNodeType::Empty;
    bool _lockPositionInRandomization = false;
    // Any graphic: a flat disc until art exists.
    engine::Ref<engine::ui::Graphic> _imageBg;
    engine::Ref<UI::UIShaderController> _imageBgShaderController;
    engine::Ref<engine::ui::Image> _imageIcon;
    engine::Ref<UI::UIShaderController> _imageIconShaderController;
    engine::Ref<engine::ui::Text> _tooltipTagName;
    // Meant for the first difficulties only: empty above difficulty 2.
    bool _tutorialNode = false;
    bool Replayable = false;
    bool WasPlayed = false;
    // Index in the world map's node list; the key of its "NODE_PLAYED_" flag.
    int NodeID = 0;
    bool IsFinalNode = false;
    bool IsWaterNode = false;
    bool IsPortNode = false;
    Gameplay::BattleType BattleType = Gameplay::BattleType::Fight;
    // -1 to -5: a random mob deck of level 1 to 5; 0 or more: an index into the battle decks.
    int EnemyDeckID = -1;
    bool IsBossNode = false;
    engine::Ref<UI::RecruitPanel> RecruitPanel;
    // Index into the game data's events of a fixed event; -1 draws a random one.
    int _overrideEventID = -1;
    engine::Ref<Core::GameEventManager> GameEventManager;
    engine::Ref<Core::LevelManager> LevelManager;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<UI::TooltipUI> _tooltipUI;
    std::vector<engine::Ref<engine::ui::Text>> _tooltipTagTexts;
    std::vector<engine::Ref<UI::LocalizedLabel>> _tooltipLocalizeEvents;
    // Nodes reachable from this one.
    std::vector<engine::Ref<engine::ui::Button>> ReachableNode;

    WorldMapNodeType NodeType() const { return _nodeType; }
    bool LockPositionInRandomization() const { return _lockPositionInRandomization; }
    // The type a derived class forces on its node; none for a plain node.
    virtual std::optional<WorldMapNodeType> LegacyNodeTypeOverride() const { return std::nullopt; }

    // A click: a water node asks for the crossing first, unless a free pass is held.
    virtual void OnButtonClick();
    // The visit: walk, time, current node and save, then the node's logic.
    void Proceed();
    // Marks the node visited and shows it empty.
    void ChangeToEmptyNode();
    // Applies the forced type, keeps the manager and refreshes the look.
    void SetLevelManager(Core::LevelManager* levelManager);
    LayoutDefinition CaptureLayoutDefinition() const;
    void ApplyLayoutDefinition(const LayoutDefinition* definition);
    // Tint, icon and tooltip title from the world map's look of the node type.
    void ApplyNodeVisuals();
    void ExecuteNodeLogic();
    void ExecuteUnifiedNodeLogic();
    // The battle's enemy deck: the world's boss decks, a mob level, or a table deck; null when none is valid.
    std::shared_ptr<DeckData> ResolveEnemyDeck() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void LogicFunction() {}

private:
    void ApplyTypeOverride();
    void TakeButton();
    void CollectReferences();
    void BindLocalization(bool bind);
    // Runs the step after the node's one-second delay.
    void AfterDelay(void (NodeBase::*step)());
    engine::Sequence DelayThen(void (NodeBase::*step)());
    engine::Sequence EmptyLater();
    void BattleStep();
    // Tavern, blacksmith, black market, church and treasure: their screen.
    void ScreenStep();
    void EventStep();
    void NextWorldStep();
    // The screen is not built yet: a warning, the notice and the node counts as played.
    void ScreenMissing();

    // ===== Recruit offers (NodeBaseLogic.cpp)
    // The tavern, church and black market roll their kind's offers on the node's recruit screen.
    void RollRecruitOffers();
    // A new current node: every recruit screen of the scene, inactive ones too, forgets its offers.
    static void InvalidateRecruitOffers();

    bool _buttonBound = false;
    bool _localizationBound = false;
    engine::Subscription _clickToken;
    engine::Subscription _localeToken;
    engine::SequenceHandle _delayed;
    engine::SequenceHandle _emptyLater;
};

} // namespace Vesk::Gameplay
