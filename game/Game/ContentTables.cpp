#include "game/Game/ContentTables.hpp"

#include "engine/core/JsonInt.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/UnitCodexOrderConfig.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace Vesk::Core {
namespace {

using Common::VeskUtils;
using Gameplay::DeckData;
using Gameplay::SideType;

// A row that cannot be read; its message becomes the "{2}" of the parse error.
class RowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Every list a deck can be in; BattleDeckData holds them all.
constexpr std::array<ContentLists::DeckList ContentLists::*, 9> DECK_LISTS = {
    &ContentLists::BattleDeckData,     &ContentLists::MobDeckDataLV1,     &ContentLists::MobDeckDataLV2,
    &ContentLists::MobDeckDataLV3,     &ContentLists::MobDeckDataLV4,     &ContentLists::MobDeckDataLV5,
    &ContentLists::BossDeckDataWorld1, &ContentLists::BossDeckDataWorld2, &ContentLists::BossDeckDataWorld3};

// One parse of a table: the text it read (with the codex order for the units), the records and the
// lines the parse wrote. A later load of the same text copies the records and writes the lines again,
// so every engine's log reads the same. Nothing outside this file sees these records.
struct ParsedTable
{
    // Only a view, so the name must outlive the cache; the loaders pass string literals.
    std::string_view Table;
    std::string Text;
    // Empty for all tables but the units.
    std::string CodexText;
    ContentLists Lists;
    std::vector<engine::LogLine> Lines;
};

// The tables parsed in this process, the newest last. A handful covers the shipped content and a
// test's own tables; random texts (a fuzzer's) push the oldest out.
constexpr std::size_t CACHED_TABLES = 16;
std::deque<ParsedTable>& Cache()
{
    // Parsed returns a reference into this deque. Adding at the back and removing at the front
    // leave references to the other elements valid, but one to a removed entry dangles, so the
    // loaders copy the records at once.
    static std::deque<ParsedTable> cache;
    return cache;
}

// Keeps every line written while it lives.
class LineRecorder
{
public:
    // The sink keeps a reference to the vector, so the vector must stay in place until the
    // recorder is destroyed.
    explicit LineRecorder(std::vector<engine::LogLine>& lines)
        : _sinkId(engine::Log::AddSink([&lines](const engine::LogLine& line) { lines.push_back(line); }))
    {}
    // Removing the sink here ends the recording also when the parse throws.
    ~LineRecorder() { engine::Log::RemoveSink(_sinkId); }
    // A copy would remove the same sink a second time.
    LineRecorder(const LineRecorder&) = delete;
    LineRecorder& operator=(const LineRecorder&) = delete;

private:
    int _sinkId;
};

// The records of the text, parsed now or taken from an earlier parse of the same text.
template <class Parse>
const ContentLists& Parsed(std::string_view table, std::string text, std::string codexText, Parse parse)
{
    auto& cache = Cache();
    // The full texts are compared, so a changed table is parsed anew even under the same name.
    const auto found = std::find_if(cache.begin(), cache.end(), [&](const ParsedTable& entry) {
        return entry.Table == table && entry.Text == text && entry.CodexText == codexText;
    });
    if (found != cache.end()) {
        // No recorder is alive here, so the replayed lines are not stored again. A hit does not
        // move the entry either: age in the cache counts from the parse, not from the last use.
        for (const auto& line : found->Lines) {
            engine::Log::Write(line.Level, line.Message);
        }
        return found->Lists;
    }
    // The texts move into the entry before the parse, so the views the parser works with point
    // into text that the entry owns.
    ParsedTable entry{table, std::move(text), std::move(codexText), {}, {}};
    {
        // The inner block ends the recording before the entry is moved into the cache, since the
        // sink refers to entry.Lines at its present place. If the parse throws, nothing is cached.
        const LineRecorder recorder(entry.Lines);
        parse(entry.Text, entry.Lists);
    }
    // With 16 entries held, a seventeenth text drops the oldest one first.
    if (cache.size() >= CACHED_TABLES) {
        cache.pop_front();
    }
    cache.push_back(std::move(entry));
    return cache.back().Lists;
}

// Fresh records for one engine: rules and tests change the ones they are given.
template <class T>
std::vector<std::shared_ptr<T>> CopyRecords(const std::vector<std::shared_ptr<T>>& records)
{
    // The order is kept and each pointer gets its own new record, so a record listed twice would
    // become two. LoadBattleDecks therefore copies through a map instead.
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(records.size());
    for (const auto& record : records) {
        copies.push_back(std::make_shared<T>(*record));
    }
    return copies;
}

// A std::string copy for building messages, because + does not join a string and a string_view.
std::string Format(std::string_view text)
{
    return std::string(text);
}

// Columns count from 0. A missing column and a cell that is not an integer both throw, which makes
// the loader drop the whole row.
int StrictInt(const std::vector<std::string_view>& fields, std::size_t column)
{
    if (column >= fields.size()) {
        throw RowError("column " + std::to_string(column) + " is missing");
    }
    const auto value = VeskUtils::TryParseInt(fields[column]);
    if (!value) {
        throw RowError("'" + Format(fields[column]) + "' in column " + std::to_string(column) +
                       " is not an integer");
    }
    return *value;
}

// An empty cell is accepted; only a missing column throws. The view points into the table's text,
// so a record must store a string and not the view.
std::string_view Column(const std::vector<std::string_view>& fields, std::size_t column)
{
    if (column >= fields.size()) {
        throw RowError("column " + std::to_string(column) + " is missing");
    }
    return fields[column];
}

// An enumeration value from its exact member name or its number; names[i] has value first + i.
template <class E, std::size_t N>
E ParseMember(std::string_view cell, const std::array<std::string_view, N>& names, int first,
              const char* what)
{
    // Names are tried first and must match in case. With the tier names and first = 1, Hero is at
    // index 3 and gives 4, the cell 4 gives the same tier, and 0 or 6 is refused.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == cell) {
            return static_cast<E>(first + static_cast<int>(i));
        }
    }
    const auto number = VeskUtils::TryParseInt(cell);
    if (number && *number >= first && *number < first + static_cast<int>(N)) {
        return static_cast<E>(*number);
    }
    throw RowError("'" + Format(cell) + "' is not a " + what);
}

