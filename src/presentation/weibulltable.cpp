// Result table rows 4 to 7 and the WeibullTable of Weibull mode.
#include "presentation/weibulltable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace statrix {

namespace {

constexpr int kResultBeta = 4;
constexpr int kResultEta = 5;
constexpr int kResultR2 = 6;
constexpr int kResultFailures = 7;
constexpr const char* kRowLabels[4] = {"Beta", "Eta", "r²", "Failures"};

// r² with 4 decimals ("." as the point whatever the locale): 2 decimals would show 0.99978
// and 0.9952 both as "1.00", where the fit is judged by the third and fourth.
std::string FixedR2(double x) {
    return FormatNumber(x, 4);
}

// The widest a WeibullTable column grows to hold its texts; a time wider than that is fitted
// into it (fewer decimals or an exponent) rather than cut.
constexpr int kWidestTableColumn = 240;
// A cell's text is drawn 2 pixels inside each side of its column.
constexpr int kCellMargins = 4;

std::string TableTime(double time, int decimals, const TextMeasure& font) {
    std::string text = FormatNumber(time, decimals);
    if (font.TextWidth(text) + kCellMargins > kWidestTableColumn)
        text = FitNumber(time, decimals, kWidestTableColumn - kCellMargins + 2, font);
    return text;
}

// Every column of times as wide as its widest text, name included, so that no leading digit
// is cut off; never narrower than the table's usual width.
void FitWeibullColumnWidths(TextGrid& table, const TextMeasure& font) {
    for (int c = 1; c < table.ColCount(); ++c) {
        int width = table.DefaultColWidth();
        for (int r = 0; r < table.RowCount(); ++r) {
            const std::string_view text = table.Cell(c, r);
            if (!text.empty()) width = std::max(width, font.TextWidth(text) + kCellMargins);
        }
        table.SetColWidth(c, std::min(width, kWidestTableColumn));
    }
}

} // namespace

void WriteWeibullResults(TextGrid& results, const WeibullResults& analysis, int decimals,
                         const TextMeasure& font) {
    if (results.RowCount() < 8) results.SetRowCount(8);
    for (int row = kResultBeta; row <= kResultFailures; ++row)
        results.SetCell(0, row, kRowLabels[row - kResultBeta]);
    for (int c = 1; c <= static_cast<int>(analysis.columns.size()); ++c) {
        const LifeFit& fit = analysis.columns[static_cast<size_t>(c - 1)].fit;
        if (!fit.analysable) {
            for (int row = kResultBeta; row <= kResultFailures; ++row) results.SetCell(c, row, {});
            continue;
        }
        const int width = results.ColWidth(c);
        results.SetCell(c, kResultBeta, FitNumber(fit.beta, decimals, width, font));
        results.SetCell(c, kResultEta, FitNumber(fit.eta, decimals, width, font));
        results.SetCell(c, kResultR2, FixedR2(fit.r2));
        results.SetCell(c, kResultFailures, std::to_string(fit.M));
    }
}

void WriteWeibullTable(TextGrid& table, const LifeData& data, const WeibullResults& analysis,
                       int method, int decimals, const TextMeasure& font) {
    for (int c = 1; c < table.ColCount(); ++c) table.ClearColumn(c);
    const int used = std::min(analysis.lastUsed, static_cast<int>(analysis.columns.size()));
    for (int c = 1; c <= used; ++c) {
        const std::string& name = data.columns[static_cast<size_t>(c - 1)].name;
        table.SetCell(c, 0, name.empty() ? ColumnLetters(c) : name);
        const LifeColumnResult& result = analysis.columns[static_cast<size_t>(c - 1)];
        if (!result.fit.analysable) continue;
        const WeibullTimes& times = result.times;
        const auto& list = method == 1 ? times.mean : method == 2 ? times.upper : times.lower;
        for (size_t k = 0; k < ProbabilityGrid.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            table.SetCell(0, row, FormatNumber(100.0 * ProbabilityGrid[k], 1));
            if (list[k]) table.SetCell(c, row, TableTime(*list[k], decimals, font));
        }
    }
    FitWeibullColumnWidths(table, font);
}

void ClearWeibullResultRows(TextGrid& results) {
    results.SetRowCount(std::max(results.RowCount(), 8));
    for (int c = 0; c < results.ColCount(); ++c)
        for (int row = ResultSettingRows; row < 8; ++row) results.SetCell(c, row, {});
}

} // namespace statrix
