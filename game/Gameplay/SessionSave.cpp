// The run's save: every run key is "TEMPORARY_SAVE" and a suffix, lists are "^"-joined decimal
// entries, and the file is written once, at the end of a save.

#include "engine/core/Log.hpp"
#include "game/Common/BuildVersion.hpp"
#include "game/Common/VeskInputManager.hpp"
#include "game/Common/VeskSaveManager.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/GameData.hpp"
#include "game/Gameplay/Session.hpp"

#include <algorithm>
#include <array>

namespace Vesk::Gameplay {
namespace {

// Unit ids that Save unlocks whenever the run's faction is WOODWITCH_FACTION, whether or not the
// deck holds those units.
constexpr std::array<int, 3> WOODWITCH_UNLOCKS = {112, 114, 116};

// Puts the run prefix before a suffix, so "_GOLDS" becomes "TEMPORARY_SAVE_GOLDS". The Save and
// Load helpers below call it themselves, so their callers pass the bare suffix; passing a full key
// would prefix it twice.
std::string Key(std::string_view suffix)
{
    std::string key(Session::SAVE_PREFIX);
    key += suffix;
    return key;
}

// Builds the suffix of one element of a list that is stored as separate keys: "_SINXP_" and 2 give
// "_SINXP_2". The result still lacks the run prefix, which SaveInt or LoadInt adds.
std::string Numbered(std::string_view suffix, std::size_t index)
{
    std::string key(suffix);
    key += std::to_string(index);
    return key;
}

// Appends one entry with the separator only between entries: "112" and then "114" give "112^114",
// with no leading or trailing mark. Nothing is escaped, so an entry must not contain '^' itself or
// loading will split it in two.
void Join(std::string& list, std::string_view entry)
{
    if (!list.empty()) {
        list += '^';
    }
    list += entry;
}

// The int keys from "_CROWNREWARD" to "_BAGSIZE", in the order Save writes them; Load clamps what needs it.
struct IntKey
{
    // The suffix is handed to SaveInt and LoadInt as it stands, so changing its spelling makes the
    // value in existing saves unreachable.
    std::string_view Suffix;
    // Plain function pointers are enough because the lambdas in the table capture nothing and get
    // the session as an argument.
    int (*Get)(const Session&);
    void (*Set)(Session&, int);
};

// One table drives both directions: Save calls each Get and Load calls each Set, so a value added
// here is written and read back together. The array size must grow with the list. Too many entries
// do not compile, while too few leave trailing entries with null function pointers that Save would
// call.
const std::array<IntKey, 19>& IntKeys()
{
    static const std::array<IntKey, 19> keys = {{
        {"_CROWNREWARD", [](const Session& s) { return s.TempCrownReward; },
         [](Session& s, int v) { s.TempCrownReward = v; }},
        {"_GOLDS", [](const Session& s) { return s.Gold.Value(); },
         [](Session& s, int v) { s.Gold.SetValue(v); }},
        // A loaded run starts with full life points.
        {"_MAXLP", [](const Session& s) { return s.MaxLP; },
         [](Session& s, int v) {
             // The current life points have no key of their own, so this one setter fills both
             // values from the saved maximum.
             s.MaxLP = v;
             s.CurrentLP.SetValue(v);
         }},
        {"_BP", [](const Session& s) { return s.CurrentBP.Value(); },
         [](Session& s, int v) { s.CurrentBP.SetValue(v); }},
        {"_TL", [](const Session& s) { return s.ThreatLevel.Value(); },
         [](Session& s, int v) { s.ThreatLevel.SetValue(v); }},
        {"_MARRIAGE", [](const Session& s) { return s.Marriage; }, [](Session& s, int v) { s.Marriage = v; }},
        {"_FREPASS", [](const Session& s) { return s.FreePass; }, [](Session& s, int v) { s.FreePass = v; }},
        {"_WORLDID", [](const Session& s) { return s.WorldIndex; },
         [](Session& s, int v) { s.WorldIndex = v; }},
        {"_LASTEDNODE", [](const Session& s) { return s.LastedNodeID; },
         [](Session& s, int v) { s.LastedNodeID = v; }},
        {"_CURRENTNODE", [](const Session& s) { return s.CurrentNodeID; },
         [](Session& s, int v) { s.CurrentNodeID = v; }},
        {"_DAY", [](const Session& s) { return s.GameDateTime.Day; },
         [](Session& s, int v) { s.GameDateTime.Day = v; }},
        {"_MONTH", [](const Session& s) { return s.GameDateTime.Month; },
         [](Session& s, int v) { s.GameDateTime.Month = v; }},
        {"_YEAR", [](const Session& s) { return s.GameDateTime.Year; },
         [](Session& s, int v) { s.GameDateTime.Year = v; }},
        {"_CURRENTGAMETIME", [](const Session& s) { return static_cast<int>(s.CurrentGameTime); },
         [](Session& s, int v) { s.CurrentGameTime = static_cast<GameTime>(v); }},
        {"_LPUPGRADETIME", [](const Session& s) { return s.MaxLPUpgradeTime; },
         [](Session& s, int v) { s.MaxLPUpgradeTime = v; }},
        {"_BPUPGRADETIME", [](const Session& s) { return s.BPPurchasedTime; },
         [](Session& s, int v) { s.BPPurchasedTime = v; }},
        {"_Faction", [](const Session& s) { return s.Faction; }, [](Session& s, int v) { s.Faction = v; }},
        {"_SQUADSIZE", [](const Session& s) { return s.CurrentSquadSize.Value(); },
         [](Session& s, int v) { s.CurrentSquadSize.SetValue(v); }},
        {"_BAGSIZE", [](const Session& s) { return s.CurrentBagSize.Value(); },
         [](Session& s, int v) { s.CurrentBagSize.SetValue(v); }},
    }};
    return keys;
}

// Writes "_ITEM_C" (consumable ids) and "_ITEM_EQ" (id_upgraded_cursed per equipment) and unlocks each in the
// codex.
void SaveItems(const std::vector<std::shared_ptr<Core::Item>>& items, Core::GameData* data)
{
    std::string consumables;
    std::string equipment;
    for (const auto& item : items) {
        // The casts sort the items by their real type. An item that is neither a consumable nor an
        // equipment goes into neither list and is therefore not saved.
        if (std::dynamic_pointer_cast<Core::Consumable>(item) != nullptr) {
            Join(consumables, std::to_string(item->ID));
            if (data != nullptr) {
                data->UnlockConsumable(item->ID, false);
            }
        } else if (const auto piece = std::dynamic_pointer_cast<Core::Equipment>(item)) {
            std::string entry = std::to_string(piece->ID);
            // The three parts are always present, because LoadItems ignores an entry with fewer.
            // Equipment 7, upgraded and without a curse, becomes "7_true_false". Which curse it
            // has is not recorded, only that there is one.
            entry += piece->Upgraded ? "_true" : "_false";
            entry += piece->Curse != Core::Curse::None ? "_true" : "_false";
            Join(equipment, entry);
            if (data != nullptr) {
                data->UnlockEquipment(piece->ID, false);
            }
        }
    }
    // Both lists are written even when empty, so that an earlier save's items do not survive under
    // these keys. Keeping two lists loses the order between the kinds: after loading, the
    // consumables come first and the equipment follows.
    Session::SaveStr("_ITEM_C", std::move(consumables));
    Session::SaveStr("_ITEM_EQ", std::move(equipment));
}

// The table entry with the id, or null.
template <class Entry>
std::shared_ptr<Entry> FindById(const std::vector<std::shared_ptr<Entry>>& table, int id)
{
    // A linear search that stops at the first match, so a later entry with the same id is not
    // reached. The caller gets a shared pointer to the table's own object, not a copy of it.
    const auto found =
        std::find_if(table.begin(), table.end(), [id](const auto& entry) { return entry->ID == id; });
    return found == table.end() ? nullptr : *found;
}

// The table's consumables are shared; a saved equipment is a clone with its own state.
std::vector<std::shared_ptr<Core::Item>> LoadItems(const Core::GameData& data)
{
    std::vector<std::shared_ptr<Core::Item>> items;
    // The text is kept in a named string because the pieces from Split are views into it and must
    // not outlive it.
    const std::string consumables = Session::LoadStr("_ITEM_C", "");
    for (std::string_view piece : Common::VeskUtils::Split(consumables, '^')) {
        // Ids are never negative, so an unreadable piece matches nothing.
        const int id = Common::VeskUtils::TryParseInt(piece).value_or(-1);
        if (const auto found = FindById(data.AvailableConsumable, id)) {
            items.push_back(found);
        } else if (!piece.empty()) {
            // One unknown entry costs only itself; the rest of the list still loads. An empty
            // piece, as an empty list may give, is passed over without a warning.
            engine::Log::Warning("Saved consumable \"" + std::string(piece) +
                                 "\" is unknown and was skipped");
        }
    }
    const std::string equipment = Session::LoadStr("_ITEM_EQ", "");
    for (std::string_view piece : Common::VeskUtils::Split(equipment, '^')) {
        const auto parts = Common::VeskUtils::Split(piece, '_');
        // The length test also protects parts[1] and parts[2] further down: "7_true" has only two
        // parts, gets the id -1, finds nothing and leaves the loop body before they are read.
        const int id = parts.size() >= 3 ? Common::VeskUtils::TryParseInt(parts[0]).value_or(-1) : -1;
        const auto found = FindById(data.AvailableEquipment, id);
        if (found == nullptr) {
            if (!piece.empty()) {
                engine::Log::Warning("Saved equipment \"" + std::string(piece) +
                                     "\" is unknown and was skipped");
            }
            continue;
        }
        // Upgraded and Curse are set per piece, so they have to go on a clone; writing them to the
        // table entry would change every later copy of that equipment.
        auto clone = found->Clone();
        // Only the exact text "true" counts as upgraded; anything else reads as not upgraded.
        clone->Upgraded = parts[1] == "true";
        // The clone starts with the table entry's curse. Since the save does not name the curse,
        // "false" removes it and any other text leaves the table's value in place.
        if (parts[2] == "false") {
            clone->Curse = Core::Curse::None;
        }
        items.push_back(std::move(clone));
    }
    return items;
}

// The growth abilities in the order taken, a repeated pick as often as it was taken.
std::vector<VurorAbility> LoadGrowthAbilities(std::string_view list, const std::vector<VurorAbility>& table)
{
    std::vector<VurorAbility> taken;
    for (std::string_view piece : Common::VeskUtils::Split(list, '^')) {
        if (piece.empty()) {
            continue;
        }
        // An unreadable number and an id missing from the table both end as table.end(), so one
        // check below handles the two cases.
        const auto id = Common::VeskUtils::TryParseInt(piece);
        const auto found = id ? std::find_if(table.begin(), table.end(),
                                             [&id](const VurorAbility& ability) { return ability.ID == *id; })
                              : table.end();
        if (found == table.end()) {
            engine::Log::Warning(std::string("Saved growth ability ") + std::string(piece) +
                                 " is not in the growth table; it is dropped");
            continue;
        }
        // The ability is copied, so the result depends neither on the table nor on the text behind
        // the list.
        taken.push_back(*found);
    }
    return taken;
}

} // namespace

// Hands the value to the save manager under the prefixed key. Without a manager the call does
// nothing and reports nothing, which is why Save checks for one first.
void Session::SaveInt(std::string_view key, int value)
{
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetInt(Key(key), value);
    }
}

