// TWeibayesAnalysis, the window "Weibayes Analysis" (menu "Reliability"): plans a zero-failure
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
    void Button1Click(); // "Calculate"
    void Button2Click(); // "Help"
    void RadioGroup1Click();
    // The entry checks of box k (1 to 5), run when the box is left, Enter is pressed in it or
    // "Calculate" runs.
    void EditChange(int box);

    QLineEdit* Edit1 = nullptr; // "Beta"
    QLineEdit* Edit2 = nullptr; // "Reliability [%]"
    QLineEdit* Edit3 = nullptr; // "Confidence [%]"
    QLineEdit* Edit4 = nullptr; // "Life requirement"
    QLineEdit* Edit5 = nullptr; // test time or units
    QLineEdit* Edit6 = nullptr; // the result
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* radioButtons_ = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    WeibayesEntries Entries() const;

    const Workspace& ws_;
    Platform& platform_;
};

} // namespace statrix
