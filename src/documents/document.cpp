#include "documents/document.h"

#include "analysis/capability.h"

#include "documents/fields.h"
#include "documents/inputcells.h"
#include "documents/textfile.h"
#include "grr/grrsettings.h"
#include "presentation/doeanovagrid.h"
#include "workspace/modes.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <vector>

namespace statrix {

namespace {

const char* const kEnd = "<%End%>";
const char* const kCalcTags[ResultSelectorCount] = {
    "<%Calc9%>",  "<%Calc10%>", "<%Calc11%>", "<%Calc12%>", "<%Calc13%>", "<%Calc14%>",
    "<%Calc15%>", "<%Calc16%>", "<%Calc17%>", "<%Calc18%>", "<%Calc19%>", "<%Calc20%>"};

// The ten numbers of an interaction row in the order of a "<%Interactions2%>" line: entry k is
// field k + 1 of the line.
constexpr std::array<int InteractionRow::*, 10> kInteractionNumbers = {
    &InteractionRow::column1,  &InteractionRow::column2,    &InteractionRow::unused3,
    &InteractionRow::unused4,  &InteractionRow::startSlot1, &InteractionRow::startSlot2,
    &InteractionRow::count1,   &InteractionRow::count2,     &InteractionRow::cellCount,
    &InteractionRow::startSlot};

// "1 column", "10 columns".
std::string Counted(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// ----- writing -----

class LineWriter {
public:
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    // A row line: every field followed by a comma.
    void Row(const std::vector<std::string>& fields) {
        for (const auto& f : fields) {
            out_ += f;
            out_ += ',';
        }
        out_ += "\r\n";
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

void WriteGridRows(LineWriter& w, const TextGrid& grid, int firstRow, int lastRow, int firstCol,
                   int lastCol, bool quoteAll) {
    std::vector<std::string> fields;
    for (int r = firstRow; r <= lastRow; ++r) {
        fields.clear();
        for (int c = firstCol; c <= lastCol; ++c)
            fields.push_back(QuoteField(grid.Cell(c, r), quoteAll));
        w.Row(fields);
    }
}

std::string Flag(bool b) {
    return b ? "1" : "0";
}

// ----- reading -----

bool IsTagLine(std::string_view line) {
    return line.size() >= 4 && line.compare(0, 2, "<%") == 0 &&
           line.compare(line.size() - 2, 2, "%>") == 0;
}

bool ValueIsOne(std::string_view text) {
    return text == "1";
}

class DocumentReader {
public:
    DocumentReader(Workspace& ws, DocumentState& doc, const KeptLines& lines, std::string fileName)
        : ws_(ws), doc_(doc), L_(lines), fileName_(std::move(fileName)) {}

    std::string_view Line(size_t p) const { return p >= 1 ? L_.Line(p - 1) : std::string_view(); }
    size_t LineCount() const { return L_.Count(); }
    size_t p = 1;

    // Whether line q is `tag`; a match marks the line as read.
    bool At(size_t q, std::string_view tag) {
        if (Line(q) != tag) return false;
        Mark(q);
        return true;
    }
    void Mark(size_t q) {
        if (q >= 1 && q <= LineCount()) read_[q - 1] = true;
    }

    // The section tags the cursor passed without reading them: a section repeated or out of
    // order is skipped as the reading order has it, and named here so the loss is seen.
    void ReportSkippedSections() {
        if (Failed()) return;
        std::string list;
        size_t skipped = 0;
        for (size_t q = 1; q <= LineCount(); ++q) {
            const std::string_view line = Line(q);
            if (read_[q - 1] || !IsTagLine(line) || line == kEnd) continue;
            if (++skipped <= 5)
                list +=
                    (skipped > 1 ? ", " : "") + std::string(line) + " on line " + std::to_string(q);
        }
        if (skipped == 0) return;
        if (skipped > 5) list += " and " + std::to_string(skipped - 5) + " more";
        skipped_ = "\"" + fileName_ + "\": " +
                   (skipped == 1 ? std::string("a section was") : std::string("sections were")) +
                   " skipped, repeated or out of order (" + list + "); " +
                   (skipped == 1 ? "its" : "their") + " content was not read.";
    }

    // Records the first problem, which makes the file unreadable as a document; later ones follow
    // from it and are not shown.
    void Problem(size_t line, const std::string& what) {
        if (message_.empty()) message_ = Located(line, what);
    }
    // Records the first part of an otherwise sound document that did not fit and was left out:
    // the document opens and the message says what is missing.
    void LeftOut(size_t line, const std::string& what) {
        if (leftOut_.empty()) leftOut_ = Located(line, what);
    }
    bool Failed() const { return !message_.empty(); }
    std::string Message() const {
        if (Failed()) return message_;
        if (leftOut_.empty() || skipped_.empty()) return leftOut_ + skipped_;
        return leftOut_ + "\n" + skipped_;
    }

    // The rows of a table section whose tag is at p, up to its "<%End%>"; afterwards p is at that
    // line. `store` gets the row number and the row line and returns false to stop the whole
    // reading. Returns false when reading must stop.
    using RowStore = std::function<bool(int row, std::string_view text, size_t line)>;
    bool ReadRows(const char* tag, int firstRow, const RowStore& store) {
        int row = firstRow;
        ++p;
        while (true) {
            if (p > LineCount()) {
                Problem(0, std::string("the file ends inside the ") + tag + " section (no " + kEnd +
                               " line).");
                return true;
            }
            const std::string_view line = Line(p);
            if (line == kEnd) return true;
            Mark(p); // a row line, whatever it holds
            if (IsTagLine(line)) {
                Problem(p, std::string("the ") + tag + " section has no " + kEnd + " line before " +
                               std::string(line) + ".");
                --p; // the next step finds the tag where it expects the line after "<%End%>"
                return true;
            }
            if (!store(row, line, p)) return false;
            ++row;
            ++p;
        }
    }

    // A text table section into `grid` columns firstCol to lastCol. The fields go into the
    // cells straight from the line, without a string of their own. The rows are gathered first
    // (growing the grid where `growRowsTo` allows); a big table is then stored on every core,
    // each thread taking a range of whole lines, so that every line is split once. The short
    // texts (up to 7 bytes, every number as a document holds it) go into their cells from the
    // threads; the longer ones, kept aside by each thread, are stored on this thread after.
    // The GrrTable's settings rows. Documents written before "Pool p" and "Method" existed hold
    // columns 1 to 3 only, and there "Min p" also decided the pooling: such a document keeps its
    // analysis with "Pool p" equal to its "Min p" and the ANOVA method.
    bool ReadGrrSettingsRows() {
        TextGrid& grr = ws_.tables.GrrTable;
        for (int r = 1; r <= 2; ++r)
            for (int c = 4; c <= 5; ++c) grr.SetCell(c, r, "");
        if (!ReadGrid("<%GRR%>", "GRR table", grr, 1, 1, 5)) return false;
        if (grr.Cell(5, 1).empty()) grr.SetCell(5, 1, std::string(grr.Cell(3, 1)));
        if (grr.Cell(5, 2).empty()) grr.SetCell(5, 2, kGrrMethodAnova);
        return true;
    }

    bool ReadGrid(const char* tag, const char* what, TextGrid& grid, int firstRow, int firstCol,
                  int lastCol, int growRowsTo = 0) {
        struct RowLine {
            int row;
            std::string_view text;
            size_t line;
        };
        std::vector<RowLine> rows;
        long long fields = 0;
        const bool go = ReadRows(tag, firstRow, [&](int row, std::string_view text, size_t line) {
            if (row >= grid.RowCount() && row < growRowsTo && HasText(text))
                grid.SetRowCount(row + 1);
            if (rows.empty()) fields = std::count(text.begin(), text.end(), ',') + 1;
            rows.push_back({row, text, line});
            return true;
        });
        const long long values = fields * static_cast<long long>(rows.size());
        const int parts =
            std::min<long long>(ParallelThreads(values), std::max<long long>(rows.size(), 1));
        const int cols = std::max(lastCol - firstCol + 1, 0);
        // A big table fills its short cells straight into the reserved block, on one thread as on
        // several (a cell written that way costs a fifth of SetColumnCell's checks and compare).
        const bool fill = values >= kParallelMinimumValues && !rows.empty();
        // What each range of lines leaves for this thread: the long texts, the rows its columns
        // reach, and the first line with a field outside the table.
        struct Part {
            std::vector<std::pair<int, int>> longCells; // (column, row)
            std::vector<std::string> longTexts;
            std::vector<int> filledRows;
            size_t droppedAt = 0;
        };
        std::vector<Part> done(static_cast<size_t>(parts));
        if (fill) grid.ReserveDenseRows(rows.back().row + 1);
        ForEachColumnInParallel(0, parts - 1, values, [&](int part) {
            Part& mine = done[static_cast<size_t>(part)];
            mine.filledRows.assign(static_cast<size_t>(cols), 0);
            const size_t from = rows.size() * static_cast<size_t>(part) / parts;
            const size_t to = rows.size() * static_cast<size_t>(part + 1) / parts;
            std::string scratch;
            for (size_t i = from; i < to; ++i) {
                const RowLine& r = rows[i];
                ForEachField(r.text, ',', scratch, [&](size_t k, std::string_view field) {
                    const int col = firstCol + static_cast<int>(k);
                    if (col > lastCol || !grid.Contains(col, r.row)) {
                        if (!field.empty() && mine.droppedAt == 0) mine.droppedAt = r.line;
                    } else if (!fill) {
                        grid.SetColumnCell(col, r.row, field);
                    } else if (grid.FillShortCell(col, r.row, field)) {
                        int& filled = mine.filledRows[static_cast<size_t>(col - firstCol)];
                        if (!field.empty()) filled = std::max(filled, r.row + 1);
                    } else {
                        mine.longCells.emplace_back(col, r.row);
                        mine.longTexts.emplace_back(field);
                    }
                });
            }
        });
        size_t firstDropped = 0;
        if (fill) {
            for (const Part& part : done)
                for (int k = 0; k < cols; ++k)
                    grid.FilledRows(firstCol + k, part.filledRows[static_cast<size_t>(k)]);
        }
        for (const Part& part : done) {
            for (size_t i = 0; i < part.longCells.size(); ++i)
                grid.SetColumnCell(part.longCells[i].first, part.longCells[i].second,
                                   part.longTexts[i]);
            if (part.droppedAt != 0 && (firstDropped == 0 || part.droppedAt < firstDropped))
                firstDropped = part.droppedAt;
        }
        grid.ColumnsWritten();
        if (firstDropped != 0)
            LeftOut(firstDropped, std::string("cells beyond the ") + what + " were left out.");
        return go;
    }

    // An integer section: non-empty fields go through `set(col, row, value)`, which returns false
    // where the cell lies outside the target.
    bool ReadIntegers(const char* tag, const char* what, int firstRow,
                      const std::function<bool(int col, int row, int value)>& set) {
        return ReadRows(tag, firstRow, [&](int row, std::string_view text, size_t line) {
            const std::vector<std::string> fields = SplitFields(text);
            bool dropped = false;
            for (size_t k = 0; k < fields.size(); ++k) {
                if (fields[k].empty()) continue;
                int value = 0;
                if (!ParseWholeNumber(fields[k], value)) {
                    Problem(line, "\"" + fields[k] + "\" is not a whole number (" + what + ").");
                    return false;
                }
                if (!set(static_cast<int>(k) + 1, row, value) && value != 0) dropped = true;
            }
            if (dropped)
                LeftOut(line, std::string("values beyond the ") + what + " were left out.");
            return true;
        });
    }

    // A value line that must be a whole number from lo to hi; false stops the reading.
    bool ReadChoice(const char* what, int lo, int hi, int& target) {
        ++p;
        if (p > LineCount()) {
            Problem(0, std::string("the file ends before the value of the ") + what + ".");
            return true;
        }
        int value = 0;
        if (!ParseWholeNumber(Line(p), value)) {
            Problem(p, "\"" + std::string(Line(p)) + "\" is not a whole number (" + what + ").");
            return false;
        }
        if (value < lo || value > hi) {
            Problem(p, "\"" + std::string(Line(p)) + "\" is not a valid choice (" + what + ").");
            return false;
        }
        target = value;
        return true;
    }

    // Applies the mode's table shapes, reporting input cells that fall outside them.
    void ApplyModeShapeKeeping(size_t line, int oldCols) {
        const TextGrid& input = ws_.data.InputTable;
        int usedCols = 0;
        int usedRows = 0;
        for (int c = 1; c < oldCols; ++c) {
            const int rows = input.UsedRows(c);
            if (rows > 1) usedCols = c;
            usedRows = std::max(usedRows, rows);
        }
        ApplyModeShape(ws_);
        if (usedCols >= input.ColCount() || usedRows > input.RowCount())
            LeftOut(line, "the input table holds more than this mode's " +
                              Counted(input.ColCount() - 1, "column") + " and " +
                              Counted(input.RowCount() - 2, "row") +
                              "; the cells beyond them were left out.");
    }

    bool Run(const TextMeasure& font, const RecalcHooks& hooks) {
        ResetWorkspaceAndDocument(ws_, doc_);
        if (LineCount() == 0) {
            Problem(0, "the file is empty.");
            return false;
        }
        // 1. Input table.
        if (At(1, "<%Input%>")) {
            if (!ReadGrid("<%Input%>", "input table", ws_.data.InputTable, 1, 1,
                          ws_.data.InputTable.ColCount() - 1))
                return false;
        } else {
            // Nothing of the input section is read; the other tags are tried from line 2 on.
            Problem(1, "this is not a Statrix document (it does not start with <%Input%>).");
        }
        // 2. Result setting rows.
        if (At(++p, "<%Results%>") &&
            !ReadGrid("<%Results%>", "result table", ws_.tables.ResultTable, 0, 1,
                      ws_.tables.ResultTable.ColCount() - 1))
            return false;
        // 3. Decimals.
        if (At(++p, "<%Decimals%>")) {
            ++p;
            if (p > LineCount())
                Problem(0, "the file ends before the value of the Decimals.");
            else
                SetDecimals(ws_, std::string(Line(p)), font);
        }
        // 4. Factorial table.
        if (At(++p, "<%Factors%>") &&
            !ReadGrid("<%Factors%>", "factorial table", ws_.tables.FactorialTable, 1, 1,
                      ws_.tables.FactorialTable.ColCount() - 1))
            return false;
        // 5. Mode, set without the size checks of a switch made by the user.
        if (At(++p, "<%DOE%>")) {
            ++p;
            ws_.settings.mode = ModeForDocumentDigit(Line(p));
            // The input table was read in Basic mode's shape; the smaller shape of the other
            // modes must not drop cells without a word.
            ApplyModeShapeKeeping(p, ws_.data.InputTable.ColCount());
        }
        // 6, 7. The interaction list: the two names of row r, then its ten numbers.
        if (At(++p, "<%Interactions%>")) {
            doc_.doe.interactions.rows.clear();
            if (!ReadRows("<%Interactions%>", 1, [&](int row, std::string_view text, size_t line) {
                    const std::vector<std::string> fields = SplitFields(text);
                    InteractionRow& target = InteractionRowAt(row);
                    if (!fields.empty()) target.name1 = fields[0];
                    if (fields.size() > 1) target.name2 = fields[1];
                    for (size_t k = 2; k < fields.size(); ++k)
                        if (!fields[k].empty()) {
                            LeftOut(line, "cells beyond the interaction table were "
                                          "left out.");
                            break;
                        }
                    return true;
                }))
                return false;
        }
        if (At(++p, "<%Interactions2%>") &&
            !ReadIntegers("<%Interactions2%>", "Interactions", 1, [&](int col, int row, int value) {
                if (col > static_cast<int>(kInteractionNumbers.size())) return false;
                InteractionRowAt(row).*kInteractionNumbers[static_cast<size_t>(col - 1)] = value;
                return true;
            }))
            return false;
        TrimInteractionRows();
        // 8. DOE ANOVA table; the grid takes as many rows as the document holds.
        if (At(++p, "<%MAnova%>") && !ReadGrid("<%MAnova%>", "Anova table", doc_.DoeAnovaTable, 1,
                                               1, DoeAnovaColumns - 1, MaxDoeAnovaRows))
            return false;

        // GRR and DOE modes: the interaction names are matched with the factor coding, which a
        // recalculation of the tables and the interaction list read so far sets up. The settings
        // below take effect in the recalculation that ends the reading.
        if (ModeOf(ws_).regroupsByLevels) {
            Recalculate(ws_, doc_, font, hooks);
            const auto unmatched = MatchInteractionNames(doc_.doe.coding, doc_.doe.interactions);
            if (!unmatched.empty()) LeftOut(0, unmatched.front());
            // The grid is stored without its row names. Pool marks and confirmation levels
            // belong to factor and interaction rows only.
            if (ModeOf(ws_).runsDoeAnalysis) {
                // The row names and the model rows do not depend on the user's entries.
                const DoeAnova layout =
                    CalculateDoeAnova(ReadDoeModel(ws_, doc_.doe), ReadLevelGroups(ws_), {});
                NameAnovaRows(doc_.DoeAnovaTable, layout);
                KeepEntriesOnModelRows(doc_.DoeAnovaTable, layout);
            }
        }

        // Basic mode offers four graph kinds; a fifth ("DOE") falls back to the last one there, as
        // the selector itself does.
        const auto graphKind = [this](int kind) {
            return ModeOf(ws_).foldsStoredDoeGraph ? std::min(kind, 3) : kind;
        };
        if (At(++p, "<%Graph%>")) {
            if (!ReadChoice("Graph selection", 0, 4, ws_.settings.graphKind)) return false;
            ws_.settings.graphKind = graphKind(ws_.settings.graphKind);
        }
        if (At(++p, "<%CalcColumn%>") &&
            !ReadChoice("Use result Column", 0, 10, ws_.settings.useResultColumn))
            return false;
        if (At(++p, "<%GRR%>") && !ReadGrrSettingsRows()) return false;
        if (At(++p, "<%Normality%>")) ws_.settings.notNormal = ValueIsOne(Line(++p));

        // Optional settings block: any of these tags may be missing, the rest keep their order.
        std::string_view t = Line(++p);
        for (int i = 0; i < ResultSelectorCount; ++i) {
            if (t != kCalcTags[i]) continue;
            Mark(p);
            const std::string what = "result group " + std::to_string(i + 1);
            if (!ReadChoice(what.c_str(), 0, ResultGroupItems - 1,
                            ws_.settings.resultSelectors[static_cast<size_t>(i)]))
                return false;
            t = Line(++p);
        }
        if (t == "<%Graph%>") {
            Mark(p);
            ws_.settings.showGraph = ValueIsOne(Line(++p));
            t = Line(++p);
        }
        if (t == "<%Result%>") {
            Mark(p);
            ws_.settings.showResult = ValueIsOne(Line(++p));
            t = Line(++p);
        }
        if (t == "<%Graphs%>") {
            Mark(p);
            if (!ReadChoice("Graphs", 0, 4, ws_.settings.graphKind)) return false;
            ws_.settings.graphKind = graphKind(ws_.settings.graphKind);
            ++p; // past the "<%End%>" that closes the block
        } else {
            --p; // the line after the block is looked at by the next step
        }
        if (At(++p, "<%GaugeR&RDestructive%>")) ws_.settings.destructive = ValueIsOne(Line(++p));
        if (At(++p, "<%Suspensions%>") &&
            !ReadIntegers("<%Suspensions%>", "suspension marks", 1,
                          [&](int col, int row, int value) {
                              if (col >= ArrayColumns || row >= ws_.life.SuspensionMarks.Rows())
                                  return false;
                              ws_.life.SuspensionMarks(col, row) = value;
                              return true;
                          }))
            return false;
        return true;
    }

private:
    // Row r (from 1) of the interaction list, added with the rows before it when the list is
    // shorter. A document holds at most MaxDocumentLines rows, so the list stays that small.
    InteractionRow& InteractionRowAt(int row) {
        auto& rows = doc_.doe.interactions.rows;
        const auto index = static_cast<size_t>(std::max(row, 1) - 1);
        if (rows.size() <= index) rows.resize(index + 1);
        return rows[index];
    }

    // The empty rows at the end (the open row and the one after the table that every document
    // holds) carry nothing: the list ends with its last row that names or numbers something.
    void TrimInteractionRows() {
        auto& rows = doc_.doe.interactions.rows;
        const auto empty = [](const InteractionRow& r) {
            return r.name1.empty() && r.name2.empty() &&
                   std::all_of(kInteractionNumbers.begin(), kInteractionNumbers.end(),
                               [&r](int InteractionRow::*number) { return r.*number == 0; });
        };
        while (!rows.empty() && empty(rows.back())) rows.pop_back();
    }

    // Whether a row line holds any field text: anything but separators and the quotes of
    // empty fields.
    static bool HasText(std::string_view line) {
        std::string scratch;
        bool any = false;
        ForEachField(line, ',', scratch, [&any](size_t, std::string_view f) { any |= !f.empty(); });
        return any;
    }

    std::string Located(size_t line, const std::string& what) const {
        return line >= 1 ? "Line " + std::to_string(line) + " of \"" + fileName_ + "\": " + what
                         : "\"" + fileName_ + "\": " + what;
    }

    Workspace& ws_;
    DocumentState& doc_;
    const KeptLines& L_;
    std::string fileName_;
    std::string message_;
    std::string leftOut_;
    std::string skipped_;
    std::vector<bool> read_ = std::vector<bool>(L_.Count(), false);
};

} // namespace

char ModeDigit(StatMode mode) {
    return Modes(mode).documentDigit;
}

bool ParseWholeNumber(std::string_view text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return false;
    value = v;
    return true;
}

std::string DocumentText(const Workspace& ws, const DocumentState& doc) {
    LineWriter w;
    const WorkspaceSettings& s = ws.settings;

    // 1. Input table: names quoted; numbers at full precision, other cells as typed; every
    // non-empty cell is inside the block.
    const Extent saved = SavedInputExtent(ws);
    const int C = saved.columns;
    const int R = saved.rows;
    w.Line("<%Input%>");
    WriteGridRows(w, ws.data.InputTable, 1, 1, 1, C, true);
    std::vector<std::string> fields;
    for (int r = 2; r <= R; ++r) {
        fields.clear();
        for (int c = 1; c <= C; ++c) fields.push_back(SavedInputCell(ws, c, r));
        w.Row(fields);
    }
    w.Line(kEnd);

    // 2. Result setting rows: "Compare with" quoted, the tolerances plain at full precision.
    const int A = std::max(ws.analysis.AnalysisExtent.columns, 1);
    w.Line("<%Results%>");
    WriteGridRows(w, ws.tables.ResultTable, 0, 0, 1, A, true);
    for (int row = 1; row < ResultSettingRows; ++row) {
        fields.clear();
        for (int c = 1; c <= A; ++c)
            fields.push_back(ShowsToleranceValue(ws, c, row)
                                 ? GeneralNumberText(*ToleranceValue(ws, c, row))
                                 : QuoteField(ws.tables.ResultTable.Cell(c, row), false));
        w.Row(fields);
    }
    w.Line(kEnd);

    w.Line("<%Decimals%>");
    w.Line(std::to_string(s.decimals));

    // 4. Factorial table: the extent of the runs, widened to every cell that holds a text, so a
    // factor named before its levels are typed is kept.
    const TextGrid& factorial = ws.tables.FactorialTable;
    Extent factors{std::max(ws.tables.FactorialExtent.columns, 2),
                   std::max(ws.tables.FactorialExtent.rows, 2)};
    for (int c = 1; c < factorial.ColCount(); ++c) {
        const int rows = std::min(factorial.UsedRows(c), factorial.RowCount());
        if (rows <= 1) continue; // row 0 holds the letters
        factors.columns = std::max(factors.columns, c);
        factors.rows = std::max(factors.rows, rows - 1);
    }
    w.Line("<%Factors%>");
    WriteGridRows(w, factorial, 1, factors.rows, 1, factors.columns, false);
    w.Line(kEnd);

    w.Line("<%DOE%>");
    w.Line(std::string(1, ModeDigit(s.mode)));

    // 6, 7. The interaction list as the window's grid of 100 rows (row 0 the headings) or, for
    // a longer list, all its rows and one more: rows 1 to N, the last line standing for the row
    // after the table, whose numbers are empty.
    const std::vector<InteractionRow>& rows = doc.doe.interactions.rows;
    const int N = std::max(InteractionDocumentRows, static_cast<int>(rows.size()) + 1);
    const auto rowAt = [&rows](int r) -> const InteractionRow* {
        return r >= 1 && r <= static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(r - 1)]
                                                            : nullptr;
    };
    w.Line("<%Interactions%>");
    for (int r = 1; r <= N; ++r) {
        const InteractionRow* row = rowAt(r);
        w.Row({QuoteField(row ? row->name1 : std::string(), false),
               QuoteField(row ? row->name2 : std::string(), false)});
    }
    w.Line(kEnd);
    w.Line("<%Interactions2%>");
    for (int r = 1; r <= N; ++r) {
        fields.assign(kInteractionNumbers.size(), std::string());
        if (r < N) {
            const InteractionRow* row = rowAt(r);
            for (size_t k = 0; k < kInteractionNumbers.size(); ++k)
                fields[k] = std::to_string(row ? row->*kInteractionNumbers[k] : 0);
        }
        w.Row(fields);
    }
    w.Line(kEnd);

    w.Line("<%MAnova%>");
    WriteGridRows(w, doc.DoeAnovaTable, 1, doc.DoeAnovaTable.RowCount(), 1, DoeAnovaColumns - 1,
                  false);
    w.Line(kEnd);

    w.Line("<%Graph%>");
    w.Line(std::to_string(s.graphKind));
    w.Line("<%CalcColumn%>");
    w.Line(std::to_string(s.useResultColumn));
    w.Line("<%GRR%>");
    // "Pool p" and "Method" are written only when they differ from what a document without them
    // means (pooling at "Min p", the ANOVA method), so such documents are saved as they were.
    const TextGrid& grr = ws.tables.GrrTable;
    const bool oldMeaning = grr.Cell(5, 1) == grr.Cell(3, 1) &&
                            (grr.Cell(5, 2).empty() || grr.Cell(5, 2) == kGrrMethodAnova);
    WriteGridRows(w, grr, 1, 2, 1, oldMeaning ? 3 : 5, false);
    w.Line(kEnd);
    w.Line("<%Normality%>");
    w.Line(Flag(s.notNormal));
    for (int i = 0; i < ResultSelectorCount; ++i) {
        w.Line(kCalcTags[i]);
        w.Line(std::to_string(s.resultSelectors[static_cast<size_t>(i)]));
    }
    w.Line("<%Graph%>");
    w.Line(Flag(s.showGraph));
    w.Line("<%Result%>");
    w.Line(Flag(s.showResult));
    w.Line("<%Graphs%>");
    w.Line(std::to_string(s.graphKind));
    w.Line(kEnd);
    w.Line("<%GaugeR&RDestructive%>");
    w.Line(Flag(s.destructive));

    w.Line("<%Suspensions%>");
    if (Modes(s.mode).marksSuspensions) {
        const int rows = std::min(R, ws.life.SuspensionMarks.Rows() - 1);
        for (int r = 1; r <= rows; ++r) {
            fields.clear();
            for (int c = 1; c <= C; ++c)
                fields.push_back(std::to_string(ws.life.SuspensionMarks(c, r)));
            w.Row(fields);
        }
    } else {
        w.Line(",,,,");
    }
    w.Line(kEnd);
    return w.Take();
}

DocumentResult WriteDocumentTo(const Workspace& ws, const DocumentState& doc,
                               const std::string& path) {
    const WriteResult written = WriteFileAtomically(path, DocumentText(ws, doc));
    return {written.ok, written.message};
}

DocumentResult WriteDocument(const Workspace& ws, const DocumentState& doc) {
    if (doc.DocumentName.empty()) return {false, "The document has no file name yet."};
    return WriteDocumentTo(ws, doc, doc.DocumentName);
}

DocumentResult ReadDocumentLines(Workspace& ws, DocumentState& doc, KeptLines lines,
                                 const std::string& fileName, const TextMeasure& resultFont,
                                 const RecalcHooks& hooks) {
    DocumentReader reader(ws, doc, lines, fileName);
    if (lines.Truncated())
        reader.Problem(0, "the file has more than " + std::to_string(MaxDocumentLines) +
                              " lines; only the first " + std::to_string(MaxDocumentLines) +
                              " were read.");
    reader.Run(resultFont, hooks);
    reader.ReportSkippedSections();
    // The text is in the tables now: it is not held through the recalculation. Moving it out
    // frees the block (assigning an empty KeptLines would keep the string's capacity).
    { const KeptLines released = std::move(lines); }
    // Whatever stopped the reading, the workspace shows what was read, fully recalculated.
    for (auto& entry : ws.analysis.ColumnChangeCache) entry = {};
    Recalculate(ws, doc, resultFont, hooks);
    DocumentResult out;
    out.message = reader.Message();
    out.ok = !reader.Failed();
    out.swappedTolerances = SwappedTolerancesMessage({}, SwappedToleranceColumns(ws.data));
    return out;
}

DocumentResult ReadDocumentBytes(Workspace& ws, DocumentState& doc, std::string_view bytes,
                                 const std::string& fileName, const TextMeasure& resultFont,
                                 const RecalcHooks& hooks) {
    KeptLines lines = KeptLines::FromBytes(bytes, MaxDocumentLines, false, {}, fileName);
    if (!lines.ok) return {false, lines.message};
    return ReadDocumentLines(ws, doc, std::move(lines), fileName, resultFont, hooks);
}

DocumentResult ReadDocument(Workspace& ws, DocumentState& doc, const TextMeasure& resultFont,
                            const RecalcHooks& hooks) {
    KeptLines lines = KeptLines::FromFile(doc.DocumentName, MaxDocumentLines, false);
    if (!lines.ok) return {false, lines.message};
    return ReadDocumentLines(ws, doc, std::move(lines), FileNamePart(doc.DocumentName), resultFont,
                             hooks);
}

} // namespace statrix
