// The hypothesis tests' result grids. Formatting only: the tests are computed in tools/.
#include "presentation/hypothesisgrids.h"

#include "numeric/numbertext.h"
#include "presentation/significance.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace statrix::tools {

namespace {

// One cell before it is written. Its members are filled in order, so {text} alone makes a plain
// text cell, and {text, value} one that also carries its number.
struct GridCell {
    std::string text;
    // The unrounded number behind the text; absent for words, for infinite figures from Number and
    // for empty cells.
    std::optional<double> value;
    CellColour colour = CellColour::None;
};

// Collects the rows of a grid, heading rows and single-figure rows among them, and writes them
// into the grid at the end, as wide as the widest row.
class GridRows {
public:
    explicit GridRows(int decimals) : decimals_(decimals) {}

    // Starts a new table within the grid. The column labels are given in full, with the one above
    // the row names first, which is mostly empty.
    void Heading(std::vector<std::string> labels) {
        std::vector<GridCell> row;
        for (auto& l : labels) row.push_back({std::move(l)});
        // Taken before the row is appended, when the size is still the index the row will get.
        headings_.push_back(static_cast<int>(rows_.size()));
        rows_.push_back(std::move(row));
    }
    void Row(const std::string& label, std::vector<GridCell> cells) {
        // The label takes column 0 and moves the cells one to the right, so cell i stands under
        // heading label i + 1.
        cells.insert(cells.begin(), GridCell{label});
        rows_.push_back(std::move(cells));
    }
    // A single figure below a table, in column 1.
    void Figure(const std::string& label, GridCell cell) {
        // Row appends next, so the current size is the index of this figure's row.
        values_.push_back(static_cast<int>(rows_.size()));
        Row(label, {std::move(cell)});
    }

    // For figures in the unit of the data, which follow the decimals given to the constructor. The
    // static functions below do not use that setting.
    GridCell Estimate(double x) const { return Number(x, decimals_); }
    static GridCell Number(double x, int decimals) {
        // Infinity is caught first because the next test would turn it into an empty cell. It
        // shows as a word without a value; what then remains non-finite is NaN, which leaves the
        // cell empty.
        if (std::isinf(x)) return {x < 0 ? "-inf" : "inf"};
        if (!std::isfinite(x)) return {};
        return {FormatNumber(x, decimals), x};
    }
    // Test statistics and ratios show three decimals whatever the decimals of the data are.
    static GridCell Statistic(double x) { return Number(x, 3); }
    // Despite its name not limited to integers: settings such as a hypothesized mean or a
    // significance level go through it too, as general number text instead of text with fixed
    // decimals.
    static GridCell Whole(double x) { return {GeneralNumberText(x), x}; }
    static GridCell DegreesOfFreedom(double df) {
        // An integral count shows without decimals, a fractional one, as Welch's test gives, with
        // three: 18 reads "18" and 17.8324 reads "17.832". NaN equals nothing, so it goes to
        // Number and leaves an empty cell.
        return df == std::floor(df) ? Whole(df) : Number(df, 3);
    }
    // The colour is judged on the unrounded p, so it can differ from what the text alone would
    // suggest.
    static GridCell P(double p) { return {PValueText(p, 4), p, SignificanceColour(p)}; }

    void WriteTo(ToolGrid& grid) const {
        // Two columns at least, a label and its figure; otherwise the longest row decides, since
        // the tables stacked in one grid differ in width.
        int cols = 2;
        for (const auto& r : rows_) cols = std::max(cols, static_cast<int>(r.size()));
        // Sizes the grid before the cells are put, as the row and column counts are known only
        // once all rows are collected.
        grid.Reset(cols, static_cast<int>(rows_.size()));
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows_[r].size()); ++c) {
                const GridCell& cell = rows_[r][c];
                // A cell with a number hands it over beside its text, so the grid does not depend
                // on the rounded text for the value.
                if (cell.value)
                    grid.Put(c, r, cell.text, *cell.value, cell.colour);
                else
                    grid.Put(c, r, cell.text, cell.colour);
            }
        for (int h : headings_)
            if (h != 0) grid.AddHeadingRow(h);
        for (int v : values_) grid.AddValueRow(v);
    }

