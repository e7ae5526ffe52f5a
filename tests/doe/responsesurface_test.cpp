// Response surface regression: the candidate terms and their aliasing, the observations of the
// chosen response columns, the fit and its report, and the model the maps evaluate.
#include "presentation/surfacereport.h"

#include "doefixture.h"
#include "pipeline/recalculate.h"
#include "pipeline/subsystemmodels.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

std::vector<std::string> Names(const std::vector<SurfaceTerm>& terms) {
    std::vector<std::string> names;
    for (const SurfaceTerm& t : terms) names.push_back(t.name);
    return names;
}

class ResponseSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, models, kFont);
        ASSERT_TRUE(SwitchMode(*ws, ModeDoe, kFont));
    }
    void Runs(const std::vector<std::vector<std::string>>& runs) {
        testing::SetRuns(*ws, runs);
        Recalculate(*ws, models, kFont);
    }
    // Response column `column`, run i at row i + 2.
    void Responses(int column, const std::vector<double>& y) {
        for (std::size_t k = 0; k < y.size(); ++k) {
            const int row = static_cast<int>(k) + 2;
            ws->data.InputTable.SetCell(column, row, GeneralNumberText(y[k]));
            MarkCellEdited(*ws, TableId::Input, column, row);
        }
        Recalculate(*ws, models, kFont);
    }
    std::vector<SurfaceTerm> Terms() { return BuildSurfaceTerms(ReadDoeModel(*ws, models.doe)); }

    std::unique_ptr<Workspace> ws;
    SubsystemModels models;
};

// A two-factor central composite design in coded units: the 2^2 corners, four axial points at
// +-1.414 and three centre points.
const std::vector<std::vector<std::string>> kCentralComposite = {
    {"-1", "-1"},    {"1", "-1"},    {"-1", "1"}, {"1", "1"}, {"-1.414", "0"}, {"1.414", "0"},
    {"0", "-1.414"}, {"0", "1.414"}, {"0", "0"},  {"0", "0"}, {"0", "0"}};

TEST_F(ResponseSurfaceTest, CandidateTermsLeaveAliasedOnesOut) {
    const struct {
        std::vector<std::vector<std::string>> runs;
        std::vector<std::string> terms;
        const char* what;
    } cases[] = {
        {{{"-1", "-1"}, {"1", "-1"}, {"-1", "1"}, {"1", "1"}}, {"A", "B", "A x B"}, "2^2"},
        // Centre points give three levels; B^2 equals A^2 in every run.
        {{{"-1", "-1"}, {"1", "-1"}, {"-1", "1"}, {"1", "1"}, {"0", "0"}},
         {"A", "B", "A x B", "A²"},
         "2^2 with a centre point"},
        // Half fraction of 2^3 with C = AB: every product is a main effect.
        {{{"-1", "-1", "1"}, {"1", "-1", "-1"}, {"-1", "1", "-1"}, {"1", "1", "1"}},
         {"A", "B", "C"},
         "2^(3-1)"},
        // One factor in a table two columns wide: the empty column offers no term.
        {{{"-1"}, {"0"}, {"1"}}, {"A", "A²"}, "one factor"},
        {kCentralComposite, {"A", "B", "A x B", "A²", "B²"}, "central composite"},
    };
    for (const auto& c : cases) {
        ws->tables.FactorialTable.Clear(2);
        Runs(c.runs);
        EXPECT_EQ(Names(Terms()), c.terms) << c.what;
    }
    const std::vector<SurfaceTerm> terms = Terms();
    EXPECT_EQ(terms[2].factor1, 1);
    EXPECT_EQ(terms[2].factor2, 2);
    EXPECT_EQ(terms[4].factor1, 2);
    EXPECT_EQ(terms[4].factor2, 2);
    EXPECT_DOUBLE_EQ(terms[4].values[7], 1.414 * 1.414);
}

