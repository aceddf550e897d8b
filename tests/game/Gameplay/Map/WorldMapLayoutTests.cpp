// The layout deal on the seeded gameplay stream: which slots the groups claim, the
// neighbour test and conflict count, the best of the attempts, the saved text form.

#include "game/Gameplay/Map/WorldMapLayout.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <numeric>

namespace test {
namespace {

using Vesk::Gameplay::WorldMapLayout;
using Slot = WorldMapLayout::Slot;
using Group = WorldMapLayout::Group;
using Mapping = WorldMapLayout::Mapping;

// Exercises the layout code on plain data, with no scene or level manager. A slot holds a type
// number, a locked flag and the indices of the slots it links to; a group holds an enabled flag
// and the types it may shuffle. Groups are first turned into lists of slots, then a deal fills a
// mapping in which mapping[place] is the slot whose type appears there. Deals draw from the shared
// engine::Random stream, so a test that deals seeds it first. Conflicts are judged on the mapped
// types, not the authored ones.
constexpr int BATTLE = 1;
constexpr int EVENT = 2;
constexpr int SHOP = 3;
constexpr int TAVERN = 4;

// Sorts a copy and compares it with 0, 1, 2 and so on: {2,0,1} passes, while {0,1,1} fails because
// 1 is doubled and 2 is lost. A mapping that fails would show one definition twice and drop
// another.
bool IsPermutation(const Mapping& mapping)
{
    Mapping sorted = mapping;
    std::ranges::sort(sorted);
    Mapping identity(mapping.size());
    std::iota(identity.begin(), identity.end(), 0);
    return sorted == identity;
}

TEST(WorldMapLayoutTest, GroupsClaimFreeUnlockedSlotsInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<Slot> slots;
        std::vector<Group> groups;
        std::vector<std::vector<int>> instructions;
    };
    // Free battles stand at 0 and 2, shops at 1 and 4 and the event at 3; the battle at 5 is
    // locked. The expected lists below are indices into this row.
    const std::vector<Slot> mixed{{BATTLE, false, {}}, {SHOP, false, {}},  {BATTLE, false, {}},
                                  {EVENT, false, {}},  {SHOP, false, {}},  {BATTLE, true, {}}};
    // A claimed list follows slot order, not the order of types in the group, so battles and shops
    // together give 0, 1, 2, 4. The event group matches slot 3 alone, which has nothing to trade
    // with; the slot stays free and the next group gets 1, 3, 4.
    const Case cases[] = {
        {"no groups", mixed, {}, {}},
        {"a disabled group is ignored", mixed, {{false, {BATTLE}}}, {}},
        {"a group of no types", mixed, {{true, {}}}, {}},
        {"locked slots stay out", mixed, {{true, {BATTLE}}}, {{0, 2}}},
        {"the first of two groups naming a type takes its slots",
         mixed,
         {{true, {BATTLE, SHOP}}, {true, {BATTLE}}},
         {{0, 1, 2, 4}}},
        {"a group matching one slot claims nothing, so a later group may take it",
         mixed,
         {{true, {EVENT}}, {true, {EVENT, SHOP}}},
         {{1, 3, 4}}},
        {"groups in list order", mixed, {{true, {SHOP}}, {true, {BATTLE, EVENT}}}, {{1, 4}, {0, 2, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldMapLayout::BuildShuffleInstructions(c.slots, c.groups), c.instructions) << c.name;
    }
}

TEST(WorldMapLayoutTest, NeighbourTestAndConflictCountReadTheMappedTypes)
{
    // 0 -> 1 -> 2, 3 lists 2 and a button that is no node.
    const std::vector<Slot> slots{{BATTLE, false, {1}}, {EVENT, false, {2}}, {BATTLE, false, {}},
                                  {EVENT, false, {2, -1}}};
    const Mapping identity{0, 1, 2, 3};
    // The arguments are the place, the definition tried there and the mapping so far. Place 1
    // links to place 2, which shows a battle under the identity, so trying the battle of slot 2
    // there conflicts while its own event does not.
    EXPECT_TRUE(WorldMapLayout::WouldCreateAdjacentTypeConflict(slots, 1, 2, identity)) << "battle next to battle";
    EXPECT_FALSE(WorldMapLayout::WouldCreateAdjacentTypeConflict(slots, 1, 1, identity));
    // Place 3 links to the battle at 2, so the battle of slot 0 conflicts; the -1 in its list is
    // passed over.
    EXPECT_TRUE(WorldMapLayout::WouldCreateAdjacentTypeConflict(slots, 3, 0, identity));
    EXPECT_FALSE(WorldMapLayout::WouldCreateAdjacentTypeConflict(slots, 7, 0, identity)) << "slot out of range";
    // Place 2 now shows definition 1, an event. Place 0 still shows a battle and links to place 1,
    // yet no conflict is reported: the test follows the links listed by the place itself, not
    // those pointing at it.
    EXPECT_FALSE(WorldMapLayout::WouldCreateAdjacentTypeConflict(slots, 1, 2, {0, 1, 1, 3}))
        << "the neighbour shows the event now";

    // 0 -> 1 and 2 -> 1, battles at 0 and 1.
    const std::vector<Slot> chain{{BATTLE, false, {1}}, {BATTLE, false, {}}, {EVENT, false, {1}}};
    struct Case
    {
        const char* name;
        Mapping mapping;
        std::vector<int> shuffled;
        int conflicts;
    };
    // A pair counts when a shuffled slot lists a higher one of the same shown type. In the third
    // case places 1 and 2 both show battles, but the link runs from 2 down to 1 and counts
    // nothing. Two slots that list each other therefore count once, not twice.
    const Case cases[] = {
        {"two battles, listed from the lower slot", {0, 1, 2}, {0, 1, 2}, 1},
        {"a pair listed only from an unshuffled slot", {0, 1, 2}, {1, 2}, 0},
        {"a pair listed only towards a lower slot", {2, 0, 1}, {0, 1, 2}, 0},
        {"an entry out of range shows nothing", {0, 9, 2}, {0, 1, 2}, 0},
        {"no shuffled slots", {0, 1, 2}, {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorldMapLayout::CountAdjacentNodeTypeConflicts(chain, c.mapping, c.shuffled), c.conflicts)
            << c.name;
    }
}

TEST(WorldMapLayoutTest, DealMovesOnlyGroupedSlotsAndAvoidsSameTypeNeighbours)
{
    // Two battles authored side by side, two events, a shop in no group and a locked battle.
    const std::vector<Slot> slots{{BATTLE, false, {1}}, {BATTLE, false, {}}, {EVENT, false, {}},
                                  {EVENT, false, {}},   {SHOP, false, {0}},  {BATTLE, true, {0}}};
    const std::vector<Group> groups{{true, {BATTLE, EVENT}}};
    bool movedOnce = false;
    // The outcome depends on the seed, so the rules are checked over twenty seeds rather than
    // against one fixed mapping.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const Mapping mapping = WorldMapLayout::GenerateLayoutMapping(slots, groups);
        ASSERT_TRUE(IsPermutation(mapping)) << seed;
        EXPECT_EQ(mapping[4], 4) << "a shop is in no group";
        EXPECT_EQ(mapping[5], 5) << "a locked slot keeps its definition";
        // Of the links, 0 to 1 is the one between shuffled slots, so those two places must show
        // different types. Slots 4 and 5 also link to 0 but are left out of the list, so the
        // locked battle beside a dealt battle is not counted.
        EXPECT_EQ(WorldMapLayout::CountAdjacentNodeTypeConflicts(slots, mapping, {0, 1, 2, 3}), 0) << seed;
        // A fair deal may leave slot 1 as authored under some seeds, so one move within the twenty
        // is enough.
        movedOnce = movedOnce || mapping[1] != 1;
    }
    EXPECT_TRUE(movedOnce) << "the slot without neighbours is dealt at random too";
}

TEST(WorldMapLayoutTest, SameSeedDealsTheSameMap)
{
    std::vector<Slot> slots;
    // Multiples of 3 are taverns, the other even slots battles and the other odd ones events,
    // eight of each. The links wrap round: slot 23 lists 0 and 4.
    for (int i = 0; i < 24; ++i) {
        slots.push_back({i % 3 == 0 ? TAVERN : (i % 2 == 0 ? BATTLE : EVENT), false, {(i + 1) % 24, (i + 5) % 24}});
    }
    const std::vector<Group> groups{{true, {TAVERN, SHOP}}, {true, {BATTLE, EVENT}}};
    engine::Random::InitState(77);
    const Mapping first = WorldMapLayout::GenerateLayoutMapping(slots, groups);
    // The first deal has advanced the stream, so it must be seeded again before the second one can
    // match.
    engine::Random::InitState(77);
    EXPECT_EQ(WorldMapLayout::GenerateLayoutMapping(slots, groups), first);
    EXPECT_TRUE(IsPermutation(first));
}

TEST(WorldMapLayoutTest, WhenEveryAttemptConflictsTheFirstAttemptIsKept)
{
    // Two battles listing each other and nothing else to trade with: every deal has one conflict.
    const std::vector<Slot> slots{{BATTLE, false, {1}}, {BATTLE, false, {0}}, {EVENT, false, {}}};
    // The group claims slots 0 and 1, and either order of the two battles gives one conflict. No
    // later attempt can beat the first, and a tie must not replace it.
    const std::vector<Group> groups{{true, {BATTLE}}};
    engine::Random::InitState(5);
    Mapping firstAttempt{0, 1, 2};
    WorldMapLayout::ApplyShuffleInstruction(slots, {0, 1}, firstAttempt);
    // Replays the remaining attempts by hand, each from a fresh identity. Their mappings are
    // dropped; the loop is there to draw as many random numbers as the real deal does. It starts
    // at 1 because the first attempt is already made above.
    for (int attempt = 1; attempt < WorldMapLayout::ShuffleLayoutAttemptCount; ++attempt) {
        Mapping later{0, 1, 2};
        WorldMapLayout::ApplyShuffleInstruction(slots, {0, 1}, later);
    }
    const engine::RandomStream::State afterAllAttempts = engine::Random::GetState();

    engine::Random::InitState(5);
    EXPECT_EQ(WorldMapLayout::GenerateLayoutMapping(slots, groups), firstAttempt);
    EXPECT_EQ(engine::Random::GetState(), afterAllAttempts) << "all 200 attempts are made";
}

TEST(WorldMapLayoutTest, BestConnectedSlotIsFilledFirst)
{
    // Slots 1 and 2 both neighbour the event at 3; slot 2 (a button that is no node makes
    // its list longer) picks first, then slot 1, so both find a battle. Filled in slot order,
    // slot 2 would often be left with the event.
    const std::vector<Slot> slots{{BATTLE, false, {}}, {EVENT, false, {3}}, {BATTLE, false, {3, -1}},
                                  {EVENT, false, {}}};
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        Mapping mapping{0, 1, 2, 3};
        // Slots 0 to 2 trade two battles and one event, while place 3 keeps its event. Place 2 has
        // two entries and picks first, place 1 has one and takes the remaining battle, and place
        // 0, which links to nothing, is left with definition 1.
        WorldMapLayout::ApplyShuffleInstruction(slots, {0, 1, 2}, mapping);
        EXPECT_EQ(slots[static_cast<std::size_t>(mapping[2])].NodeType, BATTLE) << "seed " << seed;
        EXPECT_EQ(slots[static_cast<std::size_t>(mapping[1])].NodeType, BATTLE) << "seed " << seed;
        EXPECT_EQ(mapping[0], 1) << "the event is left for the unlinked slot";
    }
}

TEST(WorldMapLayoutTest, SavedTextRoundTripsAndAnyDamageIsRejected)
{
    EXPECT_EQ(WorldMapLayout::GetLayoutSaveKey("WorldMap1"), "WORLDMAP_LAYOUT_WorldMap1");
    EXPECT_EQ(WorldMapLayout::Format({0, 3, 2, 1}), "0,3,2,1");
    EXPECT_EQ(WorldMapLayout::Parse("0,3,2,1", 4), (Mapping{0, 3, 2, 1}));
    EXPECT_EQ(WorldMapLayout::Parse("0", 1), (Mapping{0}));
    // Parsing is strict: the count must match, entries must be whole numbers from 0 to 3 without
    // repeats, and a doubled or trailing comma is refused rather than skipped. Even 3.0 is
    // rejected, although it equals 3.
    for (const char* damaged : {"", "0,1,1,3", "0,1,2", "0,1,2,3,4", "0,1,2,x", "0,1,2,4", "-1,0,1,2", "0,,1,2",
                                "0,1,2,3,", "0,1,2,3.0"}) {
        EXPECT_EQ(WorldMapLayout::Parse(damaged, 4), std::nullopt) << '"' << damaged << '"';
    }
}

} // namespace
} // namespace test