private:
    int decimals_;
    std::vector<std::vector<GridCell>> rows_;
    // Indices into rows_ of the heading rows, in ascending order.
    std::vector<int> headings_;
    // Indices into rows_ of the rows made by Figure.
    std::vector<int> values_;
};

std::string Percent(double confidence) {
    // Rounds the percentage to eight decimals, which removes the noise of binary fractions: 0.57
    // times 100 gives 56.99999999999999, while here 5700000000 / 1e8 gives 57 and the text "57%".
    // A level such as 0.999 still reads "99.9%".
    return GeneralNumberText(std::round(confidence * 1e10) / 1e8) + "%";
}

// The heading and rows of the message of a refused input.
void WriteMessage(ToolGrid& grid, const std::string& message) {
    // The decimals do not matter, as a message holds no estimate.
    GridRows rows(0);
    rows.Heading({"", "Value"});
    rows.Figure("Message", {message});
    rows.WriteTo(grid);
}

// `what` is appended directly to "limit", so it begins with a blank or is empty. The decimals are
// passed separately because the grids of proportions are built with 0 decimals but show their
// limits with 4.
void IntervalRows(GridRows& rows, const std::string& what, const Interval& i, double confidence,
                  int decimals) {
    rows.Figure("Lower " + Percent(confidence) + " limit" + what,
                GridRows::Number(i.lower, decimals));
    rows.Figure("Upper " + Percent(confidence) + " limit" + what,
                GridRows::Number(i.upper, decimals));
}

// The three rows shared by the one-sample and the paired test, both of which list their result as
// single figures.
void TestRows(GridRows& rows, const TTest& t) {
    rows.Figure("t", GridRows::Statistic(t.t));
    rows.Figure("DF", GridRows::DegreesOfFreedom(t.df));
    rows.Figure("p", GridRows::P(t.p));
}

} // namespace

void WriteOneSampleGrid(ToolGrid& grid, const OneSampleResult& r, const TestSettings& s,
                        int decimals) {
    // A refused input carries a message and gets a grid with that alone; none of its figures are
    // read. The other writers below begin the same way.
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    rows.Heading({"", "Value"});
    rows.Figure("N", GridRows::Whole(r.sample.n));
    rows.Figure("Mean", rows.Estimate(r.sample.mean));
    rows.Figure("StDev", rows.Estimate(r.sample.sd));
    rows.Figure("SE mean", rows.Estimate(r.test.standardError));
    rows.Figure("Hypothesized mean", GridRows::Whole(r.hypothesisedMean));
    TestRows(rows, r.test);
    IntervalRows(rows, " of the mean", r.test.interval, s.confidence, decimals);
    // The interval of the spread uses the same confidence as that of the mean; the ending of the
    // label tells the two pairs of rows apart.
    IntervalRows(rows, " of the StDev", r.spread.sd, s.confidence, decimals);
    rows.WriteTo(grid);
}

void WritePairedGrid(ToolGrid& grid, const PairedResult& r, const TestSettings& s, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    rows.Heading({"", "N", "Mean", "StDev", "SE mean"});
    // One row per sample, its cells in the order of the heading above. The standard error is
    // worked out here from the row's own figures: a StDev of 2 with N = 16 gives 0.5.
    auto sample = [&](const std::string& name, const SampleStatistics& x) {
        rows.Row(name, {GridRows::Whole(x.n), rows.Estimate(x.mean), rows.Estimate(x.sd),
                        rows.Estimate(x.sd / std::sqrt(static_cast<double>(x.n)))});
    };
    sample("First", r.first);
    sample("Second", r.second);
    // The test below is made on these differences, while the first two rows describe the samples
    // they come from.
    sample("Difference", r.difference);
    rows.Heading({"", "Value"});
    rows.Figure("Hypothesized difference", GridRows::Whole(r.hypothesisedDifference));
    TestRows(rows, r.test);
    IntervalRows(rows, " of the mean difference", r.test.interval, s.confidence, decimals);
    rows.WriteTo(grid);
}

