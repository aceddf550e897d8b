#include "tests/engine/core/Recorder.hpp"
#include "tests/support/EngineFixture.hpp"

namespace test {
namespace {

using ::testing::ElementsAre;

class LifeCycleTest : public EngineFixture
{
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LifeCycleTest, WakesAtOnceStartsBeforeFirstUpdateAndUpdatesBeforeLateUpdate)
{
    auto& object = engine::GameObject::Create("Unit");
    object.AddComponent<Recorder>(journal);
    EXPECT_THAT(*journal, ElementsAre("Awake", "OnEnable"));

    Step(2);
    EXPECT_THAT(*journal,
                ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"));
}

TEST_F(LifeCycleTest, DestroyDisablesThenDestroysAtTheEndOfTheFrame)
{
    auto& object = engine::GameObject::Create("Unit");
    auto& recorder = object.AddComponent<Recorder>(journal);
    recorder.RecordUpdates = false;
    Step();
    journal->clear();

    engine::Destroy(object);
    EXPECT_TRUE(object.IsAlive()) << "destroy waits for the end of the frame";
    EXPECT_TRUE(journal->empty());
    Step();
    EXPECT_THAT(*journal, ElementsAre("OnDisable", "OnDestroy"));
}

TEST_F(LifeCycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled)
{
    auto& object = engine::GameObject::Create("Unit");
    auto& recorder = object.AddComponent<Recorder>(journal);
    recorder.RecordUpdates = false;
    recorder.SetEnabled(false);
    Step(2);
    EXPECT_THAT(*journal, ElementsAre("Awake", "OnEnable", "OnDisable"));

    journal->clear();
    recorder.SetEnabled(true);
    Step();
    EXPECT_THAT(*journal, ElementsAre("OnEnable", "Start"));
}

TEST_F(LifeCycleTest, InactiveObjectWakesOnlyWhenActivated)
{
    auto& parent = engine::GameObject::Create("Parent");
    parent.SetActive(false);
    auto& child = engine::GameObject::Create("Child", &parent);
    child.AddComponent<Recorder>(journal).RecordUpdates = false;
    Step();
    EXPECT_TRUE(journal->empty());

    parent.SetActive(true);
    EXPECT_THAT(*journal, ElementsAre("Awake", "OnEnable"));
    parent.SetActive(false);
    EXPECT_THAT(*journal, ElementsAre("Awake", "OnEnable", "OnDisable"));
}

TEST_F(LifeCycleTest, ComponentsBuiltTogetherWakeAfterTheBuilderHasWiredThem)
{
    struct Reader : engine::Component
    {
        engine::Ref<engine::GameObject> Target;
        bool SawTarget = false;
        void Awake() override { SawTarget = static_cast<bool>(Target); }
    };

    engine::Prefab prefab("Board", [](engine::GameObject& root) {
        auto& reader = root.AddComponent<Reader>();
        reader.Target = engine::GameObject::Create("Tile", &root);
    });
    engine::GameObject* board = Engine().Instantiate(prefab);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->GetComponent<Reader>()->SawTarget);
    EXPECT_NE(board->FindChild("Tile"), nullptr);
}

TEST_F(LifeCycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : engine::Component
    {
        std::shared_ptr<Journal> Log;
        bool Spawned = false;
        void Update() override
        {
            if (!Spawned) {
                Spawned = true;
                GetGameObject().AddComponent<Recorder>(Log, "new");
            }
        }
    };
    auto& spawner = engine::GameObject::Create("Spawner").AddComponent<Spawner>();
    spawner.Log = journal;
    Step();
    EXPECT_THAT(*journal, ElementsAre("new.Awake", "new.OnEnable"));
    Step();
    EXPECT_THAT(*journal,
                ElementsAre("new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"));
}

TEST_F(LifeCycleTest, FindObjectsOfTypeCanIncludeInactiveObjects)
{
    auto& active = engine::GameObject::Create("A");
    active.AddComponent<Recorder>(journal);
    auto& hidden = engine::GameObject::Create("B");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal);

    EXPECT_EQ(Engine().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(Engine().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(Engine().FindObjectOfType<Recorder>(), active.GetComponent<Recorder>());
}

} // namespace
} // namespace test