TEST_F(ResponseSurfaceTest, FullQuadraticFitOfACentralComposite) {
    Runs(kCentralComposite);
    // y = 80 + 4 A - 6 B + 2.5 AB - 3 A^2 - 1.5 B^2 plus a small disturbance.
    const double disturbance[11] = {0.3, -0.2, 0.1, -0.4, 0.2, 0.0, -0.1, 0.3, -0.3, 0.2, 0.1};
    std::vector<double> y;
    for (std::size_t i = 0; i < 11; ++i) {
        const double a = ParseNumber(kCentralComposite[i][0]).value;
        const double b = ParseNumber(kCentralComposite[i][1]).value;
        y.push_back(80 + 4 * a - 6 * b + 2.5 * a * b - 3 * a * a - 1.5 * b * b + disturbance[i]);
    }
    Responses(1, y);
    const std::vector<SurfaceTerm> terms = Terms();
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(*ws, models.doe), terms, std::vector<bool>(terms.size(), true));
    ASSERT_EQ(fit.status, SurfaceFit::Fitted);
    ASSERT_FALSE(fit.fit.singular);
    EXPECT_EQ(fit.fit.observations, 11);
    EXPECT_EQ(fit.fit.dfError, 5);
    const double model[6] = {80, 4, -6, 2.5, -3, -1.5};
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(fit.model.coefficients[j], model[j], 0.35) << j;
    // Least squares: the residuals are orthogonal to every term column.
    for (std::size_t t = 0; t < terms.size(); ++t) {
        double dot = 0;
        for (std::size_t i = 0; i < 11; ++i)
            dot += terms[t].values[i] * (fit.y[i] - fit.fit.fitted[i]);
        EXPECT_NEAR(dot, 0, 1e-12) << terms[t].name;
    }
    EXPECT_NEAR(fit.fit.ssRegression + fit.fit.ssError, fit.fit.ssTotal, 1e-9);

    TextGrid grid(7, 2);
    WriteSurfaceReport(grid, fit, 3);
    EXPECT_EQ(grid.RowCount(), 19);
    EXPECT_EQ(grid.Cell(0, 1), "Constant");
    EXPECT_EQ(grid.Cell(0, 6), "B²");
    EXPECT_EQ(grid.Cell(1, 1), FormatNumber(fit.model.coefficients[0], 3));
    EXPECT_EQ(grid.Cell(6, 0), "Fixed value");
    EXPECT_EQ(grid.Cell(0, 10), "Error");
    EXPECT_EQ(grid.Cell(1, 10), "5");

    // The maps: terms of other factors count as 0, so at (u, v) = (1, -1) only b0 and the
    // terms of A and B remain.
    const double b[6] = {fit.model.coefficients[0], fit.model.coefficients[1],
                         fit.model.coefficients[2], fit.model.coefficients[3],
                         fit.model.coefficients[4], fit.model.coefficients[5]};
    EXPECT_DOUBLE_EQ(SurfaceValue(fit.model, 1, 2, 1, -1), b[0] + b[1] - b[2] - b[3] + b[4] + b[5]);
    EXPECT_DOUBLE_EQ(SurfaceValue(fit.model, 3, 2, 0.5, 2), b[0] + 2 * b[2] + 4 * b[5]);
}

TEST_F(ResponseSurfaceTest, ObservationsFollowTheChosenResponseColumn) {
    Runs({{"-1", "-1"}, {"1", "-1"}, {"-1", "1"}, {"1", "1"}, {"0", "0"}});
    Responses(1, {1, 2, 3, 5, 2});
    Responses(4, {1.5, 2.5, 3.5, 5.5, 3});
    const std::vector<SurfaceTerm> terms = Terms(); // A, B, A x B, A²
    const std::vector<bool> firstAndThird = {true, false, true, false};
    SurfaceFit fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, firstAndThird);
    EXPECT_EQ(fit.fit.observations, 10); // "All": both columns
    ws->settings.useResultColumn = 4;
    fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, firstAndThird);
    EXPECT_EQ(fit.y, (std::vector<double>{1.5, 2.5, 3.5, 5.5, 3}));
    ASSERT_EQ(fit.model.Terms(), 2);
    EXPECT_EQ(fit.model.factor1[2], 1); // term 2 is the third entry, A x B
    EXPECT_EQ(fit.model.factor2[2], 2);
    EXPECT_EQ(fit.termNames, (std::vector<std::string>{"A", "A x B"}));

    ws->settings.useResultColumn = 2; // no responses there
    fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, firstAndThird);
    EXPECT_TRUE(fit.fit.singular);
    EXPECT_TRUE(fit.model.coefficients.empty());
}

