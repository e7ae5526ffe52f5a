// Reading a control chart's data from the input table (see chartdata.h).
#include "spc/chartdata.h"

#include "workspace/inputcells.h"

#include <algorithm>

namespace statrix::spc {

namespace {

// Rows as the user sees them: the first data row (table row 2) is row 1.
int UserRow(int r) {
    return r - 1;
}

// Strips spaces and tabs only. A cell holding nothing else comes back empty, which is how the
// reader below recognises a blank cell; the early return is needed because substr would throw on
// npos.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return std::string(s.substr(first, last - first + 1));
}

// Collects the rows of the cells left out for one note.
class TextCells {
public:
    void Add(int row) {
        // Comparing with the last entry is enough because rows are added in ascending order: a row
        // with text in several of its columns is listed once.
        if (rows_.empty() || rows_.back() != row) rows_.push_back(row);
    }
    // "rows 3, 7: " and `why`.
    void Note(std::vector<std::string>& notes, const std::string& why) const {
        if (rows_.empty()) return;
        constexpr size_t kListed = 10;
        std::string list;
        for (size_t i = 0; i < std::min(rows_.size(), kListed); ++i)
            list += (i ? ", " : "") + std::to_string(rows_[i]);
        // With 12 rows left out, the note lists the first ten and ends in "and 2 more".
        if (rows_.size() > kListed)
            list += " and " + std::to_string(rows_.size() - kListed) + " more";
        notes.push_back((rows_.size() == 1 ? "row " : "rows ") + list + ": " + why);
    }

private:
    std::vector<int> rows_;
};

// Columns count from 1; 0 stands for "not chosen" in the layout, so optional columns are tested
// for 0 before this check.
bool ValidColumn(int c) {
    return c >= 1 && c <= MaxAnalysisColumns;
}

} // namespace

