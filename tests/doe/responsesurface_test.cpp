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
    EXPECT_EQ(grid.RowCount(), 18);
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

    // A and B are equal in every run: X'X is singular and the grid says so.
    SurfaceFit fit = FitSurface(ReadDoeModel(*ws, models.doe), terms, {true, true, false});
    ASSERT_EQ(fit.status, SurfaceFit::Fitted);
    EXPECT_TRUE(fit.fit.singular);
    WriteSurfaceReport(grid, fit, 2);
    EXPECT_EQ(grid.Cell(0, 1), "Singular matrix");
    EXPECT_EQ(grid.Cell(3, 3), "");
    EXPECT_EQ(grid.Cell(1, 1), "");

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

} // namespace
} // namespace statrix