TEST_F(ResponseSurfaceTest, FitsThatCannotBeMade) {
    Runs({{"-1", "-1"}, {"1", "1"}, {"-1", "-1"}, {"1", "1"}});
    Responses(1, {1, 2, 1.5, 2.5});
    const std::vector<SurfaceTerm> terms = Terms();
    ASSERT_EQ(Names(terms), (std::vector<std::string>{"A", "B", "A x B"}));
    TextGrid grid(7, 20);
    grid.SetCell(3, 3, "old");

    // A and B are equal in every run: B is aliased with A, named and left out; the grid keeps
    // its row with "aliased" and nothing from before.
    SurfaceFit fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, {true, true, false});
    ASSERT_EQ(fit.status, SurfaceFit::Fitted);
    EXPECT_FALSE(fit.fit.singular);
    EXPECT_EQ(fit.aliased, (std::vector<bool>{false, true}));
    EXPECT_EQ(fit.aliasMessage,
              "Left out as aliased, each a linear combination of the terms listed before it: B.");
    EXPECT_EQ(fit.fit.dfRegression, 1);
    EXPECT_EQ(fit.fit.dfError, 2);
    WriteSurfaceReport(grid, fit, 2);
    EXPECT_EQ(grid.Cell(0, 3), "B");
    EXPECT_EQ(grid.Cell(1, 3), "aliased");
    EXPECT_EQ(grid.Cell(2, 3), "");
    EXPECT_EQ(grid.Cell(3, 3), "");
    EXPECT_EQ(grid.Cell(1, 2), "0.5000"); // half the difference of the means at A = +1 and -1

    // Every ticked term aliased (a factor at one level): the fit is singular and says so.
    ws->tables.FactorialTable.Clear(2);
    Runs({{"1", "-1"}, {"1", "1"}, {"1", "-1"}, {"1", "1"}});
    fit = FitSurface(ReadDoeModel(*ws, models.doe), Terms(), {true, false});
    EXPECT_TRUE(fit.fit.singular);
    EXPECT_EQ(fit.aliased, (std::vector<bool>{true}));
    WriteSurfaceReport(grid, fit, 2);
    EXPECT_EQ(grid.Cell(0, 1), "Singular matrix");
    EXPECT_EQ(grid.Cell(1, 3), "");
    Runs({{"-1", "-1"}, {"1", "1"}, {"-1", "-1"}, {"1", "1"}});

    // Nothing ticked: no fit, an empty grid.
    fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, {false, false, false});
    EXPECT_EQ(fit.status, SurfaceFit::NoFit);
    WriteSurfaceReport(grid, fit, 2);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) EXPECT_EQ(grid.Cell(c, r), "");

    // A level text in a run with a response stops the fit with a message.
    ws->tables.FactorialTable.SetCell(2, 4, "high");
    Recalculate(*ws, models, kFont);
    fit = FitSurface(ReadDoeModel(*ws, models.doe), Terms(), {true, true, false});
    EXPECT_EQ(fit.status, SurfaceFit::BadFactor);
    EXPECT_EQ(fit.message, "'high' is not a valid number (factor B, run row 3).");
    WriteSurfaceReport(grid, fit, 2);
    EXPECT_EQ(grid.Cell(0, 3), "B");
    EXPECT_EQ(grid.Cell(1, 1), "");
}

// Fifteen factors give 120 candidates; a fit takes at most 99 terms.
TEST_F(ResponseSurfaceTest, MoreTermsThanAFitTakesAreRefused) {
    std::mt19937 random(12);
    std::vector<std::vector<std::string>> runs;
    std::vector<double> y;
    for (int k = 0; k < 20; ++k) {
        runs.emplace_back();
        for (int f = 0; f < 15; ++f) runs.back().push_back(std::to_string(random() % 1000));
        y.push_back(k);
    }
    Runs(runs);
    Responses(1, y);
    const std::vector<SurfaceTerm> terms = Terms();
    ASSERT_GE(terms.size(), 100u);
    std::vector<bool> ticked(terms.size(), false);
    std::fill(ticked.begin(), ticked.begin() + 100, true);
    const SurfaceFit fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, ticked);
    EXPECT_EQ(fit.status, SurfaceFit::TooManyTerms);
    EXPECT_EQ(fit.message, "At most 99 terms can be fitted at once.");
    ticked[99] = false;
    EXPECT_EQ(FitSurface(ReadDoeModel(*ws, models.doe), terms, ticked).status, SurfaceFit::Fitted);
}

