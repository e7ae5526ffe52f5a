// CrossedGrrAnova, NestedGrrAnova: the ANOVA of a gauge study and its variance components.
//
// Method: sums of squares from level and cell totals (SS = sum of total² / count - CF), the
// error within the cells; the balanced two-way random-effects model of a crossed study (parts and
// operators tested against the part-by-operator mean square) and the one-way nested model of a
// destructive study (operators tested against parts within operators). Variance components from
// the expected mean squares, as in the ANOVA method of the AIAG measurement systems analysis
// manual: repeatability² = MS_e; crossed: reproducibility² = (MS_o - MS_po) / (p r) +
// (MS_po - MS_e) / r, part-to-part² = (MS_p - MS_po) / (o r); nested: reproducibility² =
// (MS_o - MS_po) / (p r), part-to-part² = (MS_po - MS_e) / r. A negative estimate is set to 0
// term by term, so a negative operator term never cancels a positive interaction term.
//
// Accuracy: the measurements are shifted by the first one before any sum is formed (and each
// cell by its own first measurement for the error), so the correction-term formulas do not
// cancel away the digits of a small spread around a large mean, and equal replicates give an
// error sum of squares of exactly 0. Sums run in long double.
//
// Which measurements count: only those whose run has a part and an operator label; p, o and the
// cells are the parts, operators and part-operator pairs that hold at least one of them, so a
// study in progress or a cell left unmeasured is analysed as measured. Degrees of freedom: parts
// p - 1, operators o - 1, interaction cells - p - o + 1, error N - cells; nested: parts within
// operators cells - o (parts numbered straight through or repeated under each operator alike).
//
// Conventions: crossed r = N / (p o) rounded half to even; nested r = N / cells. An F ratio and its
// p exist only when the denominator mean square is positive and both degrees of freedom are at
// least 1; a crossed study whose error mean square is 0 (or that has no interaction p) keeps its
// interaction.
#include "grr/grranova.h"

#include "grr/grrreml.h"
#include "numeric/distributions.h"

#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace statrix {

