/*
 * Keeps one parsed JSON snapshot of the design sheets in a static slot and answers lookups from
 * it. The first lookup loads the default resource unless Load has already filled the slot. A
 * typical path runs from GetSheet through FindRowByFirstColumn to GetCell, with null pointers and
 * empty strings standing for anything not found. The pointers handed out lead into the slot, so a
 * Load or Reset makes them invalid.
 */
#include "game/Game/SheetRawDataStore.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

#include <nlohmann/json.hpp>

namespace Vesk::Core {
namespace {

// A missing key gives an empty list, but an element that is not a string throws, which Load
// catches.
std::vector<std::string> Texts(const nlohmann::json& object, const char* key)
{
    std::vector<std::string> texts;
    if (object.contains(key)) {
        for (const auto& text : object.at(key)) {
            texts.push_back(text.get<std::string>());
        }
    }
    return texts;
}

SheetRawDataSnapshot ReadSnapshot(const nlohmann::json& root)
{
    // Missing keys take the defaults given here, whereas a key with a value of the wrong type
    // throws. The snapshot is built as a local, so a failure halfway leaves nothing partial in the
    // slot.
    SheetRawDataSnapshot snapshot;
    snapshot.sourceSpreadsheetId = root.value("sourceSpreadsheetId", "");
    snapshot.sourceSpreadsheetName = root.value("sourceSpreadsheetName", "");
    snapshot.sourceUrl = root.value("sourceUrl", "");
    snapshot.updatedAtUtc = root.value("updatedAtUtc", "");
    for (const auto& sheetJson : root.value("sheets", nlohmann::json::array())) {
        SheetRawData sheet;
        sheet.name = sheetJson.value("name", "");
        sheet.gid = sheetJson.value("gid", "");
        sheet.index = sheetJson.value("index", 0);
        sheet.rowCount = sheetJson.value("rowCount", 0);
        sheet.columnCount = sheetJson.value("columnCount", 0);
        sheet.headers = Texts(sheetJson, "headers");
        for (const auto& rowJson : sheetJson.value("rows", nlohmann::json::array())) {
            sheet.rows.push_back({Texts(rowJson, "cells")});
        }
        snapshot.sheets.push_back(std::move(sheet));
    }
    return snapshot;
}

} // namespace

std::optional<SheetRawDataSnapshot>& SheetRawDataStore::Loaded()
{
    static std::optional<SheetRawDataSnapshot> snapshot;
    return snapshot;
}

void SheetRawDataStore::Reset()
{
    Loaded().reset();
}

bool SheetRawDataStore::Load(std::string_view resourcePath)
{
    // Emptied before reading, so after a failed load the previous snapshot is gone too.
    Loaded().reset();
    const auto text = engine::Engine::Current().GetResources().LoadText(resourcePath);
    if (!text) {
        return false;
    }
    try {
        Loaded() = ReadSnapshot(nlohmann::json::parse(*text));
    } catch (const std::exception& error) {
        engine::Log::Warning("Design-sheet snapshot '" + std::string(resourcePath) +
                             "' is unreadable: " + error.what());
        return false;
    }
    return true;
}

const SheetRawDataSnapshot* SheetRawDataStore::Snapshot()
{
    // Whatever Load stored is kept, from whichever path it came. While the slot is empty, each
    // call tries the default resource again.
    if (!Loaded()) {
        Load(DefaultResourcePath);
    }
    return Loaded() ? &*Loaded() : nullptr;
}

const SheetRawData* SheetRawDataStore::GetSheet(std::string_view sheetName)
{
    const auto* snapshot = Snapshot();
    if (snapshot == nullptr) {
        return nullptr;
    }
    for (const auto& sheet : snapshot->sheets) {
        if (sheet.name == sheetName) {
            return &sheet;
        }
    }
    return nullptr;
}

const SheetRawRow* SheetRawDataStore::FindRowByFirstColumn(std::string_view sheetName,
                                                           std::string_view firstColumnValue)
{
    const auto* sheet = GetSheet(sheetName);
    if (sheet == nullptr) {
        return nullptr;
    }
    for (const auto& row : sheet->rows) {
        // The empty test has to come first, as front() on an empty vector is undefined. The first
        // matching row wins if the value is repeated.
        if (!row.cells.empty() && row.cells.front() == firstColumnValue) {
            return &row;
        }
    }
    return nullptr;
}

std::string SheetRawDataStore::GetCell(const SheetRawRow* row, int columnIndex)
{
    // Rows may be shorter than the header list: column 3 of a row with two cells gives an empty
    // string.
    if (row == nullptr || columnIndex < 0 || columnIndex >= static_cast<int>(row->cells.size())) {
        return {};
    }
    return row->cells[static_cast<std::size_t>(columnIndex)];
}

std::string SheetRawDataStore::GetCell(const SheetRawData* sheet, const SheetRawRow* row,
                                       std::string_view header)
{
    if (sheet == nullptr) {
        return {};
    }
    for (std::size_t i = 0; i < sheet->headers.size(); ++i) {
        // The header's position is used as the cell index, so cells must be in header order; with
        // a repeated header the first one counts.
        if (sheet->headers[i] == header) {
            return GetCell(row, static_cast<int>(i));
        }
    }
    return {};
}

} // namespace Vesk::Core