// A number that must be a member of an enumeration whose values run from 0 to count - 1.
template <class E>
E StrictMember(const std::vector<std::string_view>& fields, std::size_t column, int count, const char* what)
{
    const int value = StrictInt(fields, column);
    if (value < 0 || value >= count) {
        throw RowError(std::to_string(value) + " in column " + std::to_string(column) + " is not a " + what);
    }
    return static_cast<E>(value);
}

int JsonInt(const nlohmann::json& object, const char* key)
{
    // A key that is left out counts as 0, so an ability needs to name only the members that differ
    // from that.
    if (!object.contains(key)) {
        return 0;
    }
    const nlohmann::json& value = object.at(key);
    // A fraction such as 1.0 is refused too, since JSON stores it as a floating-point number. The
    // range is tested separately below to give its own message.
    if (!value.is_number_integer()) {
        throw RowError(std::string("the ability's ") + key + " is not an integer");
    }
    const auto number = engine::JsonToInt32(value);
    if (!number) {
        throw RowError(std::string("the ability's ") + key + " " + value.dump() + " is out of range");
    }
    return *number;
}

Gameplay::EffectData ParseEffect(std::string_view cell)
{
    std::string text(cell);
    // The cell may be wrapped in one pair of CSV quotes. The size test keeps a single quote
    // character from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    std::string unquoted;
    // Rows are split at commas, so the JSON in a cell separates its members with semicolons, and
    // CSV doubles its quotes. The text {""Type"":1;""Value"":3} becomes {"Type":1,"Value":3}.
    // Semicolons inside a JSON string are changed as well.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unquoted.push_back(text[i] == ';' ? ',' : text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
        }
    }
    // With exceptions turned off, bad JSON gives a discarded value, so the row's error can quote
    // the cell.
    const auto json = nlohmann::json::parse(unquoted, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw RowError("the ability '" + text + "' is not a JSON object");
    }
    Gameplay::EffectData effect;
    effect.Type = static_cast<Gameplay::EffectType>(JsonInt(json, "Type"));
    effect.TargetType = static_cast<Gameplay::EffectTargetType>(JsonInt(json, "TargetType"));
    effect.Result = static_cast<Gameplay::EffectResult>(JsonInt(json, "Result"));
    effect.Value = JsonInt(json, "Value");
    effect.SubValue = JsonInt(json, "SubValue");
    effect.SpecialEffectCondition =
        static_cast<Gameplay::SpecialEffectCondition>(JsonInt(json, "SpecialEffectCondition"));
    return effect;
}

