/*
 * Swaps a private material into one target and back out again. Awake looks for the target and
 * MakeInstance builds the copy and remembers the original; OnEnable puts the copy on the target
 * and OnDisable returns the original. The public values are written to the copy every frame, so a
 * field changed directly shows without a call. An image wins over a UI label, and a UI label over
 * a world label, in both MakeInstance and GiveMaterial, which must keep the same order.
 */
#include "game/UI/UIShaderController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MaterialEffects.hpp"
#include "engine/render/MaterialLibrary.hpp"

namespace Vesk::UI {

void UIShaderController::Awake()
{
    auto& object = GetGameObject();
    textLabelUI.Reset(object.GetComponent<engine::ui::Text>());
    textLabelWorld.Reset(object.GetComponent<engine::render::TextRenderer>());
    uiImage.Reset(object.GetComponent<engine::ui::Image>());
    MakeInstance();
}

// Runs on waking and again on each enable, so an image material that failed to load is tried
// again. The early return keeps one copy for life and stops that copy from being recorded as the
// original.
void UIShaderController::MakeInstance()
{
    if (materialInstance) {
        return;
    }
    // An image's copy starts from the material at uiImageMaterialPath, not from the one it wears;
    // that one is only remembered for OnDisable.
    if (uiImage.IsAlive()) {
        const auto shared =
            engine::render::MaterialLibrary::Load(engine::Engine::Current().GetResources(), uiImageMaterialPath);
        if (shared) {
            materialInstance = std::make_shared<engine::render::Material>(*shared);
            originalMaterialUI = uiImage->Material;
        }
        return;
    }
    // A label's copy starts from its own material, or a bare UI material when it has none.
    const auto copyOf = [](const std::shared_ptr<engine::render::Material>& current) {
        auto copy = current ? std::make_shared<engine::render::Material>(*current)
                            : engine::render::Material::Create("UI label (Instance)");
        // The label's own shader is replaced on the copy only, so other users of the original are
        // not affected.
        copy->Shader = engine::render::MaterialEffects::UI_SHADER;
        return copy;
    };
    if (textLabelUI.IsAlive()) {
        originalMaterialTextUI = textLabelUI->Material;
        materialInstance = copyOf(originalMaterialTextUI);
    } else if (textLabelWorld.IsAlive()) {
        originalMaterialTextWorld = textLabelWorld->SharedMaterial();
        materialInstance = copyOf(originalMaterialTextWorld);
    }
}

void UIShaderController::OnEnable()
{
    MakeInstance();
    if (materialInstance) {
        GiveMaterial(true);
        PushValues();
    }
}

// An original that was null is put back as null, which returns the target to having no material of
// its own.
void UIShaderController::GiveMaterial(bool ownCopy)
{
    if (uiImage.IsAlive()) {
        uiImage->Material = ownCopy ? materialInstance : originalMaterialUI;
    } else if (textLabelUI.IsAlive()) {
        textLabelUI->Material = ownCopy ? materialInstance : originalMaterialTextUI;
    } else if (textLabelWorld.IsAlive()) {
        textLabelWorld->SetSharedMaterial(ownCopy ? materialInstance : originalMaterialTextWorld);
    }
}

void UIShaderController::Update()
{
    PushValues();
}

void UIShaderController::SetTintColor(const engine::Color& color)
{
    TintColor = color;
    // Pushes at once instead of waiting for the next Update. Before a copy exists the colour is
    // only stored, and OnEnable sends it later.
    PushValues();
}

void UIShaderController::PushValues()
{
    if (!materialInstance) {
        return;
    }
    auto& values = materialInstance->Properties;
    values.SetColor("_TintColor", TintColor);
    values.SetFloat("_ColBrightness", Brightness);
    values.SetColor("_LerpColor1", LerpColor1);
    values.SetColor("_LerpColor2", LerpColor2);
    values.SetColor("_DimColor", DimColor);
    values.SetFloat("_DimIntensity", DimIntensity);
    values.SetFloat("_FlickerFrequency", FlickerFrequency);
    values.SetFloat("_FlickerMin", FlickerMin);
    values.SetFloat("_FlickerMax", FlickerMax);
    values.SetFloat("_Billboard", Billboard);
}

void UIShaderController::OnDisable()
{
    if (materialInstance) {
        GiveMaterial(false);
    }
}

} // namespace Vesk::UI
