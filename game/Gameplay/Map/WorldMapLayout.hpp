#pragma once

// Deals a world map's node definitions out anew among their slots. Shuffle groups name
// the node types that may trade places; the deal is tried up to 200 times, keeping the
// one with the fewest reachable pairs of the same type. A layout mapping has one entry
// per slot: the index of the definition that slot shows (the identity is the authored
// map). The mapping is saved as decimal indexes joined by "," under a key of the scene.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Gameplay {

class WorldMapLayout
{
public:
    static constexpr const char* LayoutSaveKeyPrefix = "WORLDMAP_LAYOUT_";
    static constexpr int ShuffleLayoutAttemptCount = 200;

    // What the deal needs of one slot: its authored definition's node type, whether it stays
    // put, and the slots its reachable buttons stand on (-1 for a button that is not a node).
    struct Slot
    {
        int NodeType = 0;
        bool Locked = false;
        std::vector<int> Reachable;
    };
    // A shuffle group: node types whose slots may trade definitions.
    struct Group
    {
        bool Enabled = true;
        std::vector<int> NodeTypes;
    };
    using Mapping = std::vector<int>;

    // A new mapping, dealt with the gameplay random stream.
    static Mapping GenerateLayoutMapping(const std::vector<Slot>& slots, const std::vector<Group>& groups);
    // Per enabled group in order: its free, unlocked slots of its types, claimed when there are two or more.
    static std::vector<std::vector<int>> BuildShuffleInstructions(const std::vector<Slot>& slots,
                                                                  const std::vector<Group>& groups);
    // Deals the instruction's definitions to its slots, best-connected slots first.
    static void ApplyShuffleInstruction(const std::vector<Slot>& slots, const std::vector<int>& instruction,
                                        Mapping& mapping);
    // Whether showing definition source at slot would repeat a reachable neighbour's type.
    static bool WouldCreateAdjacentTypeConflict(const std::vector<Slot>& slots, int slot, int source,
                                                const Mapping& mapping);
    // Same-type pairs listed from a shuffled slot towards a higher slot.
    static int CountAdjacentNodeTypeConflicts(const std::vector<Slot>& slots, const Mapping& mapping,
                                              const std::vector<int>& shuffledSlots);

    static std::string GetLayoutSaveKey(std::string_view sceneName);
    static std::string Format(const Mapping& mapping);
    // The permutation of count indexes the text holds, or none when it is damaged in any way.
    static std::optional<Mapping> Parse(std::string_view text, std::size_t count);

    // Fisher-Yates with the gameplay random stream.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (std::size_t i = list.size(); i-- > 1;) {
            std::swap(list[i], list[PickIndex(i)]);
        }
    }

private:
    // A uniform index in [0, last].
    static std::size_t PickIndex(std::size_t last);
};

} // namespace Vesk::Gameplay
