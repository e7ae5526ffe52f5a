// The window "Weibayes Analysis" (menu "Reliability"): plans a zero-failure
// demonstration test, either the units that must survive a test time or the test time a number
// of units must survive. It reads only the main window's number of decimals.
#pragma once

#include "documents/services.h"
#include "reliability/weibayes.h"
#include "workspace/workspace.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace statrix {

class WeibayesWindow : public QDialog {
    Q_OBJECT

public:
    WeibayesWindow(const Workspace& ws, Platform& platform, QWidget* parent = nullptr);

    // The handlers.
    void onCalculateClicked(); // "Calculate"
    void onHelpClicked();      // "Help"
    void onResultKindClicked();
    // The entry checks of box k (1 to 5), run when the box is left, Enter is pressed in it or
    // "Calculate" runs.
    void EditChange(int box);

    QLineEdit* betaEdit = nullptr;        // "Beta"
    QLineEdit* reliabilityEdit = nullptr; // "Reliability [%]"
    QLineEdit* confidenceEdit = nullptr;  // "Confidence [%]"
    QLineEdit* lifeEdit = nullptr;        // "Life requirement"
    QLineEdit* givenEdit = nullptr;       // test time or units
    QLineEdit* resultEdit = nullptr;      // the result
    QLabel* givenLabel = nullptr;
    QLabel* resultLabel = nullptr;
    QGroupBox* resultKindRadio = nullptr;
    QButtonGroup* radioButtons_ = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* helpButton = nullptr;

private:
    WeibayesEntries Entries() const;

    const Workspace& ws_;
    Platform& platform_;
};

} // namespace statrix
