// The GrrTable's settings and result rows, its cell colours and column widths.
#include "presentation/grrtable.h"

#include "presentation/significance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace statrix {

namespace {

constexpr Rgb kSettingsBackground{255, 250, 205};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kTeal{0, 128, 128};
constexpr Rgb kRed{255, 0, 0};

constexpr const char* kHeadings[] = {"DF", "SS", "MS", "F", "p"};

void WriteHeadings(TextGrid& grr, int titleRow, const char* title) {
    grr.SetCell(1, titleRow, title);
    for (int c = 1; c <= 5; ++c) grr.SetCell(c, titleRow + 1, kHeadings[c - 1]);
}

void WriteEffects(TextGrid& grr, int firstRow, const std::vector<GrrEffect>& effects, int d,
                  GrrCellValues& values) {
    int row = firstRow;
    for (const GrrEffect& e : effects) {
        grr.SetCell(0, row, e.source);
        grr.SetCell(1, row, std::to_string(e.df));
        grr.SetCell(2, row, FormatNumber(e.ss, d));
        if (e.ms) grr.SetCell(3, row, FormatNumber(*e.ms, d));
        if (e.f) grr.SetCell(4, row, FormatNumber(*e.f, d));
        if (e.p) {
            grr.SetCell(5, row, PValueText(*e.p));
            values[{5, row}] = *e.p;
        }
        ++row;
    }
}

// Rows of the standard study per layout: the variance block's headings, "Total Gage R&R", the
// last right-aligned row and the first row of the verdict legend.
struct LayoutRows {
    int varianceHeader;
    int totalGrr;
    int lastRightAligned;
    int legend;
};

LayoutRows RowsOf(GrrLayout layout) {
    switch (layout) {
    case GrrLayout::Nested:
        return {11, 12, 19, 21};
    case GrrLayout::CrossedRetained:
        return {13, 14, 22, 24};
    case GrrLayout::CrossedRemoved:
        break;
    }
    return {19, 20, 28, 30};
}

// The ANOVA tables' titles, which stand over the five columns of their table: row 3 always,
// row 11 while the interaction is pooled (else it holds the variance block's headings).
bool TitleCell(GrrLayout layout, int col, int row) {
    return col == 1 && (row == 3 || (row == 11 && layout == GrrLayout::CrossedRemoved));
}

// The widths the table starts with: the names 120 pixels, the values 60.
constexpr int kNameColumnWidth = 120;
// A cell's text is drawn 2 pixels inside each side of its column.
constexpr int kCellMargins = 4;

double CellValue(const TextGrid& grr, const GrrCellValues& values, int col, int row) {
    if (const auto it = values.find({col, row}); it != values.end()) return it->second;
    const ParsedNumber parsed = ParseNumber(grr.Cell(col, row));
    return parsed.valid ? parsed.value : 0;
}

} // namespace

void WriteGrrSettings(TextGrid& grr, const GrrSettings& settings) {
    grr.Clear(GrrFirstResultRow);
    grr.SetCell(0, 1, "Minimum Tol.");
    grr.SetCell(0, 2, "Maximum Tol.");
    grr.SetCell(2, 1, "Min p");
    grr.SetCell(2, 2, "Sigma");
    grr.SetCell(1, 1, settings.minTol ? GeneralNumberText(*settings.minTol) : std::string());
    grr.SetCell(1, 2, settings.maxTol ? GeneralNumberText(*settings.maxTol) : std::string());
    grr.SetCell(3, 1, GeneralNumberText(settings.minP));
    grr.SetCell(3, 2, GeneralNumberText(settings.sigmaMultiplier));
    grr.SetCell(4, 1, "Pool p");
    grr.SetCell(5, 1, GeneralNumberText(settings.poolP));
    grr.SetCell(4, 2, "Method");
    grr.SetCell(5, 2,
                settings.method == GrrMethod::AverageRange ? kGrrMethodAverageRange
                                                           : kGrrMethodAnova);
}

