// The result table: rows 4 and below (8 and below in Weibull mode) hold the result groups chosen
// by the twelve selectors, each cell formatted from the column results; marks pick the colours of
// significant, not significant, not normal and small-sample cells, and bands alternate the
// background from group to group. Formatting only: nothing is computed here.
#include "presentation/resulttable.h"

#include "analysis/capability.h"
#include "analysis/comparison.h"
#include "analysis/normality.h"
#include "analysis/twosample.h"
#include "presentation/figuretext.h"
#include "presentation/significance.h"
#include "workspace/modes.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// Rows of the tolerances in the result table's settings.
constexpr int kUpperRow = 2, kLowerRow = 3;

// "Max Tol." below "Min Tol." in result column c.
bool SwappedTolerances(const Workspace& ws, int c) {
    // The range check comes first because ResultCellStyle asks about any column, including the
    // label column 0; there the answer is false and no tolerance is looked up.
    return c >= 1 && c <= MaxAnalysisColumns &&
           TolerancesSwapped(ToleranceValue(ws, c, kUpperRow), ToleranceValue(ws, c, kLowerRow));
}

// A position outside ResultMarks is ignored; a negative index turns into a huge unsigned one and
// fails the same test. The callers loop over every table column, which may be more than
// ResultMarks holds. An existing mark is overwritten, so the last call for a cell wins.
void SetMark(Workspace& ws, int c, int row, const char* mark) {
    if (static_cast<std::size_t>(c) < ws.analysis.ResultMarks.size() &&
        static_cast<std::size_t>(row) < ws.analysis.ResultMarks[c].size())
        ws.analysis.ResultMarks[c][row] = mark;
}

// x with `decimals` decimals, fitted to result column c when a font is given.
std::string FittedIn(const Workspace& ws, const TextMeasure* font, int c, double x, int decimals) {
    // Without a font the column width plays no part and the text keeps exactly the requested
    // decimals.
    return font != nullptr ? FitNumber(x, decimals, ws.tables.ResultTable.ColWidth(c), *font)
                           : FormatNumber(x, decimals);
}

// The compared column of c when "Compare with" names one of the columns it may name, else 0.
int ComparedColumn(const ColumnResults& s) {
    // A missing choice and a number out of range both end as 0, so callers need a single test for
    // "no pair". The column itself is not ruled out here; WriteCorrelationCells does that with r
    // != c.
    const int r = s.comparison.compareWith.value_or(0);
    return r >= 1 && r <= MaxCompareColumn ? r : 0;
}

// The values are the numbers stored in the selectors and also the indices into ResultGroupList, so
// the order here and in that list must stay the same. ItemNone has to remain last:
// BuildResultTable clamps too large a selector to the final item.
enum GroupItem : int {
    ItemMean = 0,
    ItemN,
    ItemMedian,
    ItemStdev,
    ItemCapability,
    ItemDifference,
    ItemDiffMean,
    ItemNormality,
    ItemDiffVariation,
    ItemKurtosis,
    ItemSkewness,
    ItemCorrelation,
    ItemMinMax,
    ItemNone,
};

// Must agree with the number of rows that GroupWriter::Write fills for the item. BuildResultTable
// sizes the table and places each group with these counts, so a count that is too small would let
// the next group overwrite the tail of this one.
int GroupRows(int item, bool notNormal) {
    switch (item) {
    case ItemCapability:
    case ItemDiffMean:
        return 3;
    case ItemNormality:
    case ItemMinMax:
        return 2;
    // The Levene variant has no sample size row, so it needs one row fewer than the F test.
    case ItemDiffVariation:
        return notNormal ? 2 : 3;
    case ItemCorrelation:
        return 4;
    case ItemNone:
        return 0;
    default:
        return 1;
    }
}

// One result column as the group writers see it.
struct ColumnView {
    // Both references point into ColumnStats, so a view is valid only while that container stays
    // as it is; Write builds a new one for each column.
    const ColumnResults& s;
    const ColumnResults& ref; // the compared column (column 0, without results, when none)
    int c;
    int r;
    double n;
    // 0 without a compared column, which is enough to make every pair test below leave its cells
    // empty.
    double nRef;
};

