// Placeholder bodies for the comparison, normality, capability and correlation steps until
// their implementations land; the recalculation pipeline already calls them in order.
#include "analysis/capability.h"
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "analysis/normality.h"

namespace statrix {

void CompareColumns(Workspace&) {}
void ComputeTTests(Workspace&) {}
void ComputeFTests(Workspace&) {}
void ComputeMannWhitneyAndLevene(Workspace&) {}
void ComputeCapability(Workspace&) {}
void WriteCapabilityCells(Workspace&, int, const TextMeasure&) {}
void ComputeNormality(Workspace&) {}
void ComputeCorrelation(Workspace&) {}
void WriteCorrelationCells(Workspace&, int, const TextMeasure&) {}

} // namespace statrix
