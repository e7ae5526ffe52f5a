// Control charts: the typed input (subgroups with their rows, sizes and stages, and the chart's
// options) and the result record (per stage the centre, the limits, sigma within and how it was
// estimated; per point the plotted value, its limits and the tests it failed). Every chart of
// the quality toolkit is computed by ComputeChart from this one input.
#pragma once

#include "spc/specialcauses.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace statrix::spc {

enum class ChartKind { IMR, XbarR, XbarS, P, NP, C, U, EWMA, CUSUM };

// The name the command line and the window use ("imr", "xbar-r", ...) and the chart's title
// ("I-MR", "Xbar-R", ...).
const char* KindName(ChartKind kind);
const char* KindTitle(ChartKind kind);
std::optional<ChartKind> KindFromName(const std::string& name);
bool IsAttributes(ChartKind kind);

// How sigma within is estimated. Automatic takes the default of the AIAG SPC manual: the moving
// range for individuals, R̄/d₂ for Xbar-R and for EWMA and CUSUM of subgroups, S̄/c₄ for Xbar-S.
enum class SigmaMethod { Automatic, MovingRange, RBar, SBar, Pooled, Known };
const char* SigmaMethodName(SigmaMethod method); // "MR-bar/d2", "R-bar/d2", ...
// The estimator a command line names: "mr", "rbar", "sbar" or "pooled"; empty for anything else.
std::optional<SigmaMethod> SigmaMethodOfKey(std::string_view key);

// One subgroup as read from the data: its values (a single one for individuals and for the
// attributes charts, where it is the count), the data rows they came from (1 for the first data
// row), the sample size or number of units (attributes charts) and its stage label.
struct Subgroup {
    std::vector<double> values;
    std::vector<int> rows;
    double size = 0;
    std::string stage;
};

struct ChartOptions {
    ChartKind kind = ChartKind::IMR;
    SigmaMethod sigma = SigmaMethod::Automatic;
    int movingRangeLength = 2; // points per moving range, 2 to 100
    // Fixed limits (phase II): the known process mean (P and NP: p̄; C and U: defects per unit)
    // and the known sigma of the individual values; each left empty is estimated per stage.
    std::optional<double> knownMean;
    std::optional<double> knownSigma;
    double lambda = 0.2; // EWMA weight, 0 < λ <= 1
    double ewmaL = 3;    // EWMA limits at ±L sigma of the statistic
    double cusumK = 0.5; // CUSUM reference value, in sigmas of the statistic
    double cusumH = 4;   // CUSUM decision interval, in sigmas of the statistic
    bool zones = false;  // draw the 1 and 2 sigma zone lines
    SpecialCauseTests tests = SpecialCauseTests::WesternElectric();
};

struct ChartInput {
    std::string column; // the data column's name, for the title and the results
    std::vector<Subgroup> subgroups;
    ChartOptions options;
    std::vector<std::string> notes; // what the reading of the data left out, passed on
};

struct ChartPoint {
    int subgroup = 0; // position along the x axis from 0 (the main panel point of its subgroup)
    int row = 0;      // first data row of the subgroup
    int stage = 0;    // index into the result's stages
    int n = 0;        // values in the subgroup
    double size = 0;  // the subgroup's size: P and NP the sample size, C and U the units
    double value = 0; // the plotted statistic (CUSUM: the upper sum)
    std::optional<double> lowerValue; // CUSUM: minus the lower sum, drawn below the centre
    double centre = 0;
    std::optional<double> lcl; // empty where the statistic has no lower limit
    std::optional<double> ucl;
    double sigma = 0;       // sigma of the plotted statistic at this point: the zones' width
    std::vector<int> tests; // the tests failed, ascending
};

// A stage's line on one panel: the centre and limits when they are the same for all its points,
// empty when they step with the subgroup size (the points hold each one).
struct PanelStage {
    std::optional<double> centre;
    std::optional<double> lcl;
    std::optional<double> ucl;
};

struct ChartPanel {
    std::string name; // "Individuals", "Moving range", "Xbar", "Range", "S", "P", ...
    std::vector<ChartPoint> points;
    std::vector<PanelStage> stages; // one per stage of the result
    bool zoneTests = false; // Nelson's tests ran on the zones; else test 1 is "beyond a limit"
};

enum class ChartLine { Centre, Lower, Upper };

// Whether some point of `stage` on `panel` has `line` (every point has a centre; a limit where
// the statistic has one): a stage's line left empty then steps, else it does not exist (a stage
// without moving ranges, say).
bool StageHasLine(const ChartPanel& panel, int stage, ChartLine line);

struct StageResult {
    std::string label; // the stage column's value; empty for a chart without stages
    int firstSubgroup = 0, lastSubgroup = 0; // indices into the input's subgroups
    int subgroups = 0;
    int values = 0;
    double mean = 0;             // process mean, p̄ or defects per unit the centre rests on
    std::optional<double> sigma; // sigma within (variables and time-weighted charts)
    SigmaMethod method = SigmaMethod::Automatic;
    bool knownMean = false;
};

struct ChartResult {
    std::string message; // why there is no chart; empty when there is one
    ChartKind kind = ChartKind::IMR;
    std::string column;
    ChartPanel main;
    std::optional<ChartPanel> second; // moving range, range or S under the variables charts
    std::vector<StageResult> stages;
    std::vector<std::string> notes; // what was left out or defined for a degenerate input
    int values = 0;

    bool Ok() const { return message.empty(); }
};

// One flagged point for the lists: the panel (0 main, 1 second), the point's position along the
// x axis (from 0), its row and the tests it failed.
struct FlaggedPoint {
    int panel = 0;
    int point = 0;
    int row = 0;
    std::vector<int> tests;
};
std::vector<FlaggedPoint> FlaggedPoints(const ChartResult& result);

ChartResult ComputeChart(const ChartInput& input);

// Sigma within of single values by MR̄/d₂(w), the ranges of w consecutive values; empty with
// fewer than w values (or w below 2).
std::optional<double> MovingRangeSigmaWithin(std::span<const double> values, int w);
// Sigma within of subgroups by R̄/d₂ (the mean of Rᵢ/d₂(nᵢ)), S̄/c₄ (the mean of Sᵢ/c₄(nᵢ)) or the
// pooled standard deviation over c₄(Σ(nᵢ − 1) + 1); subgroups of one value take no part. Empty
// when no subgroup has two values or for another method.
std::optional<double> SubgroupSigmaWithin(std::span<const Subgroup> subgroups, SigmaMethod method);

} // namespace statrix::spc
