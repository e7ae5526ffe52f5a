// ControlChartWindow, the window "Control Charts": binds the choices of a control chart (the
// kind, the data column or columns and how they form subgroups, the sample sizes or units, the
// stage column, the sigma method, fixed limits, the EWMA and CUSUM parameters, the tests for
// special causes and the zone lines) to the chart core, and shows the chart with its results
// table beside it, the core's message for input it refuses and the point under the mouse pointer
// as tooltip. While shown it computes the chart again after every recalculation of the main
// window; its choices stay as they are while the program runs.
#pragma once

#include "documents/services.h"
#include "platform/graphpicture.h"
#include "spc/chart.h"
#include "spc/chartdata.h"
#include "spc/chartdrawing.h"
#include "widgets/secondarywindow.h"
#include "workspace/workspace.h"

#include <QImage>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;

namespace statrix {

class GraphImage;
class ToolGridView;

class ControlChartWindow : public SecondaryWindow {
    Q_OBJECT

public:
    // `commitEdit` ends a cell edit still open in the main window and recalculates when one is
    // pending (before the window reads the table).
    ControlChartWindow(const Workspace& ws, Platform& platform, std::function<void()> commitEdit,
                       QWidget* parent);

    // Quality, "Control Charts...": shows the window with its current choices and computes.
    void Open();
    // The main window recalculated: the chart follows the table while the window is shown.
    void Recalculated();
    // Reads the controls, computes the chart and shows it, its table and its message.
    void Compute();

    // The choices as the controls hold them; `message` names a box whose text is no number.
    struct Choices {
        spc::ChartLayout layout;
        spc::ChartOptions options;
        std::string message;
    };
    Choices ReadChoices() const;

    // The chart last computed (its message when refused) and what the message line shows.
    const spc::ChartResult& Result() const { return result_; }
    const std::string& Message() const { return message_; }
    // The picture shown, at the screen's device pixel ratio, and the drawing it was painted from.
    const QImage& Picture() const { return picture_; }
    const GraphDrawing& Drawing() const { return drawing_; }
    const std::string& CurrentValue() const { return currentValue_; }
    // Where the picture's panels and points lie.
    const spc::DrawnChart& Drawn() const { return drawn_; }
    ToolGridView* ResultsGrid() const { return grid_; }

    // The read-out of the point under pixel (x, y) of the picture: the tooltip text.
    void ReadOut(int x, int y);

    // The picture's popup entries.
    void CopyPicture();      // "Copy"
    void CopyCurrentValue(); // "Copy current value"
    void SavePictureAs();    // "Save picture..."

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateControls(); // the column of choices left of the chart
    QWidget* CreateTests();    // the tests for special causes under it
    // A choice changed: the controls it governs, then the chart.
    void Changed();
    // Enables the controls the chosen kind, layout and method use.
    void EnableControls();
    void SetTests(const spc::SpecialCauseTests& tests);
    // Draws the chart at the picture's size (a blank picture without a chart).
    void Draw();
    void FitGrid();
    // The message line: the core's message in red, then the notes on what was left out.
    void ShowMessageLine(const std::string& message, const std::vector<std::string>& notes);

    const Workspace& ws_;
    Platform& platform_;
    std::function<void()> commitEdit_;

    QComboBox* kindCombo_ = nullptr;
    QComboBox* columnCombo_ = nullptr;
    QComboBox* layoutCombo_ = nullptr;
    QSpinBox* subgroupSizeSpin_ = nullptr;
    QComboBox* subgroupColumnCombo_ = nullptr;
    QComboBox* lastColumnCombo_ = nullptr;
    QComboBox* sizesCombo_ = nullptr;
    QLineEdit* sizeEdit_ = nullptr;
    QComboBox* stageCombo_ = nullptr;
    QComboBox* sigmaCombo_ = nullptr;
    QSpinBox* mrLengthSpin_ = nullptr;
    QCheckBox* knownMeanCheck_ = nullptr;
    QLineEdit* knownMeanEdit_ = nullptr;
    QCheckBox* knownSigmaCheck_ = nullptr;
    QLineEdit* knownSigmaEdit_ = nullptr;
    QLineEdit* lambdaEdit_ = nullptr;
    QLineEdit* ewmaLEdit_ = nullptr;
    QLineEdit* cusumKEdit_ = nullptr;
    QLineEdit* cusumHEdit_ = nullptr;
    std::array<QCheckBox*, spc::kTestCount> testChecks_{};
    std::array<QSpinBox*, spc::kTestCount> testKs_{};
    QCheckBox* zonesCheck_ = nullptr;
    GraphImage* image_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    ToolGridView* grid_ = nullptr;
    QSplitter* split_ = nullptr; // the chart and the results table beside it
    QMenu* popup_ = nullptr;

    spc::ChartInput input_;
    spc::ChartResult result_;
    spc::DrawnChart drawn_;
    std::string message_;
    QImage picture_;
    GraphDrawing drawing_;
    std::string currentValue_;
    bool zones_ = false;     // the chart drawn shows the zone lines
    bool settingUp_ = false; // controls set by the window itself: no computing in between
};

} // namespace statrix
