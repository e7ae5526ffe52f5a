// The result grids of the tool windows: the multi-column tests, chi-square, proportions and
// Box-Cox results formatted into ToolGrids. Formatting only: the tests are computed in tools/.
#include "presentation/toolgrids.h"

#include "numeric/numbertext.h"
#include "presentation/regressionreport.h"
#include "presentation/significance.h"

#include <charconv>
#include <cmath>

namespace statrix::tools {

namespace {

std::string Fixed(double x, int decimals) {
    return FormatNumber(x, decimals);
}

// Above this condition number of the centred, scaled predictors the report warns: a relative
// change of 1e-16 in the data (the last bit of a double) may then move the coefficients by more
// than 1e-10 of their size.
constexpr double kIllConditioned = 1e6;

// A condition number with 3 significant digits: fixed up to 1e6, exponent notation beyond.
std::string ConditionText(double condition) {
    // The second argument of 2 in the exponent branch counts digits after the point: 1234567 reads
    // "1.23e+06".
    if (condition < 1e6) return ReadableNumber(condition, 2);
    char text[32];
    const auto end =
        std::to_chars(text, text + sizeof text, condition, std::chars_format::scientific, 2).ptr;
    // std::to_chars writes no terminating null, so the string is built up to the returned end.
    return std::string(text, end);
}

} // namespace

// Writes the ANOVA table in rows 1 to 3 and the checks on its assumptions in rows 4 to 6. The
// labels are placed before the result is looked at, so an undefined result still shows the whole
// layout with empty figures. Each group of figures has its own flag and stays blank without it.
void WriteAnovaGrid(ToolGrid& grid, const OneWayAnovaResult& a, int decimals) {
    grid.Reset(6, 7);
    const char* headings[] = {"", "DF", "SS", "MS", "F", "p"};
    for (int c = 0; c < 6; ++c) grid.Put(c, 0, headings[c]);
    const char* labels[] = {"Between groups",      "Within Groups", "Total",
                            "Minimum Sample size", "Normality",     "Levene variation test"};
    for (int r = 0; r < 6; ++r) grid.Put(0, r + 1, labels[r]);
    if (!a.defined) return;
    // An int does not convert to the scoped enum CellColour, so this call takes the number
    // overload of Put and the count is kept as a value.
    auto whole = [&](int c, int r, int v) { grid.Put(c, r, std::to_string(v), v); };
    auto dec = [&](int c, int r, double v) { grid.Put(c, r, Fixed(v, decimals), v); };
    whole(1, 1, a.dfBetween);
    whole(1, 2, a.dfWithin);
    whole(1, 3, a.dfTotal);
    dec(2, 1, a.ssBetween);
    dec(2, 2, a.ssWithin);
    dec(2, 3, a.ssTotal);
    if (a.hasMeanSquares) {
        dec(3, 1, a.msBetween);
        dec(3, 2, a.msWithin);
    }
    if (a.hasF) {
        // F and p keep their own 2 decimals; `decimals` governs only the sums of squares and mean
        // squares.
        grid.Put(4, 1, Fixed(a.f, 2), a.f);
        grid.Put(5, 1, PValueText(a.p), a.p, SignificanceColour(a.p));
    }
    if (a.hasMinimumSampleSize)
        grid.Put(1, 4, Fixed(a.minimumSampleSize, 0), a.minimumSampleSize,
                 a.sampleTooSmall ? CellColour::SmallSample : CellColour::None);
    if (a.hasNormality) {
        // Both verdicts are judged on the full p, with different limits: normality fails below
        // 0.1, Levene's test below 0.05. A p of 0.07 is therefore "Not ok" in this row but "OK" in
        // the next.
        grid.Put(1, 5, Fixed(a.normalityP, 2), a.normalityP);
        grid.Put(2, 5, a.normalityP < 0.1 ? "Not ok" : "OK");
    }
    if (a.hasLevene) {
        grid.Put(1, 6, Fixed(a.leveneP, 2), a.leveneP);
        grid.Put(2, 6, a.leveneP < 0.05 ? "Not ok" : "OK");
    }
}

// Labels first, as in the ANOVA grid, so an undefined result leaves column 1 empty. Row 4 turns
// orange when the sample falls short of the minimum.
void WriteKruskalWallisGrid(ToolGrid& grid, const KruskalWallisResult& kw) {
    grid.Reset(2, 5);
    const char* labels[] = {"H", "df", "p", "Minimum Sample size"};
    for (int r = 0; r < 4; ++r) grid.Put(0, r + 1, labels[r]);
    if (!kw.defined) return;
    grid.Put(1, 1, Fixed(kw.h, 2), kw.h);
    grid.Put(1, 2, std::to_string(kw.df), kw.df);
    grid.Put(1, 3, PValueText(kw.p), kw.p, SignificanceColour(kw.p));
    if (kw.hasMinimumSampleSize)
        grid.Put(1, 4, Fixed(kw.minimumSampleSize, 0), kw.minimumSampleSize,
                 kw.sampleTooSmall ? CellColour::SmallSample : CellColour::None);
}

void WriteLeveneGrid(ToolGrid& grid, const MultiLeveneResult& levene) {
    // Rows 0 and 2 stay blank; W stands in row 1 and p in row 3.
    grid.Reset(2, 4);
    grid.Put(0, 1, "W");
    grid.Put(0, 3, "p");
    if (!levene.defined) return;
    grid.Put(1, 1, Fixed(levene.w, 3), levene.w);
    grid.Put(1, 3, PValueText(levene.p), levene.p, SignificanceColour(levene.p));
}

// Shows the upper triangle of the matrix, each pair once. Column 0 names the first to the last but
// one variable, and row 0 the second to the last. `matrix` must hold a row for each variable but
// the last, with a cell for every column.
void WriteCorrelationGrid(ToolGrid& grid, const std::vector<DataColumn>& columns,
                          const std::vector<std::vector<MatrixCorrelation>>& matrix) {
    const int k = static_cast<int>(columns.size());
    if (k < 2) {
        grid.Reset(2, 2);
        return;
    }
    // One heading row and two rows, r above p, for each of k - 1 variables. Three variables give 3
    // columns and 5 rows; the second with the third (i = 2, d = 2) has r in row 3 and p in row 4
    // of column 2.
    grid.Reset(k, 2 * k - 1);
    for (int i = 1; i <= k - 1; ++i) {
        grid.Put(0, 2 * i - 1, columns[i - 1].name);
        for (int d = i; d <= k - 1; ++d) {
            // Written before the check below, so a pair without a correlation keeps its heading.
            grid.Put(d, 0, columns[d].name);
            const MatrixCorrelation& cell = matrix[i - 1][d];
            // A pair without a correlation shows empty cells (no r, no p).
            if (!cell.defined) continue;
            grid.Put(d, 2 * i - 1, Fixed(cell.r, 3), cell.r);
            grid.Put(d, 2 * i, PValueText(cell.p), cell.p, SignificanceColour(cell.p));
        }
    }
}

namespace {

// The note under a regression report: the aliased predictors by name, or a warning when the
// estimated ones are nearly dependent. Empty when there is nothing to say.
std::string RegressionNote(const MultipleRegressionResult& reg) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < reg.aliased.size() && i < reg.predictorNames.size(); ++i)
        if (reg.aliased[i]) names.push_back(reg.predictorNames[i]);
    // Aliased predictors take precedence: when there are some, the condition number is not
    // mentioned in the note.
    if (!names.empty()) {
        std::string list = names[0];
        // Only the last name is joined by "and": three names read "A, B and C".
        for (std::size_t i = 1; i < names.size(); ++i)
            list += (i + 1 == names.size() ? " and " : ", ") + names[i];
        return "Aliased, not estimated: " + list + (names.size() == 1 ? " is" : " are") +
               " a linear combination of the other predictors";
    }
    if (reg.conditionNumber > kIllConditioned)
        return "Nearly dependent predictors (condition number " +
               ConditionText(reg.conditionNumber) +
               "): the coefficients and their standard errors are sensitive to the last digits "
               "of the data";
    return {};
}

} // namespace

