/*
 * Builds one recruit card by hand, with each reference it needs pointing at a small scene object,
 * then feeds it units through Setup and reads back the texts, active flags, sprites and materials.
 * The fixture remakes the card for each test, but within a test it is often reused from case to
 * case, so a later Setup must overwrite what an earlier one left. Calls that change the card's
 * state, such as SetImageState, SetupSalePrice or RemoveUnit, follow Setup because they act on the
 * unit it stored. Gold, deck, owned sins, blessing ids and unlocked units live in the shared game
 * object, and some tests reset them between cases.
 */
#include "tests/game/UI/Cards/CardFixture.hpp"

#include "game/UI/VeskLocalizeManager.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/render/MaterialEffects.hpp"
#include "engine/ui/Image.hpp"
#include "game/Animation/UnitImageMaterialAnimationController.hpp"
#include "game/UI/Cards/RecruitButton.hpp"
#include "game/UI/ImageDissolve.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::Core::UnitData;
using Vesk::Core::UnitTag;
using Vesk::Core::UnitTier;
using Vesk::UI::RecruitButton;

class RecruitButtonTest : public CardFixture
{
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Card");
        card = &root.AddComponent<RecruitButton>();
        // The group sits on the root, the parent of the parts made below, so its alpha stands for
        // the whole card in the fade test.
        card->_contentCanvasGroup.Reset(&root.AddComponent<engine::ui::CanvasGroup>());
        // The braced list deduces a single element type, so these fields must all have the same
        // reference type. A field of another type needs its own Reset, as the image and the button
        // have.
        for (auto* label : {&card->_name, &card->_realName, &card->_tier, &card->_tags, &card->_desc, &card->_hp,
                            &card->_atk, &card->_deployCost, &card->_cost, &card->_enhanceCost, &card->PriceText}) {
            label->Reset(&MakeLabel("Label", &root));
        }
        // Each part gets its own object, so one part's active flag can be checked without another
        // part affecting it.
        for (auto* object : {&card->_upgradedFrame, &card->_statHP, &card->_statATK, &card->_statCost,
                             &card->UnOwnedStatus, &card->_costIconGold, &card->_costIconBoon, &card->_costIconLp,
                             &card->PriceTag, &card->RemoveText, &card->AddToCustomDeckButton}) {
            object->Reset(&engine::GameObject::Create("Part", &root));
        }
        engine::GameObject& portrait = engine::GameObject::Create("Portrait", &root);
        // The dissolve and the image share one object, and the card reaches the image through the
        // dissolve. That is why the tests read card->_image->Image.
        card->_image.Reset(&portrait.AddComponent<Vesk::UI::ImageDissolve>());
        card->_image->Image.Reset(&portrait.AddComponent<engine::ui::Image>());
        // SidesShown asks for the active flag of an icon's parent. With a holder per icon that
        // flag belongs to one slot; directly under the root it would be the card's own flag for
        // all of them.
        for (auto& side : card->_sides) {
            engine::GameObject& holder = engine::GameObject::Create("SideHolder", &root);
            side.Reset(&engine::GameObject::Create("Side", &holder).AddComponent<engine::ui::Image>());
        }
        card->EnhanceButton.Reset(
            &engine::GameObject::Create("Enhance", &root).AddComponent<engine::ui::Button>());
        tags = &MakeTagManager("CardTags");
        card->_abilityTagManager.Reset(tags);
    }

    // Makes unit 40, the number the sprite path, deck, unlock and codex checks rely on. Tags and
    // sides both contain None entries between real ones: a None tag must leave no trace in the tag
    // text, while a None side must keep its slot and leave it dark. The WarCry effect supplies the
    // ability tag that the hover test looks for.
    static UnitData Unit(UnitTier tier, int evoToId)
    {
        UnitData unit;
        unit.ID = 40;
        unit.Name = "Unit_Name_40";
        unit.RealName = "Unit_RealName_40";
        unit.Description = "Unit_Desc_40";
        unit.tier = tier;
        unit.HP = 5;
        unit.Attack = 3;
        unit.EvoToID = evoToId;
        unit.Tags = {UnitTag::Human, UnitTag::None, UnitTag::Church};
        unit.Side = {SideType::Attack, SideType::None, SideType::Range,
                     SideType::None,   SideType::Defend, SideType::PierceAttack};
        EffectData effect;
        effect.Type = EffectType::WarCry;
        unit.Effect = effect;
        return unit;
    }

    // Gives one flag per icon slot, in slot order. A slot counts as shown when its holder is
    // active and its image is enabled, so switching off either one hides it. Comparing the result
    // with a six-entry vector also pins the number of slots.
    std::vector<bool> SidesShown() const
    {
        std::vector<bool> shown;
        for (const auto& side : card->_sides) {
            shown.push_back(side->GetGameObject().GetParent()->ActiveSelf() && side->IsEnabled());
        }
        return shown;
    }

    // Leaves the run owning SlaveRansom at this level and no other sin. Clearing first keeps
    // repeated calls from stacking sins, and level 0 stands for not owning it, which leaves the
    // list empty.
    void OwnSlaveRansom(int level)
    {
        game->CurrentSession.CurrentSins.clear();
        if (level > 0) {
            Sin sin;
            sin.Ability = SinAbility::SlaveRansom;
            sin.Level = level;
            game->CurrentSession.CurrentSins.push_back(sin);
        }
    }

    // Both pointers are null until SetUp has run. The tag manager is kept here as well as on the
    // card so that tests can read its object and rows directly.
    RecruitButton* card = nullptr;
    AbilityTagManager* tags = nullptr;
    engine::ui::PointerEventData pointer;
};

