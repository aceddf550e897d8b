#include "tests/engine/core/Recorder.hpp"
#include "tests/support/EngineFixture.hpp"

#include "engine/core/Scene.hpp"

namespace test {
namespace {

class SceneTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine().RegisterScene("Title", 1, [](engine::Scene& scene) { scene.CreateObject("Menu"); });
        Engine().RegisterScene("Battle", 3, [](engine::Scene& scene) { scene.CreateObject("Board"); });
    }
};

TEST_F(SceneTest, LoadsByNameAndByBuildIndexAtTheEndOfTheFrame)
{
    ASSERT_TRUE(Engine().LoadScene("Title"));
    EXPECT_EQ(Engine().ActiveScene().GetName(), "Untitled");
    Step();
    EXPECT_EQ(Engine().ActiveScene().GetName(), "Title");
    EXPECT_NE(Engine().ActiveScene().FindRoot("Menu"), nullptr);

    ASSERT_TRUE(Engine().LoadScene(3));
    Step();
    EXPECT_EQ(Engine().ActiveScene().GetName(), "Battle");
    EXPECT_EQ(Engine().ActiveScene().GetBuildIndex(), 3);
    EXPECT_EQ(Engine().ActiveScene().FindRoot("Menu"), nullptr);
}

TEST_F(SceneTest, OldObjectsAreDestroyedAndKeptObjectsSurvive)
{
    Engine().LoadScene("Title");
    Step();
    engine::Ref<engine::GameObject> menu(Engine().ActiveScene().FindRoot("Menu"));
    auto& kept = engine::GameObject::Create("Music");
    auto& keptChild = engine::GameObject::Create("Track", &kept);
    Engine().DontDestroyOnLoad(keptChild);
    engine::Ref<engine::GameObject> keptRef(kept);

    Engine().LoadScene("Battle");
    Step();
    EXPECT_FALSE(menu);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(&keptRef->GetScene(), &Engine().PersistentScene()) << "keeping a child keeps its root";
}

TEST_F(SceneTest, SceneLoadedIsRaisedAfterTheNewObjectsHaveWoken)
{
    auto journal = std::make_shared<Journal>();
    Engine().RegisterScene("Map", 2, [journal](engine::Scene& scene) {
        scene.CreateObject("Level").AddComponent<Recorder>(journal).RecordUpdates = false;
    });
    auto token = Engine().SceneLoaded.Subscribe(
        [journal](engine::Scene& scene) { journal->push_back("loaded " + scene.GetName()); });
    Engine().LoadScene("Map");
    Step();
    EXPECT_THAT(*journal, ::testing::ElementsAre("Awake", "OnEnable", "loaded Map"));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnErrorLine)
{
    EXPECT_FALSE(Engine().LoadScene("Nowhere"));
    EXPECT_FALSE(Engine().LoadScene(9));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                "Scene \"Nowhere\" couldn't be loaded because it is not registered"));
    EXPECT_TRUE(Logs().Contains(engine::LogLevel::Error,
                                "Scene with build index 9 couldn't be loaded because it is not registered"));
}

} // namespace
} // namespace test