// Writes one selected group at a given row: labels into column 0, then one set of cells per result
// column. It adds marks but does not remove old ones, so BuildResultTable has to clear ResultMarks
// first. Workspace and font are held by reference and must outlive the writer.
class GroupWriter {
public:
    GroupWriter(Workspace& ws, const TextMeasure& font) : ws_(ws), font_(font) {}

    // The capability and correlation groups return early because their free functions run their
    // own loop over the columns. The other groups set their labels here and then go through the
    // common loop at the end, which calls WriteCells.
    void Write(int item, int row) {
        const bool notNormal = ws_.settings.notNormal;
        const auto& list = ResultGroupList(notNormal);
        switch (item) {
        case ItemCapability:
            Labels(row, {"% out of tol", "Cp", "Cpk"});
            WriteCapabilityCells(ws_, row, &font_);
            return;
        case ItemCorrelation:
            Labels(row, {"Correl r", "Correl pairs", "Correl p", "Regression"});
            WriteCorrelationCells(ws_, row, &font_);
            return;
        case ItemDiffMean:
            if (notNormal)
                Labels(row, {"M/W Test", "Min samples", "M/W Test p"});
            else
                Labels(row, {"t-test t", "t-test DF", "t-test p"});
            break;
        case ItemNormality:
            Labels(row, {"Normality A²", "Normality p"});
            break;
        case ItemDiffVariation:
            if (notNormal)
                Labels(row, {"Levene F", "Levene p"});
            else
                Labels(row, {"F test F", "Min Samples", "F test p"});
            break;
        case ItemMinMax:
            Labels(row, {"Max", "Min"});
            break;
        case ItemNone:
            return;
        default:
            // Groups of a single row use the selector's own item name as their label, so renaming
            // an item in ResultGroupList also changes the table.
            ws_.tables.ResultTable.SetCell(0, row, list[static_cast<size_t>(item)]);
            break;
        }
        // Column 0 holds the labels, hence the minus one. The cap keeps c inside ColumnStats and
        // inside the columns that Mark may index.
        const int cols = std::min(ws_.tables.ResultTable.ColCount() - 1, MaxAnalysisColumns);
        for (int c = 1; c <= cols; ++c) {
            const auto& s = ws_.analysis.ColumnStats[static_cast<size_t>(c)];
            int r = s.comparison.compareWith.value_or(0);
            // An unusable choice becomes 0, so the lookup of ref below stays in range; nRef is
            // then forced to 0 whatever column 0 contains. A column compared with itself passes
            // here and is turned away by the individual tests.
            if (r < 0 || r > MaxAnalysisColumns) r = 0;
            const auto& ref = ws_.analysis.ColumnStats[static_cast<size_t>(r)];
            const ColumnView col{s, ref, c, r, s.summary.n, r > 0 ? ref.summary.n : 0.0};
            WriteCells(item, row, col, notNormal);
        }
    }

private:
    void Labels(int row, std::initializer_list<const char*> labels) {
        for (const char* label : labels) ws_.tables.ResultTable.SetCell(0, row++, label);
    }
    void Set(int c, int row, std::string text) {
        ws_.tables.ResultTable.SetCell(c, row, std::move(text));
    }
    // Empties the text only. The cells stay uncoloured because the writers return or fall through
    // without marking them.
    void Clear(int c, int row, int rows) {
        for (int k = 0; k < rows; ++k) Set(c, row + k, {});
    }
    // Unlike SetMark this does not check its indices: c is limited by the loop in Write, and
    // ResultMarks must already reach down to the last result row.
    void Mark(int c, int row, const char* mark) {
        ws_.analysis.ResultMarks[static_cast<size_t>(c)][static_cast<size_t>(row)] = mark;
    }
    std::string Fitted(int c, double x, int decimals) const {
        return FitNumber(x, decimals, ws_.tables.ResultTable.ColWidth(c), font_);
    }
    std::string Fitted(int c, double x) const { return Fitted(c, x, ws_.settings.decimals); }
    // A count with the sample size it would need beside it: "47 (29)".
    std::string FittedWithNeeded(int c, double count, double needed) const {
        return FitCountWithNeeded(count, needed, ws_.tables.ResultTable.ColWidth(c), font_);
    }
    // The letters are turned into colours by ResultCellStyle: "y" yellow for significant, "g" teal
    // for not significant.
    static const char* Significance(double p) { return IsSignificant(p) ? "y" : "g"; }