TEST_F(RecruitButtonTest, SetupShowsTheUnitsTextsStatsSidesAndTierCosts)
{
    struct Case
    {
        UnitTier tier;
        int evoToId;
        const char* tierName;
        bool upgradedFrame;
        // In these rows the deploy cost equals the enhance price when the unit has a further form
        // and is one lower when EvoToID is 0: Commander gives "3" with 41 and "2" with 0.
        const char* deployCost;
        int enhancePrice;
    };
    const Case cases[] = {
        // The bless price is the tier: a blessed form keeps its base form's tier.
        {UnitTier::Commander, 0, "Commander", true, "2", 3},
        {UnitTier::Commander, 41, "Commander", false, "3", 3},
        {UnitTier::Follower, 0, "Follower", true, "0", 1},
        {UnitTier::Legendary, 9, "Legendary", false, "5", 5},
    };
    for (const Case& test : cases) {
        card->Setup(Unit(test.tier, test.evoToId), false, false);
        const std::string label = test.tierName + std::to_string(test.evoToId);
        // The expected tier goes through the same localizer as the card, with a key such as
        // Card_Tier_Commander, so the check holds whatever text the lookup returns.
        EXPECT_EQ(card->_tier->GetText(), Vesk::UI::VeskLocalizeManager::Localize(std::string("Card_Tier_") + test.tierName))
            << label;
        EXPECT_EQ(card->_upgradedFrame->ActiveSelf(), test.upgradedFrame) << label;
        EXPECT_EQ(card->_deployCost->GetText(), test.deployCost) << label;
        EXPECT_EQ(card->_enhanceCost->GetText(), std::to_string(test.enhancePrice)) << label;
        EXPECT_EQ(card->EvoCost, test.enhancePrice) << label;
        EXPECT_EQ(card->EvoToID, test.evoToId) << label;
    }
    // These values come from parts of the unit that are the same in every row, so one check after
    // the last Setup is enough.
    EXPECT_EQ(card->CurrentID, 40);
    EXPECT_EQ(card->_name->GetText(), "Unit_Name_40");
    EXPECT_EQ(card->_realName->GetText(), "Unit_RealName_40");
    EXPECT_EQ(card->_desc->GetText(), "Unit_Desc_40");
    EXPECT_EQ(card->_hp->GetText(), "5");
    EXPECT_EQ(card->_atk->GetText(), "3");
    // The None tag between Human and Church adds neither a sprite nor a separator.
    EXPECT_EQ(card->_tags->GetText(), "<sprite name=\"Tag_Human\" tint=1><sprite name=\"Tag_Church\" tint=1>");
    EXPECT_EQ(card->_image->Image->Sprite, "Gameplay/Units/40P");
    EXPECT_EQ(SidesShown(), (std::vector<bool>{true, false, true, false, true, true}));
    EXPECT_EQ(card->_sides[5]->Sprite, "Gameplay/Icons/PierceAttack");
    EXPECT_TRUE(card->_statHP->ActiveSelf());

    // The extra amounts are added to the unit's own stats, HP first: 5 + 2 gives 7 and 3 + 1 gives
    // 4.
    card->AdditionalStat(2, 1);
    EXPECT_EQ(card->_hp->GetText(), "7");
    EXPECT_EQ(card->_atk->GetText(), "4");
}