namespace {

// Level and cell totals of the shifted measurements that take part: those whose run carries a
// label in every factor column in use. Counts are of the levels and cells that hold at least one
// of them, so a plan row without a measurement, or a part one operator never measured, adds no
// degree of freedom.
struct StudySums {
    int n = 0;
    double ssTotal = 0;
    std::array<double, 2> ssFactor{};
    std::array<int, 2> levels{}; // measured levels of factor columns 1 and 2
    int cells = 0;               // measured part-operator cells
    double ssCells = 0;          // sum over cells of total² / count, minus CF
    double ssWithinCells = 0;    // error of the full cell model, computed directly
    // The measurements that take part, their part, operator and cell numbered from 0 over the
    // measured ones, and whether every part-operator cell holds the same number of them.
    std::vector<CrossedObservation> measured;
    bool balanced = true;
};

StudySums SumsOf(const GrrStudy& study) {
    StudySums s;
    const int l1 = std::max(study.levels[0], 0);
    const int l2 = std::max(study.levels[1], 0);
    auto level = [](int l, int count) { return l >= 1 && l <= count ? l : 0; };
    // A measurement without a part or an operator belongs to no group of the model; counting it
    // in N and the total alone would leave sums of squares that do not add up.
    std::vector<GrrMeasurement> m;
    for (const GrrMeasurement& x : study.measurements) {
        const int a = level(x.part, l1);
        const int b = level(x.operator_, l2);
        if ((l1 > 0 && a == 0) || (l2 > 0 && b == 0)) continue;
        m.push_back({a, b, x.value});
    }
    s.n = static_cast<int>(m.size());
    if (m.empty()) return s;

    const double shift = m.front().value;
    long double total = 0;
    long double squares = 0;
    std::vector<long double> sum1(static_cast<size_t>(l1) + 1), sum2(static_cast<size_t>(l2) + 1);
    std::vector<int> count1(sum1.size()), count2(sum2.size());
    const size_t cells = (static_cast<size_t>(l1) + 1) * (static_cast<size_t>(l2) + 1);
    std::vector<long double> cellSum(cells);
    std::vector<int> cellCount(cells);
    std::vector<double> cellShift(cells);
    auto cellOf = [l2](const GrrMeasurement& x) {
        return static_cast<size_t>(x.part) * (static_cast<size_t>(l2) + 1) +
               static_cast<size_t>(x.operator_);
    };
    for (const GrrMeasurement& x : m) {
        const long double d = static_cast<long double>(x.value) - shift;
        total += d;
        squares += d * d;
        sum1[static_cast<size_t>(x.part)] += d;
        ++count1[static_cast<size_t>(x.part)];
        sum2[static_cast<size_t>(x.operator_)] += d;
        ++count2[static_cast<size_t>(x.operator_)];
        const size_t c = cellOf(x);
        cellSum[c] += d;
        if (cellCount[c]++ == 0) cellShift[c] = x.value;
    }
    const long double cf = total * total / s.n;
    s.ssTotal = static_cast<double>(std::max(squares - cf, 0.0L));
    auto levelSs = [cf](const std::vector<long double>& sums, const std::vector<int>& counts) {
        long double ss = 0;
        for (size_t i = 0; i < sums.size(); ++i)
            if (counts[i] > 0) ss += sums[i] * sums[i] / counts[i];
        return static_cast<double>(std::max(ss - cf, 0.0L));
    };
    auto measured = [](const std::vector<int>& counts, size_t from) {
        return static_cast<int>(std::count_if(counts.begin() + static_cast<std::ptrdiff_t>(from),
                                              counts.end(), [](int c) { return c > 0; }));
    };
    s.ssFactor[0] = levelSs(sum1, count1);
    s.ssFactor[1] = levelSs(sum2, count2);
    s.levels = {measured(count1, 1), measured(count2, 1)};
    s.cells = measured(cellCount, 0);
    long double cellSs = 0;
    for (size_t c = 0; c < cells; ++c)
        if (cellCount[c] > 0) cellSs += cellSum[c] * cellSum[c] / cellCount[c];
    s.ssCells = static_cast<double>(std::max(cellSs - cf, 0.0L));

    // The error of the cell model directly, each cell shifted by its own first measurement.
    std::vector<long double> within(cells), withinSquares(cells);
    for (const GrrMeasurement& x : m) {
        const size_t c = cellOf(x);
        const long double e = static_cast<long double>(x.value) - cellShift[c];
        within[c] += e;
        withinSquares[c] += e * e;
    }
    long double ssWithin = 0;
    for (size_t c = 0; c < cells; ++c)
        if (cellCount[c] > 0)
            ssWithin += std::max(withinSquares[c] - within[c] * within[c] / cellCount[c], 0.0L);
    s.ssWithinCells = static_cast<double>(ssWithin);

    std::vector<int> partIndex(sum1.size(), -1), operatorIndex(sum2.size(), -1),
        cellIndex(cells, -1);
    int parts = 0, operators = 0, cellsSeen = 0;
    for (size_t i = 0; i < sum1.size(); ++i)
        if (count1[i] > 0) partIndex[i] = parts++;
    for (size_t i = 0; i < sum2.size(); ++i)
        if (count2[i] > 0) operatorIndex[i] = operators++;
    for (size_t c = 0; c < cells; ++c)
        if (cellCount[c] > 0) {
            cellIndex[c] = cellsSeen++;
            s.balanced = s.balanced && cellCount[c] == cellCount[cellOf(m.front())];
        }
    s.balanced = s.balanced && cellsSeen == parts * operators;
    for (const GrrMeasurement& x : m)
        s.measured.push_back({partIndex[static_cast<size_t>(x.part)],
                              operatorIndex[static_cast<size_t>(x.operator_)], cellIndex[cellOf(x)],
                              x.value});
    return s;
}

GrrEffect Row(std::string source, int df, double ss, std::optional<double> ms = std::nullopt) {
    GrrEffect e;
    e.source = std::move(source);
    e.df = df;
    e.ss = ss;
    e.ms = ms;
    return e;
}

double MeanSquare(const GrrEffect& e) {
    return e.df > 0 ? e.ss / e.df : 0;
}

// F = ms / denominator with its upper-tail p, when the ratio exists.
void Test(GrrEffect& e, double ms, double denominator, int df1, int df2) {
    if (!(denominator > 0) || df1 < 1 || df2 < 1) return;
    e.f = ms / denominator;
    // A NaN ratio (from sums of squares beyond the double range) has no p; the table shows 0.
    e.p = ResultOr(FUpperTail(df1, df2, *e.f), 0);
}

// Replications per part and operator, rounded half to even (the default rounding mode).
int Replications(int n, int parts, int operators) {
    return static_cast<int>(std::nearbyint(static_cast<double>(n) / parts / operators));
}

// The variance components a method gives: repeatability, operator, operator-by-part (none in a
// nested study; not separated by the Average and Range method) and part-to-part variances.
struct Components {
    double repeat2 = 0;
    double operator2 = 0;
    std::optional<double> interaction2;
    double part2 = 0;
    bool nested = false;
};

// The variance block: the standard deviations with their shares of the total variance
// (% contribution), of the total standard deviation (% Var) and of the tolerance (% Tol).
std::vector<GrrVariance> VarianceBlock(const Components& c, const GrrSettings& settings) {
    const double interaction2 = c.interaction2.value_or(0);
    const double reprod2 = c.operator2 + interaction2;
    const double grr2 = c.repeat2 + reprod2;
    const double tv2 = grr2 + c.part2;
    const double tv = std::sqrt(tv2);
    struct Source {
        const char* name;
        double variance;
        bool estimated;
    };
    std::vector<Source> rows = {{"Total Gage R&R", grr2, true},
                                {"Repeatability", c.repeat2, true},
                                {"Reproducibility", reprod2, true},
                                {"Operator", c.operator2, true}};
    if (!c.nested) rows.push_back({"Operator x Part", interaction2, c.interaction2.has_value()});
    rows.push_back({"Part-To-Part", c.part2, true});
    rows.push_back({"Total Variation", tv2, true});
    std::vector<GrrVariance> block;
    for (const Source& row : rows) {
        GrrVariance v;
        v.source = row.name;
        v.estimated = row.estimated;
        if (row.estimated) {
            v.stdev =
                row.name == std::string_view("Total Variation") ? tv : std::sqrt(row.variance);
            if (tv > 0) {
                v.pctContribution = 100 * row.variance / tv2;
                v.pctVar = 100 * v.stdev / tv;
            }
            if (settings.toleranceWidth > 0)
                v.pctTol = 100 * v.stdev * settings.sigmaMultiplier / settings.toleranceWidth;
        }
        block.push_back(std::move(v));
    }
    return block;
}

GrrVariance* RowNamed(std::vector<GrrVariance>& block, std::string_view name) {
    for (GrrVariance& v : block)
        if (v.source == name) return &v;
    return nullptr;
}

// Number of distinct categories (AIAG): ⌊1.41 PV / GRR⌋, at least 1 (1.41 is the manual's
// rounding of √2).
std::optional<int> DistinctCategories(const std::vector<GrrVariance>& block) {
    if (block.empty()) return std::nullopt;
    const double grr = block.front().stdev;
    const double pv = block[block.size() - 2].stdev;
    if (!(grr > 0)) return std::nullopt;
    const double ratio = 1.41 * pv / grr;
    if (!std::isfinite(ratio)) return std::nullopt;
    return std::max(1, static_cast<int>(std::floor(ratio)));
}

// Fills the variance block of `a` from the components and adds its number of distinct
// categories.
void SetVariance(GrrAnalysis& a, const Components& c, const GrrSettings& settings) {
    a.variance = VarianceBlock(c, settings);
    a.ndc = DistinctCategories(a.variance);
}

const char* const kNoIntervalsUnbalanced = "none: the study is unbalanced (REML components)";
const char* const kNoIntervalsAverageRange = "none: Average and Range method";

void SetInterval(GrrAnalysis& a, std::string_view row, std::optional<VarianceInterval> interval) {
    if (GrrVariance* v = RowNamed(a.variance, row)) v->interval = interval;
}

// MLS intervals of a balanced crossed study (Burdick & Larsen 1997; Burdick, Borror &
// Montgomery 2005, chapter 4). S_P², S_O², S_PO², S_E² and the expected mean squares
// E[S_P²] = s_E + r s_PO + o r s_P, E[S_O²] = s_E + r s_PO + p r s_O, E[S_PO²] = s_E + r s_PO:
//   s_P = (S_P² - S_PO²)/(o r), s_O = (S_O² - S_PO²)/(p r), s_PO = (S_PO² - S_E²)/r,
//   GRR = (S_O² + (p - 1) S_PO² + p (r - 1) S_E²)/(p r),
//   total = (p S_P² + o S_O² + (p o - p - o) S_PO² + p o (r - 1) S_E²)/(p o r).
// With the interaction pooled (`interaction` empty) the pooled error takes the place of S_PO²
// and of S_E², and s_PO is not estimated. Reproducibility is a sum of positive and negative mean
// squares of three terms; without the interaction it equals s_O and shares its interval, with it
// none is given. %GRR = 100 sqrt(1 - rho_P) from the interval of rho_P (`PartShareInterval`).
void CrossedIntervals(GrrAnalysis& a, MeanSquareDf sP, MeanSquareDf sO,
                      std::optional<MeanSquareDf> interaction, MeanSquareDf error, int p, int o,
                      int r, const GrrSettings& settings) {
    const double conf = settings.confidence;
    a.confidence = conf;
    a.intervalMethod = "MLS (Burdick & Larsen)";
    const double pr = static_cast<double>(p) * r, orr = static_cast<double>(o) * r;
    const double por = pr * o;
    const MeanSquareDf d = interaction.value_or(error);
    SetInterval(a, "Repeatability", MlsSum({{1.0, error}}, conf));
    SetInterval(a, "Operator", MlsDifference(1 / pr, sO, 1 / pr, d, conf));
    SetInterval(a, "Part-To-Part", MlsDifference(1 / orr, sP, 1 / orr, d, conf));
    std::optional<VarianceInterval> share;
    if (interaction) {
        SetInterval(a, "Operator x Part", MlsDifference(1.0 / r, d, 1.0 / r, error, conf));
        SetInterval(a, "Total Gage R&R",
                    MlsSum({{1 / pr, sO}, {(p - 1) / pr, d}, {(r - 1.0) / r, error}}, conf));
        SetInterval(
            a, "Total Variation",
            MlsSum(
                {{1 / orr, sP}, {1 / pr, sO}, {(p * o - p - o) / por, d}, {(r - 1.0) / r, error}},
                conf));
        share = PartShareInterval(sP, sO, d, error, 1, p - 1, p * (r - 1.0), p, o, conf);
    } else {
        if (GrrVariance* v = RowNamed(a.variance, "Operator"))
            SetInterval(a, "Reproducibility", v->interval);
        SetInterval(a, "Total Gage R&R", MlsSum({{1 / pr, sO}, {(pr - 1) / pr, d}}, conf));
        SetInterval(a, "Total Variation",
                    MlsSum({{1 / orr, sP}, {1 / pr, sO}, {(por - p - o) / por, d}}, conf));
        share = PartShareInterval(sP, sO, d, {}, 1, pr - 1, 0, p, o, conf);
    }
    if (share)
        a.pctGrrInterval =
            VarianceInterval{100 * std::sqrt(1 - share->upper), 100 * std::sqrt(1 - share->lower)};
}

// MLS intervals of a balanced nested study: E[S_O²] = s_E + r s_P(O) + p r s_O,
// E[S_P(O)²] = s_E + r s_P(O): s_O = (S_O² - S_P(O)²)/(p r), s_P(O) = (S_P(O)² - S_E²)/r, total =
// S_O²/(p r) + (1/r - 1/(p r)) S_P(O)² + (1 - 1/r) S_E². The gauge variance s_O + s_E mixes signs
// over three mean squares: no interval for it, nor for %GRR.
void NestedIntervals(GrrAnalysis& a, MeanSquareDf sO, MeanSquareDf sPo, MeanSquareDf error,
                     double pr, double r, const GrrSettings& settings) {
    const double conf = settings.confidence;
    a.confidence = conf;
    a.intervalMethod = "MLS (Burdick & Larsen); none for the gauge R&R of a nested study";
    SetInterval(a, "Repeatability", MlsSum({{1.0, error}}, conf));
    SetInterval(a, "Operator", MlsDifference(1 / pr, sO, 1 / pr, sPo, conf));
    if (GrrVariance* v = RowNamed(a.variance, "Operator"))
        SetInterval(a, "Reproducibility", v->interval);
    SetInterval(a, "Part-To-Part", MlsDifference(1 / r, sPo, 1 / r, error, conf));
    SetInterval(a, "Total Variation",
                MlsSum({{1 / pr, sO}, {1 / r - 1 / pr, sPo}, {1 - 1 / r, error}}, conf));
}

// The factor rows (columns holding a label) and whether the interaction is analysed.
struct Effects {
    std::vector<GrrEffect> factors;
    std::array<int, 2> rowOf{-1, -1}; // index of factor column 1 and 2 in `factors`
    bool interaction = false;
};

Effects FactorEffects(const GrrStudy& study, const StudySums& sums) {
    Effects e;
    for (int s = 0; s < 2; ++s) {
        if (study.levels[static_cast<size_t>(s)] <= 0) continue;
        const int levels = sums.levels[static_cast<size_t>(s)];
        e.rowOf[static_cast<size_t>(s)] = static_cast<int>(e.factors.size());
        e.factors.push_back(Row(study.names[static_cast<size_t>(s)], levels - 1,
                                sums.ssFactor[static_cast<size_t>(s)]));
    }
    e.interaction = study.interaction && e.rowOf[0] >= 0 && e.rowOf[1] >= 0;
    return e;
}

// The error of the model with the given effects: directly from the cells when the effects
// exhaust the cell model, else by difference (never below 0).
double ErrorSs(const StudySums& sums, const std::vector<GrrEffect>& effects, bool cellModel) {
    if (cellModel) return sums.ssWithinCells;
    double ss = sums.ssTotal;
    for (const GrrEffect& e : effects) ss -= e.ss;
    return std::max(ss, 0.0);
}

int DfSum(const std::vector<GrrEffect>& effects) {
    int df = 0;
    for (const GrrEffect& e : effects) df += e.df;
    return df;
}

// What the crossed and the nested analysis start from: the sums of the measurements that take
// part, the factor rows and the total degrees of freedom.
struct AnovaStart {
    StudySums sums;
    Effects effects;
    int dfTotal = 0;
};

// The shared start of both analyses; also sets the row counts of `a`. Nothing when the study has
// fewer than two measurements (the analysis stays empty).
std::optional<AnovaStart> StartAnova(const GrrStudy& study, GrrAnalysis& a) {
    AnovaStart start;
    start.sums = SumsOf(study);
    if (start.sums.n <= 1) return std::nullopt;
    start.effects = FactorEffects(study, start.sums);
    a.factorRows = static_cast<int>(start.effects.factors.size());
    a.interactionRows = start.effects.interaction ? 1 : 0;
    start.dfTotal = start.sums.n - 1;
    return start;
}

// An ANOVA table: the effect rows, then the error and the total.
std::vector<GrrEffect> AnovaTable(std::vector<GrrEffect> rows, int dfE, double ssE, double msE,
                                  const AnovaStart& start) {
    rows.push_back(Row("e", dfE, ssE, msE));
    rows.push_back(Row("Total", start.dfTotal, start.sums.ssTotal));
    return rows;
}

// F of a mean square against a synthesised denominator sum_i weight_i MS_i (Satterthwaite 1946:
// denominator degrees of freedom D^2 / sum_i (weight_i MS_i)^2 / df_i), the test of a random
// effect in an unbalanced study where no single mean square has the expectation the effect's
// has under its null hypothesis. No F when the denominator is not positive.
struct MeanSquareTerm {
    double weight;
    double ms;
    int df;
};

void SynthesisedTest(GrrEffect& e, std::initializer_list<MeanSquareTerm> terms) {
    double denominator = 0;
    double spread = 0;
    for (const MeanSquareTerm& t : terms) {
        if (t.weight == 0) continue;
        if (t.df < 1) return;
        denominator += t.weight * t.ms;
        spread += t.weight * t.ms * t.weight * t.ms / t.df;
    }
    if (!(denominator > 0) || !(spread > 0) || e.df < 1 || !e.ms) return;
    const double df2 = denominator * denominator / spread;
    e.f = *e.ms / denominator;
    if (!std::isfinite(*e.f) || !std::isfinite(df2)) {
        e.f.reset();
        return;
    }
    const boost::math::fisher_f_distribution<double> f(e.df, df2);
    e.p = boost::math::cdf(boost::math::complement(f, *e.f));
}

// The crossed study whose part-operator cells are not all measured equally often. The sums of
// squares are sequential (parts, operators adjusted for parts, the interaction adjusted for
// both), each F is taken against the combination of mean squares whose expectation equals the
// effect's under its null hypothesis (the interaction against the error exactly; operators and
// parts against a Satterthwaite denominator built from the expected mean squares, which is the
// interaction mean square itself in a balanced study), and the variance components are the REML
// estimates of the random-effects model, with or without the interaction as it is retained.
GrrAnalysis CrossedUnbalanced(const AnovaStart& start, const GrrSettings& settings, GrrAnalysis a) {
    const auto& [sums, e, dfTotal] = start;
    a.unbalanced = true;
    const int p = sums.levels[0];
    const int o = sums.levels[1];
    const SequentialAnova seq = SequentialCrossedAnova(sums.measured, p, o, sums.cells);
    std::vector<GrrEffect> effects = e.factors;
    effects.push_back(Row("Interaction", seq.df[2], seq.ss[2]));
    GrrEffect& parts = effects[static_cast<size_t>(e.rowOf[0])];
    GrrEffect& operators = effects[static_cast<size_t>(e.rowOf[1])];
    parts.df = seq.df[0];
    parts.ss = sums.ssFactor[0];
    operators.df = seq.df[1];
    operators.ss = seq.ss[1];
    const int dfE = sums.n - sums.cells;
    const double ssE = sums.ssWithinCells;
    const double msE = dfE > 0 ? ssE / dfE : 0;
    GrrEffect& interaction = effects.back();
    for (GrrEffect& row : effects) row.ms = MeanSquare(row);
    const double msO = *operators.ms, msPo = *interaction.ms;
    const auto& c = seq.emsCoefficient;
    Test(interaction, msPo, msE, interaction.df, dfE);
    // Operators: E[MS_o] = s2_e + c_oo s2_o + c_oi s2_i; under s2_o = 0 that is
    // w MS_i + (1 - w) MS_e with w = c_oi / c_ii.
    const double wO = c[2][2] > 0 ? c[1][2] / c[2][2] : 0;
    SynthesisedTest(operators, {{wO, msPo, interaction.df}, {1 - wO, msE, dfE}});
    // Parts, entered first, also carry some operator variance in an unbalanced study.
    const double wPO = c[1][1] > 0 ? c[0][1] / c[1][1] : 0;
    const double wPI = c[2][2] > 0 ? (c[0][2] - wPO * c[1][2]) / c[2][2] : 0;
    SynthesisedTest(
        parts, {{wPO, msO, operators.df}, {wPI, msPo, interaction.df}, {1 - wPO - wPI, msE, dfE}});
    if (!(msE > 0) && !(msPo > 0))
        for (GrrEffect& row : effects) row.ms.reset();
    a.anova = AnovaTable(effects, dfE, ssE, msE, start);

    a.interactionRetained = !(interaction.p && *interaction.p > settings.poolP);
    if (!a.interactionRetained) {
        const int dfPooled = dfE + interaction.df;
        const double ssPooled = ssE + interaction.ss;
        const double msPooled = dfPooled > 0 ? ssPooled / dfPooled : 0;
        std::vector<GrrEffect> factors;
        for (const GrrEffect& factor : e.factors) factors.push_back(Row(factor.source, 0, 0));
        GrrEffect& pooledParts = factors[static_cast<size_t>(e.rowOf[0])];
        GrrEffect& pooledOperators = factors[static_cast<size_t>(e.rowOf[1])];
        pooledParts.df = parts.df;
        pooledParts.ss = parts.ss;
        pooledOperators.df = operators.df;
        pooledOperators.ss = operators.ss;
        if (msPooled > 0) {
            for (GrrEffect& row : factors) row.ms = MeanSquare(row);
            Test(pooledOperators, *pooledOperators.ms, msPooled, pooledOperators.df, dfPooled);
            SynthesisedTest(pooledParts, {{wPO, msO, operators.df}, {1 - wPO, msPooled, dfPooled}});
        }
        a.anovaNoInteraction = AnovaTable(std::move(factors), dfPooled, ssPooled, msPooled, start);
    }

    if (parts.df <= 0 || operators.df <= 0 || !(ssE > 0) || dfE <= 0) return a;
    std::vector<RemlObservation> data;
    for (const CrossedObservation& x : sums.measured)
        data.push_back({a.interactionRetained ? std::vector<int>{x.part, x.operator_, x.cell}
                                              : std::vector<int>{x.part, x.operator_},
                        x.value});
    // The search starts from the moment estimates of the sequential table (E[MS] = MS solved
    // from the last term up, negative estimates set to 0), as ratios to the error variance.
    const double msP = *parts.ms;
    const double msError =
        a.interactionRetained ? msE : (ssE + interaction.ss) / (dfE + interaction.df);
    std::vector<double> from;
    if (msError > 0) {
        const double interaction2 =
            a.interactionRetained && c[2][2] > 0 ? std::max((msPo - msE) / c[2][2], 0.0) : 0;
        const double operator2 =
            c[1][1] > 0 ? std::max((msO - msError - c[1][2] * interaction2) / c[1][1], 0.0) : 0;
        const double part2 =
            c[0][0] > 0
                ? std::max((msP - msError - c[0][1] * operator2 - c[0][2] * interaction2) / c[0][0],
                           0.0)
                : 0;
        from = {part2 / msError, operator2 / msError};
        if (a.interactionRetained) from.push_back(interaction2 / msError);
    }
    const std::optional<RemlFit> fit = FitReml(
        data, a.interactionRetained ? std::vector<int>{p, o, sums.cells} : std::vector<int>{p, o},
        from);
    if (!fit) return a;
    SetVariance(a,
                {fit->residual, fit->components[1],
                 a.interactionRetained ? fit->components[2] : 0.0, fit->components[0], false},
                settings);
    a.intervalMethod = kNoIntervalsUnbalanced;
    return a;
}

} // namespace

