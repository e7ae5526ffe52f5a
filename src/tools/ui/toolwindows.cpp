// ToolWindows: creates the analysis tool windows.
#include "tools/ui/toolwindows.h"

#include "tools/ui/boxcoxdialog.h"
#include "tools/ui/chisquaredialog.h"
#include "tools/ui/generatedistributiondialog.h"
#include "tools/ui/multicolumntestswindow.h"
#include "tools/ui/outlierfilterdialog.h"
#include "tools/ui/proportionsdialog.h"
#include "tools/ui/rowcalculatordialog.h"

namespace statrix {

// Creates all seven windows up front, handing each the same context and `parent`. The windows are
// given `parent` rather than this object, which only keeps their addresses. Members initialize in
// the order the class declares them, so keep this list in that order.
ToolWindows::ToolWindows(const ToolContext& context, QWidget* parent)
    : QObject(parent), multiColumnTests_(new MultiColumnTestsWindow(context, parent)),
      proportions_(new ProportionsDialog(context, parent)),
      chiSquare_(new ChiSquareDialog(context, parent)), boxCox_(new BoxCoxDialog(context, parent)),
      generate_(new GenerateDistributionDialog(context, parent)),
      rowCalculator_(new RowCalculatorDialog(context, parent)),
      filter_(new OutlierFilterDialog(context, parent)) {}

} // namespace statrix