// Setup's second argument asks for the marker on units not yet obtained, and its third hides the
// HP, attack and cost boxes. The two are tried separately on the same card, so flags left by one
// call must be undone by the next.
TEST_F(RecruitButtonTest, WikiStatusStatBoxesAndExtraSidesFollowTheSetupFlags)
{
    UnitData unit = Unit(UnitTier::Leader, 41);
    // A seventh side has no icon to go on.
    unit.Side.push_back(SideType::Attack);
    // Switched on beforehand, so the check below proves that Setup itself turns the marker off.
    card->UnOwnedStatus->SetActive(true);
    card->Setup(unit, false, true);
    EXPECT_FALSE(card->UnOwnedStatus->ActiveSelf());
    EXPECT_FALSE(card->_statHP->ActiveSelf());
    EXPECT_FALSE(card->_statATK->ActiveSelf());
    EXPECT_FALSE(card->_statCost->ActiveSelf());
    EXPECT_EQ(SidesShown(), (std::vector<bool>{true, false, true, false, true, true}));

    card->Setup(unit, true, false);
    EXPECT_TRUE(card->UnOwnedStatus->ActiveSelf()) << "unit 40 is not obtained yet";
    game->UnlockUnit(40);
    card->Setup(unit, true, false);
    EXPECT_FALSE(card->UnOwnedStatus->ActiveSelf());

    // Only Attack and None remain. Slots 2, 4 and 5 were lit by the previous Setup, so slots
    // beyond the end of the list must be switched off and not just skipped.
    unit.Side.resize(2);
    card->Setup(unit, false, false);
    EXPECT_EQ(SidesShown(), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(RecruitButtonTest, ALockedCardIsASilhouetteWithItsUnlockHint)
{
    struct Case
    {
        int condition;
        const char* hint;
    };
    const Case cases[] = {
        {0, "Codex_UnlockCondition_0"},
        {3, "Codex_UnlockCondition_3"},
        {-1, "???"},
        {-2, "CharacterSelection_MC2_UnlockCondition"},
        {-3, "CharacterSelection_MC3_UnlockCondition"},
        {-7, "???"},
    };
    for (const Case& test : cases) {
        UnitData unit = Unit(UnitTier::Leader, 41);
        unit.UnitCondition = test.condition;
        card->Setup(unit, false, false);
        // This has to follow Setup, which writes the unit's own description. Locking then replaces
        // that text with the hint.
        card->SetImageState(false);
        EXPECT_EQ(card->_desc->GetText(), test.hint) << test.condition;
    }
    // The card is still locked from the last row, so the remaining parts of the silhouette can be
    // checked here.
    EXPECT_EQ(card->_name->GetText(), "???");
    EXPECT_EQ(card->_realName->GetText(), "???");
    EXPECT_EQ(card->_tags->GetText(), "");
    EXPECT_EQ(card->_image->Image->Tint.g, 0.0f);
    EXPECT_FALSE(card->_statHP->ActiveSelf());
    EXPECT_EQ(SidesShown(), std::vector<bool>(6, false));

    card->OnPointerEnter(pointer);
    EXPECT_FALSE(tags->GetGameObject().ActiveSelf()) << "a locked card shows no ability tags";
    card->SetImageState(true);
    EXPECT_EQ(card->_image->Image->Tint.g, 1.0f);
    card->OnPointerEnter(pointer);
    EXPECT_TRUE(tags->GetGameObject().ActiveSelf());
    // The first row comes from the WarCry effect that Unit gives the card.
    EXPECT_EQ(Shown(tags->AbilityTags)[0],
              Row("Character_3_AbilityElementLegend1", "Gameplay_AbilityTag_Warcry_Desc"));
    card->OnPointerExit(pointer);
    EXPECT_FALSE(tags->GetGameObject().ActiveSelf());

    // A card that never went through Setup has no unit to take a condition from, yet it must still
    // answer with the default hint.
    RecruitButton& empty = Add<RecruitButton>("Empty");
    EXPECT_EQ(empty.GetUnlockHintText(), "???");
}

// The portrait's shader reads the colour's green as lit or silhouette; each card has its
// own material, so greying one card leaves the others as they are.
TEST_F(RecruitButtonTest, ThePortraitDrawsWithItsOwnPortraitMaterial)
{
    engine::ui::Image& portrait = *card->_image->Image;
    // The same template goes on both portraits in this test, so a card that kept it would share
    // its look with the other one.
    const auto shared = engine::render::Material::Create("Template");
    portrait.Material = shared;
    card->Setup(Unit(UnitTier::Leader, 41), false, false);
    ASSERT_NE(portrait.Material, nullptr);
    EXPECT_NE(portrait.Material, shared);
    EXPECT_EQ(portrait.Material->Shader, engine::render::MaterialEffects::PORTRAIT_SHADER);
    const auto* look = portrait.GetGameObject().GetComponent<Vesk::Animation::UnitImageMaterialAnimationController>();
    ASSERT_NE(look, nullptr);
    const auto own = portrait.Material;
    // A second unit and a lock are applied before the checks, because a material or controller
    // made on every Setup would only show up from the second call on.
    card->Setup(Unit(UnitTier::Follower, 42), false, false);
    card->SetImageState(false);
    EXPECT_EQ(portrait.Material, own) << "a card shown again keeps the material its look writes to";
    EXPECT_EQ(portrait.GetGameObject().GetComponents<Vesk::Animation::UnitImageMaterialAnimationController>().size(), 1u);

    engine::GameObject& other = engine::GameObject::Create("OtherPortrait");
    // This card has a portrait and none of the labels, icons or buttons, so the call below also
    // covers Setup with those references left empty.
    RecruitButton& second = other.AddComponent<RecruitButton>();
    second._image.Reset(&other.AddComponent<Vesk::UI::ImageDissolve>());
    second._image->Image.Reset(&other.AddComponent<engine::ui::Image>());
    second._image->Image->Material = shared;
    second.Setup(Unit(UnitTier::Leader, 41), false, false);
    EXPECT_NE(second._image->Image->Material, own);
}

TEST_F(RecruitButtonTest, SalePricesAndGoldPaidFollowSlaveRansomsLevel)
{
    // Half the sale cost at level 1 and all of it at level 2, whatever the sin's parameters.
    for (Sin& sin : game->AvailableSin) {
        if (sin.Ability == SinAbility::SlaveRansom) {
            sin.Param = 2;
            sin.UpgradedParam = 1;
        }
    }
    // Level 1 pays half and level 2 the full amount: Leader gives 100 and then 200, and Follower's
    // 75 is half of 150. Level 0 pays nothing, but the unit can still be removed.
    struct Case
    {
        int sinLevel;
        UnitTier tier;
        int price;
    };
    const Case cases[] = {
        {0, UnitTier::Leader, 0},     {1, UnitTier::Leader, 100},    {2, UnitTier::Leader, 200},
        {1, UnitTier::Follower, 75},  {2, UnitTier::Legendary, 350}, {1, UnitTier::Hero, 150},
    };
    for (const Case& test : cases) {
        OwnSlaveRansom(test.sinLevel);
        // RemoveUnit changes the gold, the deck and the recorded achievements, so all three start
        // afresh in each row.
        game->CurrentSession.Gold.SetValue(10);
        game->CurrentSession.CurrentDeckData.Units = {4, 40, 6};
        Achievements.clear();
        const std::string label = std::to_string(test.sinLevel) + "/" + std::to_string(static_cast<int>(test.tier));
        card->Setup(Unit(test.tier, 41), false, false);
        // Index 1 is where unit 40 sits in the deck above, so removing it must leave 4 and 6 in
        // their order.
        card->DeckIndex = 1;
        // The sin level is already set at this point, and the price is expected to follow it. The
        // tag is shown even when the price is 0.
        card->SetupSalePrice(true);
        EXPECT_TRUE(card->PriceTag->ActiveSelf()) << label;
        EXPECT_FALSE(card->RemoveText->ActiveSelf()) << label;
        EXPECT_EQ(card->PriceText->GetText(), std::to_string(test.price)) << label;
        card->RemoveUnit();
        // Gold starts at 10, so a Leader sold at level 1 leaves 110, and at level 0 the amount
        // stays 10.
        EXPECT_EQ(game->CurrentSession.Gold.Value(), 10 + test.price) << label;
        EXPECT_EQ(game->CurrentSession.CurrentDeckData.Units, (std::vector<int>{4, 6})) << label;
        EXPECT_EQ(Achievements, (std::vector<std::pair<std::string, int>>{{"7", 1}})) << label;
    }
    card->SetupSalePrice(false);
    EXPECT_FALSE(card->PriceTag->ActiveSelf());
    EXPECT_FALSE(card->PriceText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(card->RemoveText->ActiveSelf());
}

TEST_F(RecruitButtonTest, RemovingFadesTheCardOutAndPricesShowTheirCurrency)
{
    card->Setup(Unit(UnitTier::Leader, 41), false, false);
    card->RemoveUnit();
    // The cast rounds the number of frames down, so two more are stepped to be sure the fade has
    // reached its end.
    Step(static_cast<int>(RecruitButton::RemoveFadeDuration / FRAME) + 2);
    EXPECT_FLOAT_EQ(card->_contentCanvasGroup->Alpha, 0.0f);
    // The fade leaves the alpha at 0, so a card that is to be shown again needs this reset first.
    card->ResetCanvasGroup();
    EXPECT_FLOAT_EQ(card->_contentCanvasGroup->Alpha, 1.0f);

    struct Case
    {
        int currency;
        bool gold, boon, lp;
    };
    // Currencies 0, 1 and 2 each light one icon. An unknown one, here 5, lights none, though the
    // amount is still written.
    const Case cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true},
                          {5, false, false, false}};
    for (const Case& test : cases) {
        card->SetupPrice(120, test.currency);
        EXPECT_EQ(card->_costIconGold->ActiveSelf(), test.gold) << test.currency;
        EXPECT_EQ(card->_costIconBoon->ActiveSelf(), test.boon) << test.currency;
        EXPECT_EQ(card->_costIconLp->ActiveSelf(), test.lp) << test.currency;
        EXPECT_EQ(card->_cost->GetText(), "120");
    }
}

TEST_F(RecruitButtonTest, TheEnhanceButtonBlessesOncePerClickHoweverOftenItIsToggled)
{
    card->Setup(Unit(UnitTier::Leader, 41), false, false);
    // Toggling twice must neither add a second listener nor keep the old deck index. With one
    // listener left, a press blesses once, and it uses index 2 from the later call.
    card->ToggleEnhanceButton(true, 3);
    card->ToggleEnhanceButton(true, 2);
    EXPECT_TRUE(card->EnhanceButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(card->EnhanceButton->Clicked.ListenerCount(), 1);
    card->EnhanceButton->Press();
    // The blessing and blessed ids, 40 and 41, come from the unit's ID and EvoToID given to Setup,
    // while the deck index comes from the toggle.
    EXPECT_EQ(game->CurrentSession.CurrentBlessingID, 40);
    EXPECT_EQ(game->CurrentSession.CurrentBlessedID, 41);
    EXPECT_EQ(game->CurrentSession.CurrentBlessingDeckID, 2);
    // A screen that clears the listeners gets the card's binding back on the next toggle.
    card->EnhanceButton->Clicked.Clear();
    // The binding is restored even when the toggle hides the button.
    card->ToggleEnhanceButton(false, 0);
    EXPECT_EQ(card->EnhanceButton->Clicked.ListenerCount(), 1);
    EXPECT_FALSE(card->EnhanceButton->GetGameObject().ActiveSelf());
}

TEST_F(RecruitButtonTest, CodexClicksReportOnlyObtainedUnits)
{
    // Declared before the subscription, so it is destroyed after it; the handler writes to this
    // vector by reference.
    std::vector<int> clicked;
    auto subscription = card->OnCodexClick.Subscribe([&](const UnitData& unit) { clicked.push_back(unit.ID); });
    card->Setup(Unit(UnitTier::Leader, 41), false, false);
    card->OnPointerClick(pointer);
    card->EnableCodexMode();
    EXPECT_FALSE(card->EnhanceButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(card->AddToCustomDeckButton->ActiveSelf());
    // The card is in codex mode now, but unit 40 is still locked, so this click stays silent for a
    // different reason than the first.
    card->OnPointerClick(pointer);
    EXPECT_TRUE(clicked.empty()) << "outside codex mode, then not obtained";
    game->UnlockUnit(40);
    // No new Setup is made after the unlock, so the card has to look up the unit's state when it
    // is clicked.
    card->OnPointerClick(pointer);
    EXPECT_EQ(clicked, (std::vector<int>{40}));
}

} // namespace
} // namespace test