TEST_F(ResponseSurfaceTest, BlockedLevelsAreReportedButFitted) {
    Runs({{"-1", "-1"}, {"1", "-1"}, {"-1", "1"}, {"1", "1"}, {"0", "0"}});
    Responses(1, {1, 2, 3, 5, 2});
    models.doe.blocked.SetBlocked(1, 1, true);
    Recalculate(*ws, models, kFont);
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(*ws, models.doe), Terms(), {true, true, false, false});
    EXPECT_TRUE(fit.blockedLevels);
    EXPECT_EQ(fit.fit.observations, 5);
}

// Montgomery, Design and Analysis of Experiments, the yield central composite design: Time and
// Temperature, 2^2 corners, axial points at 1.414, five centre points (the example document's
// data), with its levels written in four ways: coded, in natural units (85 +- 5, 175 +- 5) and
// at offsets 1000 and 10000/20000 with the coded steps. The fitted model is the same in all four.
// References from R 4.2.2 (tests of this file name them by these labels):
//   coded:   lm(y ~ x1 + x2 + x1:x2 + I(x1^2) + I(x2^2)), summary, anova, predict;
//   lack of fit: anova(that fit, lm(y ~ factor(paste(x1, x2))));
//   natural: the same lm on T = 85 + 5 x1, P = 175 + 5 x2;
//   offsets: R's lm on the coded levels changed to x = c + x1 exactly (coefficients M b and
//            standard errors sqrt(diag(M V M')) with V = vcov), since lm on levels 10000 +- 1.414
//            itself loses digits;
//   coded by half-range: lm on z = x1 / 1.414 (our coding: centre and half-range of each factor).
const double kCodedSteps[13][2] = {{-1, -1},    {-1, 1},    {1, -1},    {1, 1}, {0, 0},
                                   {0, 0},      {0, 0},     {0, 0},     {0, 0}, {1.414, 0},
                                   {-1.414, 0}, {0, 1.414}, {0, -1.414}};
const double kYield[13] = {76.5, 77, 78, 79.5, 79.9, 80.3, 80, 79.7, 79.8, 78.4, 75.6, 78.5, 77};

struct CoefficientReference {
    double b[6], se[6], t[6], p[6]; // Constant, Time, Temperature, Time x Temperature, Time², Temp²
};