GrrAnalysis CrossedGrrAnova(const GrrStudy& study, const GrrSettings& settings) {
    GrrAnalysis a;
    const std::optional<AnovaStart> start = StartAnova(study, a);
    if (!start) return a;
    const auto& [sums, e, dfTotal] = *start;
    if (e.interaction && !sums.balanced) return CrossedUnbalanced(*start, settings, a);

    std::vector<GrrEffect> effects = e.factors;
    if (e.interaction)
        // (p - 1)(o - 1) when every part-operator cell is measured; each empty cell takes one
        // degree of freedom from the interaction, none from the error (N - cells).
        effects.push_back(Row("Interaction",
                              std::max(sums.cells - sums.levels[0] - sums.levels[1] + 1, 0),
                              std::max(sums.ssCells - sums.ssFactor[0] - sums.ssFactor[1], 0.0)));
    const int dfE = dfTotal - DfSum(effects);
    const double ssE = ErrorSs(sums, effects, e.interaction);
    const double msE = dfE > 0 ? ssE / dfE : 0;

    // Parts and operators against the interaction mean square when the interaction is in the
    // model (two-way random effects), else against the error; the interaction against the error.
    const GrrEffect* interaction = e.interaction ? &effects.back() : nullptr;
    const double msPo = interaction ? MeanSquare(*interaction) : 0;
    // A zero error mean square leaves the interaction without F, but parts and operators are
    // still tested against a positive interaction mean square.
    if (msE > 0 || msPo > 0)
        for (GrrEffect& row : effects) {
            row.ms = MeanSquare(row);
            if (interaction && &row != interaction)
                Test(row, *row.ms, msPo, row.df, interaction->df);
            else
                Test(row, *row.ms, msE, row.df, dfE);
        }
    a.anova = AnovaTable(effects, dfE, ssE, msE, *start);

    // The interaction is pooled when its p exceeds "Min p"; without a p it stays.
    const std::optional<double> pInt = interaction ? effects.back().p : std::nullopt;
    a.interactionRetained = !(pInt && *pInt > settings.poolP);
    if (!a.interactionRetained) {
        const int dfPooled = dfE + interaction->df;
        const double ssPooled = ssE + interaction->ss;
        const double msPooled = dfPooled > 0 ? ssPooled / dfPooled : 0;
        std::vector<GrrEffect> factors;
        for (const GrrEffect& factor : e.factors) {
            GrrEffect row = Row(factor.source, factor.df, factor.ss);
            if (msPooled > 0) {
                row.ms = MeanSquare(row);
                Test(row, *row.ms, msPooled, row.df, dfPooled);
            }
            factors.push_back(row);
        }
        a.anovaNoInteraction = AnovaTable(std::move(factors), dfPooled, ssPooled, msPooled, *start);
    }

    if (!interaction || dfTotal <= 0) return a;
    const GrrEffect& parts = effects[static_cast<size_t>(e.rowOf[0])];
    const GrrEffect& operators = effects[static_cast<size_t>(e.rowOf[1])];
    const int p = sums.levels[0];
    const int o = sums.levels[1];
    const int r = Replications(sums.n, p, o);
    if (parts.df <= 0 || operators.df <= 0 || r < 1) return a;
    const double msP = MeanSquare(parts);
    const double msO = MeanSquare(operators);
    const MeanSquareDf sP{msP, parts.df}, sO{msO, operators.df};
    if (a.interactionRetained) {
        if (!(msE > 0)) return a;
        SetVariance(a,
                    {msE, std::max(0.0, (msO - msPo) / (p * r)), std::max(0.0, (msPo - msE) / r),
                     std::max(0.0, (msP - msPo) / (o * r)), false},
                    settings);
        CrossedIntervals(a, sP, sO, MeanSquareDf{msPo, interaction->df}, {msE, dfE}, p, o, r,
                         settings);
    } else {
        if (dfE <= 0 || interaction->df <= 0) return a;
        const double msPooled = (ssE + interaction->ss) / (dfE + interaction->df);
        SetVariance(a,
                    {msPooled, std::max(0.0, (msO - msPooled) / (p * r)), 0.0,
                     std::max(0.0, (msP - msPooled) / (o * r)), false},
                    settings);
        CrossedIntervals(a, sP, sO, std::nullopt, {msPooled, dfE + interaction->df}, p, o, r,
                         settings);
    }
    if (settings.method == GrrMethod::AverageRange) {
        const std::optional<AverageRangeResult> ar = AverageAndRange(sums.measured, p, o);
        if (!ar) return a;
        SetVariance(a, {ar->ev * ar->ev, ar->av * ar->av, std::nullopt, ar->pv * ar->pv, false},
                    settings);
        a.method = GrrMethod::AverageRange;
        a.averageRange = ar;
        a.pctGrrInterval.reset();
        a.intervalMethod = kNoIntervalsAverageRange;
    }
    return a;
}

