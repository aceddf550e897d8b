#pragma once

// The card of one sin: icon, name, path, description, the upgraded frame of a level-2 sin,
// the not-yet-obtained marker and, on the church's confession panel, a confess button with
// its BP reward. Every part is optional, so one card serves the picker, the panel and the church.

#include "engine/core/Ref.hpp"
#include "game/Gameplay/Sin.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <string>

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Vesk::UI {

class SinDisplay : public LocalizeUpdater
{
public:
    static constexpr const char* SIN_ICON_FOLDER = "Gameplay/Icons/SinIcons/";
    static constexpr float EDGE_SIZE = 4.0f;

    // --- scene values
    engine::Ref<engine::ui::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::GameObject> UnOwnedStatus;
    engine::Ref<engine::GameObject> _upgradeFramed;
    engine::Ref<engine::ui::Image> _sinImage;
    engine::Ref<engine::ui::Text> _sinName;
    engine::Ref<engine::ui::Text> _sinDesc;
    engine::Ref<engine::ui::Text> _sinPath;
    engine::Ref<engine::ui::Button> ConfessButton;
    engine::Ref<engine::ui::Text> _sinValue;

    // The BP a confession of a sin at this level gives: the label and the confession both read it.
    static int ConfessionReward(int level);

    void Setup(const Gameplay::Sin& sin, bool showWikiStatus);
    void SetupConfessPrice(int level);
    // Shows the not-obtained marker when the sin was never obtained in any run.
    void DisplayUnOwned(const Gameplay::Sin& sin);
    // One confession per setup: gives its BP, then removes the sin from the run and saves.
    void Remove();
    void Show(bool isInstant, bool withEdge);
    void Hide(bool isInstant, bool withEdge);
    void SetEdgeSize(bool haveEdge);

    bool UpgradedFrame() const;
    const Gameplay::Sin& CurrentSin() const { return _currentSin; }
    bool IsRemoving() const { return _isRemoving; }

    void OnLocalizationChange() override;

protected:
    void Awake() override;

private:
    void FillTexts();

    Gameplay::Sin _currentSin;
    bool _isRemoving = false;
};

} // namespace Vesk::UI
