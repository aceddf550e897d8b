// The synergy panel: each tag's module, its level markers and count, as the synergy manager keeps them.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/Synergy/SynergyManager.hpp"
#include "game/UI/Battle/SynergyModule.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::UnitTag;
using Vesk::Core::UnitTier;
using Vesk::UI::SynergyModule;

// Both marker lists get this length, so it caps what a level can show: level 6 in the level test
// still shows only 4.
constexpr int MARKERS = 4;

// A module as the scene makes it: four markers of each kind, all shown, and its texts.
void BuildModule(engine::GameObject& root)
{
    auto& module = root.AddComponent<SynergyModule>();
    module._icon.Reset(&root.AddComponent<engine::ui::Image>());
    auto text = [&root](const char* name) {
        return engine::Ref<engine::ui::Text>(&engine::GameObject::Create(name, &root).AddComponent<engine::ui::Text>());
    };
    module._displayCount = text("Count");
    module._tooltipName = text("Name");
    module._tooltipCondition = text("Condition");
    module._tooltipDesc = text("Desc");
    // The markers start active, so a freshly built module already counts four reached ones. Setup
    // has to hide them before a check for zero can pass.
    for (int i = 0; i < MARKERS; ++i) {
        module._maxLevel.emplace_back(&engine::GameObject::Create("Max", &root));
        module._currentLevel.emplace_back(&engine::GameObject::Create("Reached", &root));
    }
}

int Shown(const std::vector<engine::Ref<engine::GameObject>>& markers)
{
    int shown = 0;
    for (const auto& marker : markers) {
        shown += marker->ActiveSelf() ? 1 : 0;
    }
    return shown;
}

class SynergyModuleTest : public EngineFixture
{
protected:
    SynergyModule& Make()
    {
        auto& root = engine::GameObject::Create("Module");
        BuildModule(root);
        return *root.GetComponent<SynergyModule>();
    }
};

TEST_F(SynergyModuleTest, SetupShowsTheTagsLevelsAndACountOfZero)
{
    SynergyModule& module = Make();
    // The stale 7 is planted so that the later zero can only come from Setup resetting the count.
    module.TagCount = 7;
    module.Setup(UnitTag::Church, 3, "Synergy_Church_Desc");
    EXPECT_EQ(module.TagType, UnitTag::Church);
    EXPECT_EQ(module.TagCount, 0);
    EXPECT_EQ(module._icon->Sprite, "Gameplay/Icons/ForceIcons/Force_Icon_4");
    EXPECT_EQ(module._tooltipName->GetText(), "Tag_Church");
    // The condition text is the third argument passed through unchanged, while the name and
    // ability keys are built from the tag.
    EXPECT_EQ(module._tooltipCondition->GetText(), "Synergy_Church_Desc");
    EXPECT_EQ(module._tooltipDesc->GetText(), "Tag_Church_Ability");
    EXPECT_EQ(Shown(module._maxLevel), 3);
    EXPECT_EQ(Shown(module._currentLevel), 0);
    EXPECT_EQ(module._displayCount->GetText(), "0");
}

TEST_F(SynergyModuleTest, ExactlyTheLevelsMarkersShowAsTheLevelRisesAndFalls)
{
    SynergyModule& module = Make();
    module.Setup(UnitTag::Human, 3, "-");
    // A level past the markers shows them all; a negative one none.
    for (const auto& [level, shown] : {std::pair{2, 2}, {3, 3}, {1, 1}, {0, 0}, {4, 4}, {6, 4}, {2, 2}, {-1, 0}}) {
        // One module runs through the whole sequence, so a level starts from the markers the
        // previous one left: going from 3 to 1 must hide two again. The count is three times the
        // level to keep the two apart, and its text is not capped with the markers: level 6 shows
        // 4 markers but "18", and level -1 shows none but "-3".
        module.TagCount = level * 3;
        module.RefreshCountDisplay(level);
        EXPECT_EQ(Shown(module._currentLevel), shown) << "level " << level;
        EXPECT_EQ(module._displayCount->GetText(), std::to_string(level * 3));
    }
}

// Serves both as the unit's id in the deck and as its index in UnitList, so the list must hold
// exactly five entries when SetUp appends this one.
constexpr int FEEDER = 5;

