/*
 * Deals by permuting indexes, never by moving slots. GenerateLayoutMapping turns the groups into
 * disjoint lists of slots, then makes repeated attempts, each starting from the identity and
 * shuffling every list within itself, and scores each result by its same-type neighbours. Because
 * a list only trades its own indexes, every attempt remains a permutation. Format and Parse carry
 * that permutation to and from text, and Parse accepts nothing else.
 */
#include "game/Gameplay/Map/WorldMapLayout.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <set>

namespace Vesk::Gameplay {

namespace {

// Also turns away the -1 that stands for a button that is not a node.
bool InRange(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The node type a slot shows under a mapping, or none for a slot or entry out of range.
std::optional<int> ShownType(const std::vector<WorldMapLayout::Slot>& slots, const WorldMapLayout::Mapping& mapping,
                             int slot)
{
    if (!InRange(slot, slots.size()) || !InRange(slot, mapping.size())) {
        return std::nullopt;
    }
    // Two lookups: the slot gives a definition, the definition gives the type. Under the mapping
    // 2,1,0, slot 0 shows the type authored at slot 2.
    const int definition = mapping[static_cast<std::size_t>(slot)];
    if (!InRange(definition, slots.size())) {
        return std::nullopt;
    }
    return slots[static_cast<std::size_t>(definition)].NodeType;
}

WorldMapLayout::Mapping Identity(std::size_t count)
{
    WorldMapLayout::Mapping mapping(count);
    std::iota(mapping.begin(), mapping.end(), 0);
    return mapping;
}

} // namespace

std::size_t WorldMapLayout::PickIndex(std::size_t last)
{
    // The + 1 makes last itself a possible pick: for last 3 the result is 0 to 3. Shuffle needs
    // this so that an element can also stay where it is.
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(last) + 1));
}

// Groups are served in order, and a claimed slot is closed to later groups, so no slot lands in
// two lists. With slot types 1, 2, 1, 3, a first group of type 1 takes slots 0 and 2; a second
// group of types 1 and 2 then finds only slot 1 and yields no list.
std::vector<std::vector<int>> WorldMapLayout::BuildShuffleInstructions(const std::vector<Slot>& slots,
                                                                       const std::vector<Group>& groups)
{
    std::vector<std::vector<int>> instructions;
    std::vector<bool> claimed(slots.size(), false);
    for (const Group& group : groups) {
        if (!group.Enabled) {
            continue;
        }
        const std::vector<int>& types = group.NodeTypes;
        std::vector<int> free;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (!claimed[i] && !slots[i].Locked &&
                std::ranges::find(types, slots[i].NodeType) != types.end()) {
                free.push_back(static_cast<int>(i));
            }
        }
        // A group with one slot has nothing to trade; it leaves the slot to a later group.
        if (free.size() < 2) {
            continue;
        }
        for (const int slot : free) {
            claimed[static_cast<std::size_t>(slot)] = true;
        }
        instructions.push_back(std::move(free));
    }
    return instructions;
}

// Looks only along the slot's own outgoing links. A neighbour that has not been dealt yet in this
// attempt is judged by its authored type, so a later deal can still create or remove a conflict.
// The final count is what decides.
bool WorldMapLayout::WouldCreateAdjacentTypeConflict(const std::vector<Slot>& slots, int slot, int source,
                                                     const Mapping& mapping)
{
    if (!InRange(slot, slots.size()) || !InRange(source, slots.size())) {
        return false;
    }
    const int type = slots[static_cast<std::size_t>(source)].NodeType;
    const auto& reachable = slots[static_cast<std::size_t>(slot)].Reachable;
    return std::ranges::any_of(reachable, [&](int neighbour) { return ShownType(slots, mapping, neighbour) == type; });
}

void WorldMapLayout::ApplyShuffleInstruction(const std::vector<Slot>& slots, const std::vector<int>& instruction,
                                             Mapping& mapping)
{
    if (instruction.size() < 2) {
        return;
    }
    // The pool holds the definitions still to be given out, the visits hold the slots still to be
    // filled. Both start as the same indexes, so the pool can't run dry before the last slot.
    std::vector<int> pool = instruction;
    std::vector<int> visits = instruction;
    // The best-connected slots are filled first, while they still have the most choice.
    std::ranges::stable_sort(visits, [&](int a, int b) {
        const std::size_t linksA = slots[static_cast<std::size_t>(a)].Reachable.size();
        const std::size_t linksB = slots[static_cast<std::size_t>(b)].Reachable.size();
        // Equal link counts fall back to the lower index, so the visiting order is fixed and only
        // the candidates are random.
        return linksA != linksB ? linksA > linksB : a < b;
    });
    for (const int slot : visits) {
        std::vector<int> candidates = pool;
        Shuffle(candidates);
        const auto fits = std::ranges::find_if(candidates, [&](int candidate) {
            return !WouldCreateAdjacentTypeConflict(slots, slot, candidate, mapping);
        });
        // When every remaining definition clashes, the first shuffled one is used anyway: each
        // slot must receive one, and the clash is left for the attempt's score.
        const int chosen = fits != candidates.end() ? *fits : candidates.front();
        mapping[static_cast<std::size_t>(slot)] = chosen;
        // Removing the chosen definition is what keeps it from being shown twice.
        pool.erase(std::ranges::find(pool, chosen));
    }
}