// Lets WriteRegressionReport lay out the texts in a plain TextGrid, copies them into the ToolGrid,
// and then puts the full-precision number and colour behind the cells that have one. The row
// offsets here must match those of that report, or a number would end up behind another figure's
// text. With k = 2 the ANOVA heading is row 5, its rows are 6 to 8, the single figures stand in 10
// to 14, the condition number in 15 and the note in 16.
void WriteRegressionGrid(ToolGrid& grid, const MultipleRegressionResult& reg,
                         int coefficientDecimals) {
    if (reg.status == RegressionStatus::NoPredictors) {
        grid.Reset(2, 2);
        return;
    }
    const int k = static_cast<int>(reg.predictorNames.size());
    // Rows 0 to k + 12; a status other than fitted leaves them blank.
    TextGrid report(6, k + 13);
    RegressionReportOptions options;
    options.readableSmallNumbers = true;
    options.constant = reg.constant;
    options.aliased = reg.aliased;
    options.sumOfSquaresDecimals = coefficientDecimals;
    if (reg.status == RegressionStatus::Fitted)
        WriteRegressionReport(report, reg.fit, reg.predictorNames, coefficientDecimals, options);
    const bool fitted = reg.status == RegressionStatus::Fitted && !reg.fit.singular;
    // The two extra rows are for the condition number and the note. The second stays blank when
    // there is no note.
    grid.Reset(report.ColCount(), report.RowCount() + (fitted ? 2 : 0));
    for (int r = 0; r < report.RowCount(); ++r)
        for (int c = 0; c < report.ColCount(); ++c) grid.Put(c, r, std::string(report.Cell(c, r)));
    // A singular fit keeps the texts of its report but gets no values, colours or heading marks.
    if (!fitted) return;

    const LeastSquaresFit& fit = reg.fit;
    // Puts the report's own text back unchanged, so adding the number cannot alter what is shown.
    auto value = [&](int c, int r, double v, CellColour colour = CellColour::None) {
        grid.Put(c, r, std::string(report.Cell(c, r)), v, colour);
    };
    for (int j = 0; j <= k; ++j) {
        // A coefficient that was not estimated gets no number, so Value reports none for it. The
        // constant comes first and has no entry in `aliased`, hence j - 1.
        const bool estimated = j == 0 ? reg.constant : !options.aliased[j - 1];
        if (estimated) value(1, j + 1, fit.coefficients[j]);
        // Without a t-test the standard error, t and p have no value either, though the
        // coefficient may have one.
        if (!fit.hasT[j]) continue;
        value(2, j + 1, fit.standardErrors[j]);
        value(4, j + 1, fit.tValues[j]);
        value(5, j + 1, fit.pValues[j], SignificanceColour(fit.pValues[j]));
    }
    const int anova = k + 3;
    // From here on HeadingOver finds the ANOVA headings for the rows below, instead of the
    // coefficient headings of row 0.
    grid.AddHeadingRow(anova);
    value(1, anova + 1, fit.dfRegression);
    value(1, anova + 2, fit.dfError);
    value(1, anova + 3, fit.dfTotal);
    value(2, anova + 1, fit.ssRegression);
    value(2, anova + 2, fit.ssError);
    value(2, anova + 3, fit.ssTotal);
    if (fit.hasMeanSquares) {
        value(3, anova + 1, fit.msRegression);
        value(3, anova + 2, fit.msError);
        value(1, k + 8, fit.s);
        value(1, k + 9, fit.rSquared);
        value(1, k + 10, fit.rSquaredAdjusted);
    }
    // The single figures below the ANOVA table have a key of their own; those the report has
    // always had keep the one of the ANOVA's "df" column too.
    for (int row = k + 8; row <= k + 12; ++row) grid.AddValueRow(row, true);
    if (fit.hasF) {
        value(4, anova + 1, fit.f);
        value(5, anova + 1, fit.p, SignificanceColour(fit.p));
    }
    // These rows are written here with their labels, not taken from the report. The normality p
    // gets no significance colour, unlike the p-values of the model.
    if (reg.hasNormality) {
        grid.Put(0, k + 11, "Normality A²");
        grid.Put(1, k + 11, Fixed(reg.normalityA2, 3), reg.normalityA2);
        grid.Put(0, k + 12, "Normality p");
        grid.Put(1, k + 12, PValueText(reg.normalityP), reg.normalityP);
    }
    grid.Put(0, k + 13, "Condition number");
    grid.Put(1, k + 13, ConditionText(reg.conditionNumber), reg.conditionNumber);
    // Without the heading key, unlike the rows above: this row and the note are read under their
    // own key only.
    grid.AddValueRow(k + 13);
    const std::string note = RegressionNote(reg);
    if (!note.empty()) {
        grid.Put(0, k + 14, "Note");
        grid.Put(1, k + 14, note);
        grid.AddValueRow(k + 14);
    }
}