// Stacks four tables of different widths in one grid; the table of t tests, with eight columns,
// sets the width. In each table the cells must keep the order of the heading labels, since nothing
// but the position connects them.
void WriteTwoSampleGrid(ToolGrid& grid, const TwoSampleResult& r, const TestSettings& s,
                        int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    const std::string level = Percent(s.confidence);
    rows.Heading({"", "N", "Mean", "StDev", "Lower " + level + " limit of the StDev",
                  "Upper " + level + " limit of the StDev"});
    auto sample = [&](const std::string& name, const SampleStatistics& x,
                      const SpreadInterval& spread) {
        rows.Row(name, {GridRows::Whole(x.n), rows.Estimate(x.mean), rows.Estimate(x.sd),
                        rows.Estimate(spread.sd.lower), rows.Estimate(spread.sd.upper)});
    };
    sample("First", r.first, r.firstSpread);
    sample("Second", r.second, r.secondSpread);
    rows.Heading({"", "Difference", "SE", "t", "DF", "p", "Lower " + level + " limit",
                  "Upper " + level + " limit"});
    // Serves both t tests, so their rows stay comparable column by column. The difference, its
    // standard error and limits follow the decimals of the data, t and p do not.
    auto test = [&](const std::string& name, const TTest& t) {
        rows.Row(name,
                 {rows.Estimate(t.estimate), rows.Estimate(t.standardError),
                  GridRows::Statistic(t.t), GridRows::DegreesOfFreedom(t.df), GridRows::P(t.p),
                  rows.Estimate(t.interval.lower), rows.Estimate(t.interval.upper)});
    };
    // Both forms are shown side by side; the settings do not select one here.
    test("Welch", r.welch);
    test("Pooled", r.pooled);
    rows.Heading(
        {"", "Ratio", "DF1", "DF2", "p", "Lower " + level + " limit", "Upper " + level + " limit"});
    // Without a variance ratio the row remains and gives the reason in the "Ratio" column, leaving
    // the other columns empty.
    if (r.variances)
        rows.Row("Variance ratio",
                 {GridRows::Statistic(r.variances->ratio), GridRows::Whole(r.variances->df1),
                  GridRows::Whole(r.variances->df2), GridRows::P(r.variances->p),
                  GridRows::Statistic(r.variances->interval.lower),
                  GridRows::Statistic(r.variances->interval.upper)});
    else
        rows.Row("Variance ratio", {{"a sample has no spread"}});
    rows.Heading({"", "Value"});
    // These two figures belong to the tests above as a whole and so stand in a table of their own.
    rows.Figure("Hypothesized difference", GridRows::Whole(r.hypothesisedDifference));
    rows.Figure("Pooled StDev", rows.Estimate(r.pooledSd));
    rows.WriteTo(grid);
}

void WriteGroupTableGrid(ToolGrid& grid, const GroupTable& t, double confidence, int decimals) {
    if (!t.message.empty()) return WriteMessage(grid, t.message);
    GridRows rows(decimals);
    const std::string level = Percent(confidence);
    rows.Heading(
        {"", "N", "Mean", "StDev", "Lower " + level + " limit", "Upper " + level + " limit"});
    // A group without a standard deviation keeps its row with an empty "StDev" cell, so the limits
    // stay under their headings.
    for (const GroupRow& g : t.groups)
        rows.Row(g.name, {GridRows::Whole(g.n), rows.Estimate(g.mean),
                          g.sd ? rows.Estimate(*g.sd) : GridCell{}, rows.Estimate(g.interval.lower),
                          rows.Estimate(g.interval.upper)});
    rows.Heading({"", "Value"});
    rows.Figure("Pooled StDev", rows.Estimate(t.pooledSd));
    rows.Figure("DF", GridRows::Whole(t.df));
    rows.Figure("R-sq", GridRows::Number(t.rSquared, 4));
    // F and p appear together or not at all; the pooled figures above do not depend on them.
    if (t.anova.hasF) {
        rows.Figure("F", GridRows::Statistic(t.anova.f));
        rows.Figure("p", GridRows::P(t.anova.p));
    }
    rows.WriteTo(grid);
}