// An idle battle with the shipped synergy file whose manager makes modules for the panel.
class SynergyPanelTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        Data->UnitList.push_back(Definition(FEEDER, UnitTier::Commander, 5, 4, 1));
        Synergies = Manager->GetSynergyManager();
        ASSERT_NE(Synergies, nullptr);
        Panel = &engine::GameObject::Create("SynergyPanel");
        // The prefab and the parent must be set before LoadDeck, because loading the deck is what
        // makes the modules.
        Synergies->SynergyModulePrefab = engine::Prefab("SynergyModule", BuildModule);
        Synergies->SynergyModuleParent.Reset(Panel);
        // The order of these tags decides the order of the modules: Valorien is module 0 and Human
        // module 1.
        Data->UnitList[FEEDER]->Tags = {UnitTag::Valorien, UnitTag::Human};
        DeckData deck;
        deck.Units = {FEEDER};
        Synergies->LoadDeck(deck);
    }

    // Announces a Commander (3 to each of its tags) deployed.
    void Deploy(std::vector<UnitTag> tags)
    {
        auto& definition = *Data->UnitList[FEEDER];
        // The tags are copied before they are replaced and put back right after the event, so the
        // swap lasts only while the handlers run. Without the restore, a later test step would see
        // the deck's unit with the wrong tags.
        const auto kept = definition.Tags;
        definition.Tags = std::move(tags);
        Manager->OnDeployWithUnit.Raise(NewUnit(FEEDER, UnitType::Blue));
        definition.Tags = kept;
    }

    SynergyModule& Module(std::size_t index) const { return *Synergies->Modules().at(index); }

    SynergyManager* Synergies = nullptr;
    engine::GameObject* Panel = nullptr;
};

TEST_F(SynergyPanelTest, OneModulePerTagInPlayUnderThePanel)
{
    ASSERT_EQ(Synergies->Modules().size(), 2u);
    EXPECT_EQ(Module(0).TagType, UnitTag::Valorien);
    EXPECT_EQ(Module(1).TagType, UnitTag::Human);
    EXPECT_EQ(Module(0).GetGameObject().GetParent(), Panel);
    // The expected level count comes from the manager rather than a literal, so this check follows
    // the shipped synergy file when its levels change.
    EXPECT_EQ(Shown(Module(0)._maxLevel), Synergies->GetSynergyMaxLevel(UnitTag::Valorien));
    EXPECT_EQ(Module(0)._tooltipCondition->GetText(), Synergies->GetSynergyCondition(UnitTag::Valorien));
    // A new deck replaces the modules.
    Data->UnitList[FEEDER]->Tags = {UnitTag::Church};
    DeckData deck;
    deck.Units = {FEEDER};
    Synergies->LoadDeck(deck);
    // A frame passes before the panel's children are counted. One child then shows that the two
    // old modules left the panel itself and not just the manager's list.
    Step();
    ASSERT_EQ(Synergies->Modules().size(), 1u);
    EXPECT_EQ(Module(0).TagType, UnitTag::Church);
    EXPECT_EQ(Panel->Children().size(), 1u);
}

TEST_F(SynergyPanelTest, DeploymentsPushTheCountAndLevelToTheirTagsModuleOnly)
{
    Deploy({UnitTag::Valorien});
    EXPECT_EQ(Module(0).TagCount, 3);
    EXPECT_EQ(Module(0)._displayCount->GetText(), "3");
    EXPECT_EQ(Shown(Module(0)._currentLevel), Synergies->GetSynergyLevelForTag(UnitTag::Valorien));
    // This relies on the shipped thresholds: one Commander brings the count to 3 and level 1, and
    // the second brings it to 6 and level 2.
    EXPECT_EQ(Module(0).ShownLevel(), 1);
    // Unchanged modules are left alone.
    Module(1)._displayCount->SetText("kept");
    // The marker text works as a tripwire: a refresh overwrites it. After the second deployment
    // module 0 must read "6", while module 1 must still read "kept".
    Module(0)._displayCount->SetText("kept");
    Deploy({UnitTag::Valorien});
    EXPECT_EQ(Module(1)._displayCount->GetText(), "kept");
    EXPECT_EQ(Module(0)._displayCount->GetText(), "6");
    EXPECT_EQ(Module(0).ShownLevel(), 2);
}

} // namespace
} // namespace test
