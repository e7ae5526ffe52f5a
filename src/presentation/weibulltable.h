// The tables of Weibull mode: result table rows 4 to 7 ("Beta", "Eta", "r²", "Failures") and the
// WeibullTable of times at the fixed failure probabilities, written from the Weibull analysis.
#pragma once

#include "numeric/numbertext.h"
#include "reliability/weibull.h"
#include "workspace/textgrid.h"

namespace statrix {

// Rows 4 to 7 of the result table: the labels in column 0; per column of the results beta and eta
// with `decimals` decimals fitted to the column's width in `font`, r² with two and the failures
// used; empty for a column without a fit.
void WriteWeibullResults(TextGrid& results, const WeibullResults& analysis, int decimals,
                         const TextMeasure& font);

// Rows 4 to 7 of the result table emptied in every column, grown to them when shorter: the result
// groups of another mode must not stay under the Weibull results.
void ClearWeibullResultRows(TextGrid& results);

// The WeibullTable: every column emptied, then the name (its letters when it has none) of each
// column up to the last used and, for each analysable one, the list of the method box (0 "Lower",
// 1 "Mean", 2 "Upper") with `decimals` decimals beside the probabilities in percent; a time too
// wide for the widest column is fitted into it. The columns of times are then made as wide as
// their widest text in `font`, never narrower than the table's usual width.
void WriteWeibullTable(TextGrid& table, const LifeData& data, const WeibullResults& analysis,
                       int method, int decimals, const TextMeasure& font);

} // namespace statrix