    void WriteCells(int item, int row, const ColumnView& v, bool notNormal) {
        const int c = v.c;
        const auto& s = v.s;
        switch (item) {
        case ItemMean:
            Set(c, row, v.n > 0 ? Fitted(c, s.summary.mean.value_or(0)) : std::string());
            break;
        case ItemN:
            Set(c, row, v.n > 0 ? Fitted(c, v.n, 0) : std::string());
            break;
        case ItemMedian:
            // A missing order result is replaced by a default one, so the cell then shows that
            // default median instead of being empty.
            Set(c, row,
                v.n > 1 ? Fitted(c, s.order.value_or(OrderStatistics{}).median) : std::string());
            break;
        case ItemStdev:
            Set(c, row, v.n > 1 ? Fitted(c, s.summary.sd.value_or(0)) : std::string());
            break;
        case ItemDifference:
            // A difference of means needs values on both sides.
            Set(c, row,
                v.n != 0 && v.nRef != 0 && s.comparison.compareWith
                    ? Fitted(c, s.comparison.diffMean.value_or(0))
                    : std::string());
            break;
        case ItemDiffMean:
            if (notNormal)
                WriteMannWhitney(row, v);
            else
                WriteTTest(row, v);
            break;
        case ItemNormality:
            // Values without spread have no test: empty cells, uncoloured.
            if (v.n >= kNormalityMinimumN && s.normality) {
                const NormalityResults normality = *s.normality;
                const double p = normality.p;
                Set(c, row, Fitted(c, normality.a2, 3));
                Set(c, row + 1, PValueText(p));
                // Red takes precedence over orange, and only the p cell is coloured. With 15
                // values p 0.04 gives red and p 0.30 gives orange, because a pass on fewer than 21
                // values says little; with 21 values p 0.30 stays uncoloured.
                if (p < 0.1)
                    Mark(c, row + 1, "r");
                else if (v.n < 21)
                    Mark(c, row + 1, "o");
            } else {
                Clear(c, row, 2);
            }
            break;
        case ItemDiffVariation:
            if (notNormal)
                WriteLevene(row, v);
            else
                WriteFTest(row, v);
            break;
        case ItemKurtosis:
            // Four values without spread have no moments: 0.
            Set(c, row,
                v.n > 3 ? Fitted(c, s.shape.value_or(ShapeResults{}).kurtosis, 3) : std::string());
            break;
        case ItemSkewness:
            Set(c, row,
                v.n > 3 ? Fitted(c, s.shape.value_or(ShapeResults{}).skewness, 3) : std::string());
            break;
        case ItemMinMax:
            // Needs at least three values and a nonzero standard deviation, so a column of equal
            // values leaves both cells empty instead of showing the same number twice.
            if (v.n > 2 && s.summary.sd.value_or(0) != 0) {
                const OrderStatistics order = s.order.value_or(OrderStatistics{});
                Set(c, row, Fitted(c, order.max));
                Set(c, row + 1, Fitted(c, order.min));
            } else {
                Clear(c, row, 2);
            }
            break;
        default:
            break;
        }
    }

    // Either column of the pair was tested and is not normally distributed. A column too short
    // for the normality test never marks the pair.
    static bool NotNormal(const ColumnView& v) {
        return NotNormallyDistributed(v.s) || (v.r > 0 && NotNormallyDistributed(v.ref));
    }