// Checks the layout against the chart kind first, and the first broken rule returns a message with
// no subgroups. Then a single pass down the rows builds the subgroups, and the notes on what was
// left out follow at the end.
ChartData ReadChartData(const DataTable& data, const ChartLayout& layout, ChartKind kind) {
    ChartData out;
    const int first = layout.column;
    const int last = layout.lastColumn > 0 ? layout.lastColumn : first;
    if (!ValidColumn(first) || !ValidColumn(last) || last < first) {
        out.message = "no data column chosen";
        return out;
    }
    for (int c : {layout.subgroupColumn, layout.sizesColumn, layout.stageColumn})
        if (c != 0 && !ValidColumn(c)) {
            out.message = "a chosen column lies outside the table";
            return out;
        }
    const bool attributes = IsAttributes(kind);
    // Counts the ways of grouping in use. At most one gets past the next check, so the branches in
    // the row loop never compete, and with a subgroup column or size each row holds a single
    // value.
    const int grouping = (layout.lastColumn > 0 ? 1 : 0) + (layout.subgroupSize > 0 ? 1 : 0) +
                         (layout.subgroupColumn > 0 ? 1 : 0);
    if (grouping > 1) {
        out.message = "choose one way of forming subgroups: a size, a subgroup column or "
                      "columns across a row";
        return out;
    }
    if (attributes && grouping > 0) {
        out.message = "an attributes chart takes one count per row (with its sample size); it "
                      "forms no subgroups";
        return out;
    }
    if (kind == ChartKind::IMR && grouping > 0) {
        out.message = "the I-MR chart plots single values; subgroups need the Xbar-R or Xbar-S "
                      "chart";
        return out;
    }
    if ((kind == ChartKind::XbarR || kind == ChartKind::XbarS) && grouping == 0) {
        out.message = "the Xbar charts need subgroups: a subgroup size, a subgroup column or "
                      "columns across a row";
        return out;
    }
    if (!attributes && (layout.sizesColumn > 0 || layout.size > 0)) {
        out.message = "sample sizes belong to the attributes charts (P, NP, C, U)";
        return out;
    }
    // C is exempt because its size falls back to 1 below. Writing !(size > 0) also turns away
    // negative sizes and NaN.
    if (attributes && kind != ChartKind::C && layout.sizesColumn == 0 && !(layout.size > 0)) {
        out.message = kind == ChartKind::U ? "the U chart needs the units of each sample (a column "
                                             "or a constant)"
                                           : "the P and NP charts need the sample sizes (a column "
                                             "or a constant)";
        return out;
    }
    const std::string_view name = data.InputTable.Cell(first, 1);
    out.column = name.empty() ? ColumnLetters(first) : std::string(name);

    // Columns may differ in length, so the longest one sets the end. Starting from 1, the header
    // row, means a table without data skips the loop.
    int lastRow = 1;
    for (int c = first; c <= last; ++c) lastRow = std::max(lastRow, LastInputRow(data, c));
    TextCells text, withoutId;
    std::string stage, id;
    bool open = false; // the last subgroup may take more values
    for (int r = 2; r <= lastRow; ++r) {
        // A stage label holds until the next one, so it may be written on its first row only. It
        // is read before the row's values, so a label on a row without numbers still takes effect.
        if (layout.stageColumn) {
            const std::string s = Trimmed(data.InputTable.Cell(layout.stageColumn, r));
            if (!s.empty()) stage = s;
        }
        Subgroup row;
        row.stage = stage;
        for (int c = first; c <= last; ++c) {
            double v = 0;
            if (InputNumber(data, c, r, v)) {
                row.values.push_back(v);
                row.rows.push_back(UserRow(r));
            } else if (!Trimmed(data.InputTable.Cell(c, r)).empty()) {
                text.Add(UserRow(r));
            }
        }
        // A row without a number neither adds to nor closes the open subgroup: with size 3, the
        // cells 5, blank, 7, 8 form one subgroup 5, 7, 8.
        if (row.values.empty()) continue;
        if (attributes) {
            row.size = layout.size > 0 ? layout.size : (kind == ChartKind::C ? 1.0 : 0.0);
            if (layout.sizesColumn) {
                double n = 0;
                // The sizes column overrides the constant. A size that can't be read becomes 0,
                // and the point stays in the list with it.
                row.size = InputNumber(data, layout.sizesColumn, r, n) ? n : 0.0;
            }
            out.subgroups.push_back(row);
            continue;
        }
        if (layout.subgroupColumn) {
            const std::string g = Trimmed(data.InputTable.Cell(layout.subgroupColumn, r));
            if (g.empty()) {
                withoutId.Add(UserRow(r));
                continue;
            }
            // Only neighbouring rows with the same ID and stage are joined: the IDs A, A, B, A
            // give three subgroups, not two. A row skipped for its missing ID does not break the
            // run.
            if (open && g == id && out.subgroups.back().stage == stage) {
                Subgroup& back = out.subgroups.back();
                back.values.push_back(row.values[0]);
                back.rows.push_back(row.rows[0]);
            } else {
                out.subgroups.push_back(row);
                open = true;
            }
            id = g;
            continue;
        }
        if (layout.subgroupSize > 0) {
            // A subgroup closes when it is full or the stage changes, so none spans two stages.
            // Seven values of one stage at size 3 give subgroups of 3, 3 and 1.
            if (open && out.subgroups.back().stage == stage &&
                static_cast<int>(out.subgroups.back().values.size()) < layout.subgroupSize) {
                Subgroup& back = out.subgroups.back();
                back.values.push_back(row.values[0]);
                back.rows.push_back(row.rows[0]);
            } else {
                out.subgroups.push_back(row);
                open = true;
            }
            continue;
        }
        // Across columns, blank or text cells merely make the subgroup smaller, and its rows
        // repeat the same row number once per value.
        out.subgroups.push_back(row); // a row's values across the columns, or a single value
    }
    text.Note(out.notes, "the data holds text that is no number; left out");
    withoutId.Note(out.notes, "a value without a subgroup ID; left out");
    if (layout.subgroupSize > 0) {
        int shortOnes = 0;
        for (const Subgroup& g : out.subgroups)
            shortOnes += static_cast<int>(g.values.size()) < layout.subgroupSize ? 1 : 0;
        if (shortOnes > 0)
            out.notes.push_back(std::to_string(shortOnes) +
                                (shortOnes == 1 ? " subgroup holds" : " subgroups hold") +
                                " fewer than " + std::to_string(layout.subgroupSize) +
                                " values (at the end of the data or of a stage)");
    }
    return out;
}

// Takes the data by value so its strings and subgroups can be moved out. The message is not
// carried over, so a refusal has to be read from the ChartData before this call.
ChartInput MakeChartInput(ChartData data, const ChartOptions& options) {
    ChartInput in;
    in.column = std::move(data.column);
    in.subgroups = std::move(data.subgroups);
    in.notes = std::move(data.notes);
    in.options = options;
    return in;
}

} // namespace statrix::spc
