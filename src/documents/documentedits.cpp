// Undo and redo of the document's edits over the workspace's edit history.
#include "documents/documentedits.h"

#include "grr/grrsettings.h"
#include "presentation/doeanovagrid.h"

namespace statrix {

namespace {

bool SameTolerances(const std::vector<std::array<ToleranceEntry, ResultSettingRows>>& a,
                    const std::vector<std::array<ToleranceEntry, ResultSettingRows>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t row = 0; row < a[c].size(); ++row) {
            const ToleranceEntry& x = a[c][row];
            const ToleranceEntry& y = b[c][row];
            if (x.set != y.set || x.value != y.value || x.shown != y.shown) return false;
        }
    return true;
}

bool WriteBack(EditHistory& history, Workspace& ws, DocumentState& doc,
               const TextMeasure& resultFont, const RecalcHooks& hooks, bool redo) {
    const StatMode before = ws.settings.mode;
    if (!(redo ? history.Redo() : history.Undo())) return false;
    const bool modified = ws.status.DocumentModified;
    const StatMode after = ws.settings.mode;
    if (after != before) {
        // The step switched the mode: the tables take the other mode's shape as the switch did.
        ws.settings.mode = before;
        SwitchMode(ws, doc, after, resultFont, hooks);
    } else {
        Recalculate(ws, doc, resultFont, hooks);
    }
    ws.status.DocumentModified = modified;
    // What the recalculation rewrote (number texts, normal forms) is no edit of its own.
    history.Rebase();
    return true;
}

} // namespace

void TrackDocumentEdits(EditHistory& history, Workspace& ws, DocumentState& doc) {
    Workspace* w = &ws;
    history.TrackGrid(ws.tables.ResultTable, {1, 0, MaxAnalysisColumns, ResultSettingRows - 1},
                      [w](int col, int) {
                          if (col >= 1 && col <= MaxAnalysisColumns)
                              w->data.ColumnEdited[static_cast<size_t>(col)] = 1;
                      });
    history.TrackValue(ws.data.Tolerances, {}, SameTolerances);
    // The factor levels decide the level groups: every analysis column may change.
    history.TrackGrid(ws.tables.FactorialTable, {1, 1, 63, ModeDataRows + 1},
                      [w](int, int) { InvalidateAllColumns(*w); });
    // The GRR table whole: its settings cells and, like the Weibull table and the level strip,
    // results that a mode writes and keeps hidden in the other modes, so that a step that
    // switched the mode leaves them as they stood before.
    history.TrackGrid(ws.tables.GrrTable, {0, 0, GrrTableColumns, GrrTableRows}, {});
    history.TrackGrid(ws.tables.WeibullTable, {0, 0, MaxAnalysisColumns, ModeDataRows + 2}, {});
    history.TrackGrid(ws.tables.LevelStrip, {0, 1, MaxAnalysisColumns, 3}, {});
    history.TrackGrid(doc.DoeAnovaTable, {anova::Pool, 1, anova::Effect, MaxDoeAnovaRows - 1}, {});
    history.TrackValue(doc.doe.interactions, [w] { InvalidateAllColumns(*w); });
    history.TrackValue(doc.doe.blocked, [w] { InvalidateAllColumns(*w); });
    history.TrackValue(ws.settings.mode);
}

bool SwitchModeEdit(EditHistory& history, Workspace& ws, DocumentState& doc, StatMode requested,
                    const TextMeasure& resultFont, const RecalcHooks& hooks) {
    history.Close();
    history.Name("Mode");
    const bool accepted = SwitchMode(ws, doc, requested, resultFont, hooks);
    history.Close();
    return accepted;
}

bool UndoEdit(EditHistory& history, Workspace& ws, DocumentState& doc,
              const TextMeasure& resultFont, const RecalcHooks& hooks) {
    return WriteBack(history, ws, doc, resultFont, hooks, false);
}

bool RedoEdit(EditHistory& history, Workspace& ws, DocumentState& doc,
              const TextMeasure& resultFont, const RecalcHooks& hooks) {
    return WriteBack(history, ws, doc, resultFont, hooks, true);
}

} // namespace statrix
