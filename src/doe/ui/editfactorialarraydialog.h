// EditFactorialArrayDialog, the window "Edit Factorial Array" of the DOE menu: combines two
// factor columns into one factor, or deletes a column. While a combination is chosen the array
// check previews in the factorial table which columns it would remove (fuchsia) or unbalance
// (sky blue).
#pragma once

#include "widgets/doedialog.h"

class QComboBox;
class QPushButton;

namespace statrix {

class RadioGroup;

class EditFactorialArrayDialog : public DoeDialog {
    Q_OBJECT

public:
    enum Action { CombineColumns = 0, DeleteColumn = 1 };

    EditFactorialArrayDialog(DoeContext context, QWidget* parent);

    RadioGroup* ActionChoice() const { return actionChoice_; }
    QComboBox* FirstColumn() const { return firstColumn_; }
    QComboBox* SecondColumn() const { return secondColumn_; }

    // A choice changed: the preview follows it and the workspace recalculates.
    void ChoiceChanged();
    void ApplyClick();
    void OkClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdatePreview();
    void ResetChoice();

    RadioGroup* actionChoice_ = nullptr;
    QComboBox* firstColumn_ = nullptr;
    QComboBox* secondColumn_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

} // namespace statrix
