/*
 * Maps commands and device inputs to glyph texts, from a JSON document that is loaded on first
 * use. FromJson builds two lists, input libraries by device and commands by scene, leaving out
 * entries it cannot place. A lookup takes a command's icon set from the second list, and
 * ResolveIconSet then replaces its glyphs with those the first list holds for its input ids.
 * Lookups return pointers into the database, so they last only as long as it does.
 */
#include "game/Common/VeskInputButtonIconDatabase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <array>
#include <nlohmann/json.hpp>

namespace Vesk::Common {
namespace {

// The loaded default database; empty until it loads.
std::optional<VeskInputButtonIconDatabase>& DefaultSlot()
{
    // One static slot serves Default and SetDefault, so a replacement is seen by the next lookup.
    static std::optional<VeskInputButtonIconDatabase> slot;
    return slot;
}

// A name's position is cast to the device enum, so the order must match it: "Xbox" at index 2
// becomes the device of value 2.
constexpr std::array<std::string_view, 6> DEVICE_NAMES = {"Mouse",       "Keyboard",       "Xbox",
                                                          "PlayStation", "NintendoSwitch", "GenericGamepad"};
// The same rule ties this order to the scene enum: "Battle" becomes the category of value 2.
constexpr std::array<std::string_view, 3> CATEGORY_NAMES = {"TitleScreen", "WorldMap", "Battle"};

// Matches exactly, so "xbox" finds nothing, and neither does a number or a missing field passed in
// as null.
template <std::size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, const nlohmann::json& value)
{
    if (value.is_string()) {
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == value.get<std::string>()) {
                return static_cast<int>(i);
            }
        }
    }
    return std::nullopt;
}

// A missing or wrongly typed field reads as an empty text, so one bad field does not stop the
// load.
std::string Text(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON true counts; 1 and "true" read as false.
bool Flag(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

VeskInputIconSet ReadIconSet(const nlohmann::json& icons)
{
    VeskInputIconSet set;
    if (!icons.is_object()) {
        return set;
    }
    // Builds the keys from the family name: "xbox" reads xboxUseDoubleInput, xboxInputId,
    // xboxSecondInputId and xboxIconString. The family must therefore be spelled as in the
    // document.
    const auto read = [&](const char* family, bool& chord, std::string& first, std::string& second,
                          std::string& glyph) {
        const std::string name(family);
        chord = Flag(icons, (name + "UseDoubleInput").c_str());
        first = Text(icons, (name + "InputId").c_str());
        second = Text(icons, (name + "SecondInputId").c_str());
        glyph = Text(icons, (name + "IconString").c_str());
    };
    read("mouse", set.mouseUseDoubleInput, set.mouseInputId, set.mouseSecondInputId, set.mouseIconString);
    read("keyboard", set.keyboardUseDoubleInput, set.keyboardInputId, set.keyboardSecondInputId,
         set.keyboardIconString);
    read("xbox", set.xboxUseDoubleInput, set.xboxInputId, set.xboxSecondInputId, set.xboxIconString);
    read("playStation", set.playStationUseDoubleInput, set.playStationInputId, set.playStationSecondInputId,
         set.playStationIconString);
    read("nintendoSwitch", set.nintendoSwitchUseDoubleInput, set.nintendoSwitchInputId,
         set.nintendoSwitchSecondInputId, set.nintendoSwitchIconString);
    read("genericGamepad", set.genericGamepadUseDoubleInput, set.genericGamepadInputId,
         set.genericGamepadSecondInputId, set.genericGamepadIconString);
    return set;
}

// Returns a reference, either into the object or to the shared empty array, so callers can loop
// without a copy or a check, but the object must outlive the loop.
const nlohmann::json& ListAt(const nlohmann::json& object, const char* key)
{
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = object.is_object() ? object.find(key) : object.end();
    return found != object.end() && found->is_array() ? *found : empty;
}

// The first item whose id is exactly the text, among the groups of the wanted kind in list order;
// null for a blank text.
template <class Group, class Kind, class Item>
const Item* FindFirst(const std::vector<Group>& groups, Kind Group::*kind, Kind wanted,
                      std::vector<Item> Group::*items, std::string Item::*id, std::string_view text)
{
    // Entries loaded without an id hold an empty one, and this check keeps a blank request from
    // matching them.
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return nullptr;
    }
    // Groups of one kind are not merged: with two Xbox libraries the second is searched when the
    // first lacks the id, and for an id in both the first wins.
    for (const Group& group : groups) {
        if (group.*kind != wanted) {
            continue;
        }
        for (const Item& item : group.*items) {
            if (item.*id == text) {
                return &item;
            }
        }
    }
    return nullptr;
}

} // namespace

// A failed load leaves the slot empty, so the next call tries again; after a successful one the
// document is not read again.
const VeskInputButtonIconDatabase* VeskInputButtonIconDatabase::Default()
{
    auto& slot = DefaultSlot();
    if (!slot && engine::Engine::HasCurrent()) {
        if (const auto document = engine::Engine::Current().GetResources().LoadJson(DefaultResourcePath)) {
            slot = FromJson(*document);
        }
    }
    return slot ? &*slot : nullptr;
}

// Passing nothing empties the slot, and the next Default loads the resource afresh. Pointers
// obtained from the former database must not be used afterwards.
void VeskInputButtonIconDatabase::SetDefault(std::optional<VeskInputButtonIconDatabase> database)
{
    DefaultSlot() = std::move(database);
}