    void WriteTTest(int row, const ColumnView& v) {
        const int c = v.c;
        const auto& s = v.s;
        // Besides missing values and a column compared with itself, equal means also empty the
        // three cells: a missing or zero difference counts as nothing to test.
        if (!(v.n != 0 && v.nRef != 0 && v.r != c && s.comparison.diffMean.value_or(0) != 0)) {
            Clear(c, row, 3);
            return;
        }
        // A pair the test does not apply to (a single value on both sides, no spread) shows
        // t 0, DF 0 and p 1; before the test has run every figure is 0.
        const TTestResults t = s.comparison.tTest.value_or(
            TTestResults{std::nullopt, std::nullopt, s.comparison.tTestRun ? 1.0 : 0.0});
        Set(c, row, Fitted(c, t.t.value_or(0)));
        const double needed = t.sampleSize.value_or(0);
        const double df = t.df.value_or(0);
        // One side that is too small is enough, but a side with a single value is not counted.
        // With 29 needed, sizes 20 and 40 take this branch because 29 > 20; sizes 30 and 40 do
        // not, and neither do 1 and 40.
        if (needed > 0 && ((needed > v.n && v.n > 1) || (needed > v.nRef && v.nRef > 1))) {
            Set(c, row + 1, FittedWithNeeded(c, df, needed));
            Mark(c, row + 1, "o");
        } else {
            Set(c, row + 1, Fitted(c, df, 0));
        }
        // With the setting at 0 the stored p is halved before it is shown and judged: 0.08 becomes
        // 0.04, so the choice of sides can change the colour as well as the text.
        const double p = ws_.settings.tTestSides == 0 ? t.p / 2 : t.p;
        Set(c, row + 2, PValueText(p));
        // Red replaces the significance colour whatever p is, since the t-test presumes normally
        // distributed data.
        Mark(c, row + 2, NotNormal(v) ? "r" : Significance(p));
    }

    void WriteMannWhitney(int row, const ColumnView& v) {
        const int c = v.c;
        const auto& s = v.s;
        // Equal means do not empty the cells here, in contrast to WriteTTest: the rank test does
        // not work on the difference of means.
        if (!(v.n != 0 && v.nRef != 0 && v.r != c)) {
            Clear(c, row, 3);
            return;
        }
        // Without a rank test for the pair: z 0 and p 1 (0 before the test has run); without a
        // t-test sample size: 0.
        const RankTestResults rank = s.comparison.rankTest.value_or(
            RankTestResults{0, s.comparison.rankTestsRun ? 1.0 : 0.0});
        const double tSize = s.comparison.tTest ? s.comparison.tTest->sampleSize.value_or(0) : 0.0;
        Set(c, row, Fitted(c, rank.z));
        // The size is derived from the t-test's: 40 there gives 1.15 * 40 = 46 here. The orange
        // test below uses the unrounded product, while the cell shows it without decimals. A
        // t-test size of 0 means unknown and gives no mark.
        const double minSamples = 1.15 * tSize;
        Set(c, row + 1, Fitted(c, minSamples, 0));
        if (tSize > 0 && ((minSamples > v.n && v.n > 1) || (minSamples > v.nRef && v.nRef > 1)))
            Mark(c, row + 1, "o");
        const double p = ws_.settings.tTestSides == 0 ? rank.p / 2 : rank.p;
        Set(c, row + 2, PValueText(p));
        // Normality is not consulted, because a rank test does not presume it; the colour depends
        // on p alone.
        Mark(c, row + 2, Significance(p));
    }

    void WriteFTest(int row, const ColumnView& v) {
        const int c = v.c;
        const auto& s = v.s;
        // Both sides need at least three values. The same condition opens WriteLevene, so
        // switching between the two lists does not change which pairs qualify by size.
        if (!(v.n > 2 && v.nRef > 2 && v.r != c)) {
            Clear(c, row, 3);
            return;
        }
        // A pair without spread on a side: F 0, sample size 0, p 1 (0 before the test has run).
        const FTestResults f =
            s.comparison.fTest.value_or(FTestResults{0, s.comparison.fTestRun ? 1.0 : 0.0, 0});
        Set(c, row, Fitted(c, f.f, 3));
        const double needed = f.sampleSize;
        Set(c, row + 1, Fitted(c, needed, 0));
        // No check for a needed size of 0 is necessary: both counts are above 2 at this point, so
        // 0 cannot exceed them.
        if (needed > v.n || needed > v.nRef) Mark(c, row + 1, "o");
        const double p1 = f.p;
        // The stored p is converted for the setting 1 and used as it is otherwise. WriteLevene
        // works the other way round, taking its stored p unchanged for 1 and halving it otherwise,
        // so the two lines must not be made alike.
        const double p = ws_.settings.fTestSides == 1 ? TwoSidedFTestP(p1) : p1;
        Set(c, row + 2, p1 > 0.8 ? std::string(">0.8") : PValueText(p));
        Mark(c, row + 2, NotNormal(v) ? "r" : Significance(p));
    }