int WorldMapLayout::CountAdjacentNodeTypeConflicts(const std::vector<Slot>& slots, const Mapping& mapping,
                                                   const std::vector<int>& shuffledSlots)
{
    int conflicts = 0;
    for (const int slot : shuffledSlots) {
        const std::optional<int> type = ShownType(slots, mapping, slot);
        if (!type) {
            continue;
        }
        for (const int neighbour : slots[static_cast<std::size_t>(slot)].Reachable) {
            // Counting only towards a higher index stops a two-way link from counting twice: if
            // slots 1 and 3 reach each other with the same type, slot 1 counts the pair and slot 3
            // skips it.
            if (neighbour > slot && ShownType(slots, mapping, neighbour) == type) {
                ++conflicts;
            }
        }
    }
    return conflicts;
}

WorldMapLayout::Mapping WorldMapLayout::GenerateLayoutMapping(const std::vector<Slot>& slots,
                                                              const std::vector<Group>& groups)
{
    const Mapping identity = Identity(slots.size());
    const std::vector<std::vector<int>> instructions = BuildShuffleInstructions(slots, groups);
    if (instructions.empty()) {
        return identity;
    }
    std::set<int> unique;
    for (const auto& instruction : instructions) {
        unique.insert(instruction.begin(), instruction.end());
    }
    // The set yields the slots in ascending order and without repeats, so no slot is scored twice.
    const std::vector<int> shuffled(unique.begin(), unique.end());
    Mapping best = identity;
    // Starting at the maximum means the first attempt always replaces the identity, even if the
    // authored map has fewer conflicts.
    int bestCount = std::numeric_limits<int>::max();
    for (int attempt = 0; attempt < ShuffleLayoutAttemptCount; ++attempt) {
        // A fresh start each time, so slots outside the lists keep their own definition and no
        // attempt inherits from the one before.
        Mapping mapping = identity;
        for (const auto& instruction : instructions) {
            ApplyShuffleInstruction(slots, instruction, mapping);
        }
        const int count = CountAdjacentNodeTypeConflicts(slots, mapping, shuffled);
        // On a tie the earlier attempt stays: counts of 3, 5, 2, 2 keep the third. A count of 0
        // can't be beaten and ends the search.
        if (count < bestCount) {
            if (count == 0) {
                return mapping;
            }
            best = std::move(mapping);
            bestCount = count;
        }
    }
    return best;
}

std::string WorldMapLayout::GetLayoutSaveKey(std::string_view sceneName)
{
    std::string key = LayoutSaveKeyPrefix;
    key += sceneName;
    return key;
}

// An empty mapping gives an empty text, which Parse refuses.
std::string WorldMapLayout::Format(const Mapping& mapping)
{
    std::string text;
    for (std::size_t i = 0; i < mapping.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(mapping[i]);
    }
    return text;
}

// For a count of 3, "2,0,1" is read as given. "0,0,1" fails on the repeat, "0,1,3" on the range,
// "2,0,1," on the empty last piece and "0,1" on the length.
std::optional<WorldMapLayout::Mapping> WorldMapLayout::Parse(std::string_view text, std::size_t count)
{
    if (text.empty()) {
        return std::nullopt;
    }
    Mapping mapping;
    std::vector<bool> seen(count, false);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The range test must come before the seen lookup, which uses the value as an index.
        // Comparing end with the piece's end rejects trailing characters such as "1x", and
        // from_chars itself refuses leading spaces and reports numbers too large for an int.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || !InRange(value, count) ||
            seen[static_cast<std::size_t>(value)]) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(value)] = true;
        mapping.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // The values are already distinct and in range, so the right length is all that is left to
    // prove a full permutation.
    if (mapping.size() != count) {
        return std::nullopt;
    }
    return mapping;
}

} // namespace Vesk::Gameplay