void WriteChiSquareGrid(ToolGrid& grid, const ChiSquareResult& r) {
    grid.Reset(2, 4);
    grid.Put(0, 1, "Chi Square");
    grid.Put(0, 2, "df");
    grid.Put(0, 3, "p");
    // A message means there is no result to show, so only the labels remain.
    if (!r.message.empty()) return;
    grid.Put(1, 1, FormatNumber(r.chiSquare, 2), r.chiSquare);
    grid.Put(1, 2, std::to_string(r.df), r.df);
    grid.Put(1, 3, PValueText(r.p), r.p, SignificanceColour(r.p));
}

// Serves both forms of the test: two measured proportions, or one against a given percentage.
// `in.twoProportions` chooses the label, the number and the format of row 2 together. A message in
// the result leaves the labels alone, while missing z or sample sizes blank only their own rows.
void WriteProportionsGrid(ToolGrid& grid, const ProportionsInput& in, const ProportionsResult& r) {
    grid.Reset(2, 8);
    grid.Put(1, 0, "Value");
    const char* labels[] = {"Percentage 1",
                            in.twoProportions ? "Percentage 2" : "Given percentage",
                            "Z",
                            "p bigger/smaller",
                            "p not equal",
                            "Min sample size bigger/smaller",
                            "Min sample size not equal"};
    for (int row = 0; row < 7; ++row) grid.Put(0, row + 1, labels[row]);
    if (!r.message.empty()) return;
    grid.Put(1, 1, FormatNumber(r.p1, 2), r.p1);
    const double second = in.twoProportions ? r.p2 : in.p0;
    // A given percentage is not cut to 2 decimals as the calculated one is; the value behind the
    // cell is the full number in both cases.
    grid.Put(1, 2, in.twoProportions ? FormatNumber(second, 2) : GeneralNumberText(second), second);
    if (r.hasZ) {
        grid.Put(1, 3, FormatNumber(r.z, 2), r.z);
        // With 4 decimals a p of 0.00003 reads "<0.0001".
        grid.Put(1, 4, PValueText(r.pOneSided, 4), r.pOneSided, SignificanceColour(r.pOneSided));
        grid.Put(1, 5, PValueText(r.pTwoSided, 4), r.pTwoSided, SignificanceColour(r.pTwoSided));
    }
    if (r.hasSampleSizes) {
        grid.Put(1, 6, FormatNumber(r.sampleSizeOneSided, 0), r.sampleSizeOneSided,
                 r.oneSidedShort ? CellColour::SmallSample : CellColour::None);
        grid.Put(1, 7, FormatNumber(r.sampleSizeTwoSided, 0), r.sampleSizeTwoSided,
                 r.twoSidedShort ? CellColour::SmallSample : CellColour::None);
    }
}

