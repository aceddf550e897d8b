#pragma once

// Checks the shipped content and lists every problem: rows the loaders skipped, ids
// that are not list positions, references that name nothing (units, blessed forms,
// decks, sin abilities, location types, marriages, events), named ids without the role the game gives
// them, text keys without a text in every locale, and a board whose neighbour and
// range lists disagree with its tile positions. Used by the content test and by
// "kaldrun --check-content".

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace Vesk::Core {

struct ContentCheckData;

class ContentCheck
{
public:
    // The problems found; empty when the content is sound.
    static std::vector<std::string> Run(const engine::Resources& resources);

private:
    static void CheckTables(ContentCheckData& data);
    static void CheckReferences(ContentCheckData& data);
    static void CheckNamedIds(ContentCheckData& data);
    static void CheckTexts(const engine::Resources& resources, ContentCheckData& data);
    static void CheckBoard(ContentCheckData& data);
    static void CheckEvents(ContentCheckData& data);
    // ===== World maps (ContentCheckWorldMaps.cpp)
    static void CheckWorldMaps(const engine::Resources& resources, ContentCheckData& data);
};

} // namespace Vesk::Core