void ExpectRelative(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

void ExpectCoefficients(const CoefficientTable& table, const CoefficientReference& r,
                        const std::string& what) {
    ASSERT_EQ(table.coefficients.size(), 6u) << what;
    for (std::size_t j = 0; j < 6; ++j) {
        const std::string at = what + " term " + std::to_string(j);
        ASSERT_TRUE(table.hasT[j]) << at;
        ExpectRelative(table.coefficients[j], r.b[j], at + " b");
        ExpectRelative(table.standardErrors[j], r.se[j], at + " se");
        ExpectRelative(table.tValues[j], r.t[j], at + " t");
        ExpectRelative(table.pValues[j], r.p[j], at + " p");
    }
}

TEST_F(ResponseSurfaceTest, CentralCompositeAgreesWithRInEveryUnit) {
    const CoefficientReference halfRangeCoded = {
        {79.93995460640015, 1.407001057159651, 0.72849675300972117, 0.49984899999995175,
         -2.7520671898228382, -2.0020671898228373},
        {0.11908861952487623, 0.13313507237668104, 0.13313507237668104, 0.26620983380650032,
         0.20190734315332809, 0.20190734315332809},
        {671.26443253212472, 10.568222422854904, 5.4718620721410991, 1.8776503965036713,
         -13.630347202047639, -9.9157720494715775},
        {4.3003000286169602e-18, 1.4844860078902111e-05, 0.00093401053473296351,
         0.10251919076546763, 2.6929970779800901e-06, 2.2620440980800931e-05}};
    const struct {
        const char* what;
        double centre[2], step;
        CoefficientReference typed;
    } cases[] = {
        {"coded",
         {0, 0},
         1,
         {{79.93995460640015, 0.99505025258815472, 0.5152027956221511, 0.24999999999997627,
           -1.3764492825947623, -1.0013359983829302},
          {0.11908861952487622, 0.094154930959463257, 0.094154930959463271, 0.13314512673152318,
           0.10098416879564033, 0.10098416879564034},
          {671.26443253212483, 10.568222422854902, 5.4718620721411018, 1.8776503965036728,
           -13.630347202047636, -9.9157720494715758},
          {4.3003000286169602e-18, 1.4844860078902111e-05, 0.00093401053473296113,
           0.10251919076546741, 2.6929970779800999e-06, 2.2620440980800931e-05}}},
        {"natural",
         {85, 175},
         5,
         {{-1430.6884382235785, 7.8088651721638715, 13.271744536487143, 0.009999999999991219,
           -0.055057971303792266, -0.040053439935319866},
          {152.85133428976732, 1.157823216396632, 1.4846060785570516, 0.0053258050692598204,
           0.0040393667518246494, 0.004039366751824789},
          {-9.3599996681177569, 6.7444365094582901, 8.9395730814914121, 1.8776503965025926,
           -13.630347202051327, -9.9157720494742581},
          {3.3029598994579901e-05, 0.00026636251609157987, 4.4566746123001727e-05,
           0.10251919076563008, 2.6929970779751617e-06, 2.262044098076068e-05}}},
        {"offset 1000",
         {1000, 1000},
         1,
         {{-2129215.5940713203, 2503.8936154421363, 1753.1871995615061, 0.24999999999997627,
           -1.3764492825947623, -1.0013359983829302},
          {201941.78966576708, 241.90668247671431, 241.90668247671434, 0.13314512673152315,
           0.10098416879564032, 0.10098416879564033},
          {-10.543709638284255, 10.35065914594219, 7.2473698601950192, 1.8776503965036733,
           -13.630347202047638, -9.9157720494715775},
          {1.5075241971813106e-05, 1.7038385961921215e-05, 0.0001703166099915973,
           0.10251919076546732, 2.6929970779800999e-06, 2.2620440980800931e-05}}},
        {"offset 10000",
         {10000, 20000},
         1,
         {{-488199502.23113674, 22529.98070214831, 37553.955138113066, 0.24999999999997627,
           -1.3764492825947623, -1.0013359983829302},
          {50487841.018058598, 3342.1805541809144, 4253.1454527037622, 0.13314512673152315,
           0.10098416879564032, 0.10098416879564033},
          {-9.6696450548661108, 6.7411022046562801, 8.8296898273816815, 1.8776503965036733,
           -13.630347202047638, -9.9157720494715775},
          {2.6686074809276149e-05, 0.00026717609952845621, 4.8292867806717699e-05,
           0.10251919076546732, 2.6929970779800999e-06, 2.2620440980800931e-05}}},
    };
    auto levelText = [](double centre, double step, double coded) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", centre + step * coded);
        return std::string(text);
    };
    for (const auto& c : cases) {
        std::vector<std::vector<std::string>> runs;
        for (const auto& x : kCodedSteps)
            runs.push_back(
                {levelText(c.centre[0], c.step, x[0]), levelText(c.centre[1], c.step, x[1])});
        Runs(runs);
        Responses(1, std::vector<double>(std::begin(kYield), std::end(kYield)));
        const std::vector<SurfaceTerm> terms = Terms();
        ASSERT_EQ(terms.size(), 5u) << c.what;
        const SurfaceFit fit =
            FitSurface(ReadDoeModel(*ws, models.doe), terms, std::vector<bool>(terms.size(), true));
        ASSERT_EQ(fit.status, SurfaceFit::Fitted) << c.what;
        ASSERT_FALSE(fit.fit.singular) << c.what;
        EXPECT_EQ(fit.aliasMessage, "") << c.what;
        const CoefficientTable typed{fit.fit.coefficients, fit.fit.standardErrors, fit.fit.tValues,
                                     fit.fit.pValues, fit.fit.hasT};
        ExpectCoefficients(typed, c.typed, std::string(c.what) + " typed");
        ExpectCoefficients(fit.coded, halfRangeCoded, std::string(c.what) + " coded");

        const LeastSquaresFit& f = fit.fit;
        const std::string w = c.what;
        EXPECT_EQ(f.dfRegression, 5);
        EXPECT_EQ(f.dfError, 7);
        ExpectRelative(f.ssRegression, 28.246703429451067, w + " SSR");
        ExpectRelative(f.ssError, 0.49637349362589361, w + " SSE");
        ExpectRelative(f.ssTotal, 28.743076923076959, w + " SST");
        ExpectRelative(f.f, 79.66860702484621, w + " F");
        ExpectRelative(f.p, 5.1470304313887983e-06, w + " p");
        ExpectRelative(f.rSquared, 0.98273067650501356, w + " R2");
        ExpectRelative(f.rSquaredAdjusted, 0.97039544543716605, w + " R2adj");
        ExpectRelative(f.s, 0.26629025346304613, w + " S");
        const LackOfFit& lof = fit.lackOfFit;
        ASSERT_TRUE(lof.exists && lof.hasF) << w;
        EXPECT_EQ(lof.dfLack, 3);
        EXPECT_EQ(lof.dfPure, 4);
        ExpectRelative(lof.ssLack, 0.28437349362589659, w + " SS lack of fit");
        ExpectRelative(lof.ssPure, 0.21199999999999702, w + " SS pure error");
        ExpectRelative(lof.f, 1.7885125385276766, w + " F lack of fit");
        ExpectRelative(lof.p, 0.28856398823365076, w + " p lack of fit");
        // predict() at coded (0.5, 1) and (-1.414, 0.25), here at the typed levels.
        auto at = [&](double x1, double x2) {
            return SurfaceValue(fit.model, 1, 2, c.centre[0] + c.step * x1,
                                c.centre[1] + c.step * x2);
        };
        ExpectRelative(at(0.5, 1), 79.732234209284741, w + " prediction 1");
        ExpectRelative(at(-1.414, 0.25), 75.758728558424281, w + " prediction 2");
        ws->tables.FactorialTable.Clear(2);
    }
}