void Session::SaveFloat(std::string_view key, float value)
{
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetFloat(Key(key), value);
    }
}

void Session::SaveStr(std::string_view key, std::string value)
{
    if (auto* save = Common::VeskSaveManager::Instance()) {
        save->SetString(Key(key), std::move(value));
    }
}

// Without a save manager the default is returned, so a caller cannot tell a missing manager from a
// stored value equal to the default.
int Session::LoadInt(std::string_view key, int defaultValue)
{
    const auto* save = Common::VeskSaveManager::Instance();
    return save != nullptr ? save->GetInt(Key(key), defaultValue) : defaultValue;
}

float Session::LoadFloat(std::string_view key, float defaultValue)
{
    const auto* save = Common::VeskSaveManager::Instance();
    return save != nullptr ? save->GetFloat(Key(key), defaultValue) : defaultValue;
}

std::string Session::LoadStr(std::string_view key, std::string_view defaultValue)
{
    const auto* save = Common::VeskSaveManager::Instance();
    return save != nullptr ? save->GetString(Key(key), defaultValue) : std::string(defaultValue);
}

// Collects the run into the save manager key by key and unlocks what the run holds along the way.
// The trigger text is used only in the warning. Load reads the same suffixes, so a change to a key
// or list format here needs the same change there.
void Session::Save(std::string_view saveTrigger)
{
    auto* save = Common::VeskSaveManager::Instance();
    if (save == nullptr) {
        engine::Log::Warning("Session not saved (" + std::string(saveTrigger) + "): no save manager");
        return;
    }
    // Game data may be absent: the unlocks are then skipped, the difficulty is written as 0 and
    // the event list is left empty. Load, in contrast, refuses to run without it.
    auto* data = Core::GameData::Instance();
    if (Gold.Value() >= RICH_GOLD) {
        Core::GameData::RecordAchievement("17");
    }
    SaveInt("_RetryCount", RetryCount);
    SaveInt("_EventReRollCount", EventReRollCount);
    // The loop below indexes SinBossFight up to SIN_COUNT, so the list must have been filled up to
    // that size first.
    EnsureSinBossFightState();
    for (std::size_t i = 0; i < static_cast<std::size_t>(SIN_COUNT); ++i) {
        SaveInt(Numbered("_SINBOSSFIGHTED", i), SinBossFight[i]);
    }
    SaveFloat("_PLAYTIME", PlayTime.Value());
    SaveInt("_DIFFICULTY", data != nullptr ? data->CurrentDifficulty : 0);
    SaveStr("_SAVEVERSION", Common::BuildVersion::Current());
    for (const IntKey& key : IntKeys()) {
        SaveInt(key.Suffix, key.Get(*this));
    }

    std::string units;
    for (const auto& unit : CurrentDeckData.GetAllUnit()) {
        // One entry per unit in the deck, so a unit held twice is written twice and is added twice
        // on loading.
        Join(units, std::to_string(unit->ID));
        if (data != nullptr) {
            data->UnlockUnit(unit->ID, false);
            // Either of these two units also unlocks a third id, in addition to its own.
            if (unit->ID == GREED_UNIT_A || unit->ID == GREED_UNIT_B) {
                data->UnlockUnit(GREED_UNLOCK_ID, false);
            }
        }
    }
    SaveStr("_UNITS", std::move(units));
    if (data != nullptr && Faction == WOODWITCH_FACTION) {
        for (int id : WOODWITCH_UNLOCKS) {
            data->UnlockUnit(id, false);
        }
    }
    SaveItems(Items, data);

    for (std::size_t i = 0; i < SinXP.size(); ++i) {
        SaveInt(Numbered("_SINXP_", i), SinXP[i]);
    }
    // Counts the keys written, not the sins. Sins of levels 1, 2 and 1 fill the numbers 0 to 3 and
    // leave k at 4.
    std::size_t k = 0;
    for (const Sin& sin : CurrentSins) {
        // A level-2 sin is written twice; loading takes the second as its upgrade.
        const int times = sin.Level == 2 ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            SaveInt(Numbered("_SINABILITY_", k++), static_cast<int>(sin.Ability));
        }
        if (data != nullptr) {
            data->UnlockSin(sin.ID, false);
        }
    }
    // Written after the loop, when k is final. Higher-numbered keys of an earlier, longer save are
    // not removed here; the count is what stops Load from reading them.
    SaveInt("_SINABICOUNT", static_cast<int>(k));

    std::string events;
    if (data != nullptr) {
        // The names are stored, not positions, because Load matches them against a freshly
        // refreshed event list.
        for (const auto& event : data->CurrentGameEvents) {
            Join(events, event.Name);
        }
    }
    SaveStr("_REMAINEVENT", std::move(events));
    // Other factions leave these three keys untouched. Load reads them under the same condition,
    // so values left from an earlier run do not reach a run of another faction.
    if (Faction == VUROR_FACTION) {
        SaveInt("_VUROR_XP", EXP);
        SaveInt("_VUROR_LV", LV);
        std::string abilities;
        for (const VurorAbility& ability : VurorAbilities) {
            Join(abilities, std::to_string(ability.ID));
        }
        SaveStr("_VUROR_ABI", std::move(abilities));
    }
    // This key has no run prefix. Load accepts a save only when it reads exactly 1 here.
    save->SetInt("HaveSaved", 1);
    save->Save();
}