std::vector<SideType> ParseSides(std::string_view cell)
{
    std::vector<SideType> sides;
    for (std::string_view piece : VeskUtils::Split(cell, ';')) {
        sides.push_back(ParseMember<SideType>(piece, Gameplay::SIDE_TYPE_NAMES, 0, "side type"));
    }
    // Exactly six are needed; a side may be given by name or by number, but a wrong one has
    // already thrown above.
    if (sides.size() != 6) {
        throw RowError("six sides are needed, the row gives " + std::to_string(sides.size()));
    }
    return sides;
}

std::shared_ptr<UnitData> ParseUnit(const std::vector<std::string_view>& fields, int id)
{
    auto unit = std::make_shared<UnitData>();
    unit->ID = id;
    unit->Name = Column(fields, 0);
    unit->RealName = Column(fields, 1);
    unit->Description = Column(fields, 2);
    unit->ResourcePath = Column(fields, 3);
    // All three columns must hold a valid tag, so Tags has three entries, with None among them
    // where a column says so.
    for (std::size_t column = 4; column <= 6; ++column) {
        unit->Tags.push_back(ParseMember<UnitTag>(Column(fields, column), UNIT_TAG_NAMES, 0, "unit tag"));
    }
    unit->Lore = Column(fields, 7);
    unit->tier = ParseMember<UnitTier>(Column(fields, 8), UNIT_TIER_NAMES, 1, "unit tier");
    unit->HP = StrictInt(fields, 9);
    unit->Attack = StrictInt(fields, 10);
    unit->Side = ParseSides(Column(fields, 11));
    unit->Effect = ParseEffect(Column(fields, 12));
    // LoadUnits lets rows of 13 columns through, but this read and the two after it need columns
    // 13, 14 and 16, so a row with fewer than 17 still fails here with the missing column named.
    unit->EvoToID = StrictInt(fields, 13);
    unit->RecruitType = StrictMember<RecruitType>(fields, 14, 4, "recruit type");
    unit->WikiID = StrictInt(fields, 16);
    // The one optional column: when it is absent the field is left as it was created, and text
    // that is no integer gives 0 instead of failing the row.
    if (fields.size() >= 18) {
        unit->UnitCondition = VeskUtils::TryParseInt(fields[17]).value_or(0);
    }
    // Built from the id and not read from the table: unit 12 has the portrait Gameplay/Units/12P.
    unit->PortraitPath = "Gameplay/Units/" + std::to_string(id) + "P";
    return unit;
}

void FillItem(Item& item, const std::vector<std::string_view>& fields, int id)
{
    item.ID = id;
    item.Name = Column(fields, 0);
    item.ResourcePath = Column(fields, 1);
    item.Icon = item.ResourcePath;
}

std::shared_ptr<Consumable> ParseConsumable(const std::vector<std::string_view>& fields, int id)
{
    auto item = std::make_shared<Consumable>();
    FillItem(*item, fields, id);
    item->TargetType = StrictMember<ItemTargetType>(fields, 2, 3, "target type");
    // The count is one more than the highest value, 17, and has to grow with ItemUsageType; the
    // other StrictMember calls follow the same rule.
    item->UsageType = StrictMember<ItemUsageType>(fields, 3, 18, "usage type");
    item->Param = StrictInt(fields, 4);
    item->SubParam = StrictInt(fields, 5);
    item->Description = Column(fields, 6);
    item->cost = StrictInt(fields, 7);
    // Only the exact text 1 counts as available, so a cell with a space beside it does not.
    item->Available = Column(fields, 8) == "1";
    return item;
}

std::shared_ptr<Equipment> ParseEquipment(const std::vector<std::string_view>& fields, int id)
{
    auto item = std::make_shared<Equipment>();
    FillItem(*item, fields, id);
    item->Rarity = StrictMember<Rarity>(fields, 2, 4, "rarity");
    item->cost = StrictInt(fields, 3);
    item->Ability = StrictMember<EquipmentAbility>(fields, 4, 28, "equipment ability");
    item->Param = StrictInt(fields, 5);
    item->SubParam = StrictInt(fields, 6);
    item->Curse = StrictMember<Curse>(fields, 7, 10, "curse");
    item->CursedParam = StrictInt(fields, 8);
    item->Description = Column(fields, 9);
    item->UpgradedDescription = Column(fields, 10);
    item->CursedDescription = Column(fields, 11);
    item->Available = Column(fields, 12) == "1";
    return item;
}

