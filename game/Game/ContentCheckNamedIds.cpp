/*
 * Guards the ids that the game's code and rules write as plain numbers, so that an edit of the
 * content cannot quietly give one of them another meaning. NamedIds holds a fixed list of claims,
 * each with a test that reads the loaded data; CheckNamedIds runs the tests and reports the claims
 * that fail. The helpers before the list each test or fetch one thing, such as a base and blessed
 * pair or a deck's size, and the claims combine them.
 */
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/EffectEnums.hpp"
#include "game/Gameplay/ViraDuravoGameManager.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

namespace Vesk::Core {
namespace {

using Gameplay::EffectResult;
using Gameplay::EffectType;
using Gameplay::SpecialEffectCondition;
using Data = ContentCheckData;

// One id the game's code or rules name, the role it must have and how to see it in the data.
struct NamedId
{
    const char* Id;
    // Completes the message "named id ... is not ...", so it has to read as a noun phrase.
    const char* Role;
    std::function<bool(const Data&)> Holds;
};

bool Contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A base form at an even id whose blessed form is the next id.
bool Pair(const Data& data, int base)
{
    const UnitData* unit = data.Unit(base);
    const UnitData* blessed = data.Unit(base + 1);
    // For base 6, unit 6 must have EvoToID 7 and unit 7 must have EvoToID 0. Both pointers are
    // tested before they are read, so a missing row makes the pair fail.
    return base % 2 == 0 && unit && blessed && unit->EvoToID == base + 1 && blessed->EvoToID == 0;
}

bool Pairs(const Data& data, std::initializer_list<int> bases)
{
    return std::all_of(bases.begin(), bases.end(), [&data](int base) { return Pair(data, base); });
}

bool Hidden(const Data& data, int id)
{
    return Contains(Data::IntList(data.Codex, "HiddenUnitIds"), id);
}

bool InCodex(const Data& data, int id)
{
    return Contains(Data::IntList(data.Codex, "UnitIds"), id);
}

int McId(const Data& data, std::size_t index)
{
    const auto ids = Data::IntList(data.Config, "MC_ID");
    // A list too short for the index gives -1, which fails the comparison in MainCharacter.
    return index < ids.size() ? ids[index] : -1;
}

const nlohmann::json& Character(const Data& data, std::size_t index)
{
    // Static, so that the returned reference stays valid after the call. Reading a key from it
    // gives the caller's default.
    static const nlohmann::json none = nlohmann::json::object();
    const auto characters = data.Characters.find("Characters");
    if (characters == data.Characters.end() || !characters->is_array() || index >= characters->size()) {
        return none;
    }
    return (*characters)[index];
}

// Main character `index` is the unit in the game config and in its character entry.
bool MainCharacter(const Data& data, std::size_t index, int unit)
{
    const auto& character = Character(data, index);
    // The unit must stand in three places: for index 0 and unit 6, MC_ID[0], MainUnitId and
    // StarterUnitID must all be 6. The default of -1 makes an absent key fail.
    return Pair(data, unit) && McId(data, index) == unit && character.value("MainUnitId", -1) == unit &&
           character.value("StarterUnitID", -1) == unit;
}

bool SkinGroup(int member, int leader)
{
    // Read from GameData rather than from the loaded content, which is why no data is passed in.
    const auto& leaders = GameData::SkinGroupLeader();
    const auto it = leaders.find(member);
    return it != leaders.end() && it->second == leader;
}

// The unit and its blessed form carry this ability (of any trigger when none is given).
bool Ability(const Data& data, int base, std::optional<EffectType> type, EffectResult result,
             SpecialEffectCondition condition)
{
    // Both forms must match: for base 110, units 110 and 111 are read, and a different result on
    // either one fails the claim.
    for (int id : {base, base + 1}) {
        const UnitData* unit = data.Unit(id);
        // The order matters: the unit and then its effect must be known to exist before the
        // effect's fields are read.
        if (!unit || !unit->Effect || (type && unit->Effect->Type != *type) ||
            unit->Effect->Result != result || unit->Effect->SpecialEffectCondition != condition) {
            return false;
        }
    }
    return true;
}

std::vector<int> Range(int first, int last)
{
    // Both ends are included: 39 to 46 gives 46 - 39 + 1 = 8 ids.
    std::vector<int> ids(static_cast<std::size_t>(last - first + 1));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

bool DeckSizes(const Data& data, const std::vector<int>& decks, std::size_t size)
{
    // DeckUnits returns an empty list for an unknown deck too, so the Deck test keeps a missing
    // deck apart from one without units.
    return std::all_of(decks.begin(), decks.end(),
                       [&](int id) { return data.Deck(id) && data.DeckUnits(id).size() == size; });
}

bool DeckKind(const Data& data, const std::vector<int>& decks, const std::string& kind)
{
    return std::all_of(decks.begin(), decks.end(), [&](int id) {
        // DeckKinds is indexed by row and holds the raw column text, so the kind is compared as a
        // string and must match exactly.
        return id >= 0 && static_cast<std::size_t>(id) < data.DeckKinds.size() && data.DeckKinds[id] == kind;
    });
}

bool HiddenSummons(const Data& data, std::initializer_list<int> bases)
{
    // Just the base ids have to be in HiddenUnitIds: 47 is tested as the blessed half of 46, but
    // not for being hidden.
    return Pairs(data, bases) &&
           std::all_of(bases.begin(), bases.end(), [&data](int id) { return Hidden(data, id); });
}

const std::vector<NamedId>& NamedIds()
{
    // Built on the first call and kept for later ones. The tests capture nothing and read the data
    // passed to them, so the list can serve more than one run.
    static const std::vector<NamedId> ids = {
        // A side draws the last card of its deck, so the tutorial deck ends with its first draws.
        {"unit 0", "the tutorial's first card (its deck's last), the unit to retreat",
         [](const Data& d) { return Pair(d, 0) && !d.DeckUnits(52).empty() && d.DeckUnits(52).back() == 0; }},
        {"units 6/7", "main character 0, skin group 6, the tutorial's second card (its deck's last but one)",
         [](const Data& d) {
             const auto tutorial = d.DeckUnits(52);
             // The size is tested first because size() - 2 is unsigned and would wrap around for a
             // shorter deck. With a deck ending in 6, 0 the second card drawn is 6.
             return MainCharacter(d, 0, 6) && SkinGroup(7, 6) && tutorial.size() > 1 &&
                    tutorial[tutorial.size() - 2] == 6;
         }},
        {"unit 26", "tutorial bot unit 1, a plain base form", [](const Data& d) { return Pair(d, 26); }},
        {"unit 84", "tutorial bot unit 2, a plain base form", [](const Data& d) { return Pair(d, 84); }},
        {"units 25, 42, 44, 50, 58, 92, 28, 102, 136, 140, 148, 150", "units a marriage inserts",
         [](const Data& d) {
             const std::vector<int> inserts = {25, 42, 44, 50, 58, 92, 28, 102, 136, 140, 148, 150};
             // Existence is all that is asked here; 25 is odd, so Pair would turn it down.
             return std::all_of(inserts.begin(), inserts.end(),
                                [&d](int id) { return d.Unit(id) != nullptr; });
         }},
        {"units 82, 94, 134, 138, 144", "main-character forms a marriage gives, with blessed forms",
         [](const Data& d) {
             return Pairs(d, {82, 94, 134, 138, 144});
         }},
        {"units 46/47", "the rock summon and its blessed form, hidden from the codex",
         [](const Data& d) { return HiddenSummons(d, {46}); }},
        {"units 52, 54, 56", "the skeleton summons, hidden from the codex",
         [](const Data& d) {
             // Ties the game manager's summon ids to these numbers, order included. A change there
             // fails this claim until the numbers here change with it.
             const auto& skeletons = Gameplay::ViraDuravoGameManager::SkeletonSummonIds;
             return std::vector<int>(skeletons.begin(), skeletons.end()) == std::vector<int>{52, 54, 56} &&
                    HiddenSummons(d, {52, 54, 56});
         }},
        {"units 106/107", "the war cry that copies an ability",
         [](const Data& d) {
             // A trigger is given here, unlike for 110 and 130, so both forms must also be of type
             // WarCry.
             return Pair(d, 106) &&
                    Ability(d, 106, EffectType::WarCry, EffectResult::AbiCopy, SpecialEffectCondition::None);
         }},
        {"units 108/109", "main character 1, skin group 108",
         [](const Data& d) { return MainCharacter(d, 1, 108) && SkinGroup(109, 108); }},
        {"units 110/111", "main character 2, skin group 110, summons spirits to the hand",
         [](const Data& d) {
             return MainCharacter(d, 2, 110) && SkinGroup(111, 110) &&
                    Ability(d, 110, std::nullopt, EffectResult::SummonOnHand,
                            SpecialEffectCondition::Summon_Spirit);
         }},
        {"units 112, 114, 116", "the spirits, hidden from the codex",
         [](const Data& d) {
             return HiddenSummons(d, {112, 114, 116});
         }},
        {"units 142/143", "main character 3", [](const Data& d) { return MainCharacter(d, 3, 142); }},
        {"units 122/123", "the Sloth unit", [](const Data& d) { return Pair(d, 122); }},
        {"units 124/125", "the Envy unit", [](const Data& d) { return Pair(d, 124); }},
        {"units 130/131", "the treasure summoner, attack from the enemy hand times SubValue 1",
         [](const Data& d) {
             // Ability has to come before the SubValue test, which reads the effect without a null
             // test of its own. The SubValue of 131 is not looked at.
             return Pair(d, 130) &&
                    Ability(d, 130, std::nullopt, EffectResult::SummonOnHand,
                            SpecialEffectCondition::Summon_Treasure) &&
                    d.Unit(130)->Effect->SubValue == 1;
         }},
        {"units 132/133", "the treasure card, hidden from the codex",
         [](const Data& d) { return HiddenSummons(d, {132}); }},
        {"units 60/61", "an ordinary pair shown in the codex",
         [](const Data& d) { return Pair(d, 60) && InCodex(d, 60) && !Hidden(d, 60); }},
        {"unit 9999", "the headquarters, which is no row", [](const Data& d) { return !d.Unit(9999); }},
        {"decks 0..29", "mob decks, six per level band",
         [](const Data& d) {
             const ContentLists& l = d.Lists;
             // In level order, because the loop derives the expected ids from the position in this
             // array.
             const ContentLists::DeckList* bands[] = {&l.MobDeckDataLV1, &l.MobDeckDataLV2, &l.MobDeckDataLV3,
                                                      &l.MobDeckDataLV4, &l.MobDeckDataLV5};
             for (int band = 0; band < 5; ++band) {
                 // Band 0 must hold decks 0 to 5 and band 4 decks 24 to 29, in that order and with
                 // none added or left out.
                 if (Data::DeckIds(*bands[band]) != Range(band * 6, band * 6 + 5)) {
                     return false;
                 }
             }
             // The level lists come from the loader, the kind from the raw rows; both have to
             // agree on these 30 decks.
             return DeckKind(d, Range(0, 29), "1");
         }},
        {"decks 30..38", "boss decks, three per world",
         [](const Data& d) {
             // Whole lists are compared, so an extra, missing or reordered boss deck fails the
             // claim as well.
             return Data::DeckIds(d.Lists.BossDeckDataWorld1) == Range(30, 32) &&
                    Data::DeckIds(d.Lists.BossDeckDataWorld2) == Range(33, 35) &&
                    Data::DeckIds(d.Lists.BossDeckDataWorld3) == Range(36, 38);
         }},
        {"decks 39..46", "starter decks, two per main character, nine units each",
         [](const Data& d) {
             for (std::size_t i = 0; i < 4; ++i) {
                 // Character 0 gives 39 and 40, character 3 gives 39 + 6 = 45 and 46, so the four
                 // pairs cover the range tested below.
                 const int first = 39 + 2 * static_cast<int>(i);
                 if (Data::IntList(Character(d, i), "StarterDecks") != std::vector<int>{first, first + 1}) {
                     return false;
                 }
             }
             return DeckSizes(d, Range(39, 46), 9);
         }},
        {"decks 47..51", "versus decks of ten units",
         [](const Data& d) {
             return Data::IntList(d.Characters, "VersusDeck") == Range(47, 51) &&
                    DeckSizes(d, Range(47, 51), 10);
         }},
        {"deck 52", "the tutorial deck, drawn 0, 6, 2, 4, 12, 24, 28, 30",
         [](const Data& d) {
             // Written in the deck's stored order, the reverse of the draw order: the last entry,
             // 0, is drawn first.
             return d.Characters.value("TutorialDeck", -1) == 52 &&
                    d.DeckUnits(52) == std::vector<int>{30, 28, 24, 12, 4, 2, 6, 0};
         }},
        {"decks 53..55", "event battle decks (kind 0)",
         [](const Data& d) { return DeckKind(d, Range(53, 55), "0"); }},
        {"board tiles 13/20", "Blue's headquarters at the west end of the middle row, Red's at the east end",
         [](const Data& d) {
             // Without a Rows object the default is an empty one, so IntList still works on it and
             // gives an empty row.
             const auto middle = Data::IntList(d.Board.value("Rows", nlohmann::json::object()), "MRowTiles");
             // The row is tested for being empty before its ends are read. Moving a headquarters
             // means changing the board's tile ids, its middle row and this claim together.
             return d.Board.value("BlueHQTile", -1) == 13 && d.Board.value("RedHQTile", -1) == 20 &&
                    !middle.empty() && middle.front() == 13 && middle.back() == 20;
         }},
    };
    return ids;
}

} // namespace

void ContentCheck::CheckNamedIds(ContentCheckData& data)
{
    // A test that meets a JSON value of the wrong type throws out of this loop. Run reports that,
    // and the claims after it stay untested.
    for (const NamedId& named : NamedIds()) {
        if (!named.Holds(data)) {
            data.Report(std::string("named id ") + named.Id + " is not " + named.Role);
        }
    }
}

} // namespace Vesk::Core
