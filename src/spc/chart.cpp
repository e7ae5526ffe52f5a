// The control charts (see chart.h).
//
// Variables charts (Montgomery, "Introduction to Statistical Quality Control", 7th ed., ch. 6;
// AIAG, "Statistical Process Control", 2nd ed., 2005; ISO 7870-2:2013):
//   I-MR    points x, limits μ ± 3σ with σ = MR̄/d₂(w), MR of w points; MR panel d₂σ with limits
//           max(0, d₂ − 3d₃)σ and (d₂ + 3d₃)σ.
//   Xbar-R  points x̄ᵢ, limits x̿ ± 3σ/√nᵢ; R panel d₂(nᵢ)σ, max(0, d₂ − 3d₃)σ, (d₂ + 3d₃)σ.
//   Xbar-S  as Xbar-R with the S panel c₄(nᵢ)σ, (c₄ ∓ 3√(1 − c₄²))σ.
//   With equal subgroups these are the tabled A₂, D₃, D₄, A₃, B₃, B₄ limits; with unequal ones
//   each subgroup has its own (stepped) limits. x̿ is the mean of all values. σ within is
//   the mean of Rᵢ/d₂(nᵢ) (R̄/d₂), the mean of Sᵢ/c₄(nᵢ) (S̄/c₄), or the pooled standard deviation
//   over c₄(Σ(nᵢ − 1) + 1), which makes it unbiased (Montgomery sec. 6.3.2; ISO 7870-2 annex).
// Attributes charts (Montgomery ch. 7), p̄ = Σd/Σn and ū = Σc/Σn of the stage:
//   P  p̄ ± 3√(p̄(1 − p̄)/nᵢ);  NP  nᵢp̄ ± 3√(nᵢp̄(1 − p̄));  U  ū ± 3√(ū/nᵢ);  C  nᵢū ± 3√(nᵢū)
//   (nᵢ units, 1 without a units column, when ū is c̄); a lower limit below 0 is set to 0.
// Time-weighted charts (Montgomery ch. 9), on the subgroup means with σᵢ = σ/√nᵢ:
//   EWMA   zᵢ = λx̄ᵢ + (1 − λ)zᵢ₋₁, z₀ = μ, limits μ ± L√vᵢ with the exact variance
//          vᵢ = λ²σᵢ² + (1 − λ)²vᵢ₋₁ (λ/(2 − λ)(1 − (1 − λ)²ⁱ)σ² with equal subgroups).
//   CUSUM  Cᵢ⁺ = max(0, x̄ᵢ − μ − kσᵢ + Cᵢ₋₁⁺), Cᵢ⁻ = max(0, μ − kσᵢ − x̄ᵢ + Cᵢ₋₁⁻), decision
//          interval ±hσᵢ; both sums start at 0.
// Each stage estimates its own centre and sigma (or takes the known ones) and starts its moving
// ranges, EWMA and sums afresh.
#include "spc/chart.h"

#include "numeric/chartconstants.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace statrix::spc {

