// CapabilityWindow, the window "Capability Analysis": the capability study of one input column
// against its tolerance limits. The controls choose the column, its subgroups, the sigma
// within estimate, the limits and target (empty boxes take the result table's tolerances), the
// confidence level and the method; the one-page report fills the rest of the window, with a
// read-out of the point under the mouse, and the study's notes stand under the controls. The
// window follows every recalculation while it is shown and keeps its choices while it is open.
#pragma once

#include "capability/capability.h"
#include "capability/capabilitydata.h"
#include "capability/reportdrawing.h"
#include "documents/documentstate.h"
#include "platform/graphpicture.h"
#include "widgets/secondarywindow.h"
#include "workspace/workspace.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace statrix {

class GraphImage;

class CapabilityWindow : public SecondaryWindow {
    Q_OBJECT
public:
    // `doc` names the document in the heading of the printed page.
    CapabilityWindow(const Workspace& ws, const DocumentState& doc, Platform& platform,
                     QWidget* parent = nullptr);

    // The main window's recalculation ended: a shown window computes and draws the study
    // again, a hidden one when it is next shown.
    void Recalculated();
    // Computes the study of the current choices and draws its page.
    void Compute();

    // What the window shows: the study, its page (at the screen's device pixel ratio) and the
    // drawing that page was painted from, which Copy, Save picture and Print render afresh.
    const capability::CapabilityResult& Result() const { return *result_; }
    const QImage& Picture() const { return picture_; }
    const GraphDrawing& Drawing() const { return drawing_; }
    const capability::DrawnReport& Drawn() const { return drawn_; }
    // The text the window shows for the study: why there is none, else its notes.
    QString MessageText() const;

    // The read-out of page position (x, y) (logical pixels): the point of the control chart,
    // the histogram bar or the probability plot point under it; empty elsewhere.
    std::string ReadOut(int x, int y) const;

    void CopyPicture();      // "Copy": bitmap and SVG
    void CopyIndices();      // "Copy indices": the index table as text
    void SavePictureAs();    // "Save picture..."
    void PrintReport();      // "Print": the page on the system's printer
    void PrintReportToPdf(); // "Print to PDF..."

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillColumnNames();
    void FillSigmaMethods();
    void ShowLimitHints();
    // The typed limit of `edit`: empty when the box is empty; false in `ok` with a message when
    // its text is no number.
    std::optional<double> TypedNumber(QLineEdit* edit, const char* name, bool& ok,
                                      std::string& message) const;
    void Draw();
    void PrintOn(std::unique_ptr<PrintJob> job, const std::string& error);

    const Workspace& ws_;
    const DocumentState& doc_;
    Platform& platform_;
    QComboBox* columnCombo = nullptr;
    QComboBox* layoutCombo = nullptr; // individuals, subgroups of a size, by an ID column
    QSpinBox* sizeSpin = nullptr;
    QComboBox* idColumnCombo = nullptr;
    QComboBox* sigmaCombo = nullptr;
    QLineEdit* lslEdit = nullptr;
    QLineEdit* uslEdit = nullptr;
    QLineEdit* targetEdit = nullptr;
    QDoubleSpinBox* confidenceSpin = nullptr;
    QComboBox* methodCombo = nullptr;
    QLabel* messageLabel = nullptr;
    QPlainTextEdit* notesMemo = nullptr;
    QLabel* readoutLabel = nullptr;
    QScrollArea* pageArea = nullptr;
    GraphImage* pageImage = nullptr;
    QMenu* popup_ = nullptr;

    // Shared with the drawing, which renders the page again for every copy, file and print.
    std::shared_ptr<const capability::CapabilityResult> result_;
    std::string inputMessage_; // a typed limit that is no number
    capability::DrawnReport drawn_;
    GraphDrawing drawing_;
    QImage picture_;
    bool stale_ = true; // the workspace changed while the window was hidden
};

} // namespace statrix