void ParseError(int line, std::string_view text, const std::exception& error)
{
    // Logs and returns, so the calling loop goes on with the next row.
    engine::Log::Error("Error parsing row " + std::to_string(line) + ": " + std::string(text) +
                       ". Exception: " + error.what());
}

template <class T, class Parse>
void LoadItems(const engine::Resources& resources, ContentLists& lists, const char* table,
               std::vector<std::shared_ptr<T>> ContentLists::*list, Parse parse, const char* doneMessage)
{
    auto text = resources.LoadText(table);
    if (!text) {
        engine::Log::Error(std::string(table) + ".csv not found in Resources!");
        return;
    }
    const ContentLists& parsed =
        Parsed(table, std::move(*text), {}, [&](std::string_view csv, ContentLists& into) {
            // The member pointer picks the same list in the cached records and, at the end, in the
            // caller's.
            auto& items = into.*list;
            const auto lines = ContentTables::SplitLines(csv);
            for (std::size_t line = 1; line < lines.size(); ++line) {
                try {
                    auto item = parse(VeskUtils::Split(lines[line], ','), static_cast<int>(line) - 1);
                    if (item->Available) {
                        items.push_back(std::move(item));
                    }
                } catch (const std::exception& error) {
                    ParseError(static_cast<int>(line), lines[line], error);
                }
            }
            engine::Log::Info(doneMessage + std::to_string(items.size()) + " items.");
        });
    // Replaces what the caller's list held. When the text was not found the function has already
    // returned, and the list is unchanged.
    lists.*list = CopyRecords(parsed.*list);
}

ContentLists::DeckList* MobList(ContentLists& lists, int level)
{
    // Tested from the top down, so each test needs only a lower bound: 11 and up go to LV5, 9 and
    // 10 to LV4, 7 and 8 to LV3, 5 and 6 to LV2, 4 to LV1. Lower levels belong to no list.
    if (level >= 11) {
        return &lists.MobDeckDataLV5;
    }
    if (level >= 9) {
        return &lists.MobDeckDataLV4;
    }
    if (level >= 7) {
        return &lists.MobDeckDataLV3;
    }
    if (level >= 5) {
        return &lists.MobDeckDataLV2;
    }
    return level == 4 ? &lists.MobDeckDataLV1 : nullptr;
}

void PlaceDeck(ContentLists& lists, const std::shared_ptr<DeckData>& deck, std::string_view kind,
               std::optional<int> level, int line)
{
    // Comes first for every deck, whatever its kind. The second list gets the same pointer, and
    // LoadBattleDecks relies on finding each deck here when it copies.
    lists.BattleDeckData.push_back(deck);
    ContentLists::DeckList* further = nullptr;
    if (kind == "1") {
        if (!level) {
            engine::Log::Warning("Row " + std::to_string(line) +
                                 ": Invalid deck level. The deck is kept in no level list.");
        } else {
            further = MobList(lists, *level);
        }
    } else if (kind == "4") {
        further = &lists.BossDeckDataWorld1;
    } else if (kind == "5") {
        further = &lists.BossDeckDataWorld2;
    } else if (kind == "7") {
        further = &lists.BossDeckDataWorld3;
    }
    // Null for other kinds and for a level below 4, which is no error: the deck is then in
    // BattleDeckData alone.
    if (further) {
        further->push_back(deck);
    }
}

