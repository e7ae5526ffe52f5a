// ToolWindows: the windows of the Tools menu's analysis tools, created once with the main window
// and only shown and hidden afterwards.
#pragma once

#include "tools/ui/toolwindow.h"

#include <QObject>

namespace statrix {

// Hands out pointers to the tool windows so that menu code can reach each one without creating it.
// The constructor fills every pointer and nothing here reassigns one, so the getters return the
// same window each time. Only pointers are held, so forward declarations are enough here; code
// that calls into a window includes that window's own header.
class BoxCoxDialog;
class ChiSquareDialog;
class GenerateDistributionDialog;
class MultiColumnTestsWindow;
class OutlierFilterDialog;
class ProportionsDialog;
class RowCalculatorDialog;

class ToolWindows : public QObject {
    Q_OBJECT

public:
    ToolWindows(const ToolContext& context, QWidget* parent);

    MultiColumnTestsWindow* MultiColumnTests() const { return multiColumnTests_; }
    ProportionsDialog* Proportions() const { return proportions_; }
    ChiSquareDialog* ChiSquare() const { return chiSquare_; }
    BoxCoxDialog* BoxCox() const { return boxCox_; }
    GenerateDistributionDialog* GenerateDistribution() const { return generate_; }
    RowCalculatorDialog* RowCalculator() const { return rowCalculator_; }
    OutlierFilterDialog* Filter() const { return filter_; }

private:
    MultiColumnTestsWindow* multiColumnTests_;
    ProportionsDialog* proportions_;
    ChiSquareDialog* chiSquare_;
    BoxCoxDialog* boxCox_;
    GenerateDistributionDialog* generate_;
    RowCalculatorDialog* rowCalculator_;
    OutlierFilterDialog* filter_;
};

} // namespace statrix
