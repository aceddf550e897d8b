// The unit look of UI images: values reach the image's material only when they
// changed, and a material given to the image later only after it is taken again.

#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/Animation/UnitImageMaterialAnimationController.hpp"

#include <functional>

namespace test {
namespace {

using Vesk::Animation::UnitImageMaterialAnimationController;
using Controller = UnitImageMaterialAnimationController;

class UnitImageMaterialTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Object = &engine::GameObject::Create("Portrait");
        Image = &Object->AddComponent<engine::ui::Image>();
        Image->Material = Shared;
        Look = &Object->AddComponent<Controller>();
        Step();
    }

    // Empties the material, so a later push shows as values in it.
    void ForgetPush() { Shared->Properties.Clear(); }
    bool Pushed() const { return !Shared->Properties.IsEmpty(); }

    std::shared_ptr<engine::render::Material> Shared = engine::render::Material::Create("Portrait");
    engine::GameObject* Object = nullptr;
    engine::ui::Image* Image = nullptr;
    Controller* Look = nullptr;
};

TEST_F(UnitImageMaterialTest, TheFirstFramePushesEveryValueButAnUnsetTexture)
{
    const auto& values = Shared->Properties;
    EXPECT_EQ(values.GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(values.GetFloat("_Dissolve_Edge_Size"), 0.25f);
    EXPECT_EQ(values.GetFloat("_Tint_Brightness"), 1.0f);
    EXPECT_EQ(values.GetFloat("_UnitFlipFaction"), 1.0f);
    EXPECT_EQ(values.GetColor("_Tint_Color"), engine::Color::White());
    EXPECT_FALSE(values.Has("_MainTex"));
}

struct ChangeCase
{
    const char* Name;
    std::function<void(Controller&)> Change;
    bool Pushes;
};

class UnitImageMaterialChange : public UnitImageMaterialTest, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(UnitImageMaterialChange, PushesOnlyARealChange)
{
    ForgetPush();
    GetParam().Change(*Look);
    Step();
    EXPECT_EQ(Pushed(), GetParam().Pushes);
    // Once pushed, the same values stay put.
    ForgetPush();
    Step();
    EXPECT_FALSE(Pushed());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, UnitImageMaterialChange,
    ::testing::Values(
        ChangeCase{"Nothing", [](Controller&) {}, false},
        ChangeCase{"OpacityToItsOwnValue", [](Controller& c) { c.Opacity = 1.0f; }, false},
        ChangeCase{"TintColourByFourMillionthsEach",
                   [](Controller& c) { c.TintColor = {1.0f - 4e-6f, 1.0f - 4e-6f, 1.0f - 4e-6f, 1.0f - 4e-6f}; },
                   false},
        ChangeCase{"TintColourByTenMillionthsInOne", [](Controller& c) { c.TintColor.r = 1.0f - 1e-5f; }, true},
        ChangeCase{"MainTex", [](Controller& c) { c.MainTex = "Gameplay/Icons/Attack"; }, true},
        ChangeCase{"Greyscale", [](Controller& c) { c.GreyscaleAmount = 1.0f; }, true},
        ChangeCase{"Dim", [](Controller& c) { c.DimAmount = 0.5f; }, true},
        ChangeCase{"Opacity", [](Controller& c) { c.Opacity = 0.5f; }, true},
        ChangeCase{"TintAmount", [](Controller& c) { c.TintAmount = 0.5f; }, true},
        ChangeCase{"TintBrightness", [](Controller& c) { c.TintBrightness = 2.0f; }, true},
        ChangeCase{"TintThreshold", [](Controller& c) { c.TintThreshold = 0.1f; }, true},
        ChangeCase{"Dissolve", [](Controller& c) { c.DissolveAmount = 0.3f; }, true},
        ChangeCase{"DissolveEdge", [](Controller& c) { c.DissolveEdgeSize = 0.5f; }, true},
        ChangeCase{"DissolveSmoothness", [](Controller& c) { c.DissolveSmoothness = 0.5f; }, true},
        ChangeCase{"Outline", [](Controller& c) { c.OutlineAmount = 1.0f; }, true},
        ChangeCase{"Panner", [](Controller& c) { c.PannerAmount = 1.0f; }, true},
        ChangeCase{"Crack", [](Controller& c) { c.CrackAmount = 1.0f; }, true},
        ChangeCase{"Flip", [](Controller& c) { c.UnitFlipFaction = -1.0f; }, true}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(UnitImageMaterialTest, ReEnablingPushesEverythingOnceAgain)
{
    ForgetPush();
    Object->SetActive(false);
    Object->SetActive(true);
    Step();
    EXPECT_TRUE(Pushed());
    EXPECT_EQ(Shared->Properties.GetFloat("_Greyscale_Amount"), 0.0f);
}

TEST_F(UnitImageMaterialTest, ANewMaterialIsAnimatedOnlyOnceTakenAgain)
{
    auto copy = std::make_shared<engine::render::Material>(*Shared);
    copy->Properties.Clear();
    Image->Material = copy;
    Look->Opacity = 0.25f;
    Step();
    EXPECT_EQ(Shared->Properties.GetFloat("_Opacity"), 0.25f) << "still the material it took";
    EXPECT_TRUE(copy->Properties.IsEmpty());

    Look->RefreshMaterialReference();
    Step();
    EXPECT_EQ(copy->Properties.GetFloat("_Opacity"), 0.25f);
    EXPECT_EQ(copy->Properties.GetFloat("_Dissolve_Edge_Size"), 0.25f) << "a new material gets every value";
}

TEST_F(UnitImageMaterialTest, AnImageWithoutMaterialIsLeftAlone)
{
    Image->Material = nullptr;
    Look->RefreshMaterialReference();
    Look->GreyscaleAmount = 1.0f;
    Step();
    EXPECT_EQ(Shared->Properties.GetFloat("_Greyscale_Amount"), 0.0f);
    EXPECT_EQ(Image->Material, nullptr);
}

} // namespace
} // namespace test