void WriteWelchAnovaGrid(ToolGrid& grid, const WelchAnovaResult& r) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    // No figure here is in the unit of the data, so Estimate and its decimals are not used.
    GridRows rows(0);
    rows.Heading({"", "F", "DF1", "DF2", "p"});
    // The second degrees of freedom of Welch's test are usually fractional, the first are a count,
    // hence the two formats.
    rows.Row("Welch's ANOVA", {GridRows::Statistic(r.f), GridRows::Whole(r.df1),
                               GridRows::DegreesOfFreedom(r.df2), GridRows::P(r.p)});
    rows.WriteTo(grid);
}

// Whether the grid is refused depends on Bartlett's message alone; Levene's row is an addition
// that is left out when that test is not defined.
void WriteBartlettGrid(ToolGrid& grid, const BartlettResult& r, const MultiLeveneResult& levene) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(0);
    rows.Heading({"", "Statistic", "DF", "p"});
    rows.Row("Bartlett",
             {GridRows::Statistic(r.statistic), GridRows::Whole(r.df), GridRows::P(r.p)});
    // Levene's test has two degrees of freedom for one "DF" column, so they are joined as text
    // without a value: three groups of ten values give "2, 27".
    if (levene.defined)
        rows.Row("Levene", {GridRows::Statistic(levene.w),
                            {std::to_string(levene.df1) + ", " + std::to_string(levene.df2)},
                            GridRows::P(levene.p)});
    rows.WriteTo(grid);
}

void WriteComparisonsGrid(ToolGrid& grid, const MultipleComparisons& c, int decimals) {
    if (!c.message.empty()) return WriteMessage(grid, c.message);
    GridRows rows(decimals);
    const std::string level = Percent(c.settings.confidence);
    // Fisher's LSD compares pairs without adjusting p for their number, so its column is headed
    // plain "p".
    const bool adjusted = c.method != ComparisonMethod::FisherLsd;
    rows.Heading({"", "Difference", "SE", "t", "DF", adjusted ? "Adjusted p" : "p",
                  "Lower " + level + " limit", "Upper " + level + " limit", "Significant"});
    // The label names the second group first, as the difference is read "second - first". Both are
    // indices into the names, which therefore must cover the groups the pairs refer to.
    for (const PairComparison& p : c.pairs)
        rows.Row(c.names[p.second] + " - " + c.names[p.first], {rows.Estimate(p.difference),
                                                                rows.Estimate(p.standardError),
                                                                GridRows::Statistic(p.t),
                                                                GridRows::DegreesOfFreedom(p.df),
                                                                GridRows::P(p.p),
                                                                rows.Estimate(p.interval.lower),
                                                                rows.Estimate(p.interval.upper),
                                                                {p.significant ? "yes" : "no"}});
    rows.Heading({"", "N", "Mean", "Grouping"});
    // Counts, means and letters are read at the index of the name, so the four lists must have the
    // same order and length. The control is marked for Dunnett's method only, whose setting is a
    // zero-based index.
    for (std::size_t j = 0; j < c.names.size(); ++j)
        rows.Row(c.names[j] + (c.method == ComparisonMethod::Dunnett &&
                                       static_cast<int>(j) == c.settings.control
                                   ? " (control)"
                                   : ""),
                 {GridRows::Whole(c.n[j]), rows.Estimate(c.means[j]), {c.letters[j]}});
    // A method without a single critical value ends after the grouping table, without the pooled
    // StDev as well.
    if (c.critical) {
        rows.Heading({"", "Value"});
        rows.Figure("Critical value", GridRows::Number(*c.critical, 4));
        rows.Figure("Pooled StDev", rows.Estimate(c.pooledSd));
    }
    rows.WriteTo(grid);
}