    void WriteLevene(int row, const ColumnView& v) {
        const int c = v.c;
        const auto& s = v.s;
        // Without spread of |x − median| inside the groups the test has no result.
        const std::optional<LeveneResults>& levene = s.comparison.levene;
        // Three states are told apart. A result without p empties the cells; no result at all goes
        // on and shows F 0 with p 1 or 0; a complete result shows its own figures. Past this test,
        // levene->p can be read whenever levene is set.
        if (!(v.n > 2 && v.nRef > 2 && v.r != c) || (levene && !levene->p)) {
            Clear(c, row, 2);
            return;
        }
        // A pair without spread on a side: F 0 and p 1 (0 before the test has run).
        Set(c, row, Fitted(c, levene ? levene->f : 0.0, 3));
        const double p1 = levene ? *levene->p : s.comparison.rankTestsRun ? 1.0 : 0.0;
        const double p = ws_.settings.fTestSides == 1 ? p1 : p1 / 2;
        Set(c, row + 1, p1 > 0.8 ? std::string(">0.8") : PValueText(p));
        Mark(c, row + 1, Significance(p));
    }

    Workspace& ws_;
    const TextMeasure& font_;
};

constexpr Rgb kSettingsBackground{255, 250, 205};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLightGray{245, 245, 245};

} // namespace

// Both lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference. Each position must match the GroupItem of the same value.
const std::array<std::string, ResultGroupItems>& ResultGroupList(bool notNormal) {
    static const std::array<std::string, ResultGroupItems> normal{
        "Mean",           "n",          "Median",    "STDEV",
        "% Cp Cpk",       "Difference", "Diff mean", "Normality test",
        "Diff variation", "Kurtosis",   "Skewness",  "Correlation",
        "Min/Max",        "none"};
    // Copied from the normal list with one name replaced, which keeps the positions equal: a
    // stored selector means the same group in both settings.
    static const std::array<std::string, ResultGroupItems> notNormalList = [] {
        auto list = normal;
        list[ItemDiffMean] = "Diff Median";
        return list;
    }();
    return notNormal ? notNormalList : normal;
}

// Only the text is shortened to fit; entry.value keeps its full precision, so a narrow column or
// fewer decimals does not alter the tolerance itself. Row 0 is left out because it holds column
// letters, not a number.
void WriteToleranceCells(Workspace& ws, const TextMeasure& resultFont) {
    const int cols = std::min(ws.tables.ResultTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= cols; ++c) {
        for (int row = 1; row < ResultSettingRows; ++row) {
            ToleranceEntry& entry =
                ws.data.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)];
            if (!entry.set) {
                if (!ws.tables.ResultTable.Cell(c, row).empty())
                    ws.tables.ResultTable.SetCell(c, row, {});
                continue;
            }
            entry.shown = FitNumber(entry.value, ws.settings.decimals,
                                    ws.tables.ResultTable.ColWidth(c), resultFont);
            // The cell is written only when its text differs, so a repeated call with the same
            // settings leaves the table untouched.
            if (ws.tables.ResultTable.Cell(c, row) != entry.shown)
                ws.tables.ResultTable.SetCell(c, row, entry.shown);
        }
    }
}

void WriteCompareWithCells(Workspace& ws) {
    // The extent is clamped because it serves as a column index; a negative one simply makes the
    // loop do nothing.
    const int last = std::clamp(ws.analysis.AnalysisExtent.columns, 0, MaxAnalysisColumns);
    for (int c = 1; c <= last; ++c) {
        const std::string text(ws.tables.ResultTable.Cell(c, 0));
        if (text.empty()) continue;
        const LettersResult letters = LettersToColumn(text);
        if (letters.text != text) ws.tables.ResultTable.SetCell(c, 0, letters.text);
    }
}

