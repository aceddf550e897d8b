#include "tests/game/Gameplay/BattleFixture.hpp"
#include "tests/game/Gameplay/BattleFlowFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/input/null/NullInputBackend.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Gameplay/Spell/SpellManager.hpp"
#include "game/HandDeck/CardsPile.hpp"
#include "game/HandDeck/DemoScript.hpp"

#include <algorithm>
#include <ostream>

namespace Vesk::Gameplay {
// Lets a failing comparison of held notes print them.
void PrintTo(NoteType note, std::ostream* out)
{
    *out << static_cast<int>(note);
}
} // namespace Vesk::Gameplay

namespace test {
namespace {

using namespace Vesk::Gameplay;

constexpr NoteType R = NoteType::Red;
constexpr NoteType B = NoteType::Blue;
constexpr NoteType G = NoteType::Green;
constexpr int ROCK = ViraDuravoGameManager::ROCK_UNIT_ID;
constexpr int FOLLOWER = 3; // 3 HP, 2 attack
constexpr int STRIKER = ROCK + 1;

// A story battle of the spell faction (debug set-up) on the fixture board, on Blue's turn
// after its start-of-turn work.
class SpellTest : public BattleFixture
{
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        using Vesk::Core::UnitTier;
        while (Data->UnitList.size() <= static_cast<std::size_t>(STRIKER)) {
            const int id = static_cast<int>(Data->UnitList.size());
            Data->UnitList.push_back(Definition(id, UnitTier::Follower, 2, 1, 0));
        }
        Data->UnitList[ROCK] = Definition(ROCK, UnitTier::Follower, 3, 0, 0);
        Data->UnitList[STRIKER] = Definition(STRIKER, UnitTier::Follower, 10, 3, 0);
        BuildBattle({2, 3, 2, 3, 2, 3, 2}, {2, 3});
        ClearLocations();
        Spells = Engine().FindObjectOfType<SpellManager>(true);
        ASSERT_NE(Spells, nullptr);
        Enemies.clear();
        Notices.clear();
        Data->StoryMode = true;
        Data->isDebugMode = true;
        Manager->TestMainCharacterFaction = SpellManager::SPELL_FACTION;
        Manager->SetCurrentPlayerTurnIndex(0);
        Manager->EndStartOfTurn.Raise();
    }

    // The board the songs act on: Blue's headquarters has lost 10 of its 30 life points, a
    // stunned and weakened Blue follower stands beside it, three Red followers of 3 HP stand
    // beside Red's headquarters (one of them stunned), and Blue holds 3 cards with 4 left in
    // its deck. The notices raised from here on are collected.
    void SetUpBoard()
    {
        Manager->PlayerHQ->SetCurrentDamageToken(10);
        Manager->PlayerLP()[0]->SetValue(20);
        Ally = &Put(FOLLOWER, UnitType::Blue, Board->PlayerHQTerrain->ConnectedTerrains().front()->TileID);
        Ally->Stun();
        Ally->ChangeDeBuffStat(0, -1);
        const auto redTiles = Board->BotHQTerrain->ConnectedTerrains();
        for (std::size_t i = 0; i < 3; ++i) {
            Enemies.push_back(&Put(FOLLOWER, UnitType::Red, redTiles[i]->TileID));
        }
        Enemies[0]->Stun();
        for (int i = 0; i < 3; ++i) {
            Manager->DrawCardForPlayerIndex(0);
        }
        Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
        _notices =
            Manager->OnNotification.Subscribe([this](const std::string& key) { Notices.push_back(key); });
    }

    static std::vector<SideType> Facing(int direction)
    {
        std::vector<SideType> sides(6, SideType::None);
        sides[static_cast<std::size_t>(direction)] = SideType::Attack;
        return sides;
    }

    void Play(const std::vector<NoteType>& notes)
    {
        for (NoteType note : notes) {
            Spells->AddSpellNote(note);
        }
    }

    std::vector<int> CastableIds() const
    {
        std::vector<int> ids;
        for (const SpellData& song : Spells->AvailableSong()) {
            ids.push_back(song.songId);
        }
        return ids;
    }

    // Casts the song through its place among the castable songs, as its button does.
    void Cast(int songId)
    {
        const auto ids = CastableIds();
        const auto at = std::find(ids.begin(), ids.end(), songId);
        ASSERT_NE(at, ids.end()) << "song " << songId << " is not castable";
        Spells->UseAvailableSpell(static_cast<int>(at - ids.begin()));
    }