// Three tables: the groups, the overall test on the ranks and the pairs. The medians follow the
// decimals of the data; mean ranks and their differences have no such unit and show two.
void WriteRankComparisonsGrid(ToolGrid& grid, const RankComparisons& r, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    rows.Heading({"", "N", "Median", "Mean rank"});
    for (const RankGroup& g : r.groups)
        rows.Row(g.name,
                 {GridRows::Whole(g.n), rows.Estimate(g.median), GridRows::Number(g.meanRank, 2)});
    rows.Heading({"", "Value"});
    rows.Figure("H", GridRows::Statistic(r.test.h));
    rows.Figure("DF", GridRows::Whole(r.test.df));
    rows.Figure("p", GridRows::P(r.test.p));
    // The heading follows the adjustment: any setting other than Holm is labelled Bonferroni.
    rows.Heading({"", "Difference of mean ranks", "z", "p",
                  r.adjust == PAdjust::Holm ? "Holm p" : "Bonferroni p", "Significant"});
    // Shows the raw p beside the adjusted one. The verdict comes with the result and is not
    // derived again from the p values shown.
    for (const DunnComparison& p : r.pairs)
        rows.Row(r.groups[p.second].name + " - " + r.groups[p.first].name,
                 {GridRows::Number(p.difference, 2),
                  GridRows::Statistic(p.z),
                  GridRows::P(p.p),
                  GridRows::P(p.pAdjusted),
                  {p.significant ? "yes" : "no"}});
    rows.WriteTo(grid);
}

void WriteFisherGrid(ToolGrid& grid, const FisherResult& r) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(0);
    rows.Heading({"", "Value"});
    // All three alternatives are listed, so this grid needs no test settings.
    rows.Figure("p not equal", GridRows::P(r.pTwoSided));
    rows.Figure("p less", GridRows::P(r.pLess));
    rows.Figure("p greater", GridRows::P(r.pGreater));
    // An absent odds ratio stands for an infinite one and shows as a word without a value behind
    // it.
    rows.Figure("Odds ratio", r.oddsRatio ? GridRows::Statistic(*r.oddsRatio) : GridCell{"inf"});
    rows.WriteTo(grid);
}

void WriteBinomialGrid(ToolGrid& grid, const BinomialResult& r, const TestSettings& s) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    // Zero decimals serve no figure here; the proportion and its limits pass their four decimals
    // explicitly.
    GridRows rows(0);
    rows.Heading({"", "Value"});
    rows.Figure("Trials", GridRows::Whole(static_cast<double>(r.trials)));
    rows.Figure("Events", GridRows::Whole(static_cast<double>(r.events)));
    rows.Figure("Proportion", GridRows::Number(r.proportion, 4));
    // General number text keeps a hypothesized proportion such as 0.05 from being cut to the zero
    // decimals of this grid.
    rows.Figure("Hypothesized proportion", GridRows::Whole(r.p0));
    rows.Figure("p", GridRows::P(r.p));
    IntervalRows(rows, "", r.interval, s.confidence, 4);
    rows.WriteTo(grid);
}

void WriteTwoProportionsGrid(ToolGrid& grid, const TwoProportionsResult& r, const TestSettings& s) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(0);
    rows.Heading({"", "z", "p"});
    auto test = [&](const std::string& name, const std::optional<double>& z,
                    const std::optional<double>& p) {
        // z and p are needed together; if either is missing the test keeps its named row with two
        // empty cells.
        if (z && p)
            rows.Row(name, {GridRows::Statistic(*z), GridRows::P(*p)});
        else
            rows.Row(name, {{}, {}});
    };
    test("Pooled z test", r.pooledZ, r.pooledP);
    test("Unpooled z test", r.unpooledZ, r.unpooledP);
    // Fisher's test can be refused on its own; then its row is left out and the z tests still
    // show.
    if (r.fisher.message.empty()) {
        // The exact test holds a p for each alternative, and the one that fits the chosen
        // alternative is shown, with two-sided as the remaining case.
        const double p = s.alternative == Alternative::Less      ? r.fisher.pLess
                         : s.alternative == Alternative::Greater ? r.fisher.pGreater
                                                                 : r.fisher.pTwoSided;
        // The exact test has no z; the empty cell keeps its p in the "p" column.
        rows.Row("Fisher's exact test", {{}, GridRows::P(p)});
    }
    rows.Heading({"", "Value"});
    rows.Figure("Proportion 1", GridRows::Number(r.p1, 4));
    rows.Figure("Proportion 2", GridRows::Number(r.p2, 4));
    rows.Figure("Difference", GridRows::Number(r.difference, 4));
    IntervalRows(rows, " of the difference", r.interval, s.confidence, 4);
    rows.WriteTo(grid);
}