void WriteCapabilityCells(Workspace& ws, int firstRow, const TextMeasure* font) {
    for (int c = 1; c < ws.tables.ResultTable.ColCount(); ++c) {
        const ColumnResults& s = ws.analysis.ColumnStats[std::min(c, MaxAnalysisColumns)];
        std::string percent, cp, cpk;
        // Whether a tolerance exists is read from the text in the table, not from the entry in
        // Tolerances. Rows 2 and 3 must therefore be up to date before this runs.
        const bool upper = !ws.tables.ResultTable.Cell(c, kUpperRow).empty();
        const bool lower = !ws.tables.ResultTable.Cell(c, kLowerRow).empty();
        // Swapped tolerances give no figures; their cells are coloured instead.
        if (s.summary.n > 1 && (upper || lower) && !SwappedTolerances(ws, c)) {
            // A column without spread has no capability: its cells read 0 (0 PPM, 0.00).
            const CapabilityResults shown = s.capability.value_or(CapabilityResults{});
            // The switch to parts per million includes the limit itself: 0.1 gives 10000 * 0.1 =
            // "1000 PPM", while 0.25 stays a percentage with two decimals.
            const double pct = shown.pctOutOfTol;
            // Small shares read better in parts per million: 0.05 % is 500 PPM.
            percent =
                pct <= 0.1 ? FormatNumber(10000 * pct, 0) + " PPM" : FittedIn(ws, font, c, pct, 2);
            // Cp measures the width between two limits, so it stays empty with only one tolerance;
            // Cpk is shown with either.
            if (upper && lower) cp = FittedIn(ws, font, c, shown.cp.value_or(0), 2);
            cpk = FittedIn(ws, font, c, shown.cpk, 2);
            // The capability figures assume normal data; a column too short for the normality
            // test is not marked.
            if (NotNormallyDistributed(s))
                for (int k = 0; k < 3; ++k) SetMark(ws, c, firstRow + k, "r");
        }
        // Written for every column, also when no figures were produced, so that the empty strings
        // wipe what an earlier run left. Marks are not wiped here.
        ws.tables.ResultTable.SetCell(c, firstRow, std::move(percent));
        ws.tables.ResultTable.SetCell(c, firstRow + 1, std::move(cp));
        ws.tables.ResultTable.SetCell(c, firstRow + 2, std::move(cpk));
    }
}

void WriteCorrelationCells(Workspace& ws, int firstRow, const TextMeasure* font) {
    for (int c = 1; c < ws.tables.ResultTable.ColCount(); ++c) {
        const ColumnResults& s = ws.analysis.ColumnStats[std::min(c, MaxAnalysisColumns)];
        const int r = ComparedColumn(s);
        std::string rText, pairsText, pText, regression;
        // Both columns need more than three values and must differ, the mode must support
        // correlation, and a result must exist. Otherwise all four texts stay empty and the writes
        // at the end of the loop clear the cells.
        const bool shown = ModeOf(ws).correlates && r != 0 && r != c && s.summary.n > 3 &&
                           ws.analysis.ColumnStats[r].summary.n > 3 && s.correlation;
        if (shown) {
            const CorrelationResults& cr = *s.correlation;
            rText = FittedIn(ws, font, c, cr.r, 3);
            const double pairs = cr.pairs, needed = cr.pairsNeeded;
            pairsText = FittedIn(ws, font, c, pairs, 0);
            // Too few pairs for the needed size: 12 pairs with 29 needed read "12 (29)" on orange.
            // A single pair gets neither the addition nor the mark.
            if (needed > pairs && pairs > 1) {
                pairsText = font != nullptr
                                ? FitCountWithNeeded(pairs, needed,
                                                     ws.tables.ResultTable.ColWidth(c), *font)
                                : pairsText + " (" + FormatNumber(needed, 0) + ")";
                SetMark(ws, c, firstRow + 1, "o");
            }
            pText = PValueText(cr.p);
            SetMark(ws, c, firstRow + 2, IsSignificant(cr.p) ? "y" : "g");
            // The operator is written out, so that an intercept that rounds to 0.00 keeps its
            // sign and the text never reads as a product: "0.50X - 0.00", "1.50X + 2.00".
            const double a = cr.intercept;
            regression = FormatNumber(cr.slope, 2) + (a < 0 ? "X - " : "X + ") +
                         FormatNumber(std::fabs(a), 2);
        }
        ws.tables.ResultTable.SetCell(c, firstRow, std::move(rText));
        ws.tables.ResultTable.SetCell(c, firstRow + 1, std::move(pairsText));
        ws.tables.ResultTable.SetCell(c, firstRow + 2, std::move(pText));
        ws.tables.ResultTable.SetCell(c, firstRow + 3, std::move(regression));
    }
}

