// The spell bar: note markers and song cards as the spell manager pushes them.

#include "tests/game/Gameplay/BattleFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/UI/Battle/MagicNote.hpp"
#include "game/UI/Battle/SpellButton.hpp"

namespace test {
namespace {

using namespace Vesk::Gameplay;
using Vesk::UI::MagicNote;
using Vesk::UI::SpellButton;

constexpr NoteType R = NoteType::Red;
constexpr NoteType B = NoteType::Blue;
constexpr NoteType G = NoteType::Green;

// An idle story battle of the spell faction with a bar of three markers and four song
// cards of three note slots each, as the scene makes them (every part shown).
class SpellBarTest : public IdleBattleFixture
{
protected:
    void SetUp() override
    {
        IdleBattleFixture::SetUp();
        Data->StoryMode = true;
        Data->isDebugMode = true;
        Data->CurrentSession.Faction = SpellManager::SPELL_FACTION;
        Manager->TestMainCharacterFaction = SpellManager::SPELL_FACTION;
        Spells = Engine().FindObjectOfType<SpellManager>(true);
        ASSERT_NE(Spells, nullptr);
        std::vector<engine::Ref<MagicNote>> notes;
        for (int i = 0; i < 3; ++i) {
            auto& object = engine::GameObject::Create("Note" + std::to_string(i));
            auto& note = object.AddComponent<MagicNote>();
            note.NoteID = i;
            note._image.Reset(&object.AddComponent<engine::ui::Image>());
            note._button.Reset(&object.AddComponent<engine::ui::Button>());
            note._image->Sprite = "scene";
            Notes.push_back(&note);
            notes.emplace_back(&note);
        }
        std::vector<engine::Ref<SpellButton>> cards;
        for (int i = 0; i < 4; ++i) {
            auto& object = engine::GameObject::Create("Spell" + std::to_string(i));
            auto& card = object.AddComponent<SpellButton>();
            for (int slot = 0; slot < 3; ++slot) {
                auto& image = engine::GameObject::Create("Slot", &object).AddComponent<engine::ui::Image>();
                image.Sprite = "scene";
                card.notesSprite.emplace_back(&image);
            }
            card.nameText.Reset(&engine::GameObject::Create("Name", &object).AddComponent<engine::ui::Text>());
            card.descriptionText.Reset(
                &engine::GameObject::Create("Desc", &object).AddComponent<engine::ui::Text>());
            card.button.Reset(&object.AddComponent<engine::ui::Button>());
            Cards.push_back(&card);
            cards.emplace_back(&card);
        }
        Spells->WireWidgets(std::move(notes), std::move(cards));
    }

    void Play(std::initializer_list<NoteType> notes)
    {
        for (NoteType note : notes) {
            Spells->AddSpellNote(note);
        }
    }

    // Each marker as (note, shown, button on).
    std::vector<std::tuple<NoteType, bool, bool>> Markers() const
    {
        std::vector<std::tuple<NoteType, bool, bool>> shown;
        for (const MagicNote* note : Notes) {
            shown.emplace_back(note->NoteType(), note->GetGameObject().ActiveSelf(), note->_button->Interactable());
        }
        return shown;
    }

    // The sprites of a card's shown slots.
    static std::vector<std::string> ShownSlots(const SpellButton& card)
    {
        std::vector<std::string> sprites;
        for (const auto& slot : card.notesSprite) {
            if (slot->GetGameObject().ActiveSelf()) {
                sprites.push_back(slot->Sprite);
            }
        }
        return sprites;
    }

    std::string Sprite(NoteType note) const { return SpellManager::NoteSprite(Spells, note); }