void WriteIndependenceGrid(ToolGrid& grid, const IndependenceResult& r,
                           const std::vector<std::string>& names, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    // Writes one table over the cells of the cross table, with its title in the corner above the
    // row names. With totals a table of 2 rows and 3 columns gets a fourth figure column and a
    // third row. The totals are read from the result, so there must be one for each row of cells.
    auto block = [&](const std::string& title, const std::vector<std::vector<double>>& cells,
                     int places, bool totals) {
        std::vector<std::string> heading{title};
        heading.insert(heading.end(), names.begin(), names.end());
        if (totals) heading.push_back("Total");
        rows.Heading(heading);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            std::vector<GridCell> line;
            for (double v : cells[i]) line.push_back(GridRows::Number(v, places));
            if (totals) line.push_back(GridRows::Number(r.rowTotals[i], places));
            rows.Row("Row " + std::to_string(i + 1), line);
        }
        if (totals) {
            std::vector<GridCell> line;
            for (double v : r.columnTotals) line.push_back(GridRows::Number(v, places));
            // The grand total closes the row, under the "Total" heading and in line with the row
            // totals.
            line.push_back(GridRows::Number(r.total, places));
            rows.Row("Total", line);
        }
    };
    // The observed table alone carries totals and follows `decimals`; the expected counts and
    // contributions have decimals of their own.
    block("Observed", r.observed, decimals, true);
    block("Expected", r.expected, 2, false);
    // Three decimals, as for the chi-square below, of which these cells are the parts.
    block("Contribution", r.contributions, 3, false);
    rows.Heading({"", "Value"});
    rows.Figure("Chi-square", GridRows::Statistic(r.chiSquare));
    rows.Figure("DF", GridRows::Whole(r.df));
    rows.Figure("p", GridRows::P(r.p));
    // A warning does not refuse the test: it is added below figures that are shown in full.
    if (!r.warning.empty()) rows.Figure("Warning", {r.warning});
    rows.WriteTo(grid);
}

void WriteEquivalenceGrid(ToolGrid& grid, const EquivalenceResult& r, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    rows.Heading({"", "N", "Mean", "StDev"});
    auto sample = [&](const std::string& name, const SampleStatistics& x) {
        rows.Row(name, {GridRows::Whole(x.n), rows.Estimate(x.mean), rows.Estimate(x.sd)});
    };
    // The design decides which samples exist. The paired design keeps its differences in `second`,
    // so that member is shown as "Difference" there and as the second sample in the two-sample
    // designs.
    switch (r.design) {
    case EquivalenceDesign::OneSample:
        sample("Sample", r.first);
        break;
    case EquivalenceDesign::Paired:
        sample("Difference", r.second);
        break;
    case EquivalenceDesign::Welch:
    case EquivalenceDesign::Pooled:
        sample("First", r.first);
        sample("Second", r.second);
        break;
    }
    const double alpha = r.settings.alpha;
    rows.Heading({"", "Limit", "t", "DF", "p"});
    // Two one-sided tests, one against each limit, share the degrees of freedom of the one
    // estimate.
    rows.Row("Lower limit test", {rows.Estimate(r.settings.lower), GridRows::Statistic(r.tLower),
                                  GridRows::DegreesOfFreedom(r.df), GridRows::P(r.pLower)});
    rows.Row("Upper limit test", {rows.Estimate(r.settings.upper), GridRows::Statistic(r.tUpper),
                                  GridRows::DegreesOfFreedom(r.df), GridRows::P(r.pUpper)});
    rows.Heading({"", "Value"});
    rows.Figure(r.design == EquivalenceDesign::OneSample ? "Mean" : "Difference",
                rows.Estimate(r.estimate));
    rows.Figure("SE", rows.Estimate(r.standardError));
    // Two one-sided tests at level alpha correspond to an interval of confidence 1 - 2 alpha: an
    // alpha of 0.05 labels the limits "90%".
    IntervalRows(rows, "", r.interval, 1 - 2 * alpha, decimals);
    rows.Figure("Significance level", GridRows::Whole(alpha));
    rows.Figure("p", GridRows::P(r.p));
    // Taken from the result as it was decided there, not from the rounded p above. The wording of
    // the second case claims no difference, only that equivalence was not shown.
    rows.Figure("Conclusion", {r.equivalent ? "equivalent" : "not shown equivalent"});
    rows.WriteTo(grid);
}

