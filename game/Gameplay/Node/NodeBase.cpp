#include "game/Gameplay/Node/NodeBase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIWindow.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Map/GameEventManager.hpp"
#include "game/Gameplay/Map/LevelManager.hpp"
#include "game/UI/Battle/NotificationManager.hpp"
#include "game/UI/LocalizedLabel.hpp"
#include "game/UI/Run/PortManager.hpp"
#include "game/UI/Run/ShopPanel.hpp"
#include "game/UI/Tooltip/TooltipUI.hpp"
#include "game/UI/UIShaderController.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>
#include <cctype>

namespace Vesk::Gameplay {
namespace {

Core::GameData* Data()
{
    return Core::GameData::Instance();
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void NodeBase::Awake()
{
    ApplyTypeOverride();
    TakeButton();
    CollectReferences();
}

void NodeBase::Start()
{
    ApplyTypeOverride();
    auto& engine = engine::Engine::Current();
    GameEventManager = engine.FindObjectOfType<Core::GameEventManager>(true);
    if (!LevelManager) {
        LevelManager = engine.FindObjectOfType<Core::LevelManager>(true);
    }
    TakeButton();
    BindLocalization(true);
    const auto* data = Data();
    if (data != nullptr && data->CurrentDifficulty > 2 && _tutorialNode) {
        ChangeToEmptyNode();
    }
    ApplyNodeVisuals();
}

void NodeBase::OnEnable()
{
    BindLocalization(true);
}

void NodeBase::OnDisable()
{
    BindLocalization(false);
}

void NodeBase::OnDestroy()
{
    _clickToken.Reset();
    _buttonBound = false;
    BindLocalization(false);
}

void NodeBase::ApplyTypeOverride()
{
    if (const auto forced = LegacyNodeTypeOverride()) {
        _nodeType = *forced;
    }
}

void NodeBase::TakeButton()
{
    if (!_button) {
        _button = GetGameObject().GetComponent<engine::ui::Button>();
    }
    if (_button && !_buttonBound) {
        _clickToken = _button->Clicked.Subscribe([this] { OnButtonClick(); });
        _buttonBound = true;
    }
}

void NodeBase::BindLocalization(bool bind)
{
    if (!bind) {
        _localeToken.Reset();
        _localizationBound = false;
        return;
    }
    auto* localize = UI::VeskLocalizeManager::Instance();
    const auto* data = Data();
    if (_localizationBound || localize == nullptr || data == nullptr || data->isDebugMode) {
        return;
    }
    _localeToken = localize->OnTableChange.Subscribe([this] { ApplyNodeVisuals(); });
    _localizationBound = true;
}

void NodeBase::OnButtonClick()
{
    const auto* data = Data();
    if (IsWaterNode && (data == nullptr || data->CurrentSession.FreePass != 1)) {
        // The crossing is paid in the port popup, which then lets the visit go on.
        if (UI::PortManager* port = GameEventManager ? GameEventManager->PortManager.Get() : nullptr) {
            port->OnConfirm = [this] { Proceed(); };
            port->OpenPortPopup();
            return;
        }
        engine::Log::Warning(std::string("[NodeBase] No port crossing screen for water node '") +
                             GetGameObject().GetName() + "'; the crossing is free");
    }
    Proceed();
}

void NodeBase::Proceed()
{
    if (LevelManager) {
        if (LevelManager->Moving()) {
            return;
        }
        LevelManager->MovePlayerPos(NodeID, true);
    }
    auto* data = Data();
    if (data != nullptr) {
        Session& run = data->CurrentSession;
        run.ProgressGameTime();
        if (run.CurrentNodeID != NodeID) {
            run.LastedNodeID = run.CurrentNodeID;
            run.CurrentNodeID = NodeID;
            run.Save("Node Proceed");
            InvalidateRecruitOffers();
            UI::ShopPanel::InvalidateEveryShelf();
        }
    }
    const bool fresh = !WasPlayed;
    if (Replayable || fresh) {
        ExecuteNodeLogic();
    }
    if (!Replayable && fresh) {
        _emptyLater = StartSequence(EmptyLater());
    }
}

engine::Sequence NodeBase::EmptyLater()
{
    co_await engine::WaitSeconds(LOGIC_DELAY_SECONDS, engine::Clock::Unscaled);
    ChangeToEmptyNode();
}

void NodeBase::ChangeToEmptyNode()
{
    WasPlayed = true;
    if (_button) {
        _button->Colors.Normal = engine::Color::White();
    }
}

void NodeBase::SetLevelManager(Core::LevelManager* levelManager)
{
    ApplyTypeOverride();
    LevelManager = levelManager;
    ApplyNodeVisuals();
}

NodeBase::LayoutDefinition NodeBase::CaptureLayoutDefinition() const
{
    return {_nodeType, Replayable, IsFinalNode, IsWaterNode, IsPortNode,
            BattleType, EnemyDeckID, IsBossNode, RecruitPanel, _overrideEventID};
}

void NodeBase::ApplyLayoutDefinition(const LayoutDefinition* definition)
{
    if (definition == nullptr) {
        return;
    }
    _nodeType = definition->NodeType;
    Replayable = definition->Replayable;
    IsFinalNode = definition->IsFinalNode;
    IsWaterNode = definition->IsWaterNode;
    IsPortNode = definition->IsPortNode;
    BattleType = definition->BattleType;
    EnemyDeckID = definition->EnemyDeckID;
    IsBossNode = definition->IsBossNode;
    RecruitPanel = definition->RecruitPanel;
    _overrideEventID = definition->OverrideEventID;
    ApplyNodeVisuals();
}

void NodeBase::CollectReferences()
{
    _tooltipTagTexts.clear();
    _tooltipLocalizeEvents.clear();
    auto& object = GetGameObject();
    _tooltipUI = object.GetComponentInChildren<UI::TooltipUI>(true);
    const auto graphics = object.GetComponentsInChildren<engine::ui::Graphic>(true);
    const auto texts = object.GetComponentsInChildren<engine::ui::Text>(true);
    const auto labels = object.GetComponentsInChildren<UI::LocalizedLabel>(true);
    // Exact names first, then names that contain the word.
    for (const bool exact : {true, false}) {
        const auto matches = [exact](const engine::Component& component, const std::string& word) {
            const std::string name = Lower(component.GetGameObject().GetName());
            return exact ? name == word : name.find(word) != std::string::npos;
        };
        for (auto* graphic : graphics) {
            auto* image = dynamic_cast<engine::ui::Image*>(graphic);
            if (!_imageBg && matches(*graphic, "image_bg")) {
                _imageBg = graphic;
            } else if (!_imageIcon && image != nullptr && matches(*graphic, "image_icon")) {
                _imageIcon = image;
            }
        }
        for (auto* text : texts) {
            const bool known = std::find(_tooltipTagTexts.begin(), _tooltipTagTexts.end(), text) !=
                               _tooltipTagTexts.end();
            if (!known && matches(*text, "tmp_tagname")) {
                _tooltipTagTexts.emplace_back(text);
                if (!_tooltipTagName) {
                    _tooltipTagName = text;
                }
            }
        }
        for (auto* label : labels) {
            const bool onTooltip = _tooltipUI && label->GetGameObject().IsChildOf(_tooltipUI->GetGameObject());
            const bool known = std::find(_tooltipLocalizeEvents.begin(), _tooltipLocalizeEvents.end(), label) !=
                               _tooltipLocalizeEvents.end();
            if (!known && (onTooltip || matches(*label, "tmp_tagname") || matches(*label, "tmp_tagcontent"))) {
                _tooltipLocalizeEvents.emplace_back(label);
            }
        }
    }
    if (_imageBg && !_imageBgShaderController) {
        _imageBgShaderController = _imageBg->GetGameObject().GetComponent<UI::UIShaderController>();
    }
    if (_imageIcon && !_imageIconShaderController) {
        _imageIconShaderController = _imageIcon->GetGameObject().GetComponent<UI::UIShaderController>();
    }
}

void NodeBase::ApplyNodeVisuals()
{
    CollectReferences();
    if (!LevelManager) {
        LevelManager = engine::Engine::Current().FindObjectOfType<Core::LevelManager>(true);
    }
    if (!LevelManager) {
        return;
    }
    const auto* config = LevelManager->GetNodeVisualConfig(_nodeType);
    if (config == nullptr) {
        return;
    }
    const auto tint = [&config](engine::ui::Graphic& image, UI::UIShaderController* controller) {
        if (controller != nullptr) {
            controller->SetTintColor(config->TintColor);
            image.Tint = engine::Color::White();
        } else {
            image.Tint = config->TintColor;
        }
    };
    if (_imageBg) {
        tint(*_imageBg, _imageBgShaderController.Get());
    }
    if (_imageIcon) {
        if (!config->IconSprite.empty()) {
            _imageIcon->Sprite = config->IconSprite;
        }
        tint(*_imageIcon, _imageIconShaderController.Get());
    }
    if (_tooltipTagTexts.empty() && _tooltipTagName) {
        _tooltipTagTexts.push_back(_tooltipTagName);
    }
    for (const auto& label : _tooltipLocalizeEvents) {
        if (label) {
            label->Key = config->TooltipLocalizationKey;
            label->OnLocalizationChange();
        }
    }
    const auto* localize = UI::VeskLocalizeManager::Instance();
    const std::string& key = config->TooltipLocalizationKey;
    const std::string title = key.empty() ? std::string() : localize != nullptr ? localize->GetLocalizedValue(key) : key;
    for (const auto& text : _tooltipTagTexts) {
        if (text) {
            text->SetText(title);
        }
    }
}

void NodeBase::ExecuteNodeLogic()
{
    if (typeid(*this) == typeid(NodeBase)) {
        ExecuteUnifiedNodeLogic();
    } else {
        LogicFunction();
    }
}

} // namespace Vesk::Gameplay
