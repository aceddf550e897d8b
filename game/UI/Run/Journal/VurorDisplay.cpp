/*
 * Fills one ability card and shows or hides it through the shared card helpers. Setup only sets
 * the content; Show and Hide decide visibility and edge width, so a reused card needs both Setup
 * and Show.
 */
#include "game/UI/Run/Journal/VurorDisplay.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/UI/Cards/CardWidgets.hpp"
#include "game/UI/VeskLocalizeManager.hpp"

namespace Vesk::UI {

void VurorDisplay::Awake()
{
    if (!_contentCanvasGroup) {
        _contentCanvasGroup.Reset(GetGameObject().GetComponent<engine::ui::CanvasGroup>());
    }
}

void VurorDisplay::Setup(const Gameplay::VurorAbility& ability)
{
    // Kept for CurrentAbility; the labels get the localized text, not the raw name and
    // description.
    _currentAbi = ability;
    CardWidgets::SetLabel(_name, VeskLocalizeManager::Localize(ability.AbiName));
    CardWidgets::SetLabel(_Desc, VeskLocalizeManager::Localize(ability.AbiDescription));
}

void VurorDisplay::SetEdgeSize(bool haveEdge)
{
    CardWidgets::SetEdgeSize(GetGameObject(), haveEdge ? EDGE_SIZE : 0.0f);
}

void VurorDisplay::Show(bool isInstant, bool withEdge)
{
    CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 1.0f,
                             isInstant);
}

void VurorDisplay::Hide(bool isInstant, bool withEdge, bool)
{
    // With a canvas group only the content is faded out and the object is left active here;
    // without one the object itself is switched off.
    if (_contentCanvasGroup) {
        CardWidgets::ShowContent(GetGameObject(), _contentCanvasGroup, withEdge ? EDGE_SIZE : 0.0f, 0.0f,
                                 isInstant);
        return;
    }
    SetEdgeSize(withEdge);
    GetGameObject().SetActive(false);
}

} // namespace Vesk::UI