void WriteToleranceGrid(ToolGrid& grid, const ToleranceResult& r, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    rows.Heading({"", "Value"});
    rows.Figure("N", GridRows::Whole(r.sample.n));
    rows.Figure("Mean", rows.Estimate(r.sample.mean));
    rows.Figure("StDev", rows.Estimate(r.sample.sd));
    // The text is a percentage but the value behind it stays the fraction: "95%" carries 0.95.
    rows.Figure("Coverage", {Percent(r.settings.coverage), r.settings.coverage});
    rows.Figure("Confidence", {Percent(r.settings.confidence), r.settings.confidence});
    rows.Heading({"", "k", "Lower limit", "Upper limit"});
    auto normal = [&](const std::string& name, const NormalTolerance& t) {
        rows.Row(name, {GridRows::Number(t.k, 4), rows.Estimate(t.interval.lower),
                        rows.Estimate(t.interval.upper)});
    };
    // With Howe's approximation present both normal intervals are listed and the first is named
    // exact to tell them apart; otherwise a single row reads "Normal".
    if (r.howe) {
        normal("Normal, exact", r.normal);
        normal("Normal, Howe", *r.howe);
    } else {
        normal("Normal", r.normal);
    }
    const NonparametricTolerance& np = r.nonparametric;
    // The nonparametric interval has no factor k, so that cell is empty and the limits stay in
    // their columns.
    rows.Row("Nonparametric",
             {{}, rows.Estimate(np.interval.lower), rows.Estimate(np.interval.upper)});
    rows.Heading({"", "Value"});
    // These are the figures of the nonparametric interval itself, to be compared with the coverage
    // and confidence asked for at the top.
    rows.Figure("Nonparametric confidence", GridRows::Number(np.confidence, 4));
    rows.Figure("Nonparametric coverage", GridRows::Number(np.coverage, 4));
    rows.Figure("Nonparametric minimum N", GridRows::Whole(static_cast<double>(np.minimumN)));
    // Too few values do not suppress the interval; the warning below it names the number of values
    // needed.
    if (!np.enough)
        rows.Figure("Warning", {"The nonparametric interval needs " +
                                GeneralNumberText(static_cast<double>(np.minimumN)) +
                                " values for this coverage and confidence."});
    rows.WriteTo(grid);
}

void WriteRankCorrelationGrid(ToolGrid& grid, const RankCorrelationResult& r,
                              const TestSettings& s) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(0);
    const std::string level = Percent(s.confidence);
    rows.Heading(
        {"", "Coefficient", "p", "Lower " + level + " limit", "Upper " + level + " limit"});
    // Coefficients and their limits show four decimals and do not depend on the decimals of the
    // data, which is why this writer takes none.
    auto coefficient = [&](const std::string& name, const Coefficient& c) {
        rows.Row(name,
                 {GridRows::Number(c.r, 4), GridRows::P(c.p), GridRows::Number(c.interval.lower, 4),
                  GridRows::Number(c.interval.upper, 4)});
    };
    coefficient("Pearson", r.pearson);
    coefficient("Spearman", r.spearman);
    rows.Heading({"", "Value"});
    rows.Figure("Pairs", GridRows::Whole(r.pairs));
    rows.Figure("S", GridRows::Number(r.s, 2));
    // Ties are looked at only when the p is neither exact nor from the Edgeworth series, so they
    // are named with the t approximation alone.
    const char* method = r.method == SpearmanPMethod::Exact       ? "exact"
                         : r.method == SpearmanPMethod::Edgeworth ? "Edgeworth series"
                         : r.ties                                 ? "t approximation (ties)"
                                                                  : "t approximation";
    rows.Figure("Spearman p method", {method});
    rows.WriteTo(grid);
}