void WriteGrrTable(TextGrid& grr, const GrrAnalysis& a, int decimals, GrrCellValues* valuesOut) {
    GrrCellValues local;
    GrrCellValues& values = valuesOut ? *valuesOut : local;
    values.clear();
    if (a.anova.empty()) return;
    WriteHeadings(grr, 3, a.nested ? "ANOVA" : "ANOVA with interactions");
    WriteEffects(grr, 5, a.anova, decimals, values);
    if (!a.anovaNoInteraction.empty()) {
        WriteHeadings(grr, 11, "ANOVA no interactions");
        WriteEffects(grr, 13, a.anovaNoInteraction, decimals, values);
    }
    if (a.variance.empty()) return;
    const int effects = a.factorRows + a.interactionRows;
    const int block = a.nested ? effects + 8 : effects + (a.interactionRetained ? 10 : 16);
    // Unequal cell counts: the standard deviations are REML estimates, not the balanced
    // expected-mean-square formulas.
    if (a.unbalanced) grr.SetCell(0, block, "unbalanced: REML");
    if (a.method == GrrMethod::AverageRange) grr.SetCell(0, block, "Average & Range");
    const std::string level = FormatNumber(100 * a.confidence, 0) + "% ";
    const char* headings[] = {"STDEV", "% Var", "% Tol", "% Contr"};
    for (int c = 1; c <= 4; ++c) grr.SetCell(c, block, headings[c - 1]);
    grr.SetCell(5, block, level + "low");
    grr.SetCell(6, block, level + "high");
    int row = block + 1;
    // Percentages with two decimals; the interval of a variance shown as that of its standard
    // deviation, in the unit of the STDEV column.
    auto percent = [&](int col, const std::optional<double>& x) {
        if (!x) return;
        grr.SetCell(col, row, FormatNumber(*x, 2));
        values[{col, row}] = *x;
    };
    for (const GrrVariance& v : a.variance) {
        grr.SetCell(0, row, v.source);
        if (v.estimated) grr.SetCell(1, row, FormatNumber(v.stdev, decimals));
        percent(2, v.pctVar);
        percent(3, v.pctTol);
        percent(4, v.pctContribution);
        if (v.interval) {
            grr.SetCell(5, row, FormatNumber(std::sqrt(v.interval->lower), decimals));
            grr.SetCell(6, row, FormatNumber(std::sqrt(v.interval->upper), decimals));
        }
        ++row;
    }
    grr.SetCell(0, row, "ndc");
    if (a.ndc) grr.SetCell(1, row, std::to_string(*a.ndc));
    ++row;
    grr.SetCell(0, row, "% GRR interval");
    if (a.pctGrrInterval) {
        grr.SetCell(5, row, FormatNumber(a.pctGrrInterval->lower, 2));
        grr.SetCell(6, row, FormatNumber(a.pctGrrInterval->upper, 2));
    }
    const int legend = row + 2;
    const std::array<std::pair<const char*, const char*>, 3> verdicts{
        {{"GRR Good", "<10%"}, {"Consider improve", "10%-30%"}, {"Not acceptable", ">30%"}}};
    for (int i = 0; i < 3; ++i) {
        grr.SetCell(0, legend + i, verdicts[static_cast<size_t>(i)].first);
        grr.SetCell(1, legend + i, verdicts[static_cast<size_t>(i)].second);
    }
}

GrrLayout GrrLayoutOf(bool destructive, bool interactionRetained) {
    if (destructive) return GrrLayout::Nested;
    return interactionRetained ? GrrLayout::CrossedRetained : GrrLayout::CrossedRemoved;
}

GrrCellLook GrrCellLookOf(const TextGrid& grr, const GrrCellValues& values, GrrLayout layout,
                          int col, int row) {
    GrrCellLook look;
    if (col < 1 || row < 0) return look;
    const LayoutRows rows = RowsOf(layout);
    const bool filled = !grr.Cell(col, row).empty();
    if ((col == 1 || col == 3 || col == 5) && (row == 1 || row == 2))
        look.style.background = kSettingsBackground;
    // p values: significant below "Min p" (a p shown equal to it is not).
    if (col == 5 && row > 4 && row < 15 && row < rows.varianceHeader && row != 12 && filled)
        look.style.background =
            CellValue(grr, values, 5, row) < CellValue(grr, {}, 3, 1) ? kYellow : kTeal;
    // The verdict of the gauge: "% Var" and "% Tol" of "Total Gage R&R".
    if ((col == 2 || col == 3) && row == rows.totalGrr && filled) {
        const double pct = CellValue(grr, values, col, row);
        if (pct > 30)
            look.style.background = kRed;
        else if (pct > 10)
            look.style.background = kYellow;
    }
    // The table titles read from the left across the empty cells beside them.
    look.rightAligned = row <= rows.lastRightAligned && !TitleCell(layout, col, row);
    // The verdict legend; before an analysis wrote it the empty cells stay plain.
    if (col == 1 && row >= rows.legend && row < rows.legend + 3) {
        if (filled && row == rows.legend + 1) look.style.background = kYellow;
        if (filled && row == rows.legend + 2) look.style.background = kRed;
        look.rightAligned = true;
    }
    return look;
}

// A right-aligned number wider than its column would lose its leading digits.
void FitGrrColumnWidths(TextGrid& grr, GrrLayout layout, const TextMeasure& font) {
    for (int c = 0; c < grr.ColCount(); ++c) {
        int width = c == 0 ? kNameColumnWidth : grr.DefaultColWidth();
        for (int r = 0; r < grr.RowCount(); ++r) {
            const std::string_view text = grr.Cell(c, r);
            if (!text.empty() && !TitleCell(layout, c, r))
                width = std::max(width, font.TextWidth(text) + kCellMargins);
        }
        grr.SetColWidth(c, width);
    }
}

} // namespace statrix