    int HandCount(int side) const { return Manager->PlayerHand()[static_cast<std::size_t>(side)]->Count(); }

    std::vector<TileUnit*> HandUnits(int side) const
    {
        std::vector<TileUnit*> units;
        for (auto* card : Manager->PlayerHand()[static_cast<std::size_t>(side)]->Cards()) {
            units.push_back(card->GetComponent<TileUnit>());
        }
        return units;
    }

    SpellManager* Spells = nullptr;
    TileUnit* Ally = nullptr;
    std::vector<TileUnit*> Enemies;
    std::vector<std::string> Notices;

private:
    engine::Subscription _notices;
};

// What a song leaves on the board.
struct Outcome
{
    int BlueLP = 20;
    int RedLP = 30;
    int BlueCP = 0;
    int BlueHand = 3;
    int RedHand = 0;
    int RedOnBoard = 3;
    int RedStunned = 1;
    int RedHP = 9;
    int Rocks = 0;
    bool AllyDebuffed = true;
    int HandBurden = 0;
    std::vector<NoteType> NotesLeft;
    std::vector<std::string> Notices;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "LP " << o.BlueLP << "/" << o.RedLP << " CP " << o.BlueCP << " hands " << o.BlueHand << "/"
        << o.RedHand << " red " << o.RedOnBoard << " stunned " << o.RedStunned << " hp " << o.RedHP
        << " rocks " << o.Rocks << " ally debuffed " << o.AllyDebuffed << " burden " << o.HandBurden
        << " notes";
    for (NoteType note : o.NotesLeft) {
        out << " " << static_cast<int>(note);
    }
    out << " notices";
    for (const auto& notice : o.Notices) {
        out << " " << notice;
    }
    return out;
}

struct SongCase
{
    std::vector<NoteType> Played;
    int Song;
    Outcome Expected;
};

Outcome With(std::function<void(Outcome&)> change)
{
    Outcome outcome;
    change(outcome);
    return outcome;
}

TEST_F(SpellTest, EachSongSpendsItsNotesAndActsOnTheBoard)
{
    const std::vector<SongCase> cases = {
        {{B}, 1, With([](Outcome& o) { o.BlueLP = 22; })},
        {{B, B}, 2, With([](Outcome& o) { o.BlueLP = 24; })},
        {{B, B, B}, 3, With([](Outcome& o) { o.BlueLP = 26; })},
        {{B, G}, 4, With([](Outcome& o) { o.Rocks = 1; })},
        {{B, B, G}, 5, With([](Outcome& o) { o.Rocks = 2; })},
        {{B, B, R}, 6, With([](Outcome& o) { o.AllyDebuffed = false; })},
        {{R}, 7, With([](Outcome& o) { o.BlueHand = 4; })},
        {{R, R}, 8, With([](Outcome& o) { o.BlueHand = 5; })},
        {{R, R, R}, 9, With([](Outcome& o) {
             o.BlueHand = 5;
             o.Notices = {"Notification_NoSpace"};
         })},
        {{R, B}, 10, With([](Outcome& o) {
             o.RedOnBoard = 2;
             o.RedHand = 1;
             o.RedHP = 6;
         })},
        {{R, R, B}, 11, With([](Outcome& o) {
             o.RedOnBoard = 1;
             o.RedHand = 2;
             o.RedHP = 3;
         })},
        {{R, R, G}, 12, With([](Outcome& o) { o.HandBurden = -2; })},
        {{G}, 13, With([](Outcome& o) { o.RedLP = 28; })},
        {{G, G}, 14, With([](Outcome& o) { o.RedLP = 26; })},
        {{G, G, G}, 15, With([](Outcome& o) { o.RedLP = 24; })},
        {{G, R}, 16, With([](Outcome& o) { o.RedStunned = 2; })},
        {{G, G, R}, 17, With([](Outcome& o) { o.RedStunned = 3; })},
        {{G, G, B}, 18, With([](Outcome& o) { o.RedHP = 3; })},
        {{B, R, G}, 19, With([](Outcome& o) { o.BlueCP = 3; })},
        // Only the song's own notes are spent; the rest stay in the order they came.
        {{B, R, G}, 1, With([](Outcome& o) {
             o.BlueLP = 22;
             o.NotesLeft = {R, G};
         })},
        {{G, B, G}, 13, With([](Outcome& o) {
             o.RedLP = 28;
             o.NotesLeft = {B, G};
         })},
    };
    for (const SongCase& c : cases) {
        SCOPED_TRACE("song " + std::to_string(c.Song));
        TearDown();
        SetUp();
        SetUpBoard();
        Play(c.Played);
        Cast(c.Song);
        StepSeconds(6.0, engine::Clock::Scaled);

        Outcome seen;
        seen.BlueLP = Manager->PlayerLP()[0]->Value();
        seen.RedLP = Manager->PlayerLP()[1]->Value();
        seen.BlueCP = Manager->CurrentPlayerCommandPoint()[0]->Value();
        seen.BlueHand = HandCount(0);
        seen.RedHand = HandCount(1);
        seen.RedOnBoard = static_cast<int>(Board->GetAllAlly(UnitType::Red).size());
        seen.RedStunned = 0;
        seen.RedHP = 0;
        for (TileUnit* enemy : Board->GetAllAlly(UnitType::Red)) {
            seen.RedStunned += enemy->IsStun ? 1 : 0;
            seen.RedHP += enemy->TotalHP();
        }
        seen.Rocks = static_cast<int>(
            std::count_if(Board->Terrains().begin(), Board->Terrains().end(), [](const auto& tile) {
                return tile->Unit() != nullptr && tile->Unit()->Data().ID == ROCK;
            }));
        seen.AllyDebuffed = Ally->IsDebuff();
        seen.HandBurden = 0;
        for (TileUnit* card : HandUnits(0)) {
            seen.HandBurden += card->BurdenCost;
        }
        seen.NotesLeft = Spells->CurrentNotes();
        seen.Notices = Notices;
        EXPECT_EQ(seen, c.Expected);
    }
}

TEST_F(SpellTest, CastableSongsAreThoseWhoseNotesAreAllHeld)
{
    const std::vector<std::pair<std::vector<NoteType>, std::vector<int>>> cases = {
        {{}, {}},
        {{G}, {13}},
        {{B, B, R}, {1, 2, 6, 7, 10}},
        {{R, B, B}, {1, 2, 6, 7, 10}},
        {{B, R, G}, {1, 4, 7, 10, 13, 16, 19}},
        {{R, R, R}, {7, 8, 9}},
        {{G, G, B}, {1, 4, 13, 14, 18}},
        {{R, R, G}, {7, 8, 12, 13, 16}},
        // A fourth note drops the oldest: Red, Green, Blue then Blue holds Green, Blue, Blue.
        {{R, G, B, B}, {1, 2, 4, 5, 13}},
    };
    for (const auto& [notes, castable] : cases) {
        TearDown();
        SetUp();
        Play(notes);
        EXPECT_EQ(CastableIds(), castable);
        EXPECT_LE(Spells->CurrentNotes().size(), 3u);
    }
    EXPECT_EQ(Spells->CurrentNotes(), (std::vector<NoteType>{G, B, B}));
}

TEST_F(SpellTest, NoSongCastsWhileCastingIsOff)
{
    SetUpBoard();
    Play({B, B, R});
    Spells->HandleEndOfTurn();
    EXPECT_FALSE(Spells->canCastSpell);
    Spells->UseAvailableSpell(0);
    EXPECT_EQ(Spells->CurrentNotes(), (std::vector<NoteType>{B, B, R}));
    EXPECT_EQ(Manager->PlayerLP()[0]->Value(), 20);

    // An index past the castable songs does nothing either.
    Manager->EndStartOfTurn.Raise();
    Spells->UseAvailableSpell(5);
    EXPECT_EQ(Spells->CurrentNotes(), (std::vector<NoteType>{B, B, R}));
}

TEST_F(SpellTest, CastingFollowsBluesTurnAndItsEndTurnButton)
{
    EXPECT_TRUE(Spells->canCastSpell);
    Manager->ToggleEndTurnButton(false);
    EXPECT_FALSE(Spells->canCastSpell);
    EXPECT_FALSE(Spells->SpellButtonsInteractable());
    Manager->ToggleEndTurnButton(true);
    EXPECT_TRUE(Spells->canCastSpell);
    EXPECT_TRUE(Spells->SpellButtonsInteractable());

    // On Red's turn neither its start nor the end-turn button lets Blue cast.
    Manager->EndOfTurn.Raise();
    Manager->SetCurrentPlayerTurnIndex(1);
    Manager->EndStartOfTurn.Raise();
    EXPECT_FALSE(Spells->canCastSpell);
    Spells->ForceUpdateSpellButtonInteract(true);
    Manager->ToggleEndTurnButton(true);
    EXPECT_FALSE(Spells->canCastSpell);
    EXPECT_FALSE(Spells->SpellButtonsInteractable());
}

TEST_F(SpellTest, DrawSongsTellWhyTheyDrawNothing)
{
    SetUpBoard();
    for (int i = 0; i < 2; ++i) {
        Manager->DrawCardForPlayerIndex(0);
    }
    Play({R, R, R});
    Cast(9);
    EXPECT_EQ(HandCount(0), 5);
    EXPECT_EQ(Notices, std::vector<std::string>(3, "Notification_NoSpace"));

    Notices.clear();
    for (TileUnit* card : HandUnits(0)) {
        Manager->RemoveFromHand(*card, 0);
    }
    for (int i = 0; i < 2; ++i) {
        Manager->DrawCardForPlayerIndex(0);
    }
    ASSERT_FALSE(Manager->DeckManager()[0]->CheckHaveCardCanDraw());
    Play({R, R, R});
    Cast(9);
    EXPECT_EQ(HandCount(0), 2);
    EXPECT_EQ(Notices, std::vector<std::string>(3, "Notification_NoCard"));
}

TEST_F(SpellTest, RockSongsFillWhatPlayableTilesAreFree)
{
    SetUpBoard();
    auto freeTiles = [this] {
        std::vector<TerrainTile*> tiles = Board->PlayableTile();
        std::erase_if(tiles, [](const TerrainTile* tile) { return tile->Unit() != nullptr; });
        return tiles;
    };
    auto rocks = [this] {
        int count = 0;
        for (const auto& tile : Board->Terrains()) {
            count += tile->Unit() != nullptr && tile->Unit()->Data().ID == ROCK ? 1 : 0;
        }
        return count;
    };
    // Red followers fill all but `free` of the empty playable tiles.
    for (int free : {2, 1, 0}) {
        SCOPED_TRACE("free tiles " + std::to_string(free));
        auto tiles = freeTiles();
        for (std::size_t i = static_cast<std::size_t>(free); i < tiles.size(); ++i) {
            Put(FOLLOWER, UnitType::Red, tiles[i]->TileID);
        }
        ASSERT_EQ(static_cast<int>(freeTiles().size()), free);
        const int before = rocks();
        Play({B, B, G});
        Cast(5);
        StepSeconds(6.0, engine::Clock::Scaled);
        EXPECT_EQ(rocks() - before, free);
        for (const auto& tile : Board->Terrains()) {
            if (const TileUnit* unit = tile->Unit(); unit != nullptr && unit->Data().ID == ROCK) {
                EXPECT_EQ(unit->UnitFaction(), UnitType::Blue);
                EXPECT_EQ(unit->CurrentState(), UnitState::Deploy);
            }
        }
        EXPECT_FALSE(Manager->IsSummonSequenceActive());
        Board->UpdatePlayableTerrainForFaction(static_cast<int>(UnitType::Blue), true);
    }
}

TEST_F(SpellTest, CastingKeysCastInTurnAndWaitWhileAUnitIsCommanded)
{
    auto backend = std::make_unique<engine::input::NullInputBackend>();
    auto& keys = *backend;
    Engine().AddService(std::make_unique<engine::input::InputSystem>(
        std::move(backend), engine::input::InputActionSet::Load(Engine().GetResources())));
    const int keyboard = keys.AddKeyboard();
    Step();
    SetUpBoard();
    auto press = [&](engine::input::Key key) {
        keys.Queue(engine::input::InputEvent::KeyChanged(keyboard, key, true));
        keys.Queue(engine::input::InputEvent::KeyChanged(keyboard, key, false), 1);
        Step(2);
    };

    Play({B, B, R});
    ASSERT_EQ(CastableIds(), (std::vector<int>{1, 2, 6, 7, 10}));
    // A unit waiting on its tile holds the keys off.
    TileUnit& waiting = NewUnit(FOLLOWER, UnitType::Blue);
    waiting.SetCurrentState(UnitState::Commanding);
    Manager->CurrentCommandUnit.Reset(&waiting);
    press(engine::input::Key::Digit3);
    EXPECT_EQ(Spells->CurrentNotes(), (std::vector<NoteType>{B, B, R}));

    // So does the end of Blue's turn.
    Manager->CurrentCommandUnit.Reset();
    Spells->HandleEndOfTurn();
    press(engine::input::Key::Digit3);
    EXPECT_EQ(Spells->CurrentNotes(), (std::vector<NoteType>{B, B, R}));

    // "SpellCasting3" casts the third castable song, 6, which spends every note.
    Manager->EndStartOfTurn.Raise();
    press(engine::input::Key::Digit3);
    EXPECT_TRUE(Spells->CurrentNotes().empty());
    EXPECT_FALSE(Ally->IsDebuff());
}

TEST_F(SpellTest, AFireSongThatBurnsTheLastLifePointsWinsTheBattle)
{
    Manager->PlayerLP()[1]->SetValue(5);
    std::vector<int> results;
    auto end = Manager->OnBattleEnd.Subscribe([&results](int result) { results.push_back(result); });
    Play({G, G, G});
    Cast(15);
    StepSeconds(6.0, engine::Clock::Scaled);
    EXPECT_EQ(Manager->PlayerLP()[1]->Value(), -1);
    EXPECT_TRUE(Manager->IsEndGame);
    EXPECT_EQ(results, std::vector<int>{0});
}

// --- where the notes come from

TEST_F(SpellTest, BlueWarCryBloodBathAndDeathWishEachGiveTheirNote)
{
    const EffectData warCry{EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1, 0, {}};
    const EffectData bloodBath{EffectType::BloodBath, EffectTargetType::Self, EffectResult::ATK, 1, 0, {}};
    const EffectData deathWish{EffectType::DeathWish, EffectTargetType::Self, EffectResult::HP, 1, 0, {}};
    auto resolve = [this](TileUnit& unit) {
        Manager->Combating = true;
        unit.CurrentTerrain()->Deploy(false);
        StepSeconds(6.0, engine::Clock::Scaled);
    };

    for (UnitType faction : {UnitType::Red, UnitType::Blue}) {
        SCOPED_TRACE(faction == UnitType::Blue ? "Blue" : "Red");
        TearDown();
        SetUp();
        const UnitType other = faction == UnitType::Blue ? UnitType::Red : UnitType::Blue;
        const int centre = 18;
        const int south = Board->GetTile(centre)->Neighbour(3)->TileID;
        // A war cry facing north, then a blood bath's kill facing south, then a death wish.
        Put(2, other, Board->GetTile(centre)->Neighbour(0)->TileID);
        resolve(Put(STRIKER, faction, centre, Facing(0), warCry));
        Put(2, other, Board->GetTile(south)->Neighbour(3)->TileID);
        resolve(Put(STRIKER, faction, south, Facing(3), bloodBath));
        TileUnit& doomed =
            Put(FOLLOWER, faction, Board->PlayerHQTerrain->ConnectedTerrains().back()->TileID, {}, deathWish);
        doomed.ModifyDamageToken(10, true);
        StepSeconds(3.0, engine::Clock::Scaled);
        const std::vector<NoteType> expected =
            faction == UnitType::Blue ? std::vector<NoteType>{B, R, G} : std::vector<NoteType>{};
        EXPECT_EQ(Spells->CurrentNotes(), expected);
    }
}

struct BattleKind
{
    const char* Name;
    bool Story;
    bool Debug;
    bool Versus;
    int DebugFaction;
    bool HaveRun;
    int RunFaction;
    bool Spells;
};

TEST_F(SpellTest, OnlyStoryBattlesOfTheSpellFactionGainNotes)
{
    const std::vector<BattleKind> kinds = {
        {"story run of the spell faction", true, false, false, 0, true, 2, true},
        {"story debug of the spell faction", true, true, false, 2, false, 0, true},
        {"story run of the synergy faction", true, false, false, 2, true, 1, false},
        {"story debug of the synergy faction", true, true, false, 1, true, 2, false},
        {"story without a run", true, false, false, 2, false, 2, false},
        {"local versus", false, false, false, 2, true, 2, false},
        {"online versus", true, true, true, 2, true, 2, false},
    };
    const EffectData warCry{EffectType::WarCry, EffectTargetType::Self, EffectResult::HP, 1, 0, {}};
    for (const BattleKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        TearDown();
        SetUp();
        Data->StoryMode = kind.Story;
        Data->isDebugMode = kind.Debug;
        Manager->TestVersusMode = kind.Versus;
        Manager->TestMainCharacterFaction = kind.DebugFaction;
        Data->HaveSession = kind.HaveRun;
        Data->CurrentSession.Faction = kind.RunFaction;
        EXPECT_EQ(Spells->IsSpellBattle(), kind.Spells);
        Board->ExecuteWarCry(Put(FOLLOWER, UnitType::Blue, 18, {}, warCry));
        EXPECT_EQ(Spells->CurrentNotes().size(), kind.Spells ? 1u : 0u);
        // Blue, Green: the third castable song is 13, the fire on every enemy headquarters.
        Play({G});
        Spells->UseAvailableSpell(2);
        EXPECT_EQ(Spells->CurrentNotes().size(), kind.Spells ? 1u : 0u);
        EXPECT_EQ(Manager->PlayerLP()[1]->Value(), kind.Spells ? 28 : 30);
    }
}

// --- in a whole battle

class SpellBattleTest : public BattleFlowFixture
{};

// Shipped decks played to the end; after each action Blue casts its last castable song when it may.
TEST_F(SpellBattleTest, AStoryBattleOfTheSpellFactionCastsSongsOnlyOnBluesTurn)
{
    for (int faction : {SpellManager::SPELL_FACTION, 1}) {
        SCOPED_TRACE("run faction " + std::to_string(faction));
        TearDown();
        SetUp();
        Boot(blue, false, 5);
        engine::Engine::ActiveScope scope(*blue.Engine);
        auto& data = *blue.Data;
        data.StoryMode = true;
        data.HaveSession = true;
        data.CurrentSession.Faction = faction;
        data.CurrentSession.CurrentDeckData = ShippedDeck(blue, 0);
        data.CurrentSession.NextBattleEnemyDeck = ShippedDeck(blue, 1);
        data.CurrentSession.MaxLP = 15;
        auto* spells = blue.Engine->FindObjectOfType<SpellManager>(true);
        ASSERT_NE(spells, nullptr);
        int notes = 0;
        int casts = 0;
        blue.Subscriptions.push_back(
            blue.Battle->OnAbilityTriggerShown.Subscribe([&notes](TileUnit&, EffectType) { ++notes; }));
        blue.Battle->Setup();
        ScriptedBattle script(*blue.Engine, {blue.Data, blue.Battle, blue.Board, blue.RedBot});
        script.SetAfterEachAction([&] {
            if (spells->canCastSpell) {
                EXPECT_EQ(blue.Battle->CurrentPlayerTurnIndex(), 0);
            }
            if (spells->canCastSpell && !spells->AvailableSong().empty()) {
                spells->UseAvailableSpell(static_cast<int>(spells->AvailableSong().size()) - 1);
                ++casts;
            }
        });
        EXPECT_EQ(script.PlayToTheEnd(5), "");
        EXPECT_THAT(Logs().Messages(engine::LogLevel::Error), ::testing::IsEmpty());
        EXPECT_GT(notes, 0) << "the decks have war cries, blood baths or death wishes";
        if (faction == SpellManager::SPELL_FACTION) {
            EXPECT_GT(casts, 0);
        } else {
            EXPECT_EQ(casts, 0);
            EXPECT_TRUE(spells->CurrentNotes().empty());
        }
    }
}

// Casting has no remote call, so neither client of an online battle holds a note, whatever
// run the game data still remembers.
TEST_F(SpellBattleTest, AnOnlineBattleGainsNoNotes)
{
    StartOnline({0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(WaitForPlaying());
    for (auto* client : {&blue, &red}) {
        engine::Engine::ActiveScope scope(*client->Engine);
        client->Data->StoryMode = true;
        client->Data->isDebugMode = true;
        client->Battle->TestMainCharacterFaction = SpellManager::SPELL_FACTION;
        auto* spells = client->Engine->FindObjectOfType<SpellManager>(true);
        ASSERT_NE(spells, nullptr);
        EXPECT_FALSE(spells->IsSpellBattle());
        client->Battle->OnAbilityTriggerShown.Raise(*client->Battle->PlayerHQ, EffectType::WarCry);
        spells->AddSpellNote(NoteType::Green);
        EXPECT_TRUE(spells->CurrentNotes().empty());
    }
    EXPECT_EQ(StateOf(blue), StateOf(red));
}

} // namespace
} // namespace test
