// Deterministic test data shared by the comparison, normality, capability and correlation
// tests, generated exactly as tests/data/comparison_reference.py generates them (same
// generator, same double operations), so the reference values that script computes apply.
#pragma once

#include "analysis/twosample.h"
#include "numeric/compensatedsum.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace statrix::testdata {

// 64-bit linear congruential generator (Knuth's MMIX constants); Next() gives the top 31 bits.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }

private:
    std::uint64_t state_;
};

// n values offset + k·step with k uniform on 0 .. levels − 1: many ties.
inline std::vector<double> Grid(std::uint64_t seed, int n, double offset, double step, int levels) {
    Lcg g(seed);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v)
        x = offset + static_cast<double>(g.Next() % static_cast<std::uint64_t>(levels)) * step;
    return v;
}

// n values centre + scale·(sum of 12 uniforms − 6): close to normal.
inline std::vector<double> Normalish(std::uint64_t seed, int n, double centre, double scale) {
    Lcg g(seed);
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v) {
        double s = 0.0;
        for (int i = 0; i < 12; ++i) s += static_cast<double>(g.Next()) / 2147483648.0;
        x = centre + scale * (s - 6.0);
    }
    return v;
}

inline SampleSummary SummaryOf(const std::vector<double>& v) {
    const SampleMoments m = TwoPassMoments(v.data(), v.size());
    const double n = static_cast<double>(v.size());
    return {n, m.mean, n > 1 ? std::sqrt(m.sumSquares / (n - 1)) : 0.0};
}

inline std::vector<double> Sorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v;
}

inline double MedianOfSorted(const std::vector<double>& s) {
    const size_t h = s.size() / 2;
    return s.size() % 2 ? s[h] : (s[h - 1] + s[h]) / 2;
}

// Relative agreement of a computed value with its reference; prints both and the error.
inline void ExpectRelative(double expected, double computed, double tolerance,
                           const std::string& what) {
    const double error =
        expected == 0 ? std::fabs(computed) : std::fabs(computed - expected) / std::fabs(expected);
    EXPECT_LE(error, tolerance) << what << ": expected " << expected << ", computed " << computed
                                << ", relative error " << error;
}

// A workspace in Basic mode with helpers to type columns and settings and to recalculate.
class WorkspaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalc();
    }
    // Types the values into data rows 1, 2, ... of input column `col`, replacing the column.
    void TypeColumn(int col, const std::vector<std::string>& texts) {
        for (int row = 2; row < ws->data.InputTable.RowCount(); ++row) {
            if (ws->data.InputTable.Cell(col, row).empty()) break;
            ws->data.InputTable.SetCell(col, row, "");
        }
        for (size_t k = 0; k < texts.size(); ++k)
            ws->data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
        MarkCellEdited(*ws, TableId::Input, col, 2);
    }
    void TypeColumn(int col, const std::vector<double>& values) {
        std::vector<std::string> texts;
        for (double v : values) texts.push_back(GeneralNumberText(v));
        TypeColumn(col, texts);
    }
    // Types a settings cell of the result table (row 0 "Compare with" to 3 "Min Tol.").
    void TypeSetting(int col, int row, const std::string& text) {
        ws->tables.ResultTable.SetCell(col, row, text);
        MarkCellEdited(*ws, TableId::Result, col, row);
    }
    void Recalc() { Recalculate(*ws, font); }
    ColumnResults& Stat(int col) { return ws->analysis.ColumnStats[static_cast<size_t>(col)]; }
    std::string Result(int col, int row) const {
        return std::string(ws->tables.ResultTable.Cell(col, row));
    }
    const std::string& Mark(int col, int row) const {
        return ws->analysis.ResultMarks[static_cast<size_t>(col)][static_cast<size_t>(row)];
    }

    FixedWidthMeasure font;
    std::unique_ptr<Workspace> ws;
};

} // namespace statrix::testdata
