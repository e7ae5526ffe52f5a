// Tool result grids for statrix-cli.
#include "cli/toolgridoutput.h"

#include "cli/jsonwriter.h"

#include <QString>

#include <cstdio>

namespace statrix::cli {

// Turns a tool's result grid into tab-separated text or JSON, and PrintGrid picks one and writes
// it in a single call. The JSON walks the grid twice: first as keyed objects for programs, without
// heading rows, then as the plain cell texts with them. KeyOf names the fields of the first pass
// from the heading above a cell.
std::string GridText(const tools::ToolGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (c > 0) out += "\t";
            out += grid.Cell(c, r);
        }
        out += "\n";
    }
    return out;
}

namespace {

// The heading is looked up per cell, so one column can have different keys in different parts of
// the grid. QString does the lowering because the headings are UTF-8 and may hold letters outside
// ASCII.
std::string KeyOf(const tools::ToolGrid& grid, int col, int row) {
    const std::string heading = grid.HeadingOver(col, row);
    if (heading.empty()) return col == 1 ? "value" : "column " + std::to_string(col);
    return QString::fromStdString(heading).toLower().toStdString();
}

} // namespace

std::string GridJson(const tools::ToolGrid& grid) {
    JsonWriter json;
    json.BeginObject().Key("rows").BeginArray();
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (grid.IsHeadingRow(r)) continue;
        json.Break().BeginObject();
        json.Key("row").Number(r);
        json.Key("source").String(grid.Cell(0, r));
        auto cell = [&](int c) {
            // The stored number comes before the cell text, so JSON does not inherit the rounding
            // of the displayed cell.
            if (const auto value = grid.Value(c, r))
                json.Number(*value);
            else if (grid.Cell(c, r).empty())
                json.Null();
            else
                json.String(grid.Cell(c, r));
        };
        // A value row normally skips the heading keys and gets just one field from column 1 below.
        // If it keeps its heading key, it gets both.
        if (!grid.IsValueRow(r) || grid.KeepsHeadingKey(r))
            for (int c = 1; c < grid.ColCount(); ++c) {
                json.Key(KeyOf(grid, c, r));
                cell(c);
            }
        if (grid.IsValueRow(r)) {
            // A cell with text but no number goes under "text", so "value" holds a number or null.
            const bool text = !grid.Value(1, r) && !grid.Cell(1, r).empty();
            json.Key(text ? "text" : "value");
            cell(1);
        }
        json.EndObject();
    }
    json.EndArray().Key("grid").BeginArray();
    for (int r = 0; r < grid.RowCount(); ++r) {
        json.Break().BeginArray();
        for (int c = 0; c < grid.ColCount(); ++c) json.String(grid.Cell(c, r));
        json.EndArray();
    }
    json.EndArray().EndObject();
    return json.Take() + "\n";
}

void PrintGrid(const tools::ToolGrid& grid, bool json) {
    const std::string text = json ? GridJson(grid) : GridText(grid);
    std::fputs(text.c_str(), stdout);
}

} // namespace statrix::cli
