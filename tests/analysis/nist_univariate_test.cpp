// The column statistics against the NIST StRD univariate data sets (tests/data/nist/): mean and
// standard deviation against the certified values, and against the exact statistics of the
// stored doubles (tests/data/nist_univariate_reference.py, exact rational arithmetic), which is
// the best any program reading the values as doubles can give. Cp and Cpk on the hardest sets
// against the same exact computation.
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace statrix {
namespace {

struct UnivariateSet {
    std::vector<std::string> values; // the data lines as written
    double mean = 0;                 // certified
    double sd = 0;                   // certified
};

UnivariateSet ReadUnivariate(const std::string& name) {
    UnivariateSet set;
    std::ifstream in(std::string(STATRIX_TEST_DATA_DIR) + "nist/" + name + ".dat");
    EXPECT_TRUE(in) << name;
    int firstDataLine = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "               Data            : lines 61 to 1061" in the header.
        const auto text = line.find_first_not_of(' ');
        if (text != std::string::npos && line.compare(text, 5, "Data ") == 0 &&
            line.find("lines") != std::string::npos)
            firstDataLine = std::stoi(line.substr(line.find("lines") + 5));
        if (const auto at = line.find("ybar:"); at != std::string::npos)
            set.mean = std::stod(line.substr(at + 5));
        if (const auto at = line.find(" s:"); at != std::string::npos && set.sd == 0)
            set.sd = std::stod(line.substr(at + 3));
        if (firstDataLine > 0 && lineNumber >= firstDataLine) {
            std::istringstream fields(line);
            for (std::string value; fields >> value;) set.values.push_back(value);
        }
    }
    return set;
}

// Log relative error: the number of significant digits x shares with c.
double Digits(double x, double c) {
    return x == c ? 17 : -std::log10(std::fabs((x - c) / c));
}

TEST(NistUnivariate, MeanAndStandardDeviation) {
    const struct {
        const char* name;
        int n;
        // The exact mean and standard deviation of the values as doubles, correctly rounded.
        double exactMean, exactSd;
        // Digits the certified standard deviation keeps in the doubles (the values' binary
        // rounding moves it: 1e7 + 0.1 k is off by up to 9.3e-10 on a spread of 0.1).
        double sdDigits;
    } cases[] = {
        {"Lew", 200, -177.435, 277.33216804431612, 15.3},
        {"Lottery", 218, 518.95871559633031, 291.69972747096909, 15.4},
        {"Mavro", 50, 2.0018560000000001, 0.0004291234540030854, 13.1},
        {"NumAcc1", 3, 10000002, 1, 17},
        {"NumAcc2", 1001, 1.2, 0.099999999999999978, 15.5},
        {"NumAcc3", 1001, 1000000.2, 0.1000000000349246, 9.4},
        {"NumAcc4", 1001, 10000000.2, 0.10000000055879354, 8.2},
    };
    const FixedWidthMeasure font;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const UnivariateSet set = ReadUnivariate(tc.name);
        ASSERT_EQ(static_cast<int>(set.values.size()), tc.n);
        auto ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        for (size_t k = 0; k < set.values.size(); ++k)
            ws->data.InputTable.SetCell(1, static_cast<int>(k) + 2, set.values[k]);
        Recalculate(*ws, font);
        const ColumnResults& s = ws->analysis.ColumnStats[1];
        ASSERT_EQ(s.summary.n, tc.n);
        // The mean is the exact mean of the doubles correctly rounded (NumAcc4 used to be 11
        // units in the last place off: 10000000.199999979), which is 15 digits or more of the
        // certified mean on every set.
        EXPECT_EQ(s.summary.mean.value(), tc.exactMean);
        EXPECT_GE(Digits(s.summary.mean.value(), set.mean), 15);
        // Two passes with the first-moment correction; the squared deviations are summed plainly
        // in four lanes (1e-15 relative measured on NumAcc4, n eps / 4 at worst).
        EXPECT_LE(std::fabs(s.summary.sd.value() - tc.exactSd), 2e-15 * tc.exactSd);
        EXPECT_GE(Digits(s.summary.sd.value(), set.sd), tc.sdDigits);
        std::printf("[accuracy] %s: mean %.1f, standard deviation %.1f digits\n", tc.name,
                    Digits(s.summary.mean.value(), set.mean), Digits(s.summary.sd.value(), set.sd));
    }
}

TEST(NistUnivariate, CapabilityOnValuesFarFromZero) {
    // Limits a few tenths from means of 1e6 and 1e7: the distance to the mean needs the part of
    // the exact mean that the double mean cannot hold (9.3e-10 on NumAcc4, which alone left Cpk
    // with 8.5 digits). Exact values from tests/data/nist_univariate_reference.py.
    const struct {
        const char* name;
        const char* lower;
        const char* upper;
        double cp, cpk;
    } cases[] = {
        {"NumAcc3", "1000000.0", "1000000.5", 0.83333333304229507, 0.66666666647244732},
        {"NumAcc4", "10000000.0", "10000000.5", 0.8333333286767205, 0.66666666355915682},
    };
    const FixedWidthMeasure font;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        const UnivariateSet set = ReadUnivariate(tc.name);
        auto ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        for (size_t k = 0; k < set.values.size(); ++k)
            ws->data.InputTable.SetCell(1, static_cast<int>(k) + 2, set.values[k]);
        ws->tables.ResultTable.SetCell(1, 2, tc.upper);
        ws->tables.ResultTable.SetCell(1, 3, tc.lower);
        Recalculate(*ws, font);
        const ColumnResults& s = ws->analysis.ColumnStats[1];
        EXPECT_GE(Digits(s.capability.value().cp.value(), tc.cp), 14);
        EXPECT_GE(Digits(s.capability.value().cpk, tc.cpk), 14);
    }
}

} // namespace
} // namespace statrix
