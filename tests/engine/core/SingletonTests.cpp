#include "tests/support/EngineFixture.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Singleton.hpp"

namespace test {
namespace {

class SaveService : public engine::Singleton<SaveService>
{
public:
    inline static int SetUps = 0;

protected:
    void AwakeInstance() override { ++SetUps; }
};

class SingletonTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SaveService::SetUps = 0;
        const auto withService = [](engine::Scene& scene) {
            scene.CreateObject("SaveService").AddComponent<SaveService>();
        };
        Engine().RegisterScene("First", 0, withService);
        Engine().RegisterScene("Second", 1, withService);
    }
};

TEST_F(SingletonTest, FirstInstanceSurvivesSceneLoadsAndLaterDuplicatesRemoveTheirObject)
{
    Engine().LoadScene("First");
    Step();
    SaveService* first = SaveService::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->GetGameObject().GetScene(), &Engine().PersistentScene());

    Engine().LoadScene("Second");
    Step();
    EXPECT_EQ(SaveService::Instance(), first);
    EXPECT_EQ(SaveService::SetUps, 1) << "the duplicate never runs its set-up";
    EXPECT_EQ(Engine().ActiveScene().FindRoot("SaveService"), nullptr) << "the duplicate removed its object";
    EXPECT_EQ(Engine().FindObjectsOfType<SaveService>(true).size(), 1u);
}

TEST_F(SingletonTest, InstanceIsGoneOnceDestroyedAndANewOneCanTakeItsPlace)
{
    Engine().LoadScene("First");
    Step();
    engine::Destroy(SaveService::Instance()->GetGameObject());
    Step();
    EXPECT_EQ(SaveService::Instance(), nullptr);

    Engine().LoadScene("Second");
    Step();
    EXPECT_NE(SaveService::Instance(), nullptr);
    EXPECT_EQ(SaveService::SetUps, 2);
}

} // namespace
} // namespace test