void ParseDeckRow(ContentLists& lists, std::string_view text, int line)
{
    const std::string row = std::to_string(line);
    const auto fields = VeskUtils::Split(text, ',');
    // Column 34 is the last one read, so 35 columns are the least that can be indexed without a
    // test below.
    if (fields.size() < 35) {
        engine::Log::Warning("Skipping row " + row + ": not enough data columns.");
        return;
    }
    auto deck = std::make_shared<DeckData>();
    deck->ID = line - 1;
    deck->Name = fields[1];
    const auto terrain = VeskUtils::TryParseInt(fields[2]);
    // A bad terrain costs a warning and not the row; the deck then keeps the terrain DeckData
    // starts with.
    if (terrain && *terrain >= 0 && *terrain < Gameplay::TERRAIN_TYPE_COUNT) {
        deck->ManipulateTerrain = static_cast<Gameplay::TerrainType>(*terrain);
    } else {
        engine::Log::Warning("Row " + row + ": Invalid terrain value '" + std::string(fields[2]) +
                             "'. Defaulting to 0.");
    }
    for (std::size_t column = 3; column <= 17; ++column) {
        // Cells that are not integers are passed over without a warning, so Units holds at most 15
        // ids. Whether an id names a real unit is left to CheckDecks.
        if (const auto unit = VeskUtils::TryParseInt(fields[column])) {
            deck->Units.push_back(*unit);
        }
    }
    for (std::size_t column = 18; column <= 32; ++column) {
        const auto sin = VeskUtils::TryParseInt(fields[column]);
        // 0 marks an empty slot and is skipped quietly. Any other value outside the abilities, or
        // text that is no integer, gives a warning and loses only that cell.
        if (sin && *sin == 0) {
            continue;
        }
        if (sin && *sin > 0 && *sin < Gameplay::SIN_ABILITY_COUNT) {
            deck->SinBuff.push_back(static_cast<Gameplay::SinAbility>(*sin));
        } else {
            engine::Log::Warning("Row " + row + ": Invalid sin ability at column " + std::to_string(column) +
                                 ": '" + std::string(fields[column]) + "'");
        }
    }
    PlaceDeck(lists, deck, fields[33], VeskUtils::TryParseInt(fields[34]), line);
}

} // namespace

std::vector<std::string_view> ContentTables::SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // Drops the carriage return of a Windows line end. The test i > start keeps an empty
            // line from looking at the character before it, which belongs to the previous line or
            // does not exist.
            const std::size_t end = i > start && text[i - 1] == '\r' ? i - 1 : i;
            lines.push_back(text.substr(start, end - start));
            start = i + 1;
        }
    }
    // The rest after the last newline is always added, so a text ending in a newline yields a
    // final empty line, and an empty text yields one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

void ContentTables::LoadUnits(const engine::Resources& resources, ContentLists& lists)
{
    auto text = resources.LoadText("UnitsData");
    if (!text) {
        engine::Log::Error("UnitsData.csv not found in Resources!");
        return;
    }
    // The codex order renumbers the units, so it is part of what the parse depends on.
    auto codex = resources.LoadText(UnitCodexOrderConfig::RESOURCE_PATH).value_or("");
    // The codex text serves only as part of the cache key; ApplyCodexOrder loads the order itself
    // through resources. A missing codex file counts as an empty text.
    const ContentLists& parsed = Parsed(
        "UnitsData", std::move(*text), std::move(codex), [&](std::string_view csv, ContentLists& into) {
            const auto lines = SplitLines(csv);
            for (std::size_t line = 1; line < lines.size(); ++line) {
                // Blank lines are passed over before the column count so that they cause no error,
                // yet they still use up an id.
                if (VeskUtils::Trim(lines[line]).empty()) {
                    continue;
                }
                const auto fields = VeskUtils::Split(lines[line], ',');
                if (fields.size() < 13) {
                    engine::Log::Error("Row " + std::to_string(line) +
                                       " has missing values: " + std::string(lines[line]));
                    continue;
                }
                try {
                    into.UnitList.push_back(ParseUnit(fields, static_cast<int>(line) - 1));
                } catch (const std::exception& error) {
                    ParseError(static_cast<int>(line), lines[line], error);
                }
            }
            // Runs on the records before they are cached, so a later hit copies units that are
            // already renumbered, and any lines it logs are replayed too.
            ApplyCodexOrder(resources, into.UnitList);
            engine::Log::Info("UnitList loaded from CSV with " + std::to_string(into.UnitList.size()) +
                              " units.");
        });
    lists.UnitList = CopyRecords(parsed.UnitList);
}

void ContentTables::LoadConsumables(const engine::Resources& resources, ContentLists& lists)
{
    LoadItems(resources, lists, "ItemConsumeData", &ContentLists::AvailableConsumable, ParseConsumable,
              "Consumables loaded from CSV with ");
}

void ContentTables::LoadEquipment(const engine::Resources& resources, ContentLists& lists)
{
    LoadItems(resources, lists, "ItemEquipmentData", &ContentLists::AvailableEquipment, ParseEquipment,
              "Equipment loaded from CSV with ");
}