std::string BoxCoxEdgeNote(const BoxCoxSearch& search) {
    if (!search.atEdge) return {};
    const std::string range =
        FormatNumber(-kBoxCoxSearchEnd, 2) + " to " + FormatNumber(kBoxCoxSearchEnd, 2);
    const std::string beyond = FormatNumber(search.likelihoodOptimum, 2);
    // The size is compared without its sign, as the optimum can lie beyond either end. One that
    // reaches kBoxCoxOuterLimit is worded as open ("and further"), a nearer one as the largest
    // likelihood.
    return "The optimum lies at the edge of the search range (" + range +
           "): the likelihood still rises beyond it, " +
           (std::fabs(search.likelihoodOptimum) >= kBoxCoxOuterLimit
                ? "up to " + beyond + " and further"
                : "to its largest at " + beyond);
}

void WriteBoxCoxGrid(ToolGrid& grid, const BoxCoxSearch& search) {
    // The sixth row exists only for the edge note, under the same condition that writes it below.
    grid.Reset(2, search.atEdge ? 6 : 5);
    grid.Put(0, 1, "Optimum lambda");
    grid.Put(0, 2, "Lower 95% limit");
    grid.Put(0, 3, "Upper 95% limit");
    grid.Put(0, 4, "Suggested lambda");
    if (!search.message.empty()) return;
    grid.Put(1, 1, FormatNumber(search.lambda, 2), search.lambda);
    // A missing limit is an open bound: it is shown as words and has no number behind it. `open`
    // carries the minus sign for the lower side, so the pieces join to "below -10000".
    auto bound = [&](int row, const std::optional<double>& value, const char* open) {
        if (value)
            grid.Put(1, row, FormatNumber(*value, 2), *value);
        else
            grid.Put(1, row, open + FormatNumber(kBoxCoxOuterLimit, 0));
    };
    bound(2, search.lower, "below -");
    bound(3, search.upper, "above ");
    if (search.suggested)
        grid.Put(1, 4, GeneralNumberText(*search.suggested), *search.suggested);
    else
        grid.Put(1, 4, "none in the interval");
    if (search.atEdge) {
        grid.Put(0, 5, "Note");
        grid.Put(1, 5, BoxCoxEdgeNote(search));
    }
}

