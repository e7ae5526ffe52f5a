// The undo history: input cells recorded before an edit, the small tables and values compared
// with their baseline, and steps that exchange their records with the workspace.
#include "workspace/edithistory.h"

#include "numeric/numbertext.h"
#include "workspace/cellnumber.h"
#include "workspace/modes.h"
#include "workspace/parallelcolumns.h"
#include "workspace/workspaceactions.h"

#include <algorithm>
#include <string_view>

namespace statrix {

namespace {

bool ArrayCell(const Workspace& ws, int c, int r) {
    return c >= 1 && c <= MaxAnalysisColumns && r >= 2 && r < ws.data.CellTextCache.Rows();
}

// Whether input cell (c, r) shows the number behind it: its text is the parsed value written with
// the current decimals, so the value alone restores both.
bool ShowsNumber(const Workspace& ws, int c, int r, std::string_view text) {
    return ArrayCell(ws, c, r) && ws.data.CellTextCache.HasNumber(c, r) &&
           ws.data.CellTextCache(c, r) == text;
}

int Mark(const Workspace& ws, int c, int r) {
    if (c < 1 || c > MaxAnalysisColumns || r < 0 || r >= ws.life.SuspensionMarks.Rows()) return 0;
    return ws.life.SuspensionMarks(c, r);
}

InputRun CaptureRun(const Workspace& ws, int col, int top, int bottom) {
    InputRun run;
    run.col = col;
    run.top = top;
    run.count = bottom - top + 1;
    run.ends.reserve(static_cast<size_t>(run.count));
    run.numbers.assign(static_cast<size_t>(run.count), 0);
    for (int k = 0; k < run.count; ++k) {
        const int r = top + k;
        const std::string_view text = ws.data.InputTable.Cell(col, r);
        if (!text.empty() && ShowsNumber(ws, col, r, text)) {
            if (run.values.empty()) run.values.assign(static_cast<size_t>(run.count), 0.0);
            run.numbers[static_cast<size_t>(k)] = 1;
            run.values[static_cast<size_t>(k)] = ws.data.CellValuesBackup(col, r);
        } else {
            run.texts += text;
        }
        run.ends.push_back(static_cast<std::uint32_t>(run.texts.size()));
        if (const int mark = Mark(ws, col, r); mark != 0) {
            if (run.marks.empty()) run.marks.assign(static_cast<size_t>(run.count), 0);
            run.marks[static_cast<size_t>(k)] = mark;
        }
    }
    return run;
}

std::string_view RunText(const InputRun& run, int k) {
    const std::uint32_t begin = k == 0 ? 0 : run.ends[static_cast<size_t>(k - 1)];
    return std::string_view(run.texts).substr(begin, run.ends[static_cast<size_t>(k)] - begin);
}

// The flag must be tested before the value is read, since `values` stays empty in a run without
// numbers.
bool RunNumber(const InputRun& run, int k, double& value) {
    if (run.numbers[static_cast<size_t>(k)] == 0) return false;
    value = run.values[static_cast<size_t>(k)];
    return true;
}

int RunMark(const InputRun& run, int k) {
    return run.marks.empty() ? 0 : run.marks[static_cast<size_t>(k)];
}

// Writes the run into the workspace: texts, the parsed values behind numbers (so a number comes
// back at full precision, not as its rounded text) and marks. The working values follow in
// Basic and Weibull modes; GRR and DOE modes group them again at the recalculation. It changes
// nothing but the run's column, so runs of different columns may be restored on several
// threads once the input table's storage holds every cell they write (TextGrid::ReserveShape);
// the caller then tells the table's views with ColumnsWritten().
void RestoreRun(Workspace& ws, const InputRun& run) {
    const bool working = !ModeOf(ws).regroupsByLevels;
    const int decimals = ws.settings.decimals;
    NumberTextBuffer buffer;
    for (int k = 0; k < run.count; ++k) {
        const int r = run.top + k;
        double value = 0;
        const bool number = RunNumber(run, k, value);
        ws.data.InputTable.SetColumnCell(
            run.col, r, number ? FormatCellNumber(value, decimals, buffer) : RunText(run, k));
        if (ArrayCell(ws, run.col, r)) {
            ws.data.CellTextCache.SetHasNumber(run.col, r, number);
            if (number) ws.data.CellValuesBackup(run.col, r) = value;
            if (working) {
                ws.analysis.CellValues(run.col, r) = number ? value : 0.0;
                ws.analysis.CellValid(run.col, r) = number ? 1 : 0;
            }
        }
        if (run.col >= 1 && run.col <= MaxAnalysisColumns && r < ws.life.SuspensionMarks.Rows())
            ws.life.SuspensionMarks(run.col, r) = RunMark(run, k);
    }
    InvalidateColumn(ws, run.col);
}

bool RunUnchanged(const Workspace& ws, const InputRun& run) {
    for (int k = 0; k < run.count; ++k) {
        const int r = run.top + k;
        const std::string_view text = ws.data.InputTable.Cell(run.col, r);
        double value = 0;
        if (RunNumber(run, k, value)) {
            if (!ShowsNumber(ws, run.col, r, text) || ws.data.CellValuesBackup(run.col, r) != value)
                return false;
        } else if (RunText(run, k) != text ||
                   (!text.empty() && ShowsNumber(ws, run.col, r, text))) {
            return false;
        }
        if (Mark(ws, run.col, r) != RunMark(run, k)) return false;
    }
    return true;
}

// Flat estimate per tracked value, because ValueChange has no way to report its size.
constexpr std::size_t kValueChangeBytes = 64;

std::size_t StepBytes(const EditStep& step) {
    std::size_t bytes = sizeof(EditStep) + step.name.size();
    for (const InputRun& run : step.input) bytes += run.Bytes();
    for (const GridCellRecord& cell : step.cells) bytes += sizeof(cell) + cell.text.size();
    bytes += step.values.size() * kValueChangeBytes;
    return bytes;
}

} // namespace

std::size_t InputRun::Bytes() const {
    return sizeof(InputRun) + texts.size() + ends.size() * sizeof(std::uint32_t) + numbers.size() +
           values.size() * sizeof(double) + marks.size() * sizeof(int);
}

EditHistory::EditHistory(Workspace& ws) : ws_(ws), covered_(static_cast<size_t>(ArrayColumns)) {
    ws_.status.History = this;
}

EditHistory::~EditHistory() {
    if (ws_.status.History == this) ws_.status.History = nullptr;
}

// Takes the baseline at once, so the table's present contents are not seen as a change. Steps
// refer to a tracker by its index in `grids_`, so trackers may be appended but not removed or
// reordered. The table must outlive the history.
void EditHistory::TrackGrid(TextGrid& grid, CellRect area,
                            std::function<void(int col, int row)> changed) {
    GridTracker tracker;
    tracker.grid = &grid;
    tracker.area = area;
    tracker.changed = std::move(changed);
    grids_.push_back(std::move(tracker));
    RebaseGrid(grids_.back());
}

void EditHistory::RebaseGrid(GridTracker& t) {
    const TextGrid& grid = *t.grid;
    t.baseCols = grid.ColCount();
    t.baseRows = grid.RowCount();
    t.base.assign(static_cast<size_t>(std::max(0, t.area.right - t.area.left + 1)), {});
    const int right = std::min(t.area.right, t.baseCols - 1);
    for (int c = t.area.left; c <= right; ++c) {
        // Rows at or beyond the stored ones are empty and need no copy.
        const int bottom = std::min(t.area.bottom, grid.StoredRows(c) - 1);
        auto& column = t.base[static_cast<size_t>(c - t.area.left)];
        for (int r = t.area.top; r <= bottom; ++r) column.emplace_back(grid.Cell(c, r));
    }
}

void EditHistory::DiffGrid(int index, std::vector<GridCellRecord>& out) {
    GridTracker& t = grids_[static_cast<size_t>(index)];
    const TextGrid& grid = *t.grid;
    // Cells outside either shape are hidden, not changed: a mode with a smaller table keeps them.
    const int right = std::min({t.area.right, t.baseCols - 1, grid.ColCount() - 1});
    // Rows are limited by both the old and the new shape. With 100 rows at the baseline and 40
    // now, rows 40 to 99 are left out instead of being recorded as cleared.
    const int shapeBottom = std::min({t.area.bottom, t.baseRows - 1, grid.RowCount() - 1});
    for (int c = t.area.left; c <= right; ++c) {
        const auto& column = t.base[static_cast<size_t>(c - t.area.left)];
        const int stored = t.area.top + static_cast<int>(column.size()) - 1;
        // Goes down to the deeper of the two contents, so both texts added below the old end and
        // texts that have since vanished are found.
        const int bottom = std::min(shapeBottom, std::max(stored, grid.StoredRows(c) - 1));
        for (int r = t.area.top; r <= bottom; ++r) {
            const size_t k = static_cast<size_t>(r - t.area.top);
            const std::string_view before = k < column.size() ? column[k] : std::string_view();
            if (grid.Cell(c, r) == before) continue;
            out.push_back({index, c, r, std::string(before)});
        }
    }
}

void EditHistory::RecordInput(CellRect rect) {
    const TextGrid& input = ws_.data.InputTable;
    rect.left = std::max(rect.left, 1);
    rect.top = std::max(rect.top, 1);
    rect.right = std::min(rect.right, std::min(input.ColCount() - 1, MaxAnalysisColumns));
    rect.bottom = std::min(rect.bottom, input.RowCount() - 1);
    if (rect.Empty()) return;
    for (int c = rect.left; c <= rect.right; ++c) {
        auto& covered = covered_[static_cast<size_t>(c)];
        // The parts of [top, bottom] no earlier record of this step covers.
        int from = rect.top;
        std::sort(covered.begin(), covered.end());
        std::vector<std::pair<int, int>> added;
        for (const auto& [a, b] : covered) {
            if (b < from) continue;
            if (a > rect.bottom) break;
            if (a > from) added.emplace_back(from, a - 1);
            from = std::max(from, b + 1);
            if (from > rect.bottom) break;
        }
        if (from <= rect.bottom) added.emplace_back(from, rect.bottom);
        for (const auto& [a, b] : added) {
            open_.input.push_back(CaptureRun(ws_, c, a, b));
            covered.emplace_back(a, b);
        }
    }
}

void EditHistory::Name(const std::string& name) {
    if (open_.name.empty()) open_.name = name;
}

bool EditHistory::Close() {
    EditStep step = std::move(open_);
    open_ = {};
    for (auto& covered : covered_) covered.clear();
    // What changed without a name or a recorded input cell followed a setting (a recalculation
    // with other options), not an edit.
    if (step.name.empty() && step.input.empty()) {
        // The differences are absorbed into the baseline, so the next real edit does not pick them
        // up.
        Rebase();
        return false;
    }
    // Edits may record more than they alter; retyping the same number leaves no run behind.
    std::erase_if(step.input, [this](const InputRun& run) { return RunUnchanged(ws_, run); });
    for (int i = 0; i < static_cast<int>(grids_.size()); ++i) DiffGrid(i, step.cells);
    for (auto& tracker : values_)
        if (auto change = tracker->Diff()) step.values.push_back(std::move(change));
    // Must follow the comparisons above, which need the old baseline.
    Rebase();
    if (step.input.empty() && step.cells.empty() && step.values.empty()) return false;
    if (step.name.empty()) step.name = "Edit";
    step.bytes = StepBytes(step);
    redo_.clear();
    // A saved state among the steps just dropped can no longer be reached.
    if (saved_ > Position()) saved_ = -1;
    // Pushed after the saved check: with the save at position 4 and one undo back to 3, the new
    // step also lands on 4 and would otherwise pass for the saved document.
    undo_.push_back(std::move(step));
    TrimToLimit();
    return true;
}

void EditHistory::Rebase() {
    for (GridTracker& tracker : grids_) RebaseGrid(tracker);
    for (auto& tracker : values_) tracker->Rebase();
}

// Position restarts at 0, so a saved mark of 0 matches the current state, while -1 matches no
// position.
void EditHistory::Clear(bool saved) {
    open_ = {};
    for (auto& covered : covered_) covered.clear();
    undo_.clear();
    redo_.clear();
    dropped_ = 0;
    saved_ = saved ? 0 : -1;
    Rebase();
}

void EditHistory::Apply(EditStep& step) {
    // Each run is exchanged with the cells it covers. Runs of one column go in their order, on
    // one thread; the columns of a big step (a pasted block) share the cores.
    std::vector<std::vector<InputRun*>> byColumn(static_cast<size_t>(ArrayColumns));
    long long cells = 0;
    int rows = 0; // the rows the step's runs reach
    for (InputRun& run : step.input) {
        if (run.col < 1 || run.col >= ArrayColumns) continue;
        byColumn[static_cast<size_t>(run.col)].push_back(&run);
        cells += run.count;
        rows = std::max(rows, run.top + run.count);
    }
    TextGrid& input = ws_.data.InputTable;
    if (ParallelThreads(cells) > 1)
        input.ReserveRows(rows);
    else
        cells = 0; // one thread: the storage grows as the cells are written
    ForEachColumnInParallel(1, ArrayColumns - 1, cells, [this, &byColumn](int c) {
        for (InputRun* run : byColumn[static_cast<size_t>(c)]) {
            InputRun now = CaptureRun(ws_, run->col, run->top, run->top + run->count - 1);
            RestoreRun(ws_, *run);
            *run = std::move(now);
        }
    });
    input.ColumnsWritten();
    for (GridCellRecord& cell : step.cells) {
        GridTracker& t = grids_[static_cast<size_t>(cell.tracker)];
        std::string now(t.grid->Cell(cell.col, cell.row));
        t.grid->SetCell(cell.col, cell.row, std::move(cell.text));
        cell.text = std::move(now);
        if (t.changed) t.changed(cell.col, cell.row);
    }
    for (auto& value : step.values) value->Swap();
    step.bytes = StepBytes(step);
    ws_.status.EditPending = true;
}

bool EditHistory::Undo() {
    if (undo_.empty()) return false;
    EditStep step = std::move(undo_.back());
    undo_.pop_back();
    Apply(step);
    redo_.push_back(std::move(step));
    ws_.status.DocumentModified = !AtSaved();
    return true;
}

bool EditHistory::Redo() {
    if (redo_.empty()) return false;
    EditStep step = std::move(redo_.back());
    redo_.pop_back();
    Apply(step);
    undo_.push_back(std::move(step));
    ws_.status.DocumentModified = !AtSaved();
    return true;
}

std::size_t EditHistory::Bytes() const {
    std::size_t bytes = 0;
    for (const EditStep& step : undo_) bytes += step.bytes;
    for (const EditStep& step : redo_) bytes += step.bytes;
    return bytes;
}

// Counting dropped steps keeps Position steady: 10 steps with 2 dropped give 2 + 8, still 10, so
// the saved mark stays comparable.
void EditHistory::TrimToLimit() {
    std::size_t bytes = Bytes();
    while (undo_.size() > 1 && bytes > byteLimit_) {
        bytes -= undo_.front().bytes;
        undo_.pop_front();
        ++dropped_;
    }
}

void RecordInputCells(Workspace& ws, CellRect rect) {
    if (ws.status.History != nullptr) ws.status.History->RecordInput(rect);
}

void RecordInputColumns(Workspace& ws, int firstCol, int lastCol) {
    if (ws.status.History == nullptr) return;
    int bottom = 1;
    for (int c = std::max(firstCol, 1); c <= std::min(lastCol, MaxAnalysisColumns); ++c) {
        bottom = std::max(
            {bottom, ws.data.InputTable.StoredRows(c) - 1, ws.data.CellTextCache.LastRow(c)});
        for (int r = ws.life.SuspensionMarks.Rows() - 1; r > bottom; --r)
            if (ws.life.SuspensionMarks(c, r) != 0) {
                bottom = r;
                break;
            }
    }
    ws.status.History->RecordInput({firstCol, 1, lastCol, bottom});
}

void NameEdit(Workspace& ws, const std::string& name) {
    if (ws.status.History != nullptr) ws.status.History->Name(name);
}

} // namespace statrix