    SpellManager* Spells = nullptr;
    std::vector<MagicNote*> Notes;
    std::vector<SpellButton*> Cards;
};

TEST_F(SpellBarTest, MarkersFollowTheHeldNotesAsTheyRiseAndAreSpent)
{
    EXPECT_EQ(Markers(), (std::vector<std::tuple<NoteType, bool, bool>>{
                             {NoteType::None, false, false}, {NoteType::None, false, false},
                             {NoteType::None, false, false}}));
    Play({B, R});
    EXPECT_EQ(Markers(), (std::vector<std::tuple<NoteType, bool, bool>>{
                             {B, true, true}, {R, true, true}, {NoteType::None, false, false}}));
    EXPECT_EQ(Notes[0]->_image->Sprite, Sprite(B));
    EXPECT_EQ(Notes[1]->_image->Sprite, Sprite(R));
    // A fourth note pushes the oldest out: every slot moves down one.
    Play({G, G});
    EXPECT_EQ(Markers(),
              (std::vector<std::tuple<NoteType, bool, bool>>{{R, true, true}, {G, true, true}, {G, true, true}}));
    Spells->canCastSpell = true;
    Spells->UseAvailableSpell(0); // Lighting1 spends the red note
    EXPECT_EQ(Markers(), (std::vector<std::tuple<NoteType, bool, bool>>{
                             {G, true, true}, {G, true, true}, {NoteType::None, false, false}}));
}

TEST_F(SpellBarTest, CardsShowTheCastableSongsWithSortedNotesAndHideTheRest)
{
    Play({G, R});
    // Castable in id order: Lighting1 {R}, Fire1 {G}, FireLighting {G, R}.
    ASSERT_EQ(Spells->AvailableSong().size(), 3u);
    EXPECT_EQ(ShownSlots(*Cards[0]), std::vector<std::string>{Sprite(R)});
    EXPECT_EQ(ShownSlots(*Cards[1]), std::vector<std::string>{Sprite(G)});
    // Two notes on a card of three slots: two shown, sorted Red before Green, the third hidden.
    EXPECT_EQ(ShownSlots(*Cards[2]), (std::vector<std::string>{Sprite(R), Sprite(G)}));
    EXPECT_EQ(Spells->AvailableSong()[2].notes, (std::vector<NoteType>{R, G}));
    EXPECT_EQ(Cards[2]->nameText->GetText(), "Spell_FireLighting");
    EXPECT_EQ(Cards[2]->descriptionText->GetText(), "Spell_FireLighting_Ability");
    EXPECT_FALSE(Cards[3]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Cards[2]->GetGameObject().ActiveSelf());
}

TEST_F(SpellBarTest, CardButtonsFollowWhetherSongsMayBeCastNow)
{
    Play({B});
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->EndStartOfTurn.Raise();
    EXPECT_TRUE(Cards[0]->button->Interactable());
    Manager->EndOfTurn.Raise();
    EXPECT_FALSE(Cards[0]->button->Interactable());
}

TEST_F(SpellBarTest, OnlyWhatChangedIsPushedToTheBar)
{
    Play({B, B});
    // Marks that a push would overwrite.
    Notes[0]->_image->Sprite = "kept";
    Cards[0]->nameText->SetText("kept");
    Manager->SetCurrentPlayerTurnIndex(0);
    Manager->EndStartOfTurn.Raise(); // the bar is refreshed, nothing on it changed
    Spells->CheckAvailableSong();
    EXPECT_EQ(Notes[0]->_image->Sprite, "kept");
    EXPECT_EQ(Cards[0]->nameText->GetText(), "kept");
    Play({R, G, G}); // the blue notes are pushed out: slot 0 and the first card change
    EXPECT_EQ(Notes[0]->_image->Sprite, Sprite(R));
    EXPECT_NE(Cards[0]->nameText->GetText(), "kept");
}

TEST_F(SpellBarTest, RunsOfAnotherFactionKeepTheBarAsTheSceneMadeIt)
{
    Data->CurrentSession.Faction = 1;
    // The bar as the scene made it: everything shown.
    for (MagicNote* note : Notes) {
        note->GetGameObject().SetActive(true);
        note->_image->Sprite = "scene";
    }
    for (SpellButton* card : Cards) {
        card->GetGameObject().SetActive(true);
    }
    Play({B, B});
    ASSERT_FALSE(Spells->CurrentNotes().empty()); // the debug battle still holds the notes
    for (const MagicNote* note : Notes) {
        EXPECT_TRUE(note->GetGameObject().ActiveSelf());
        EXPECT_EQ(note->_image->Sprite, "scene");
    }
    for (const SpellButton* card : Cards) {
        EXPECT_TRUE(card->GetGameObject().ActiveSelf());
        EXPECT_EQ(ShownSlots(*card), std::vector<std::string>(3, "scene"));
    }
}

TEST_F(SpellBarTest, ColoursMapToTheManagersSpritesAndAnythingElseToNone)
{
    EXPECT_EQ(SpellManager::NoteSprite(nullptr, R), "");
    Spells->redNoteSprite = "r";
    Spells->blueNoteSprite = "b";
    Spells->greenNoteSprite = "g";
    EXPECT_EQ(Sprite(R), "r");
    EXPECT_EQ(Sprite(B), "b");
    EXPECT_EQ(Sprite(G), "g");
    EXPECT_EQ(Sprite(NoteType::None), "");
    EXPECT_EQ(Sprite(static_cast<NoteType>(9)), "");
}

} // namespace
} // namespace test
