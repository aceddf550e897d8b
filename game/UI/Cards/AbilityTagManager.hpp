#pragma once

// The keyword rows under a unit, an item or a location. Each setup hides every row
// first and fills only those its subject calls for.

#include "engine/core/Ref.hpp"
#include "game/UI/LocalizeUpdater.hpp"

#include <string>
#include <vector>

namespace Vesk::Core {
class Item;
}

namespace Vesk::Gameplay {

class AbilityTag;
struct EffectData;
struct TerrainData;

class AbilityTagManager : public UI::LocalizeUpdater
{
public:
    // Rows 0 to 3 are used; a scene may hold fewer, and missing rows are skipped.
    std::vector<engine::Ref<AbilityTag>> AbilityTags;

    void Setup(const EffectData& effectData, bool isSummon);
    // No item leaves every row hidden.
    void Setup(const Core::Item* itemData);
    void Setup(const TerrainData& terrainData);

    void HideAll();
    // Fills a row with two string-table keys and shows it; an empty keyword key makes a legend row.
    void FillRow(int index, const std::string& keywordKey, const std::string& descKey);
};

} // namespace Vesk::Gameplay
