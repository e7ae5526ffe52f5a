// The whole state of a workspace and its document as lines of text, for tests that undo an edit
// and compare every table, value and recalculated result with the state before.
#pragma once

#include "documents/documentstate.h"
#include "numeric/numbertext.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace statrix {

// Everything an undo must give back, one line per non-empty cell or value: the texts of every
// table (results included, so the recalculation is compared too), the full-precision values
// behind the input numbers, the statistics, marks, tolerances, mode and DOE lists.
inline std::vector<std::string> StateOf(const Workspace& ws, const DocumentState& doc) {
    std::vector<std::string> out;
    auto grid = [&out](const std::string& name, const TextGrid& g) {
        out.push_back(name + " " + std::to_string(g.ColCount()) + "x" +
                      std::to_string(g.RowCount()));
        for (int c = 0; c < g.ColCount(); ++c)
            for (int r = 0; r < std::min(g.RowCount(), g.StoredRows(c)); ++r)
                if (const std::string text(g.Cell(c, r)); !text.empty())
                    out.push_back(name + " " + std::to_string(c) + "," + std::to_string(r) + " " +
                                  text);
    };
    grid("input", ws.data.InputTable);
    grid("result", ws.tables.ResultTable);
    grid("factorial", ws.tables.FactorialTable);
    grid("strip", ws.tables.LevelStrip);
    grid("grr", ws.tables.GrrTable);
    grid("weibull", ws.tables.WeibullTable);
    grid("anova", doc.DoeAnovaTable);
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        const std::string at = std::to_string(c) + ",";
        for (int r = 2; r <= ws.data.CellTextCache.LastRow(c); ++r)
            if (ws.data.CellTextCache.HasNumber(c, r))
                out.push_back("value " + at + std::to_string(r) + " " +
                              GeneralNumberText(ws.data.CellValuesBackup(c, r)));
        for (int r = 0; r < ws.life.SuspensionMarks.Rows(); ++r)
            if (ws.life.SuspensionMarks(c, r) != 0) out.push_back("mark " + at + std::to_string(r));
        const auto& s = ws.analysis.ColumnStats[static_cast<size_t>(c)];
        if (s.summary.n != 0)
            out.push_back("stats " + at + " " + GeneralNumberText(s.summary.mean.value()) + " " +
                          GeneralNumberText(s.summary.sd.value()));
        for (int row = 1; row < ResultSettingRows; ++row)
            if (const ToleranceEntry& t = ws.data.Tolerances[static_cast<size_t>(c)][row]; t.set)
                out.push_back("tolerance " + at + std::to_string(row) + " " +
                              GeneralNumberText(t.value));
    }
    out.push_back("mode " + std::to_string(ws.settings.mode));
    for (const InteractionRow& row : doc.doe.interactions.rows)
        out.push_back("interaction " + row.name1 + " x " + row.name2);
    for (int f = 1; f <= 63; ++f)
        for (int level = 1; level <= MaxLevelsPerFactor; ++level)
            if (doc.doe.blocked.IsBlocked(f, level))
                out.push_back("blocked " + std::to_string(f) + "," + std::to_string(level));
    return out;
}

// The first line where two states differ, empty when they are equal.
inline std::string Difference(const std::vector<std::string>& want,
                              const std::vector<std::string>& got) {
    for (size_t k = 0; k < std::max(want.size(), got.size()); ++k) {
        const std::string a = k < want.size() ? want[k] : "(none)";
        const std::string b = k < got.size() ? got[k] : "(none)";
        if (a != b) return "line " + std::to_string(k) + ": want \"" + a + "\", got \"" + b + "\"";
    }
    return {};
}

} // namespace statrix
