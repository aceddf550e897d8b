#pragma once

// Gives a UI image, or else a UI or world label, its own copy of the UI material
// and pushes the tint, lerp, dim, flicker and billboard values to it every frame,
// so one element can be tinted without touching the others.

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <memory>
#include <string>

namespace Vesk::UI {

class UIShaderController final : public engine::Component
{
public:
    std::string uiImageMaterialPath = "Materials/mat_UI_Universal_default";
    engine::Color TintColor = engine::Color::White();
    float Brightness = 1.0f;
    engine::Color LerpColor1{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color LerpColor2 = engine::Color::White();
    engine::Color DimColor{0.5f, 0.5f, 0.5f, 1.0f};
    float DimIntensity = 1.0f;
    float FlickerFrequency = 0.0f;
    float FlickerMin = 0.0f;
    float FlickerMax = 1.0f;
    float Billboard = 0.0f;

    void SetTintColor(const engine::Color& color);
    const engine::Color& CurrentTintColor() const { return TintColor; }
    // The private copy; none until the component has woken with a target.
    const engine::render::Material* MaterialInstance() const { return materialInstance.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void MakeInstance();
    // The target gets the private copy, or the material it had before.
    void GiveMaterial(bool ownCopy);
    void PushValues();

    engine::Ref<engine::ui::Text> textLabelUI;
    engine::Ref<engine::render::TextRenderer> textLabelWorld;
    engine::Ref<engine::ui::Image> uiImage;
    std::shared_ptr<engine::render::Material> materialInstance;
    std::shared_ptr<engine::render::Material> originalMaterialUI;
    std::shared_ptr<engine::render::Material> originalMaterialTextUI;
    std::shared_ptr<engine::render::Material> originalMaterialTextWorld;
};

} // namespace Vesk::UI