// Works in two passes over the selectors: the first adds up the rows so the table can be sized,
// the second writes the groups one below the other. The settings rows above the first result row
// are not written, but the capability group reads the tolerances from them.
void BuildResultTable(Workspace& ws, const TextMeasure& resultFont) {
    // Marks must be cleared before the writers run, since they only add. A group that moved or
    // lost its result would otherwise leave its colour behind at the old row.
    for (auto& column : ws.analysis.ResultMarks)
        std::fill(column.begin(), column.end(), std::string());
    std::fill(ws.tables.ResultBands.begin(), ws.tables.ResultBands.end(), 0);

    const bool notNormal = ws.settings.notNormal;
    const int first = ModeOf(ws).firstResultRow;
    int rows = first;
    // Starting at row 4 with Mean, "% Cp Cpk" and ten times "none", this gives 4 + 1 + 3 = 8 rows.
    // The clamp must be the same as in the second loop, or the sizes and the positions would drift
    // apart.
    for (int item : ws.settings.resultSelectors)
        rows += GroupRows(std::clamp(item, 0, ResultGroupItems - 1), notNormal);
    ws.tables.ResultTable.SetRowCount(rows);

    GroupWriter writer(ws, resultFont);
    int row = first;
    ws.tables.ResultBands[static_cast<size_t>(row)] = 'g';
    for (size_t i = 0; i < ws.settings.resultSelectors.size(); ++i) {
        const int item = std::clamp(ws.settings.resultSelectors[i], 0, ResultGroupItems - 1);
        // Only the first row of a group gets a band character; ResultCellStyle finds it from the
        // rows below. A "none" takes no rows, so the next selector replaces its character. With
        // "none" at the end, row lies just past the last table row, and ResultBands needs an entry
        // there too.
        if (i > 0) ws.tables.ResultBands[static_cast<size_t>(row)] = i % 2 == 1 ? 'w' : 'g';
        writer.Write(item, row);
        row += GroupRows(item, notNormal);
    }
}

std::string ResultEntryRefusal(const Workspace& ws, int col, int row, const std::string& text) {
    if (col < 1 || row < 0) return {};
    // Tested before the blank text, so even clearing a computed cell is refused.
    if (row >= ResultSettingRows)
        return "The results are computed and cannot be typed over; type into \"Compare with\", "
               "\"Nominal\", \"Max Tol.\" or \"Min Tol.\".";
    // Nothing but spaces and tabs counts as clearing the cell, which is allowed in all settings
    // rows.
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    const std::string label(ws.tables.ResultTable.Cell(0, row));
    if (row == 0) {
        if (LettersToColumn(text).column != 0) return {};
        return "\"" + label + "\" takes the letters of a column, A to " +
               ColumnLetters(MaxCompareColumn) + ": \"" + text + "\" was not taken.";
    }
    if (ParseNumber(text).valid) return {};
    return "\"" + label + "\" takes a number: \"" + text + "\" was not taken.";
}

std::string ResultRowToolTip(const Workspace& ws, int row) {
    if (row < ResultSettingRows || row >= ws.tables.ResultTable.RowCount()) return {};
    const std::string_view label = ws.tables.ResultTable.Cell(0, row);
    // The row is recognised by its label, because its position depends on the selectors. The
    // strings must stay equal to the labels that GroupWriter::Write sets for the capability group.
    if (label == "Cp" || label == "Cpk")
        return "Cp and Cpk from the overall standard deviation (Pp and Ppk in AIAG terms). "
               "Quality › Capability Analysis... shows Cp and Cpk from the within-subgroup "
               "sigma beside Pp and Ppk, with their confidence intervals and the one-page study.";
    return {};
}