// A half fraction 2^(3-1) in natural units (C = TP in coded levels): the products are offered,
// as their typed values differ from every column, but each is a combination of the main effects;
// R's lm(y ~ T + P + C + T:P + T:C + P:C) gives them NA, and the fit names them and leaves them
// out. R 4.2.2: coefficients -18, 0.0875, 0.1375, 0.15.
TEST_F(ResponseSurfaceTest, LinearlyDependentTermsAreNamedAndLeftOut) {
    Runs({{"160", "20", "15"}, {"180", "20", "10"}, {"160", "40", "10"}, {"180", "40", "15"}});
    Responses(1, {1, 2, 3, 5.5});
    const std::vector<SurfaceTerm> terms = Terms();
    ASSERT_EQ(Names(terms), (std::vector<std::string>{"A", "B", "C", "A x B", "A x C", "B x C"}));
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(*ws, models.doe), terms, std::vector<bool>(terms.size(), true));
    ASSERT_EQ(fit.status, SurfaceFit::Fitted);
    ASSERT_FALSE(fit.fit.singular);
    EXPECT_EQ(fit.aliased, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(fit.aliasMessage, "Left out as aliased, each a linear combination of the terms "
                                "listed before it: A x B, A x C, B x C.");
    const double r[4] = {-18, 0.0875, 0.1375, 0.15};
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_NEAR(fit.fit.coefficients[j], r[j], 1e-9 * std::fabs(r[j])) << j;
    EXPECT_EQ(fit.fit.dfRegression, 3);
    EXPECT_EQ(fit.fit.dfError, 0);
    EXPECT_FALSE(fit.lackOfFit.exists);
}