GrrAnalysis NestedGrrAnova(const GrrStudy& study, const GrrSettings& settings) {
    GrrAnalysis a;
    a.nested = true;
    a.interactionRetained = true;
    const std::optional<AnovaStart> start = StartAnova(study, a);
    if (!start) return a;
    const auto& [sums, e, dfTotal] = *start;
    std::vector<GrrEffect> effects = e.factors;
    const int operatorsDf = e.rowOf[1] >= 0 ? effects[static_cast<size_t>(e.rowOf[1])].df : 0;

    // The parts within the operators are the distinct operator-part pairs measured, whether part
    // labels repeat under each operator or run straight through: their degrees of freedom are
    // cells - operators, their sum of squares the cells' less the operators'.
    if (e.interaction) {
        GrrEffect& parts = effects[static_cast<size_t>(e.rowOf[0])];
        parts.source = "Part (Operator)";
        parts.df = sums.cells - sums.levels[1];
        parts.ss = std::max(sums.ssCells - sums.ssFactor[1], 0.0);
    }
    const int dfE = e.interaction ? sums.n - sums.cells : dfTotal - DfSum(effects);
    const double ssE = ErrorSs(sums, effects, e.interaction);
    const double msE = dfE > 0 ? ssE / dfE : 0;
    // With a zero error mean square the operators are still tested against a positive mean
    // square of the parts within operators.
    if (msE > 0 || (e.interaction && MeanSquare(effects[0]) > 0))
        for (size_t s = 0; s < effects.size(); ++s) {
            GrrEffect& row = effects[s];
            row.ms = MeanSquare(row);
            if (s == 0)
                Test(row, *row.ms, msE, row.df, dfE);
            else // operators against the parts within operators
                Test(row, *row.ms, *effects[0].ms, row.df, effects[0].df);
        }
    a.anova = AnovaTable(effects, dfE, ssE, msE, *start);

    const GrrEffect& partsWithin = effects[static_cast<size_t>(std::max(e.rowOf[0], 0))];
    if (!e.interaction || operatorsDf <= 0 || partsWithin.df <= 0 || !(msE > 0)) return a;
    // Operators with different numbers of parts, or parts measured different numbers of times:
    // the mean squares' expectations no longer have one replication count, and the components
    // are the REML estimates of the nested random-effects model (operators, parts within them).
    std::vector<int> partsOf(static_cast<size_t>(sums.levels[1]), 0);
    std::vector<int> countOf(static_cast<size_t>(sums.cells), 0);
    for (const CrossedObservation& x : sums.measured) {
        if (countOf[static_cast<size_t>(x.cell)]++ == 0)
            ++partsOf[static_cast<size_t>(x.operator_)];
    }
    a.unbalanced =
        std::adjacent_find(partsOf.begin(), partsOf.end(), std::not_equal_to<>()) !=
            partsOf.end() ||
        std::adjacent_find(countOf.begin(), countOf.end(), std::not_equal_to<>()) != countOf.end();
    if (a.unbalanced) {
        std::vector<RemlObservation> data;
        for (const CrossedObservation& x : sums.measured)
            data.push_back({{x.operator_, x.cell}, x.value});
        if (const std::optional<RemlFit> fit = FitReml(data, {sums.levels[1], sums.cells})) {
            SetVariance(a,
                        {fit->residual, fit->components[0], std::nullopt, fit->components[1], true},
                        settings);
            a.intervalMethod = kNoIntervalsUnbalanced;
        }
        return a;
    }
    // Expected mean squares of the nested model: measurements per part r = N / cells and per
    // operator N / o (p r of a balanced study with p parts per operator).
    const double r = static_cast<double>(sums.n) / sums.cells;
    const double perOperator = static_cast<double>(sums.n) / sums.levels[1];
    const double msPo = MeanSquare(partsWithin);
    const double msO = MeanSquare(effects[static_cast<size_t>(e.rowOf[1])]);
    SetVariance(a,
                {msE, std::max(0.0, (msO - msPo) / perOperator), std::nullopt,
                 std::max(0.0, (msPo - msE) / r), true},
                settings);
    NestedIntervals(a, {msO, effects[static_cast<size_t>(e.rowOf[1])].df}, {msPo, partsWithin.df},
                    {msE, dfE}, perOperator, r, settings);
    return a;
}

} // namespace statrix