// Gathers the ticked columns, runs the chosen test and hands its result to the matching writer.
// `decimals` reaches only the ANOVA and the regression; the other grids have fixed decimals.
ToolGrid RunMultiColumnTest(MultiColumnTest test, const std::vector<DataColumn>& columns,
                            const std::vector<int>& ticked, int response, int decimals,
                            MultipleRegressionResult* regression, bool withConstant) {
    ToolGrid grid;
    std::vector<std::vector<double>> groups;
    std::vector<DataColumn> chosen;
    // Positions outside `columns` are skipped. The tests on groups use the values of Present(),
    // while the correlation gets the whole columns with their names.
    for (int i : ticked)
        if (i >= 0 && i < static_cast<int>(columns.size())) {
            groups.push_back(columns[i].Present());
            chosen.push_back(columns[i]);
        }
    switch (test) {
    case MultiColumnTest::Anova:
        WriteAnovaGrid(grid, OneWayAnova(groups), decimals);
        break;
    case MultiColumnTest::KruskalWallis:
        WriteKruskalWallisGrid(grid, KruskalWallis(groups));
        break;
    case MultiColumnTest::Levene:
        WriteLeveneGrid(grid, MultiLevene(groups));
        break;
    case MultiColumnTest::Correlation:
        WriteCorrelationGrid(grid, chosen, CorrelationMatrix(chosen));
        break;
    case MultiColumnTest::Regression: {
        // Gets the full `columns` with `ticked`, not `chosen`: `response` is a position in
        // `columns` and would point elsewhere once columns are left out.
        MultipleRegressionResult fit = MultipleRegression(columns, ticked, response, withConstant);
        WriteRegressionGrid(grid, fit, decimals);
        // Moved out only after the grid is written, since the move may empty `fit`.
        if (regression) *regression = std::move(fit);
        break;
    }
    }
    return grid;
}

} // namespace statrix::tools