// The report of the natural-units fit: coefficients with four significant digits where the
// decimals show fewer, the coded coefficients beside them, p texts that never read 0, and the
// lack-of-fit rows.
TEST_F(ResponseSurfaceTest, ReportShowsDigitsCodedCoefficientsAndLackOfFit) {
    std::vector<std::vector<std::string>> runs;
    for (const auto& x : kCodedSteps)
        runs.push_back({GeneralNumberText(85 + 5 * x[0]), GeneralNumberText(175 + 5 * x[1])});
    Runs(runs);
    Responses(1, std::vector<double>(std::begin(kYield), std::end(kYield)));
    const std::vector<SurfaceTerm> terms = Terms();
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(*ws, models.doe), terms, std::vector<bool>(terms.size(), true));
    TextGrid grid(7, 2);
    WriteSurfaceReport(grid, fit, 2);
    EXPECT_EQ(grid.Cell(3, 0), "Coded");
    EXPECT_EQ(grid.Cell(0, 5), "A²");
    EXPECT_EQ(grid.Cell(1, 5), "-0.05506"); // "%.2f" would show -0.06
    EXPECT_EQ(grid.Cell(3, 5), "-2.752");
    EXPECT_EQ(grid.Cell(2, 5), "0.0040"); // its SE, "0.004" with three decimals
    EXPECT_EQ(grid.Cell(1, 1), "-1430.69");
    EXPECT_EQ(grid.Cell(5, 5), "<0.001"); // 2.7e-6
    EXPECT_EQ(grid.Cell(5, 4), "0.103");
    EXPECT_EQ(grid.Cell(5, 9), "<0.001"); // the regression's 5.1e-6, "0.00" before
    EXPECT_EQ(grid.Cell(0, 17), "Lack of fit");
    EXPECT_EQ(grid.Cell(1, 17), "3");
    EXPECT_EQ(grid.Cell(4, 17), "1.79");
    EXPECT_EQ(grid.Cell(5, 17), "0.289"); // 3 decimals, as the coefficients' p
    EXPECT_EQ(grid.Cell(0, 18), "Pure error");
    // SS and MS with three significant digits at least, the Decimals being 2 (R's anova: error
    // MS 0.070910, lack of fit SS 0.28437 and MS 0.094791, pure error SS 0.212 and MS 0.053).
    const struct {
        int column, row;
        const char* text;
    } figures[] = {{2, 10, "0.496"},  {3, 10, "0.0709"}, {2, 17, "0.284"},
                   {3, 17, "0.0948"}, {2, 18, "0.212"},  {3, 18, "0.0530"},
                   {2, 9, "28.25"},   {3, 9, "5.65"},    {4, 9, "79.67"}};
    for (const auto& f : figures) EXPECT_EQ(grid.Cell(f.column, f.row), f.text) << f.row;
    WriteSurfaceReport(grid, fit, 4);
    EXPECT_EQ(grid.Cell(3, 10), "0.0709");
    EXPECT_EQ(grid.Cell(3, 9), "5.6493");
    std::vector<std::pair<int, double>> p;
    for (const SurfacePCell& cell : SurfacePCells(fit)) p.push_back({cell.row, cell.p});
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[4].first, 5);
    EXPECT_EQ(p[4].second, fit.fit.pValues[4]);
    EXPECT_EQ(p.back().first, 17);

    // At an offset of 1e4 the constant is -488199502.23: ten decimals would show 19 significant
    // digits, the last four rounding noise. No cell shows more than 15.
    runs.clear();
    for (const auto& x : kCodedSteps)
        runs.push_back({GeneralNumberText(10000 + x[0]), GeneralNumberText(20000 + x[1])});
    Runs(runs);
    const SurfaceFit offset =
        FitSurface(ReadDoeModel(*ws, models.doe), terms, std::vector<bool>(terms.size(), true));
    WriteSurfaceReport(grid, offset, 10);
    // Six decimals (R: -488199502.23113674, "offset 10000" above).
    const std::string constant(grid.Cell(1, 1));
    EXPECT_EQ(constant.size() - constant.find('.'), 7u) << constant;
    EXPECT_NEAR(std::stod(constant), -488199502.23113674, 1e-9 * 488199502.23);
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) {
            int digits = 0;
            bool leading = true;
            for (const char ch : grid.Cell(c, r)) {
                if (ch < '0' || ch > '9') continue;
                leading = leading && ch == '0';
                if (!leading) ++digits;
            }
            EXPECT_LE(digits, 15) << grid.Cell(c, r);
        }

    // The p text: "<" and the last decimal's unit where p would read 0, else a non-zero digit on
    // the side of 0.05 of p.
    const struct {
        double p;
        int decimals;
        const char* text;
    } texts[] = {{0.00049, 3, "<0.001"}, {0.004, 2, "<0.01"}, {0.0499, 2, "0.0499"},
                 {0.0460, 2, "0.046"},   {0.2885, 2, "0.29"}, {0.10251, 3, "0.103"}};
    for (const auto& t : texts) EXPECT_EQ(PValueText(t.p, t.decimals), t.text) << t.p;
}

} // namespace
} // namespace statrix
