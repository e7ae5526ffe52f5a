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

    void Button1Click(); // "Ok"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Workspace& ws_;
    Platform& platform_;
    std::function<void(bool)> widthsChanged_;
    QLineEdit* Edit1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Input table"
    QCheckBox* CheckBox2 = nullptr; // "Result table"
    QCheckBox* CheckBox3 = nullptr; // "Factorial table"
    QPushButton* Button1 = nullptr; // "Ok"
};

} // namespace statrix