namespace {

// Ties a chart kind to its two texts: `name` is the key that KindFromName matches, `title` also
// serves Run as the main panel's name for attributes charts.
struct KindInfo {
    ChartKind kind;
    const char* name;
    const char* title;
};
// The first entry doubles as the fallback of Info, so moving another kind to the front changes
// what a kind absent from the table resolves to.
constexpr KindInfo kKinds[] = {{ChartKind::IMR, "imr", "I-MR"},
                               {ChartKind::XbarR, "xbar-r", "Xbar-R"},
                               {ChartKind::XbarS, "xbar-s", "Xbar-S"},
                               {ChartKind::P, "p", "P"},
                               {ChartKind::NP, "np", "NP"},
                               {ChartKind::C, "c", "C"},
                               {ChartKind::U, "u", "U"},
                               {ChartKind::EWMA, "ewma", "EWMA"},
                               {ChartKind::CUSUM, "cusum", "CUSUM"}};

// Returns a reference into the static table, so the texts handed out by KindName and KindTitle
// stay valid for the whole run.
const KindInfo& Info(ChartKind kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    return kKinds[0];
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Words a stage for messages: label A gives stage "A", while the empty label of an unstaged chart
// reads "the chart".
std::string StageName(const std::string& label) {
    return label.empty() ? std::string("the chart") : "stage " + Quoted(label);
}

// Needs at least one value, since it divides by the size; Run leaves out empty subgroups before
// the means are taken.
double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Sample standard deviation (n − 1), two passes for accuracy.
double StandardDeviation(const std::vector<double>& v) {
    const double m = Mean(v);
    double ss = 0;
    for (double x : v) ss += (x - m) * (x - m);
    // Needs two values or more: with one, the division is 0 / 0. Callers skip subgroups below two
    // for that reason.
    return std::sqrt(ss / static_cast<double>(v.size() - 1));
}

// The vector must not be empty, because both iterators are dereferenced.
double Range(const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

// The stages: runs of consecutive subgroups with the same label (a label that comes back after
// another one starts a new stage).
struct StageSpan {
    std::string label;
    // Both ends are inclusive, so a stage holds last - first + 1 subgroups.
    int first = 0, last = 0; // subgroup indices
};
// Labels A A B A give the spans 0-1, 2-2 and 3-3. The spans follow the input order and cover every
// subgroup without gaps, which lets the stage methods append their points in order.
std::vector<StageSpan> SplitStages(const std::vector<Subgroup>& subgroups) {
    std::vector<StageSpan> spans;
    for (int i = 0; i < static_cast<int>(subgroups.size()); ++i) {
        // The empty test must come first, as back() is not allowed on an empty vector.
        if (spans.empty() || subgroups[i].stage != spans.back().label)
            spans.push_back({subgroups[i].stage, i, i});
        else
            spans.back().last = i;
    }
    return spans;
}

// `sigma` here is the standard deviation of the plotted value itself (the standard error on an
// Xbar panel), not the sigma within; Tests divides by it to get the distance in zones. A subgroup
// without rows gets row 0.
ChartPoint MakePoint(const Subgroup& g, int index, int stage, double value, double centre,
                     std::optional<double> lcl, std::optional<double> ucl, double sigma) {
    ChartPoint p;
    p.subgroup = index;
    p.row = g.rows.empty() ? 0 : g.rows.front();
    p.stage = stage;
    p.n = static_cast<int>(g.values.size());
    p.size = g.size;
    p.value = value;
    p.centre = centre;
    p.lcl = lcl;
    p.ucl = ucl;
    p.sigma = sigma;
    return p;
}

// The stage lines of a panel: the centre and limits shared by all of a stage's points, each
// empty where they step.
void FillPanelStages(ChartPanel& panel, int stages) {
    // A stage without points in this panel keeps its default entry. That happens on a range panel
    // when a stage has only single values and sigma is known.
    panel.stages.assign(stages, {});
    std::vector<bool> seen(stages, false), centreSame(stages, true), lclSame(stages, true),
        uclSame(stages, true);
    for (const ChartPoint& p : panel.points) {
        PanelStage& s = panel.stages[p.stage];
        if (!seen[p.stage]) {
            seen[p.stage] = true;
            s = {p.centre, p.lcl, p.ucl};
            continue;
        }
        // Exact comparison is enough here: points with equal sizes go through the same arithmetic
        // and give the same bits. Each point is held against the stage's first one.
        if (centreSame[p.stage] && s.centre != p.centre) centreSame[p.stage] = false;
        if (lclSame[p.stage] && s.lcl != p.lcl) lclSame[p.stage] = false;
        if (uclSame[p.stage] && s.ucl != p.ucl) uclSame[p.stage] = false;
    }
    // The stepped lines are emptied only after all points are compared, because the entries hold
    // the first point's values that the loop above compares with.
    for (int s = 0; s < stages; ++s) {
        if (!centreSame[s]) panel.stages[s].centre.reset();
        if (!lclSame[s]) panel.stages[s].lcl.reset();
        if (!uclSame[s]) panel.stages[s].ucl.reset();
    }
}

// The range panel's limits for subgroups of n at sigma σ: d₂σ, max(0, d₂ − 3d₃)σ, (d₂ + 3d₃)σ.
void RangeLimits(int n, double sigma, double& centre, double& lcl, double& ucl, double& sd) {
    // For n = 5, d₂ is 2.326 and d₃ 0.864: the lower limit 2.326 - 2.592 falls below 0 and becomes
    // 0, the upper is 4.918σ. From n = 7 on the lower limit is above 0.
    const double d2 = D2(n), d3 = D3(n);
    centre = d2 * sigma;
    lcl = std::max(0.0, d2 - 3 * d3) * sigma;
    ucl = (d2 + 3 * d3) * sigma;
    sd = d3 * sigma;
}

// The S panel's counterpart of RangeLimits. For n = 5, c₄ is 0.940 and the spread √(1 - c₄²) is
// 0.341, so the lower limit is cut to 0 and the upper is about 1.964σ.
void SLimits(int n, double sigma, double& centre, double& lcl, double& ucl, double& sd) {
    const double c4 = C4(n);
    // The max keeps a c₄ that rounds to just above 1 from turning the root into NaN.
    const double s = std::sqrt(std::max(0.0, 1 - c4 * c4));
    centre = c4 * sigma;
    lcl = std::max(0.0, c4 - 3 * s) * sigma;
    ucl = (c4 + 3 * s) * sigma;
    sd = s * sigma;
}

// Computes one chart, once: Run fills groups_ and the stage list, the stage methods append points
// to the panels in result_, then the tests and the stage lines are worked out from those points.
// Results accumulate, so a second Run on the same object would add to the first.
class Builder {
public:
    explicit Builder(const ChartInput& in) : in_(in), opt_(in.options) {}

    ChartResult Run();

private:
    // Always returns false, so a bool method can end with `return Fail(...)`. Points collected so
    // far stay in result_; ComputeChart removes them from a refused chart.
    bool Fail(std::string message) {
        result_.message = std::move(message);
        return false;
    }
    bool CheckOptions();
    bool Individuals(const StageSpan& span, int stage);
    bool Subgroups(const StageSpan& span, int stage);
    bool Attributes(const StageSpan& span, int stage);
    bool TimeWeighted(const StageSpan& span, int stage);
    // Sigma within of a stage's subgroups (nᵢ >= 2 only) by `method`; false with a message.
    bool SubgroupSigma(const StageSpan& span, SigmaMethod method, double& sigma);
    // Sigma within of a stage of single values from moving ranges of `w` points.
    bool MovingRangeSigma(const StageSpan& span, double& sigma);
    bool StageSigma(const StageSpan& span, StageResult& stage, double& sigma);
    void Tests();
    bool Finite() const;

    // Both references point at the caller's input, which must outlive the builder.
    const ChartInput& in_;
    const ChartOptions& opt_;
    std::vector<Subgroup> groups_; // the input's, individuals charts one value per subgroup
    ChartResult result_;
};

// Checks only the options, before any data is read; the first rule broken supplies the message.
// The moving range length is checked for every chart kind, also for those that do not use it.
bool Builder::CheckOptions() {
    const ChartKind k = opt_.kind;
    if (opt_.movingRangeLength < 2 || opt_.movingRangeLength > 100)
        return Fail("the moving range spans 2 to 100 points");
    if (opt_.knownMean && !std::isfinite(*opt_.knownMean))
        return Fail("the known mean is no finite number");
    if (opt_.knownSigma && !(std::isfinite(*opt_.knownSigma) && *opt_.knownSigma > 0))
        return Fail("the known sigma must be above 0");
    // Attributes charts derive their spread from the centre, so a separate sigma or sigma method
    // would contradict it.
    if (IsAttributes(k)) {
        if (opt_.knownSigma)
            return Fail("an attributes chart takes its sigma from its centre: give only the "
                        "known mean");
        // For NP too the known mean is the proportion, not the count; Attributes multiplies it by
        // n. At exactly 0 or 1 the spread √(p(1 - p)) would be 0 and the limits would fall on the
        // centre.
        if (opt_.knownMean && (k == ChartKind::P || k == ChartKind::NP) &&
            !(*opt_.knownMean > 0 && *opt_.knownMean < 1))
            return Fail("the known proportion p-bar must lie between 0 and 1");
        if (opt_.knownMean && !(*opt_.knownMean > 0))
            return Fail("the known defects per unit must be above 0");
        if (opt_.sigma != SigmaMethod::Automatic)
            return Fail("an attributes chart has no sigma method to choose");
    }
    // Written as a negated condition so that NaN, which fails every comparison, is refused as
    // well. A lambda of 1 is allowed: the EWMA then equals the subgroup mean itself.
    if (k == ChartKind::EWMA &&
        !(opt_.lambda > 0 && opt_.lambda <= 1 && opt_.ewmaL > 0 && std::isfinite(opt_.ewmaL)))
        return Fail("the EWMA needs 0 < lambda <= 1 and L above 0");
    if (k == ChartKind::CUSUM && !(opt_.cusumK >= 0 && std::isfinite(opt_.cusumK) &&
                                   opt_.cusumH > 0 && std::isfinite(opt_.cusumH)))
        return Fail("the CUSUM needs k of 0 or more and h above 0");
    const SigmaMethod m = opt_.sigma;
    if (k == ChartKind::IMR && m != SigmaMethod::Automatic && m != SigmaMethod::MovingRange)
        return Fail("the I-MR chart estimates sigma from the moving range");
    // EWMA and CUSUM are not covered here, because whether the moving range suits them depends on
    // each stage's subgroups; StageSigma decides that.
    if ((k == ChartKind::XbarR || k == ChartKind::XbarS) && m == SigmaMethod::MovingRange)
        return Fail("subgroup charts estimate sigma from R-bar, S-bar or the pooled standard "
                    "deviation");
    return true;
}

// Reads only the first value of each subgroup, so it must be called for single values only;
// StageSigma makes sure of that.
bool Builder::MovingRangeSigma(const StageSpan& span, double& sigma) {
    const int w = opt_.movingRangeLength;
    const int count = span.last - span.first + 1;
    std::vector<double> x;
    x.reserve(count);
    for (int i = span.first; i <= span.last; ++i) x.push_back(groups_[i].values[0]);
    // CheckOptions has already ensured w >= 2, so an empty result can only mean that the stage has
    // fewer than w points.
    const std::optional<double> s = MovingRangeSigmaWithin(x, w);
    if (!s)
        return Fail(StageName(span.label) + " has " + std::to_string(count) +
                    (count == 1 ? " value" : " values") + ": a moving range of " +
                    std::to_string(w) + " needs at least " + std::to_string(w));
    sigma = *s;
    return true;
}

bool Builder::SubgroupSigma(const StageSpan& span, SigmaMethod method, double& sigma) {
    const std::optional<double> s = SubgroupSigmaWithin(
        std::span<const Subgroup>(groups_).subspan(span.first, span.last - span.first + 1), method);
    if (!s)
        return Fail("every subgroup of " + StageName(span.label) +
                    " has one value: sigma within needs subgroups of two or more (or a known "
                    "sigma); an individuals chart suits single values");
    sigma = *s;
    return true;
}

// Chooses and computes the sigma of one stage. On success the stage records both the figure and
// the method that was really used, never Automatic; on failure the stage is left as it was.
bool Builder::StageSigma(const StageSpan& span, StageResult& stage, double& sigma) {
    // A known sigma overrides any chosen method and skips the data checks below, so stages too
    // short or too uniform for an estimate still get limits.
    if (opt_.knownSigma) {
        sigma = *opt_.knownSigma;
        stage.method = SigmaMethod::Known;
        stage.sigma = sigma;
        return true;
    }
    // The + 1 turns the inclusive last index into an end iterator.
    const bool single = std::all_of(groups_.begin() + span.first, groups_.begin() + span.last + 1,
                                    [](const Subgroup& g) { return g.values.size() == 1; });
    SigmaMethod m = opt_.sigma;
    // EWMA and CUSUM follow the data: subgroup sizes 1, 1, 1 take the moving range, sizes 1, 4, 4
    // take R-bar. Xbar charts keep their own statistic even when all subgroups are single, and
    // SubgroupSigma then refuses with its advice.
    if (m == SigmaMethod::Automatic)
        m = opt_.kind == ChartKind::XbarS             ? SigmaMethod::SBar
            : opt_.kind == ChartKind::XbarR           ? SigmaMethod::RBar
            : (opt_.kind == ChartKind::IMR || single) ? SigmaMethod::MovingRange
                                                      : SigmaMethod::RBar;
    // Mostly reached by EWMA and CUSUM with the moving range chosen by hand: one larger subgroup
    // in the stage is enough to refuse it.
    if (m == SigmaMethod::MovingRange && !single)
        return Fail("the moving range estimates sigma of single values; these subgroups need "
                    "R-bar, S-bar or the pooled standard deviation");
    const bool ok = m == SigmaMethod::MovingRange ? MovingRangeSigma(span, sigma)
                                                  : SubgroupSigma(span, m, sigma);
    if (!ok) return false;
    // The negated form also catches NaN. A sigma of 0 would collapse all limits onto the centre
    // and leave the tests without zones.
    if (!(sigma > 0))
        return Fail("sigma within of " + StageName(span.label) +
                    " is 0 (the values do not vary within subgroups or from point to point): "
                    "the chart has no limits");
    stage.method = m;
    stage.sigma = sigma;
    return true;
}

// Appends the stage's points to the main panel and its moving ranges to the second, which Run must
// have created before.
bool Builder::Individuals(const StageSpan& span, int s) {
    StageResult& stage = result_.stages[s];
    double sigma = 0;
    if (!StageSigma(span, stage, sigma)) return false;
    std::vector<double> x;
    for (int i = span.first; i <= span.last; ++i) x.push_back(groups_[i].values[0]);
    const double mu = opt_.knownMean.value_or(Mean(x));
    stage.mean = mu;
    for (int i = span.first; i <= span.last; ++i)
        result_.main.points.push_back(MakePoint(groups_[i], i, s, groups_[i].values[0], mu,
                                                mu - 3 * sigma, mu + 3 * sigma, sigma));
    const int w = opt_.movingRangeLength;
    double centre, lcl, ucl, sd;
    // One call serves the whole stage, since every moving range spans the same w points.
    RangeLimits(w, sigma, centre, lcl, ucl, sd);
    // The first range ends at the stage's w-th point, so no range reaches back into the stage
    // before: with w = 3 and first = 10 it stands at 12 and covers 10 to 12. With a known sigma a
    // stage may be shorter than w; it then gets no ranges.
    for (int i = span.first + w - 1; i <= span.last; ++i) {
        double lo = groups_[i].values[0], hi = lo;
        for (int j = i - w + 1; j < i; ++j) {
            lo = std::min(lo, groups_[j].values[0]);
            hi = std::max(hi, groups_[j].values[0]);
        }
        result_.second->points.push_back(
            MakePoint(groups_[i], i, s, hi - lo, centre, lcl, ucl, sd));
    }
    return true;
}

bool Builder::Subgroups(const StageSpan& span, int s) {
    StageResult& stage = result_.stages[s];
    double sigma = 0;
    if (!StageSigma(span, stage, sigma)) return false;
    // Summing the values weights each subgroup by its size: for {1, 3} and {5} the centre is 9 / 3
    // = 3, while the mean of the two means would be 3.5.
    double total = 0;
    for (int i = span.first; i <= span.last; ++i)
        for (double v : groups_[i].values) total += v;
    // stage.values was counted by Run before this call; dividing by it relies on that order.
    const double mu = opt_.knownMean.value_or(total / stage.values);
    stage.mean = mu;
    const bool ranges = opt_.kind == ChartKind::XbarR;
    for (int i = span.first; i <= span.last; ++i) {
        const Subgroup& g = groups_[i];
        const int n = static_cast<int>(g.values.size());
        // With σ = 2 and n = 4 the standard error is 1, so the limits lie 3 from the centre.
        // Unequal n give stepped limits.
        const double se = sigma / std::sqrt(static_cast<double>(n));
        result_.main.points.push_back(
            MakePoint(g, i, s, Mean(g.values), mu, mu - 3 * se, mu + 3 * se, se));
        // One value has neither range nor standard deviation, so the second panel can have fewer
        // points than the main one. Match points across panels by their subgroup index, not by
        // position.
        if (n < 2) continue;
        double centre, lcl, ucl, sd;
        if (ranges)
            RangeLimits(n, sigma, centre, lcl, ucl, sd);
        else
            SLimits(n, sigma, centre, lcl, ucl, sd);
        result_.second->points.push_back(MakePoint(
            g, i, s, ranges ? Range(g.values) : StandardDeviation(g.values), centre, lcl, ucl, sd));
    }
    return true;
}

// Run has already ensured one count per sample and sizes above 0, which the divisions here rely
// on. StageSigma is not called, so the stage's sigma is left unset.
bool Builder::Attributes(const StageSpan& span, int s) {
    StageResult& stage = result_.stages[s];
    const ChartKind k = opt_.kind;
    const bool proportion = k == ChartKind::P || k == ChartKind::NP;
    double counts = 0, sizes = 0;
    for (int i = span.first; i <= span.last; ++i) {
        counts += groups_[i].values[0];
        sizes += groups_[i].size;
    }
    // The centre is per unit for all four kinds; NP and C scale it by n below. Counts 3 and 5 in
    // samples of 100 give 0.04: the NP centre is 4, sd = √(100 · 0.04 · 0.96) = 1.96, and the
    // limits are 0 and 9.88.
    const double centre = opt_.knownMean.value_or(counts / sizes);
    stage.mean = centre;
    // Noted rather than refused: the spread is 0, the points are still plotted, and Tests marks
    // them as unusable for the zone tests.
    if (!opt_.knownMean && centre == 0)
        result_.notes.push_back(StageName(span.label) + " has no " +
                                (proportion ? "defectives" : "defects") +
                                ": its limits lie on the centre line 0");
    if (!opt_.knownMean && proportion && centre == 1)
        result_.notes.push_back(StageName(span.label) +
                                " has only defectives: its limits lie on the centre line");
    for (int i = span.first; i <= span.last; ++i) {
        const Subgroup& g = groups_[i];
        const double n = g.size, d = g.values[0];
        // These starting values suit NP and C, which plot the raw count; P and U replace `value`
        // with the rate and keep the per-unit centre.
        double value = d, c = centre, sd = 0;
        switch (k) {
        case ChartKind::P:
            value = d / n;
            sd = std::sqrt(centre * (1 - centre) / n);
            break;
        case ChartKind::NP:
            c = n * centre;
            sd = std::sqrt(n * centre * (1 - centre));
            break;
        case ChartKind::C:
            c = n * centre;
            sd = std::sqrt(n * centre);
            break;
        default: // U
            value = d / n;
            sd = std::sqrt(centre / n);
            break;
        }
        result_.main.points.push_back(
            MakePoint(g, i, s, value, c, std::max(0.0, c - 3 * sd), c + 3 * sd, sd));
    }
    return true;
}

// The running sums are local to the call, so nothing carries over from one stage to the next.
// Points must be visited in order, as each one builds on the one before.
bool Builder::TimeWeighted(const StageSpan& span, int s) {
    StageResult& stage = result_.stages[s];
    double sigma = 0;
    if (!StageSigma(span, stage, sigma)) return false;
    double total = 0;
    for (int i = span.first; i <= span.last; ++i)
        for (double v : groups_[i].values) total += v;
    const double mu = opt_.knownMean.value_or(total / stage.values);
    stage.mean = mu;
    const double lambda = opt_.lambda;
    // Starting v at 0 makes the EWMA limits narrow at first and widen: with λ = 0.2 and standard
    // error 1, v is 0.04, then 0.04 + 0.64 · 0.04 = 0.0656, so sd goes from 0.2 to 0.256.
    double z = mu, v = 0, upper = 0, lower = 0;
    for (int i = span.first; i <= span.last; ++i) {
        const Subgroup& g = groups_[i];
        const double x = Mean(g.values);
        const double se = sigma / std::sqrt(static_cast<double>(g.values.size()));
        if (opt_.kind == ChartKind::EWMA) {
            z = lambda * x + (1 - lambda) * z;
            v = lambda * lambda * se * se + (1 - lambda) * (1 - lambda) * v;
            const double sd = std::sqrt(v);
            result_.main.points.push_back(
                MakePoint(g, i, s, z, mu, mu - opt_.ewmaL * sd, mu + opt_.ewmaL * sd, sd));
        } else {
            // With μ = 10, standard error 1 and k = 0.5, the means 12, 11, 9 give upper sums 1.5,
            // 2.0, 0.5 and lower sums 0, 0, 0.5. The cut at 0 stops a long quiet run from building
            // up credit against a later shift.
            upper = std::max(0.0, x - mu - opt_.cusumK * se + upper);
            lower = std::max(0.0, mu - opt_.cusumK * se - x + lower);
            const double h = opt_.cusumH * se;
            // One point carries both sums around a centre of 0: the upper as its value, the lower
            // negated in lowerValue, so that each can be held against its own side of ±h.
            ChartPoint p = MakePoint(g, i, s, upper, 0, -h, h, se);
            p.lowerValue = -lower;
            result_.main.points.push_back(p);
        }
    }
    return true;
}

// Bit b stands for test b + 1: bits 101 in binary become tests 1 and 3.
std::vector<int> TestsOf(std::uint8_t bits) {
    std::vector<int> t;
    for (int b = 0; b < kTestCount; ++b)
        if (bits & (1u << b)) t.push_back(b + 1);
    return t;
}

// Test 1 as "beyond a limit" on a panel without zones.
void BeyondLimits(ChartPanel& panel, bool on) {
    if (!on) return;
    for (ChartPoint& p : panel.points) {
        // Strict comparisons: a value exactly on a limit is not beyond it, and a limit that is
        // absent cannot be exceeded.
        const auto beyond = [&](double v) {
            return (p.ucl && v > *p.ucl) || (p.lcl && v < *p.lcl);
        };
        if (beyond(p.value) || (p.lowerValue && beyond(*p.lowerValue))) p.tests = {1};
    }
}

// Runs after all stages have added their points. Zone tests look at runs of neighbouring points,
// which suits neither EWMA nor CUSUM, as each of their points already contains the earlier ones;
// these get the limit check only.
void Builder::Tests() {
    ChartPanel& main = result_.main;
    main.zoneTests = opt_.kind != ChartKind::EWMA && opt_.kind != ChartKind::CUSUM;
    if (main.zoneTests) {
        // Stage by stage: a pattern does not run across a change of the limits' basis.
        size_t begin = 0;
        // Relies on the points of a stage lying next to each other, as Run handles the stages in
        // order.
        while (begin < main.points.size()) {
            size_t end = begin;
            while (end < main.points.size() && main.points[end].stage == main.points[begin].stage)
                ++end;
            std::vector<double> values, z;
            std::vector<std::uint8_t> usable;
            for (size_t i = begin; i < end; ++i) {
                const ChartPoint& p = main.points[i];
                values.push_back(p.value);
                // A sigma of 0 would divide by zero in the next line; such a point gets z = 0 and
                // the flag tells ApplyTests that this is no measured distance.
                usable.push_back(p.sigma > 0 ? 1 : 0);
                z.push_back(p.sigma > 0 ? (p.value - p.centre) / p.sigma : 0);
            }
            const std::vector<std::uint8_t> bits = ApplyTests(opt_.tests, values, z, usable);
            // ApplyTests numbers its results from the start of the stage, hence the shift by
            // begin.
            for (size_t i = begin; i < end; ++i) main.points[i].tests = TestsOf(bits[i - begin]);
            begin = end;
        }
    } else {
        BeyondLimits(main, opt_.tests.enabled[0]);
    }
    // The second panel gets test 1 only, whichever other tests are switched on.
    if (result_.second) BeyondLimits(*result_.second, opt_.tests.enabled[0]);
}

// Catches overflow in the arithmetic itself: the inputs are checked as finite, but sums and
// squares of values near the top of the double range can still become infinite.
bool Builder::Finite() const {
    const auto ok = [](double x) { return std::isfinite(x); };
    const auto okOpt = [&](const std::optional<double>& x) { return !x || ok(*x); };
    for (const ChartPanel* panel : {&result_.main, result_.second ? &*result_.second : nullptr}) {
        if (!panel) continue;
        for (const ChartPoint& p : panel->points)
            if (!ok(p.value) || !okOpt(p.lowerValue) || !ok(p.centre) || !okOpt(p.lcl) ||
                !okOpt(p.ucl) || !ok(p.sigma))
                return false;
    }
    for (const StageResult& s : result_.stages)
        if (!ok(s.mean) || !okOpt(s.sigma)) return false;
    return true;
}

// The order matters: options, then the data, then panels and stage list, then each stage, then
// tests and stage lines. A failed step returns early with its message and the input's notes.
ChartResult Builder::Run() {
    result_.kind = opt_.kind;
    result_.column = in_.column;
    result_.notes = in_.notes;
    if (!CheckOptions()) return result_;
    const ChartKind k = opt_.kind;

    // An individuals chart takes every value as its own point.
    if (k == ChartKind::IMR) {
        // Splits subgroups into single values, each keeping its own row (0 if none is given), size
        // and stage. Subgroup indices on this chart therefore count values, not the input's
        // subgroups.
        for (const Subgroup& g : in_.subgroups)
            for (size_t j = 0; j < g.values.size(); ++j)
                groups_.push_back(
                    {{g.values[j]}, {j < g.rows.size() ? g.rows[j] : 0}, g.size, g.stage});
    } else {
        // Empty subgroups are dropped here, since later code reads values[0] and divides by the
        // count. Indices in the result refer to the subgroups that are kept.
        for (const Subgroup& g : in_.subgroups)
            if (!g.values.empty()) groups_.push_back(g);
    }
    // Must precede the count checks below, which NaN would partly slip through. `return Fail(...),
    // result_` uses the comma operator: it stores the message, discards the false and returns the
    // result.
    for (const Subgroup& g : groups_)
        for (double v : g.values)
            if (!std::isfinite(v)) return Fail("a value is no finite number"), result_;

    if (IsAttributes(k)) {
        const bool proportion = k == ChartKind::P || k == ChartKind::NP;
        for (const Subgroup& g : groups_) {
            const std::string where = "row " + std::to_string(g.rows.empty() ? 0 : g.rows[0]);
            const double d = g.values[0];
            if (g.values.size() != 1)
                return Fail(where + ": an attributes chart takes one count per sample"), result_;
            if (d < 0) return Fail(where + ": the count is below 0"), result_;
            if (d != std::floor(d)) return Fail(where + ": the count is no whole number"), result_;
            if (!(g.size > 0 && std::isfinite(g.size)))
                return Fail(where + (proportion ? ": the sample size" : ": the number of units") +
                            " is missing or not above 0"),
                       result_;
            if (proportion && g.size != std::floor(g.size))
                return Fail(where + ": the sample size is no whole number"), result_;
            // A count above its sample size could push the proportion past 1 and make p(1 - p)
            // negative under the root.
            if (proportion && d > g.size)
                return Fail(where + ": the count is above the sample size"), result_;
        }
    }
    if (groups_.size() < 2)
        return Fail("a control chart needs at least two " +
                    std::string(k == ChartKind::IMR || IsAttributes(k) ? "points" : "subgroups") +
                    " (" + std::to_string(groups_.size()) + " given)"),
               result_;

    result_.main.name = k == ChartKind::IMR                              ? "Individuals"
                        : k == ChartKind::XbarR || k == ChartKind::XbarS ? "Xbar"
                        : k == ChartKind::EWMA                           ? "EWMA"
                        : k == ChartKind::CUSUM                          ? "CUSUM"
                                                                         : KindTitle(k);
    // The second panel must exist before the stage loop, because Individuals and Subgroups
    // dereference it without asking.
    if (k == ChartKind::IMR) result_.second = ChartPanel{"Moving range", {}, {}, false};
    if (k == ChartKind::XbarR) result_.second = ChartPanel{"Range", {}, {}, false};
    if (k == ChartKind::XbarS) result_.second = ChartPanel{"S", {}, {}, false};

    const std::vector<StageSpan> spans = SplitStages(groups_);
    // All stages are entered before any is computed: the stage methods keep a reference into this
    // vector, which a later push_back could invalidate, and they need the value counts.
    for (const StageSpan& span : spans) {
        StageResult stage;
        stage.label = span.label;
        stage.firstSubgroup = span.first;
        stage.lastSubgroup = span.last;
        stage.subgroups = span.last - span.first + 1;
        for (int i = span.first; i <= span.last; ++i)
            stage.values += static_cast<int>(groups_[i].values.size());
        stage.knownMean = opt_.knownMean.has_value();
        result_.values += stage.values;
        result_.stages.push_back(stage);
    }
    for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
        const StageSpan& span = spans[s];
        // With labels A A B, stage B is refused even if its one subgroup holds several values.
        // Variables charts are let through only with both mean and sigma known, attributes charts
        // with the mean alone.
        if (spans.size() > 1 && span.first == span.last && !(opt_.knownMean && opt_.knownSigma) &&
            !(IsAttributes(k) && opt_.knownMean))
            return Fail(StageName(span.label) +
                        " has one point: its limits cannot be estimated (give known limits or "
                        "join it to a neighbour)"),
                   result_;
        bool ok = true;
        switch (k) {
        case ChartKind::IMR:
            ok = Individuals(span, s);
            break;
        case ChartKind::XbarR:
        case ChartKind::XbarS:
            ok = Subgroups(span, s);
            break;
        case ChartKind::EWMA:
        case ChartKind::CUSUM:
            ok = TimeWeighted(span, s);
            break;
        default:
            ok = Attributes(span, s);
        }
        if (!ok) return result_;
    }
    // Adds a note, not an error: these subgroups count towards the centre line but not towards the
    // spread.
    if (k == ChartKind::XbarR || k == ChartKind::XbarS) {
        int single = 0;
        for (const Subgroup& g : groups_) single += g.values.size() == 1 ? 1 : 0;
        if (single > 0)
            result_.notes.push_back(std::to_string(single) +
                                    (single == 1 ? " subgroup has" : " subgroups have") +
                                    " one value: plotted on the Xbar panel, without a " +
                                    (k == ChartKind::XbarR ? "range" : "standard deviation") +
                                    " and not in sigma within");
    }
    Tests();
    // Passing the number of spans keeps the panels' stage entries aligned with result_.stages,
    // also for stages that have no points in a panel.
    FillPanelStages(result_.main, static_cast<int>(spans.size()));
    if (result_.second) FillPanelStages(*result_.second, static_cast<int>(spans.size()));
    if (!Finite()) {
        // The notes are copied out first and the message set last, because replacing result_ wipes
        // both.
        const std::vector<std::string> notes = result_.notes;
        result_ = ChartResult{};
        result_.kind = k;
        result_.column = in_.column;
        result_.notes = notes;
        Fail("the values are too large for the chart's arithmetic (a limit is not finite)");
    }
    return result_;
}

} // namespace

// For 10, 12, 11 with w = 2 the ranges are 2 and 1; their mean 1.5 over d₂ = 1.128 gives about
// 1.33. The guard ensures at least one range, so the division is by 1 or more.
std::optional<double> MovingRangeSigmaWithin(std::span<const double> x, int w) {
    const int count = static_cast<int>(x.size());
    if (w < 2 || count < w) return std::nullopt;
    double sum = 0;
    for (int i = w - 1; i < count; ++i) {
        const auto [lo, hi] = std::minmax_element(x.begin() + (i - w + 1), x.begin() + i + 1);
        sum += *hi - *lo;
    }
    return sum / (count - w + 1) / D2(w);
}

// An empty result means either a method that does not work on subgroups or no subgroup with two
// values. For {1, 3} and {2, 6}, RBar averages 2 / 1.128 and 4 / 1.128 to 2.66; each subgroup
// counts equally, whatever its size.
std::optional<double> SubgroupSigmaWithin(std::span<const Subgroup> subgroups, SigmaMethod method) {
    if (method != SigmaMethod::RBar && method != SigmaMethod::SBar && method != SigmaMethod::Pooled)
        return std::nullopt;
    double sum = 0, pooled = 0;
    int used = 0, df = 0;
    for (const Subgroup& g : subgroups) {
        const std::vector<double>& v = g.values;
        const int n = static_cast<int>(v.size());
        if (n < 2) continue;
        ++used;
        if (method == SigmaMethod::RBar) sum += Range(v) / D2(n);
        if (method == SigmaMethod::SBar) sum += StandardDeviation(v) / C4(n);
        if (method == SigmaMethod::Pooled) {
            const double s = StandardDeviation(v);
            // Turns the standard deviation back into its sum of squares, so larger subgroups weigh
            // more in the pooled figure.
            pooled += (n - 1) * s * s;
            df += n - 1;
        }
    }
    if (used == 0) return std::nullopt;
    // For {1, 3} and {2, 6} the squares sum to 10 with df = 2: √5 = 2.236 over c₄(3) = 0.886 gives
    // about 2.52. c₄ takes df + 1 because it is indexed by sample size, not by degrees of freedom.
    return method == SigmaMethod::Pooled ? std::sqrt(pooled / df) / C4(df + 1) : sum / used;
}

const char* KindName(ChartKind kind) {
    return Info(kind).name;
}

const char* KindTitle(ChartKind kind) {
    return Info(kind).title;
}

// The inverse of KindName; the match is exact, including case, and an unknown name gives an empty
// result.
std::optional<ChartKind> KindFromName(const std::string& name) {
    for (const KindInfo& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

bool IsAttributes(ChartKind kind) {
    return kind == ChartKind::P || kind == ChartKind::NP || kind == ChartKind::C ||
           kind == ChartKind::U;
}

// Known and Automatic have no key: a known sigma comes from its own option, and Automatic is the
// state without a choice.
std::optional<SigmaMethod> SigmaMethodOfKey(std::string_view key) {
    if (key == "mr") return SigmaMethod::MovingRange;
    if (key == "rbar") return SigmaMethod::RBar;
    if (key == "sbar") return SigmaMethod::SBar;
    if (key == "pooled") return SigmaMethod::Pooled;
    return std::nullopt;
}

const char* SigmaMethodName(SigmaMethod method) {
    switch (method) {
    case SigmaMethod::MovingRange:
        return "MR-bar/d2";
    case SigmaMethod::RBar:
        return "R-bar/d2";
    case SigmaMethod::SBar:
        return "S-bar/c4";
    case SigmaMethod::Pooled:
        return "pooled SD/c4";
    case SigmaMethod::Known:
        return "known";
    default:
        return "automatic";
    }
}

// Looks at the points, not at the panel's stage entry, since that entry is also empty when a line
// exists but steps. The centre needs just one point in the stage, a limit one point that carries
// it.
bool StageHasLine(const ChartPanel& panel, int stage, ChartLine line) {
    return std::any_of(panel.points.begin(), panel.points.end(), [&](const ChartPoint& p) {
        return p.stage == stage && (line == ChartLine::Centre ||
                                    (line == ChartLine::Lower ? p.lcl : p.ucl).has_value());
    });
}

// Panel 0 is the main one and 1 the second; the main panel's points come first, each panel in
// plotting order. A subgroup flagged on both appears twice.
std::vector<FlaggedPoint> FlaggedPoints(const ChartResult& result) {
    std::vector<FlaggedPoint> out;
    const ChartPanel* panels[] = {&result.main, result.second ? &*result.second : nullptr};
    for (int panel = 0; panel < 2; ++panel) {
        if (!panels[panel]) continue;
        for (size_t i = 0; i < panels[panel]->points.size(); ++i) {
            const ChartPoint& p = panels[panel]->points[i];
            if (!p.tests.empty()) out.push_back({panel, p.subgroup, p.row, p.tests});
        }
    }
    return out;
}

// Entry point for callers: the builder lives only for this call, and the returned result owns its
// data.
ChartResult ComputeChart(const ChartInput& input) {
    ChartResult r = Builder(input).Run();
    if (!r.Ok()) {
        // A refused chart keeps its message and notes only: no half-computed numbers.
        r.main = {};
        r.second.reset();
        r.stages.clear();
        r.values = 0;
    }
    return r;
}

} // namespace statrix::spc