void ContentTables::LoadBattleDecks(const engine::Resources& resources, ContentLists& lists)
{
    auto text = resources.LoadText("BattleDeckData");
    if (!text) {
        engine::Log::Error("BattleDeckData.csv not found in Resources!");
        return;
    }
    const ContentLists& parsed =
        Parsed("BattleDeckData", std::move(*text), {}, [](std::string_view csv, ContentLists& into) {
            const auto lines = SplitLines(csv);
            for (std::size_t index = 1; index < lines.size(); ++index) {
                // Needs no try block for bad cells, since ParseDeckRow logs them as warnings
                // instead of throwing RowError.
                ParseDeckRow(into, lines[index], static_cast<int>(index));
            }
            engine::Log::Info("Battle Deck loaded from CSV with " +
                              std::to_string(into.BattleDeckData.size()) + " items.");
        });
    // A deck in a level or boss list is the same object as in BattleDeckData, in the copies too.
    std::map<const DeckData*, std::shared_ptr<DeckData>> copies;
    // Maps each cached deck to its one copy, so that the lists below can share it.
    for (const auto& deck : parsed.BattleDeckData) {
        copies.emplace(deck.get(), std::make_shared<DeckData>(*deck));
    }
    // BattleDeckData is among these lists. A deck of kind 4 ends up in it and in
    // BossDeckDataWorld1 as one object, so a change made through one list shows in the other.
    for (const auto list : DECK_LISTS) {
        (lists.*list).clear();
        // at would throw for a deck that BattleDeckData lacks, which PlaceDeck rules out.
        for (const auto& deck : parsed.*list) {
            (lists.*list).push_back(copies.at(deck.get()));
        }
    }
}

void ContentTables::ApplyCodexOrder(const engine::Resources& resources,
                                    std::vector<std::shared_ptr<UnitData>>& units)
{
    const auto config = UnitCodexOrderConfig::Load(resources);
    // Without an order the units keep the WikiID values of the table.
    if (!config || config->UnitIds.empty()) {
        return;
    }
    // Codex groups by the table's WikiID; a unit and its blessed form share one.
    std::map<int, std::vector<std::shared_ptr<UnitData>>> groups;
    for (const auto& unit : units) {
        groups[unit->WikiID].push_back(unit);
    }
    // Holds WikiID values as the table gave them, not the new numbers, which may coincide with
    // them.
    std::set<int> numbered;
    int counter = 0;
    // Gives a whole group the next number, so a unit and its blessed form move together.
    const auto number = [&](int tableWikiId) {
        for (const auto& unit : groups[tableWikiId]) {
            unit->WikiID = counter;
        }
        numbered.insert(tableWikiId);
        ++counter;
    };
    // The table's values are noted by position before number overwrites them; otherwise a
    // renumbered unit's WikiID could be taken for another group.
    std::vector<int> tableWikiIds(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        tableWikiIds[i] = units[i]->WikiID;
    }
    for (int id : config->UnitIds) {
        // The unit list is indexed by id only when no row was skipped, so look the id up.
        const auto it =
            std::find_if(units.begin(), units.end(), [id](const auto& unit) { return unit->ID == id; });
        // An id in the order that no loaded unit has is passed over and uses up no number.
        if (id < 0 || it == units.end()) {
            continue;
        }
        const int group = tableWikiIds[static_cast<std::size_t>(it - units.begin())];
        if (!numbered.contains(group)) {
            number(group);
        }
    }
    // Groups the order does not name follow in ascending order of their table WikiID, as the map
    // is sorted. With groups 10, 20 and 30 and an order naming only a unit of 20, group 20 gets 0,
    // 10 gets 1 and 30 gets 2.
    for (const auto& [group, members] : groups) {
        if (!numbered.contains(group)) {
            number(group);
        }
    }
}

void ContentTables::ClearCache()
{
    // Lists already loaded are unaffected, since they hold copies; the next load of each table
    // parses it again.
    Cache().clear();
}

void ContentTables::LoadAll(const engine::Resources& resources, ContentLists& lists)
{
    // Each loader fills its own lists and a missing table does not stop the others. Decks refer to
    // units by number, so the order affects only the order of the log lines.
    LoadUnits(resources, lists);
    LoadConsumables(resources, lists);
    LoadEquipment(resources, lists);
    LoadBattleDecks(resources, lists);
}

} // namespace Vesk::Core
