#include "tests/engine/core/Recorder.hpp"
#include "tests/support/EngineFixture.hpp"

#include "engine/core/MissingObjectError.hpp"

namespace test {
namespace {

using ::testing::ElementsAre;

class DestroyAndRefTest : public EngineFixture
{
protected:
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(DestroyAndRefTest, ReferenceReadsNullOnceTheTargetIsDestroyedAndThrowsWhenUsed)
{
    auto& object = engine::GameObject::Create("Unit");
    auto& recorder = object.AddComponent<Recorder>(journal);
    engine::Ref<engine::GameObject> objectRef(object);
    engine::Ref<Recorder> componentRef(recorder);

    engine::Destroy(object);
    EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
    Step();

    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_THROW(objectRef->GetName(), engine::MissingObjectError);
    EXPECT_THROW(*componentRef, engine::MissingObjectError);
    EXPECT_THROW(engine::Ref<engine::GameObject>()->GetName(), engine::MissingObjectError);
}

TEST_F(DestroyAndRefTest, DestroyingAParentDestroysItsChildrenAndTheirComponents)
{
    auto& parent = engine::GameObject::Create("Parent");
    auto& child = engine::GameObject::Create("Child", &parent);
    child.AddComponent<Recorder>(journal, "child").RecordUpdates = false;
    parent.AddComponent<Recorder>(journal, "parent").RecordUpdates = false;
    engine::Ref<engine::GameObject> childRef(child);
    Step();
    journal->clear();

    engine::Destroy(parent);
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_THAT(*journal,
                ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
}

TEST_F(DestroyAndRefTest, DestroyingOneComponentLeavesTheObject)
{
    auto& object = engine::GameObject::Create("Unit");
    auto& recorder = object.AddComponent<Recorder>(journal);
    recorder.RecordUpdates = false;
    engine::Destroy(recorder);
    Step();
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Engine().FindObjectsOfType<Recorder>(true).empty());
}

TEST_F(DestroyAndRefTest, DestroyHandlerThatDestroysMoreObjectsIsFollowedInTheSameFrame)
{
    struct Chain : engine::Component
    {
        engine::Ref<engine::GameObject> Next;
        void OnDestroy() override
        {
            if (Next) {
                engine::Destroy(*Next);
            }
        }
    };
    auto& first = engine::GameObject::Create("First");
    auto& second = engine::GameObject::Create("Second");
    first.AddComponent<Chain>().Next = second;
    engine::Ref<engine::GameObject> secondRef(second);

    engine::Destroy(first);
    Step();
    EXPECT_FALSE(secondRef);
}

TEST_F(DestroyAndRefTest, DestroyTwiceIsHarmless)
{
    auto& object = engine::GameObject::Create("Unit");
    object.AddComponent<Recorder>(journal).RecordUpdates = false;
    engine::Destroy(object);
    engine::Destroy(object);
    Step();
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "OnDestroy"), 1);
}

} // namespace
} // namespace test