VeskInputButtonIconDatabase VeskInputButtonIconDatabase::FromJson(const nlohmann::json& document)
{
    VeskInputButtonIconDatabase database;
    for (const auto& library : ListAt(document, "inputLibraries")) {
        // The object check comes first because value throws on any other kind. A library without
        // "device" gives null here and is left out with the warning.
        const auto device = library.is_object() ? IndexOf(DEVICE_NAMES, library.value("device", nlohmann::json()))
                                                : std::nullopt;
        if (!device) {
            engine::Log::Warning("VeskInputButtonIconDatabase: an input library of no known device is left out");
            continue;
        }
        // The reference is good only until the next emplace_back, which may move the list, so each
        // pass takes its own.
        VeskInputIconDeviceLibrary& entry = database.inputLibraries.emplace_back();
        entry.device = static_cast<VeskInputIconDevice>(*device);
        for (const auto& input : ListAt(library, "inputs")) {
            if (input.is_object()) {
                // The values go in by position, so their order here must follow the option's
                // fields.
                entry.inputs.push_back({Text(input, "inputId"), Text(input, "iconString"),
                                        Text(input, "inputActionName"), Text(input, "inputBindingPath")});
            }
        }
    }
    for (const auto& category : ListAt(document, "categories")) {
        const auto kind = category.is_object()
                              ? IndexOf(CATEGORY_NAMES, category.value("category", nlohmann::json()))
                              : std::nullopt;
        if (!kind) {
            engine::Log::Warning("VeskInputButtonIconDatabase: a category of no known scene is left out");
            continue;
        }
        VeskInputIconCategory& entry = database.categories.emplace_back();
        entry.category = static_cast<VeskInputIconSceneCategory>(*kind);
        for (const auto& command : ListAt(category, "commands")) {
            if (command.is_object()) {
                // A command without "icons" is still kept, with an empty set, so TryGetCommand
                // finds it.
                entry.commands.push_back(
                    {Text(command, "commandId"), ReadIconSet(command.value("icons", nlohmann::json()))});
            }
        }
    }
    return database;
}

const VeskInputIconCommand* VeskInputButtonIconDatabase::TryGetCommand(VeskInputIconSceneCategory category,
                                                                       std::string_view commandId) const
{
    return FindFirst(categories, &VeskInputIconCategory::category, category, &VeskInputIconCategory::commands,
                     &VeskInputIconCommand::commandId, commandId);
}

const VeskInputIconOption* VeskInputButtonIconDatabase::TryGetInputOption(VeskInputIconDevice device,
                                                                          std::string_view inputId) const
{
    return FindFirst(inputLibraries, &VeskInputIconDeviceLibrary::device, device, &VeskInputIconDeviceLibrary::inputs,
                     &VeskInputIconOption::inputId, inputId);
}

// A blank id gives an empty text and ignores the fallback, which serves only ids the library
// lacks. A known id gives its own glyph even when that is empty.
std::string VeskInputButtonIconDatabase::GetIconString(VeskInputIconDevice device, std::string_view inputId,
                                                       std::string_view fallback) const
{
    if (inputId.find_first_not_of(" \t") == std::string_view::npos) {
        return {};
    }
    const VeskInputIconOption* option = TryGetInputOption(device, inputId);
    return option != nullptr ? option->iconString : std::string(fallback);
}

// Joins a chord's two glyphs without a separator: "[LB]" and "[X]" give "[LB][X]".
std::string VeskInputButtonIconDatabase::GetIconString(VeskInputIconDevice device, std::string_view inputId,
                                                       std::string_view secondInputId, bool useDoubleInput,
                                                       std::string_view fallback) const
{
    const std::string first = GetIconString(device, inputId, fallback);
    if (!useDoubleInput) {
        return first;
    }
    // The second input gets no fallback, since the given one stands for the whole command: with
    // both ids unknown, "[?]" appears once and not as "[?][?]".
    const std::string second = GetIconString(device, secondInputId, {});
    return first + second;
}

// Works on a copy in which only the glyph texts change. Each family's old glyph is the fallback
// for an unknown first id, while a blank first id without a chord leaves that glyph empty.
VeskInputIconSet VeskInputButtonIconDatabase::ResolveIconSet(const VeskInputIconSet& iconSet) const
{
    VeskInputIconSet resolved = iconSet;
    const auto resolve = [&](VeskInputIconDevice device, bool chord, const std::string& first,
                             const std::string& second, std::string& glyph) {
        // The glyph is both fallback and target; this works because the new text is complete
        // before it is assigned.
        glyph = GetIconString(device, first, second, chord, glyph);
    };
    resolve(VeskInputIconDevice::Mouse, iconSet.mouseUseDoubleInput, iconSet.mouseInputId,
            iconSet.mouseSecondInputId, resolved.mouseIconString);
    resolve(VeskInputIconDevice::Keyboard, iconSet.keyboardUseDoubleInput, iconSet.keyboardInputId,
            iconSet.keyboardSecondInputId, resolved.keyboardIconString);
    resolve(VeskInputIconDevice::Xbox, iconSet.xboxUseDoubleInput, iconSet.xboxInputId, iconSet.xboxSecondInputId,
            resolved.xboxIconString);
    resolve(VeskInputIconDevice::PlayStation, iconSet.playStationUseDoubleInput, iconSet.playStationInputId,
            iconSet.playStationSecondInputId, resolved.playStationIconString);
    resolve(VeskInputIconDevice::NintendoSwitch, iconSet.nintendoSwitchUseDoubleInput,
            iconSet.nintendoSwitchInputId, iconSet.nintendoSwitchSecondInputId, resolved.nintendoSwitchIconString);
    resolve(VeskInputIconDevice::GenericGamepad, iconSet.genericGamepadUseDoubleInput,
            iconSet.genericGamepadInputId, iconSet.genericGamepadSecondInputId, resolved.genericGamepadIconString);
    return resolved;
}

} // namespace Vesk::Common