void WritePowerGrid(ToolGrid& grid, const PowerResult& r, const PowerSettings& s, int decimals) {
    if (!r.message.empty()) return WriteMessage(grid, r.message);
    GridRows rows(decimals);
    // Decides both the format of the effects and which settings are listed: proportions show four
    // decimals and no StDev, other effects follow the decimals of the data.
    const bool proportion =
        s.test == PowerTest::OneProportion || s.test == PowerTest::TwoProportions;
    // The same label heads the single effect and the column of the power curve. The t tests take
    // the last case.
    const char* effect = s.test == PowerTest::OneProportion    ? "True proportion"
                         : s.test == PowerTest::TwoProportions ? "Proportion 2"
                         : s.test == PowerTest::OneWayAnova    ? "Largest difference"
                         : s.test == PowerTest::Equivalence    ? "True difference"
                                                               : "Difference";
    auto effectCell = [&](double e) {
        return proportion ? GridRows::Number(e, 4) : rows.Estimate(e);
    };
    rows.Heading({"", "Value"});
    rows.Figure("Significance level", GridRows::Whole(s.alpha));
    // One-way ANOVA and equivalence offer no choice of sides, so the row is left out. For the
    // others one-sided is tested first; `strict` matters only to a two-sided test.
    if (s.test != PowerTest::OneWayAnova && s.test != PowerTest::Equivalence)
        rows.Figure("Sides", {s.oneSided ? "one-sided"
                              : s.strict ? "two-sided, both tails"
                                         : "two-sided"});
    if (proportion)
        rows.Figure(s.test == PowerTest::OneProportion ? "Hypothesized proportion" : "Proportion 1",
                    GridRows::Number(s.proportion, 4));
    else
        rows.Figure("StDev", rows.Estimate(s.sd));
    if (s.test == PowerTest::OneWayAnova) rows.Figure("Groups", GridRows::Whole(s.groups));
    if (s.test == PowerTest::Equivalence) {
        rows.Figure("Lower equivalence limit", rows.Estimate(s.lowerLimit));
        rows.Figure("Upper equivalence limit", rows.Estimate(s.upperLimit));
    }
    // For designs with several groups the number shown counts one group: 20 in a two-sample test
    // means 40 values in all. Equivalence belongs here only in its two-sample form.
    const bool perGroup = s.test == PowerTest::TwoSampleT || s.test == PowerTest::TwoProportions ||
                          s.test == PowerTest::OneWayAnova ||
                          (s.test == PowerTest::Equivalence && s.twoSampleEquivalence);
    rows.Figure(perGroup ? "Sample size per group" : "Sample size", GridRows::Whole(r.sampleSize));
    // The unrounded solution, shown beside the sample size above when the result has one.
    if (r.exactSampleSize)
        rows.Figure("Exact sample size", GridRows::Number(*r.exactSampleSize, 3));
    rows.Figure(effect, effectCell(r.effect));
    // Present when the result has a second effect on the other side of the centre; it uses the
    // same format as the first.
    if (r.mirroredEffect)
        rows.Figure("True difference below the centre", effectCell(*r.mirroredEffect));
    if (r.targetPower) rows.Figure("Target power", GridRows::Number(*r.targetPower, 4));
    // When the sample size was the unknown, the power is what the size found gives and may differ
    // from the target listed above it.
    rows.Figure(r.solved == PowerUnknown::SampleSize ? "Achieved power" : "Power",
                GridRows::Number(r.power, 4));
    rows.Heading({"Power curve", effect, "Power"});
    // The points are numbered from 1 in the label column, and their effects use the same format as
    // the single effect above.
    for (std::size_t i = 0; i < r.curve.size(); ++i)
        rows.Row(std::to_string(i + 1),
                 {effectCell(r.curve[i].effect), GridRows::Number(r.curve[i].power, 4)});
    rows.WriteTo(grid);
}

} // namespace statrix::tools
