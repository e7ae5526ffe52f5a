// ColumnWidthDialog, the window "Column Width" of the Edit menu: one width for every column of the
// chosen tables.
#pragma once

#include "documents/services.h"
#include "workspace/workspace.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace statrix {

class ColumnWidthDialog : public QDialog {
    Q_OBJECT

public:
    // `widthsChanged(resultChanged)` runs after "Ok" has set widths: the main window brings its
    // views up to date and, when `resultChanged`, rebuilds the result table.
    ColumnWidthDialog(Workspace& ws, Platform& platform,
                      std::function<void(bool resultChanged)> widthsChanged,
                      QWidget* parent = nullptr);

    void onOkClicked(); // "Ok"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Workspace& ws_;
    Platform& platform_;
    std::function<void(bool)> widthsChanged_;
    QLineEdit* widthEdit = nullptr;
    QGroupBox* tablesGroup = nullptr;
    QCheckBox* inputCheck = nullptr;     // "Input table"
    QCheckBox* resultCheck = nullptr;    // "Result table"
    QCheckBox* factorialCheck = nullptr; // "Factorial table"
    QPushButton* okButton = nullptr;     // "Ok"
};

} // namespace statrix
