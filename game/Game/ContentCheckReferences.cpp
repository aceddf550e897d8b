/*
 * Checks that the ids and positions the loaded content relies on fit together, from blessed forms
 * and deck contents to sins, locations, characters and codex lists. CheckReferences runs the
 * checks in turn on one shared ContentCheckData, and a mismatch becomes a text passed to
 * data.Report, so a single run can list many problems instead of stopping at the first. CheckSins
 * also returns the abilities it accepted, which CheckDecks needs, so it has to run before the
 * decks are checked.
 */
#include "game/Game/ContentCheck.hpp"
#include "game/Game/ContentCheckData.hpp"
#include "game/Gameplay/Enums/TerrainType.hpp"
#include "game/Gameplay/SinEnums.hpp"

#include <set>

namespace Vesk::Core {
namespace {

std::string Id(int id)
{
    return std::to_string(id);
}

void CheckBlessedForms(ContentCheckData& data)
{
    for (const auto& unit : data.Lists.UnitList) {
        const std::string name = "UnitsData: unit " + Id(unit->ID);
        // Ids come in pairs: an even id is a base form and the next odd id its blessed form. Unit
        // 4 must name 5, and unit 5 must name 0.
        if (unit->ID % 2 != 0) {
            if (unit->EvoToID != 0) {
                data.Report(name + " is a blessed form but names the blessed form " + Id(unit->EvoToID));
            }
            continue;
        }
        const UnitData* blessed = data.Unit(unit->EvoToID);
        // Offer pools hold base forms only; a blessed form comes from a blessing.
        if (blessed && blessed->RecruitType != RecruitType::None) {
            data.Report("UnitsData: unit " + Id(blessed->ID) + " is the blessed form of unit " + Id(unit->ID) +
                        " but has a recruit type");
        }
        // Unit 4 naming 7 is reported here, and so is unit 4 naming 5 when there is no unit 5. The
        // last branch uses blessed without a test because this condition has already ruled out
        // null.
        if (unit->EvoToID != unit->ID + 1 || !blessed) {
            data.Report(name + " has the blessed form " + Id(unit->EvoToID) + ", not the unit " +
                        Id(unit->ID + 1));
        } else if (blessed->EvoToID != 0) {
            data.Report(name + " has the blessed form " + Id(blessed->ID) +
                        ", which names a blessed form itself");
        }
    }
}

void CheckDecks(ContentCheckData& data, const std::set<int>& sinAbilities)
{
    for (const auto& deck : data.Lists.BattleDeckData) {
        const std::string name = "BattleDeckData: deck " + Id(deck->ID);
        for (int id : deck->Units) {
            if (!data.Unit(id)) {
                data.Report(name + " holds unit " + Id(id) + ", which is no unit");
            }
        }
        // An ability can lie within the enumeration's range and still fail here, because the set
        // holds only the abilities that entries of Data/Sins.json carry.
        for (const auto sin : deck->SinBuff) {
            if (!sinAbilities.contains(static_cast<int>(sin))) {
                data.Report(name + " brings the sin ability " + Id(static_cast<int>(sin)) +
                            ", which no sin of Data/Sins.json has");
            }
        }
    }
}

// Returns the distinct abilities that are in range. Refused ones stay out of the set, so the
// pickable list and the decks are measured against accepted abilities only.
std::set<int> CheckSins(ContentCheckData& data)
{
    std::set<int> abilities;
    const auto& sins = data.Sins.value("AvailableSin", nlohmann::json::array());
    for (std::size_t i = 0; i < sins.size(); ++i) {
        const std::string name = "Data/Sins.json: sin " + Id(static_cast<int>(i));
        // A missing key falls back to a value that its check below refuses: -1 for the id and the
        // path, 0 for the ability.
        const int id = sins[i].value("ID", -1);
        const int ability = sins[i].value("Ability", 0);
        const int path = sins[i].value("SinPath", -1);
        if (id != static_cast<int>(i)) {
            data.Report(name + " has id " + Id(id));
        }
        // Only an ability in range reaches insert, whose second member is false when the set
        // already held it; that is how a repeat is found.
        if (ability <= 0 || ability >= Gameplay::SIN_ABILITY_COUNT) {
            data.Report(name + " has the ability " + Id(ability) + ", which is no sin ability");
        } else if (!abilities.insert(ability).second) {
            data.Report(name + " repeats the ability " + Id(ability));
        }
        if (path < 0 || path >= static_cast<int>(Gameplay::SIN_PATH_NAMES.size())) {
            data.Report(name + " has the path " + Id(path) + ", which is no sin path");
        }
    }
    // This has to follow the loop, since a pickable ability may belong to the last sin in the
    // list.
    for (int ability : ContentCheckData::IntList(data.Sins, "PickableSin")) {
        if (!abilities.contains(ability)) {
            data.Report("Data/Sins.json: the pickable ability " + Id(ability) + " is no available sin's");
        }
    }
    return abilities;
}

void CheckLocations(ContentCheckData& data)
{
    const auto& definitions = data.Locations.value("Definitions", nlohmann::json::array());
    if (definitions.size() != static_cast<std::size_t>(Gameplay::TERRAIN_TYPE_COUNT)) {
        data.Report("Data/Locations.json: " + Id(static_cast<int>(definitions.size())) +
                    " definitions, one per " + Id(Gameplay::TERRAIN_TYPE_COUNT) +
                    " location types are needed");
    }
    // A definition's index must equal its Type, so two swapped definitions give two reports. The
    // loop also runs when the count above is wrong, which helps to find the gap.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const int type = definitions[i].value("Type", -1);
        if (type != static_cast<int>(i)) {
            data.Report("Data/Locations.json: definition " + Id(static_cast<int>(i)) + " has the type " +
                        Id(type));
        }
    }
    if (ContentCheckData::IntList(data.Locations, "NumberOfLocationOnThreatLevel").size() != 7) {
        data.Report("Data/Locations.json: NumberOfLocationOnThreatLevel needs seven entries (threat 0 to 6)");
    }
}

void CheckUnitList(ContentCheckData& data, const std::string& where, const std::vector<int>& ids)
{
    for (int id : ids) {
        if (!data.Unit(id)) {
            data.Report(where + " names unit " + Id(id) + ", which is no unit");
        }
    }
}

void CheckDeckList(ContentCheckData& data, const std::string& where, const std::vector<int>& ids)
{
    for (int id : ids) {
        if (!data.Deck(id)) {
            data.Report(where + " names deck " + Id(id) + ", which is no deck");
        }
    }
}

void CheckCharacters(ContentCheckData& data)
{
    const auto& characters = data.Characters.value("Characters", nlohmann::json::array());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string name = "Data/Characters.json: character " + Id(static_cast<int>(i));
        // A missing key is passed on as -1, an id no table row can have, since row ids count from
        // 0.
        CheckUnitList(data, name,
                      {characters[i].value("MainUnitId", -1), characters[i].value("StarterUnitID", -1)});
        CheckDeckList(data, name, ContentCheckData::IntList(characters[i], "StarterDecks"));
    }
    CheckDeckList(data, "Data/Characters.json: VersusDeck",
                  ContentCheckData::IntList(data.Characters, "VersusDeck"));
    CheckDeckList(data, "Data/Characters.json: TutorialDeck", {data.Characters.value("TutorialDeck", -1)});
    CheckUnitList(data, "Data/GameConfig.json: MC_ID", ContentCheckData::IntList(data.Config, "MC_ID"));
    CheckUnitList(data, "UnitCodexOrder: UnitIds", ContentCheckData::IntList(data.Codex, "UnitIds"));
    CheckUnitList(data, "UnitCodexOrder: HiddenUnitIds",
                  ContentCheckData::IntList(data.Codex, "HiddenUnitIds"));
}

} // namespace

void ContentCheck::CheckReferences(ContentCheckData& data)
{
    CheckBlessedForms(data);
    // The set is built as the argument, so the reports about sins come before those about decks.
    CheckDecks(data, CheckSins(data));
    CheckLocations(data);
    CheckCharacters(data);
}

} // namespace Vesk::Core
