#pragma once

// The card of one growth ability: its picture, name and description. The journal shows
// one per taken ability and the growth picker one per offer.

#include "engine/core/Ref.hpp"
#include "game/Gameplay/VurorAbility.hpp"
#include "game/UI/LocalizeUpdater.hpp"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
} // namespace engine::ui

namespace Vesk::UI {

class VurorDisplay : public LocalizeUpdater
{
public:
    static constexpr float EDGE_SIZE = 4.0f;

    // --- scene values
    engine::Ref<engine::ui::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _Desc;

    void Setup(const Gameplay::VurorAbility& ability);
    void Show(bool isInstant, bool withEdge);
    // There is no particle system yet: an animated hide with particles only fades.
    void Hide(bool isInstant, bool withEdge, bool withParticle);
    void SetEdgeSize(bool haveEdge);

    const Gameplay::VurorAbility& CurrentAbility() const { return _currentAbi; }

protected:
    void Awake() override;

private:
    Gameplay::VurorAbility _currentAbi;
};

} // namespace Vesk::UI
