#pragma once

// Read access to the JSON snapshot of the design spreadsheets shipped at
// "GameDataSheets/KaldrunGameDataSheetSnapshot": sheets by name, rows by their first
// cell, cells by column number or by header. Lookups are exact and case-sensitive.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Core {

struct SheetRawRow
{
    std::vector<std::string> cells;
};

struct SheetRawData
{
    std::string name;
    std::string gid;
    int index = 0;
    int rowCount = 0;
    int columnCount = 0;
    std::vector<std::string> headers;
    std::vector<SheetRawRow> rows;
};

struct SheetRawDataSnapshot
{
    std::string sourceSpreadsheetId;
    std::string sourceSpreadsheetName;
    std::string sourceUrl;
    std::string updatedAtUtc;
    std::vector<SheetRawData> sheets;
};

class SheetRawDataStore
{
public:
    static constexpr std::string_view DefaultResourcePath = "GameDataSheets/KaldrunGameDataSheetSnapshot";

    // The snapshot, loading the default resource while none is loaded; null when missing.
    static const SheetRawDataSnapshot* Snapshot();
    // Loads a snapshot resource; false (and no snapshot) when it is missing or unreadable.
    static bool Load(std::string_view resourcePath);
    static bool IsLoaded() { return Snapshot() != nullptr; }
    static const SheetRawData* GetSheet(std::string_view sheetName);
    static const SheetRawRow* FindRowByFirstColumn(std::string_view sheetName,
                                                   std::string_view firstColumnValue);
    static std::string GetCell(const SheetRawRow* row, int columnIndex);
    static std::string GetCell(const SheetRawData* sheet, const SheetRawRow* row, std::string_view header);
    // Forgets the loaded snapshot.
    static void Reset();

private:
    static std::optional<SheetRawDataSnapshot>& Loaded();
};

} // namespace Vesk::Core
