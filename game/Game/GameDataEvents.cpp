/*
 * Reads the event table into two lists, one of the valid rows and one of the enabled rows among
 * them, and later draws random events from a working copy. LoadCsvToEvent hands the text to
 * ParseEvents, which handles each row separately so that a bad row costs just itself. RefreshEvent
 * refills the working copy, and RandomEvent removes the entry it returns, so that entry cannot
 * come up again before the next refresh. Conditions are tested against the current session at draw
 * time, while reward texts are made once, during parsing.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "game/Common/VeskUtils.hpp"
#include "game/Game/ContentTables.hpp"
#include "game/Game/GameData.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace Vesk::Core {
namespace {

using Common::VeskUtils;
using Gameplay::GameTime;

// Four leading columns, seven choices of six columns and two flags: 4 + 7 * 6 + 2 = 48.
constexpr std::size_t EVENT_COLUMNS = 48;
constexpr std::size_t FIRST_CHOICE_COLUMN = 4;
constexpr std::size_t COLUMNS_PER_CHOICE = 6;
// Deck conditions need more than this many units of the tag.
constexpr int DECK_TAG_REQUIRED = 5;
constexpr int BIG_SQUAD_UNITS = 10;
constexpr int HIGH_THREAT_FROM = 5;
constexpr int BOON_BP_FROM = 6;
constexpr int BOON_BP_TO = 10;

// Throws instead of returning a fallback, so a malformed number drops the whole row in
// ParseEvents. The column must exist; ParseEvent checks the row's length before its first call.
int Number(const std::vector<std::string_view>& fields, std::size_t column)
{
    const auto value = VeskUtils::TryParseInt(fields[column]);
    if (!value) {
        throw std::runtime_error("'" + std::string(fields[column]) + "' in column " + std::to_string(column) +
                                 " is not a number");
    }
    return *value;
}

bool StartsBattle(RewardType type)
{
    return type == RewardType::Fight || type == RewardType::Battle;
}

// Reads three pairs of type and value from column first on: gain, lost, and reward after battle.
// For the third choice first is 4 + 6 * 2 = 16, so its lost value is in column 19, counted from 0
// as in the error messages.
Consequence ParseConsequence(const std::vector<std::string_view>& fields, std::size_t first,
                             const ContentLists::DeckList& decks)
{
    Consequence consequence;
    consequence.Gain = static_cast<RewardType>(Number(fields, first));
    consequence.GainValue = Number(fields, first + 1);
    consequence.Lost = static_cast<RewardType>(Number(fields, first + 2));
    consequence.LostValue = Number(fields, first + 3);
    consequence.RewardAfterBattle = static_cast<RewardType>(Number(fields, first + 4));
    consequence.GainValueRewardAfterBattle = Number(fields, first + 5);
    // A battle is given in the lost pair, where the value is an index into the deck table instead
    // of an amount. With 12 decks, 0 to 11 are accepted, and 12 or -1 drops the row.
    if (StartsBattle(consequence.Lost)) {
        if (consequence.LostValue < 0 || static_cast<std::size_t>(consequence.LostValue) >= decks.size()) {
            throw std::runtime_error("the battle deck " + std::to_string(consequence.LostValue) +
                                     " in column " + std::to_string(first + 3) + " is not in the deck table");
        }
        consequence.ConsequenceBattleMob = decks[static_cast<std::size_t>(consequence.LostValue)];
    }
    consequence.RewardText = GameData::AutomateRewardText(consequence);
    return consequence;
}

GameEventDataConfig ParseEvent(const std::vector<std::string_view>& fields,
                               const ContentLists::DeckList& decks)
{
    if (fields.size() < EVENT_COLUMNS) {
        throw std::runtime_error("it has " + std::to_string(fields.size()) + " of " +
                                 std::to_string(EVENT_COLUMNS) + " columns");
    }
    GameEventDataConfig event;
    event.eventID = VeskUtils::Trim(fields[0]);
    event.Name = "Event_Name_" + event.eventID;
    event.Context = "Event_Description_" + event.eventID;
    event.Condition = static_cast<ConditionType>(Number(fields, 1));
    event.NPCImage = "Gameplay/Units/" + std::string(VeskUtils::Trim(fields[2]));
    event.BGImage = "Gameplay/Backgrounds/" + std::string(VeskUtils::Trim(fields[3]));
    for (std::size_t i = 0; i < event.Choices.size(); ++i) {
        const std::string suffix = event.eventID + "_" + std::to_string(i + 1);
        EventChoice& choice = event.Choices[i];
        choice.Context = "Event_Choice_" + suffix;
        choice.Consequence = ParseConsequence(fields, FIRST_CHOICE_COLUMN + COLUMNS_PER_CHOICE * i, decks);
        // Set after ParseConsequence, whose result replaces the whole Consequence.
        choice.Consequence.RespondText = "Event_Respond_" + suffix;
    }
    // The flags are read from the end so a row may carry notes between them and the choices.
    Number(fields, fields.size() - 1);
    return event;
}

std::string SpriteTag(const std::string& sprite)
{
    return "<sprite name=\"" + sprite + "\" tint=1>";
}

// Built by appending: gcc 12's optimiser warns falsely on a literal + a temporary string.
std::string Prefixed(std::string_view prefix, const std::string& rest)
{
    std::string text(prefix);
    text += rest;
    return text;
}

// Sin experience per path, counted from the sins taken (a level-2 sin was taken twice) until the
// run keeps its own count.
std::array<int, 7> SinExperience(const Gameplay::Session& session)
{
    std::array<int, 7> experience{};
    for (const Gameplay::Sin& sin : session.CurrentSins) {
        const int path = static_cast<int>(sin.SinPath);
        // Entries outside paths 1 to 7 are left out, and a level of 0 still counts as one. Path 2
        // at level 2 plus path 2 at level 0 makes experience[1] = 3.
        if (path >= 1 && path <= 7) {
            experience[static_cast<std::size_t>(path - 1)] += std::max(sin.Level, 1);
        }
    }
    return experience;
}

} // namespace

// The battle decks have to be loaded first, since rows that start a battle are checked against
// them. If the text is missing, both event lists stay as they were.
void GameData::LoadCsvToEvent()
{
    const auto text = engine::Engine::Current().GetResources().LoadText("EventData");
    if (!text) {
        engine::Log::Error("EventData.csv not found in Resources!");
        return;
    }
    ParseEvents(*text, BattleDeckData, AllGameEvent, AvailableGameEvent);
    engine::Log::Info("Event loaded from CSV with " + std::to_string(AvailableGameEvent.size()) + " items.");
}

void GameData::ParseEvents(std::string_view text, const DeckList& decks,
                           std::vector<GameEventDataConfig>& all, std::vector<GameEventDataConfig>& available)
{
    all.clear();
    available.clear();
    const auto lines = ContentTables::SplitLines(text);
    // Starts at 1 to pass over the header, so row 1 in the log is the first data row.
    for (std::size_t line = 1; line < lines.size(); ++line) {
        // An empty last line ends the loop quietly; a blank line further up is logged as a row
        // with too few columns.
        if (line + 1 == lines.size() && VeskUtils::Trim(lines[line]).empty()) {
            break;
        }
        const auto fields = VeskUtils::Split(lines[line], ',');
        try {
            GameEventDataConfig event = ParseEvent(fields, decks);
            // The column before the last holds 0 for an enabled event. It is read before either
            // list is touched, so a bad flag cannot leave the event in one list alone. In a row of
            // 50 columns it is at index 48, after notes at 46 and 47.
            const bool enabled = Number(fields, fields.size() - 2) == 0;
            all.push_back(event);
            if (enabled) {
                available.push_back(std::move(event));
            }
        } catch (const std::exception& error) {
            engine::Log::Error("EventData row " + std::to_string(line) + " (event '" +
                               std::string(VeskUtils::Trim(fields[0])) + "') is skipped: " + error.what());
        }
    }
}

void GameData::RefreshEvent()
{
    PickableSin.clear();
    CurrentGameEvents.clear();
    // The first enabled event is only ever shown as a fixed node event.
    if (AvailableGameEvent.size() > 1) {
        // A copy, because RandomEvent takes entries out and the loaded list has to stay whole for
        // the next refresh. With one enabled event or none, nothing is left to draw.
        CurrentGameEvents.assign(AvailableGameEvent.begin() + 1, AvailableGameEvent.end());
    }
    PickableSin = AvailableSin;
}

std::optional<GameEventDataConfig> GameData::RandomEvent()
{
    std::vector<std::size_t> qualifying;
    for (std::size_t i = 0; i < CurrentGameEvents.size(); ++i) {
        if (IsConditionMet(CurrentGameEvents[i].Condition)) {
            qualifying.push_back(i);
        }
    }
    if (qualifying.empty()) {
        return std::nullopt;
    }
    // Draws among the qualifying events and turns the pick back into a list position: with
    // positions 0, 3 and 4 qualifying, pick 1 takes the event at position 3.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(qualifying.size())));
    const auto at = CurrentGameEvents.begin() + static_cast<std::ptrdiff_t>(qualifying[pick]);
    GameEventDataConfig event = std::move(*at);
    CurrentGameEvents.erase(at);
    return event;
}

// A condition number from the table that has no case here ends in false, so such an event stays in
// the list and is not drawn.
bool GameData::IsConditionMet(ConditionType condition)
{
    Gameplay::Session& run = CurrentSession;
    const GameTime time = run.CurrentGameTime;
    const auto deckHasTag = [&run](UnitTag tag) {
        run.CurrentDeckData.GetAllUnit();
        return run.CurrentDeckData.CountTag(tag, DECK_TAG_REQUIRED);
    };
    switch (condition) {
    case ConditionType::None:
        return true;
    case ConditionType::AtDay:
        return Gameplay::IsDay(time);
    // Midnight is part of the night, so at that hour AtNight and AtMidNight events both qualify.
    case ConditionType::AtNight:
        return time == GameTime::Night || time == GameTime::Midnight || time == GameTime::LateNight;
    case ConditionType::Sinner: {
        const auto experience = SinExperience(run);
        return std::all_of(experience.begin(), experience.end(), [](int xp) { return xp != 0; });
    }
    case ConditionType::NoSin: {
        const auto experience = SinExperience(run);
        return std::none_of(experience.begin(), experience.end(), [](int xp) { return xp == 1; });
    }
    case ConditionType::LowThreat:
        return run.ThreatLevel.Value() < HIGH_THREAT_FROM;
    case ConditionType::HighThreat:
        return run.ThreatLevel.Value() >= HIGH_THREAT_FROM;
    case ConditionType::MonsterDeck:
        return deckHasTag(UnitTag::Monster);
    case ConditionType::ValorianDeck:
        return deckHasTag(UnitTag::Valorien);
    case ConditionType::GoblinDeck:
        return deckHasTag(UnitTag::Goblin);
    case ConditionType::BigSquad:
        return static_cast<int>(run.CurrentDeckData.Units.size()) > BIG_SQUAD_UNITS;
    // 6 to 10 is Boon and 11 upward is Bless; at 5 or below neither holds.
    case ConditionType::Boon:
        return run.CurrentBP.Value() >= BOON_BP_FROM && run.CurrentBP.Value() <= BOON_BP_TO;
    case ConditionType::Bless:
        return run.CurrentBP.Value() > BOON_BP_TO;
    case ConditionType::AtMidNight:
        return time == GameTime::Midnight;
    }
    return false;
}

// An empty name marks a type that has no icon, and FormatReward then shows no text for it.
std::string GameData::GetRewardIconName(RewardType type)
{
    switch (type) {
    case RewardType::Gold:
        return "Gold";
    case RewardType::Unit:
        return "Unit";
    case RewardType::ConsumableItem:
    case RewardType::EquipmentItem:
        return "Item";
    case RewardType::Sin:
        return "Sin";
    case RewardType::Fight:
    case RewardType::Battle:
        return "Battle";
    case RewardType::Hp:
        return "LP";
    case RewardType::Bp:
        return "BP";
    case RewardType::Marriage:
        return "Marriage";
    case RewardType::ThreatLevel:
        return "Threat";
    case RewardType::FreePass:
        return "FreePass";
    case RewardType::Crown:
        return "Crown";
    default:
        return "";
    }
}

std::string GameData::GetSinIconName(int sinID)
{
    static constexpr std::array<const char*, 7> NAMES = {"Wrath",    "Greed", "Lust", "Envy",
                                                         "Gluttony", "Pride", "Sloth"};
    return sinID >= 1 && sinID <= 7 ? NAMES[static_cast<std::size_t>(sinID - 1)] : "SinAbi";
}

// The sin type reads the value as a path number and drops its sign, so -3 shows a plus and the
// Lust icon. Types that reach the end print an amount: Gold 50 gives +50 and the Gold sprite, and
// 0 gives nothing. That sign follows the value, not whether it is a gain or a loss.
std::string GameData::FormatReward(RewardType type, int value)
{
    switch (type) {
    case RewardType::None:
        return "";
    case RewardType::Unit:
    case RewardType::Marriage:
    case RewardType::FreePass:
        return Prefixed("+", SpriteTag(GetRewardIconName(type)));
    case RewardType::ConsumableItem:
    case RewardType::EquipmentItem:
        return Prefixed("+1", SpriteTag(GetRewardIconName(type)));
    case RewardType::Sin:
        // Beyond the seven paths the icon is the generic one; this also keeps the minimum int away from abs.
        return Prefixed("+", SpriteTag(GetSinIconName(value >= -7 && value <= 7 ? std::abs(value) : 0)));
    case RewardType::Fight:
    case RewardType::Battle:
        return SpriteTag(GetRewardIconName(type));
    default:
        break;
    }
    const std::string icon = GetRewardIconName(type);
    if (value == 0 || icon.empty()) {
        return "";
    }
    // Widened before abs, as the minimum int has no positive counterpart in int.
    return Prefixed(value > 0 ? "+" : "-", std::to_string(std::abs(static_cast<long long>(value))) + SpriteTag(icon));
}

// Keeps the order gain, lost, after battle and drops empty texts, so a position in the result does
// not tell which pair it came from.
std::vector<std::string> GameData::AutomateRewardText(const Consequence& consequence)
{
    std::vector<std::string> texts;
    for (const std::string& text :
         {FormatReward(consequence.Gain, consequence.GainValue),
          FormatReward(consequence.Lost, consequence.LostValue),
          FormatReward(consequence.RewardAfterBattle, consequence.GainValueRewardAfterBattle)}) {
        if (!text.empty()) {
            texts.push_back(text);
        }
    }
    return texts;
}

} // namespace Vesk::Core