// The first rule that applies decides: settings rows have their own background, then comes a mark,
// and the band is used only for unmarked cells.
CellStyle ResultCellStyle(const Workspace& ws, int col, int row) {
    CellStyle style;
    if (row < 0 || col < 0) return style;
    if (row < ResultSettingRows) {
        style.background = kSettingsBackground;
        // Swapped tolerances: both cells in red letters on light red.
        if ((row == kUpperRow || row == kLowerRow) && SwappedTolerances(ws, col)) {
            style.background = {255, 200, 200};
            style.text = {255, 0, 0};
        }
        return style;
    }
    const std::string* mark = nullptr;
    if (col < static_cast<int>(ws.analysis.ResultMarks.size()) &&
        row < static_cast<int>(ws.analysis.ResultMarks[static_cast<size_t>(col)].size()))
        mark = &ws.analysis.ResultMarks[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (mark && !mark->empty()) {
        style.marked = true;
        // A marked cell in a column without values is drawn white instead of in its mark's colour,
        // though style.marked stays set.
        const double n = col <= MaxAnalysisColumns
                             ? ws.analysis.ColumnStats[static_cast<size_t>(col)].summary.n
                             : 0;
        if (n < 1) {
            style.background = kWhite;
        } else {
            // Only the first letter counts: "y" and "g" come from the significance tests, "r"
            // stands for data that is not normal and "o" for too few values.
            switch ((*mark)[0]) {
            case 'y':
                style.background = {255, 255, 0};
                break;
            case 'g':
                style.background = {0, 128, 128};
                break;
            case 'r':
                style.background = {255, 0, 0};
                break;
            case 'o':
                style.background = {255, 128, 0};
                break;
            default:
                style.background = kWhite;
                break;
            }
        }
        return style;
    }
    // A row without its own band character takes the one of the group it belongs to.
    char band = 0;
    // Searches upwards for the nearest band character. In a group on rows 5 to 7 with 'w' at row
    // 5, row 7 looks at 7, 6 and 5 and becomes white. A row beyond ResultBands starts at its last
    // entry.
    for (int k = std::min(row, static_cast<int>(ws.tables.ResultBands.size()) - 1); k >= 0 && !band;
         --k)
        band = ws.tables.ResultBands[static_cast<size_t>(k)];
    style.background = band == 'g' ? kLightGray : kWhite;
    return style;
}

// Rows 0 and 1 are not run rows and give false, as does a row past the end of ExcludedRows.
bool RunExcluded(const Workspace& ws, int row) {
    return ModeOf(ws).showsFactorialTable && row >= 2 &&
           row < static_cast<int>(ws.analysis.ExcludedRows.size()) &&
           ws.analysis.ExcludedRows[static_cast<size_t>(row)] != 0;
}

CellStyle InputCellStyle(const Workspace& ws, int col, int row) {
    CellStyle style;
    // In these modes only the exclusion of a run matters; outliers, tolerances and suspensions are
    // not looked at.
    if (ModeOf(ws).regroupsByLevels) {
        if (col >= 1 && RunExcluded(ws, row)) style.text = {255, 0, 0};
        return style;
    }
    if (col < 1 || col > MaxAnalysisColumns || row < 2 || row >= ws.data.CellTextCache.Rows())
        return style;
    // Cells without a number keep the default style, so the comparisons below work on real values
    // only.
    if (!ws.data.CellTextCache.HasNumber(col, row)) return style;
    // Weibull mode: a suspension is drawn on silver, the colour of the "Suspended" legend.
    if (ModeOf(ws).marksSuspensions) {
        if (row < ws.life.SuspensionMarks.Rows() && ws.life.SuspensionMarks(col, row) != 0)
            style.background = Rgb{192, 192, 192};
        return style;
    }
    const ColumnResults& s = ws.analysis.ColumnStats[static_cast<size_t>(col)];
    const double x = ws.data.CellValuesBackup(col, row);
    const bool spread = s.summary.sd.value_or(0) != 0;
    // A column not yet counted has fences at 0.
    const OrderStatistics o = s.order.value_or(OrderStatistics{});
    // The upper side also demands spread. In a column not yet counted both fences are 0, and
    // without that condition every positive value would be shaded as an outlier.
    if (x < o.lowerFence || (x > o.upperFence && spread)) {
        style.background = BeyondExtremeFences(o, x) ? Rgb{128, 128, 128} : Rgb{192, 192, 192};
    }
    // Red letters outside a filled tolerance; swapped tolerances mark no value.
    if (spread && !TolerancesSwapped(s.tolerances.upper, s.tolerances.lower)) {
        // An empty tolerance cell means no limit on that side, so the 0 used for a missing value
        // does not act as one. The comparison is strict: with a maximum of 10, the value 10 keeps
        // its colour and 10.1 turns red.
        const bool above =
            !ws.tables.ResultTable.Cell(col, 2).empty() && x > s.tolerances.upper.value_or(0);
        const bool below =
            !ws.tables.ResultTable.Cell(col, 3).empty() && x < s.tolerances.lower.value_or(0);
        if (above || below) style.text = {255, 0, 0};
    }
    return style;
}

} // namespace statrix