// Rebuilds the run in an order that matters: flags and counters first, then the event refresh, the
// int keys and their clamping, and last the lists that depend on those. Returns false when there
// is nothing to continue.
bool Session::Load()
{
    auto* save = Common::VeskSaveManager::Instance();
    auto* data = Core::GameData::Instance();
    // All the conditions are tested before the first assignment, so a false result leaves the
    // session and the game data as they were. The null test on the manager has to stand before the
    // GetInt call.
    if (save == nullptr || data == nullptr || save->GetInt("HaveSaved", 0) != 1) {
        return false;
    }
    data->isDebugMode = false;
    data->HaveSession = true;
    VerifiedBattleReward = false;
    RetryCount = LoadInt("_RetryCount", 0);
    EventReRollCount = LoadInt("_EventReRollCount", 0);
    // The list is rebuilt with push_back, so entries of a previous run must go first or the saved
    // values would land behind them.
    SinBossFight.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(SIN_COUNT); ++i) {
        SinBossFight.push_back(LoadInt(Numbered("_SINBOSSFIGHTED", i), 0));
    }
    EnsureSinBossFightState();
    PlayTime.SetValue(LoadFloat("_PLAYTIME", 0.0f));
    // The number comes from a file and may lie outside the known difficulties, so it is limited
    // before the game data takes it.
    data->CurrentDifficulty = ClampRunValue(LoadInt("_DIFFICULTY", 0), MAX_DIFFICULTY, "Saved difficulty");
    // Read directly from the manager because "CROWN" is not a run key and takes no prefix.
    data->Crown.SetValue(save->GetInt("CROWN", 0));
    // A continued run is a story against the bot, drawing from the events it has not met.
    data->StoryMode = true;
    data->PlayWithBot = true;
    // Has to come before the filtering near the end, which only removes events from
    // CurrentGameEvents and cannot bring back one that is not in it.
    data->RefreshEvent();
    EndOfGame = false;
    for (const IntKey& key : IntKeys()) {
        // Only the sizes fall back to the start values; every other missing key reads 0.
        const int fallback = key.Suffix == "_SQUADSIZE" ? data->StartSquadSize
                             : key.Suffix == "_BAGSIZE" ? data->StartBagSize
                                                        : 0;
        key.Set(*this, LoadInt(key.Suffix, fallback));
    }
    // The table's setter stored the raw number. It has to be limited before the faction test below
    // decides whether the growth values are read.
    Faction = ClampRunValue(Faction, MAX_FACTION, "Saved faction");
    // The limit is inclusive and the slots count from 0, hence the minus one. The value passes
    // through int because the clamp works on plain numbers.
    CurrentGameTime = static_cast<GameTime>(
        ClampRunValue(static_cast<int>(CurrentGameTime), TIME_SLOT_COUNT - 1, "Saved time of day"));

    // Deck, experience and sins are emptied before anything is added; otherwise loading over a
    // running session would mix both runs.
    CurrentDeckData.ClearData();
    SinXP.clear();
    CurrentSins.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(SIN_COUNT); ++i) {
        SinXP.push_back(LoadInt(Numbered("_SINXP_", i), 0));
    }
    // A save without the count gives 0, and the loop then does not run.
    const int sinKeys = LoadInt("_SINABICOUNT", 0);
    for (int k = 0; k < sinKeys; ++k) {
        // 0 stands for no sin and is skipped silently, as is a missing key, which also reads 0.
        // Only a nonzero value absent from the sin table is worth a warning.
        const int ability = LoadInt(Numbered("_SINABILITY_", static_cast<std::size_t>(k)), 0);
        const auto sin = ability != 0 ? GetSinByAbility(static_cast<SinAbility>(ability)) : std::nullopt;
        if (sin) {
            data->AddSin(*sin, false);
        } else if (ability != 0) {
            engine::Log::Warning("Saved sin ability " + std::to_string(ability) +
                                 " is unknown and was skipped");
        }
    }
    const std::string units = LoadStr("_UNITS", "");
    for (std::string_view piece : Common::VeskUtils::Split(units, '^')) {
        // A piece that is not a number, including an empty one, is left out without a warning.
        if (const auto id = Common::VeskUtils::TryParseInt(piece)) {
            CurrentDeckData.AddUnit(*id, false);
        }
    }
    Items = LoadItems(*data);

    // The views in the next list point into this string, so it must live until the filtering is
    // done.
    const std::string events = LoadStr("_REMAINEVENT", "");
    const std::vector<std::string_view> remaining = Common::VeskUtils::Split(events, '^');
    // Keeps only the events whose names were saved. With A, B and C in the list and "A^C" in the
    // save, B is removed. A saved name that the list does not hold has no effect.
    std::erase_if(data->CurrentGameEvents, [&remaining](const auto& event) {
        return std::find(remaining.begin(), remaining.end(), event.Name) == remaining.end();
    });
    if (Faction == VUROR_FACTION) {
        EXP = LoadInt("_VUROR_XP", 0);
        LV = LoadInt("_VUROR_LV", 0);
        // The temporary string from LoadStr lives until the end of this statement, long enough for
        // the views taken from it, and the result holds copies.
        VurorAbilities = LoadGrowthAbilities(LoadStr("_VUROR_ABI", ""), data->GrowthAbilities);
    }
    if (auto* input = Common::VeskInputManager::Instance()) {
        input->ClearNavigation();
    }
    return true;
}

} // namespace Vesk::Gameplay
