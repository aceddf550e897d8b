/*
 * Fills one sin card from a copy of the sin and carries out the confession started on it. Setup
 * stores the copy and resets the confession state; on a confession card SetupConfessPrice has to
 * come after it, because Setup switches the confess button off. Remove pays for and removes that
 * stored copy, so what is confessed is what Setup last received. A language change refills the
 * texts from the same copy.
 */
#include "game/UI/Run/Sins/SinDisplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Game/GameData.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

#include <algorithm>

namespace Vesk::UI {

namespace {

constexpr int LEVEL_ONE_REWARD = 3;
constexpr int LEVEL_TWO_REWARD = 7;

bool IsUpgraded(const Gameplay::Sin& sin)
{
    return sin.Level == 2;
}

} // namespace

int SinDisplay::ConfessionReward(int level)
{
    // Level 2 gives 7 and level 1 gives 3; a level of 0 or below also gives 3.
    return level > 1 ? LEVEL_TWO_REWARD : LEVEL_ONE_REWARD;
}

void SinDisplay::Awake()
{
    // A group assigned in the scene is kept; otherwise the one on the card's own object is taken,
    // if there is one.
    if (!_contentCanvasGroup) {
        _contentCanvasGroup.Reset(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
    }
}

void SinDisplay::DisplayUnOwned(const Gameplay::Sin& sin)
{
    const auto* data = Core::GameData::Instance();
    if (data == nullptr) {
        return;
    }
    const auto& obtained = data->ObtainedSins();
    CardWidgets::SetShown(UnOwnedStatus,
                          std::find(obtained.begin(), obtained.end(), sin.ID) == obtained.end());
}

void SinDisplay::Setup(const Gameplay::Sin& sin, bool showWikiStatus)
{
    if (showWikiStatus) {
        DisplayUnOwned(sin);
    }
    if (ConfessButton) {
        ConfessButton->GetGameObject().SetActive(false);
        // Cards are reused, and the last confession on this one may have left its button disabled.
        ConfessButton->SetInteractable(true);
    }
    _isRemoving = false;
    _currentSin = sin;
    FillTexts();
}

void SinDisplay::FillTexts()
{
    const std::string pathName(Gameplay::SinPathName(_currentSin.SinPath));
    if (_sinImage) {
        _sinImage->Sprite = std::string(SIN_ICON_FOLDER) + pathName;
    }
    // An upgraded sin differs in three places: a "+" after its localized name, the second
    // description, and the frame.
    const bool upgraded = IsUpgraded(_currentSin);
    std::string name = VeskLocalizeManager::Localize(_currentSin.SinName);
    if (upgraded) {
        name += "+";
    }
    CardWidgets::SetLabel(_sinName, std::move(name));
    CardWidgets::SetLabel(_sinDesc, VeskLocalizeManager::Localize(upgraded ? _currentSin.SinDescription2
                                                                           : _currentSin.SinDescription));
    CardWidgets::SetShown(_upgradeFramed, upgraded);
    CardWidgets::SetLabel(_sinPath, VeskLocalizeManager::Localize(std::string("Sin_Path_") + pathName));
}

void SinDisplay::OnLocalizationChange()
{
    // A stored sin without an ability is skipped, so the card's texts stay as they are.
    if (_currentSin.Ability != Gameplay::SinAbility::None) {
        FillTexts();
    }
}

void SinDisplay::SetupConfessPrice(int level)
{
    if (ConfessButton) {
        ConfessButton->GetGameObject().SetActive(true);
        ConfessButton->SetInteractable(true);
    }
    CardWidgets::SetLabel(_sinValue, std::string("+ ") + std::to_string(ConfessionReward(level)) +
                                         " <sprite name=\"BP\" tint=1>");
}

void SinDisplay::Remove()
{
    auto* data = Core::GameData::Instance();
    // The flag stays set until the next Setup, so a repeated call pays nothing. It is set only
    // once the game data is found, so a call without game data does not use up the confession.
    if (_isRemoving || data == nullptr) {
        return;
    }
    _isRemoving = true;
    // The BP goes in before RemoveSin saves, so the one save holds both.
    auto& bp = data->CurrentSession.CurrentBP;
    bp.SetValue(bp.Value() + ConfessionReward(_currentSin.Level));
    data->RemoveSin(_currentSin, true);
}

bool SinDisplay::UpgradedFrame() const
{
    return _upgradeFramed && _upgradeFramed->ActiveSelf();
}

void SinDisplay::SetEdgeSize(bool haveEdge)
{
    CardWidgets::SetEdgeSize(GetGameObject(), haveEdge ? EDGE_SIZE : 0.0f);
}

void SinDisplay::Show(bool isInstant, bool withEdge)
{
    SetEdgeSize(withEdge);
    CardWidgets::Fade(_contentCanvasGroup, 1.0f, isInstant ? 0.0f : CardWidgets::FADE_DURATION);
}

void SinDisplay::Hide(bool isInstant, bool withEdge)
{
    SetEdgeSize(withEdge);
    // With no group to fade, the card's object is switched off at once, whatever isInstant says.
    // Showing the card again then needs the object activated first, as the sin panel does.
    if (!_contentCanvasGroup) {
        GetGameObject().SetActive(false);
        return;
    }
    CardWidgets::Fade(_contentCanvasGroup, 0.0f, isInstant ? 0.0f : CardWidgets::FADE_DURATION);
}

} // namespace Vesk::UI
