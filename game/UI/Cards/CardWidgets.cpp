/*
 * Holds the stateless helpers that cards call to change their optional parts, fades, dissolve
 * edges and portrait material. ShowContent combines two of them, setting the edge at once and then
 * running Fade on the content. A missing part is skipped, so callers need not test for it.
 */
#include "game/UI/Cards/CardWidgets.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MaterialEffects.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Animation/UnitImageMaterialAnimationController.hpp"
#include "game/UI/ImageDissolve.hpp"

namespace Vesk::UI {

void CardWidgets::SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

void CardWidgets::SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (label) {
        label->SetText(std::move(text));
    }
}

void CardWidgets::Fade(const engine::Ref<engine::ui::CanvasGroup>& content, float alpha, float duration)
{
    if (!content) {
        return;
    }
    engine::ui::CanvasGroup& group = *content;
    auto& tweens = engine::Engine::Current().Tweens();
    // An older fade still running would keep writing the alpha against the new one, so it is
    // stopped first, even when the value is set at once.
    tweens.Kill(group);
    if (duration <= 0.0f) {
        group.Alpha = alpha;
        return;
    }
    // The tween is dropped with its target, so the raw pointer never outlives the group.
    engine::ui::CanvasGroup* target = &group;
    // The tween starts from the current alpha, so a hide that interrupts a show at 0.4 goes on
    // from 0.4 without a jump.
    tweens
        .To<float>(
            group, [target] { return target->Alpha; }, [target](float value) { target->Alpha = value; }, alpha,
            duration)
        .SetEase(engine::Ease::InOutQuint);
}

void CardWidgets::SetEdgeSize(engine::GameObject& card, float size)
{
    // Inactive children are included, so a part that is switched on later already has the right
    // edge.
    for (ImageDissolve* dissolve : card.GetComponentsInChildren<ImageDissolve>(true)) {
        dissolve->SetEdgeSize(size);
    }
}

void CardWidgets::ShowContent(engine::GameObject& card, const engine::Ref<engine::ui::CanvasGroup>& content,
                              float edgeSize, float alpha, bool isInstant)
{
    SetEdgeSize(card, edgeSize);
    Fade(content, alpha, isInstant ? 0.0f : FADE_DURATION);
}

void CardWidgets::UsePortraitMaterial(engine::ui::Image& portrait)
{
    using engine::render::MaterialEffects;
    // The shader marks a portrait as done, which makes repeated calls cheap and keeps the
    // material's current state.
    if (portrait.Material != nullptr && portrait.Material->Shader == MaterialEffects::PORTRAIT_SHADER) {
        return;
    }
    // A copy per card: one card's greyscale or dissolve must not reach the others.
    portrait.Material = engine::render::Material::Create("UnitPortrait", MaterialEffects::PORTRAIT_SHADER);
    engine::GameObject& object = portrait.GetGameObject();
    auto* look = object.GetComponent<Animation::UnitImageMaterialAnimationController>();
    if (look == nullptr) {
        look = &object.AddComponent<Animation::UnitImageMaterialAnimationController>();
    }
    // Must follow the assignment above: a controller that was already on the object would
    // otherwise still refer to the previous material.
    look->RefreshMaterialReference();
}

} // namespace Vesk::UI
