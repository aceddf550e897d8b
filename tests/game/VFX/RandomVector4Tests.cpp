// Each enable gives the renderer a new random vector in its own property block.

#include "tests/support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/VFX/RandomVector4.hpp"

namespace test {
namespace {

class RandomVector4Test : public EngineFixture
{};

TEST_F(RandomVector4Test, EachEnableSetsAFreshVectorInTheRenderersBlock)
{
    auto& object = engine::GameObject::Create("Spark");
    auto& renderer = object.AddComponent<engine::render::SpriteRenderer>();
    engine::render::MaterialPropertyBlock own;
    own.SetFloat("_Glow", 2.0f);
    renderer.SetPropertyBlock(own);
    auto& random = object.AddComponent<Vesk::VFX::RandomVector4>();
    Step();
    const auto first = renderer.PropertyBlock().GetVector("_RandomVector");
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, random.RandomVector);
    EXPECT_EQ(renderer.PropertyBlock().GetFloat("_Glow"), 2.0f) << "the block's other values stay";
    for (const float part : {first->x, first->y, first->z, first->w}) {
        EXPECT_GE(part, 0.0f);
        EXPECT_LE(part, 1.0f);
    }

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_NE(renderer.PropertyBlock().GetVector("_RandomVector"), first);
}

} // namespace
} // namespace test
