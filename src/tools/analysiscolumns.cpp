// The analysis columns of the multi-column tests.
#include "tools/analysiscolumns.h"

#include "numeric/numbertext.h"
#include "tools/inputwriting.h"
#include "workspace/modes.h"

#include <algorithm>
#include <cmath>

namespace statrix::tools {

std::string AnalysisColumnName(const Workspace& ws, int c) {
    if (!ModeOf(ws).resultColumnsAreLevelGroups) {
        const std::string_view name = ws.data.InputTable.Cell(c, 1);
        return name.empty() ? ColumnLetters(c) : std::string(name);
    }
    // Level strip column c - 1 describes analysis column c.
    std::string factor(ws.tables.LevelStrip.Cell(c - 1, 1));
    if (factor.empty()) factor = ws.tables.LevelStrip.Cell(c - 1, 0);
    return factor + "-" + std::string(ws.tables.LevelStrip.Cell(c - 1, 2));
}

DataColumn AnalysisColumnData(const Workspace& ws, int c) {
    DataColumn data;
    data.name = AnalysisColumnName(ws, c);
    const int last = std::min(ws.analysis.AnalysisExtent.rows, ws.analysis.CellValid.Rows() - 1);
    for (int r = 2; r <= last; ++r) {
        data.values.push_back(ws.analysis.CellValues(c, r));
        data.valid.push_back(ws.analysis.CellValid(c, r));
    }
    return data;
}

DataColumn InputColumnData(const DataTable& input, int c) {
    DataColumn data;
    data.name =
        input.InputTable.Cell(c, 1).empty() ? ColumnLetters(c) : input.InputTable.Cell(c, 1);
    const int last = LastInputRow(input, c);
    for (int r = 2; r <= last; ++r) {
        double v = 0;
        const bool number = InputNumber(input, c, r, v);
        data.values.push_back(v);
        data.valid.push_back(number ? 1 : 0);
    }
    return data;
}

namespace {

// The mean or spread beside a listed name: fixed with the document's decimals, or, when that
// takes more than 20 characters, the general number text, which writes such numbers with an
// exponent (3.3e199 reads "3.3e+199" rather than 200 digits).
std::string ListedNumber(double x, int decimals) {
    constexpr std::size_t kWidestFixed = 20;
    std::string text = FormatNumber(x, decimals);
    return text.size() <= kWidestFixed ? text : GeneralNumberText(x);
}

} // namespace

std::vector<ListedColumn> ListAnalysisColumns(const Workspace& ws, bool showSpread) {
    std::vector<ListedColumn> list;
    const int last = std::min(ws.analysis.AnalysisExtent.columns, MaxAnalysisColumns);
    const bool basic = !ModeOf(ws).resultColumnsAreLevelGroups;
    for (int c = 1; c <= last; ++c) {
        const SummaryResults& s = ws.analysis.ColumnStats[static_cast<std::size_t>(c)].summary;
        if (!(s.n > 0)) continue;
        ListedColumn entry;
        entry.column = c;
        entry.data = AnalysisColumnData(ws, c);
        entry.entry = entry.data.name;
        if (basic) {
            // A single value is listed with the spread 0.
            const double shown = showSpread ? s.sd.value_or(0) : *s.mean;
            entry.entry += " (" + ListedNumber(shown, ws.settings.decimals) + ")";
        }
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace statrix::tools
