// The window "About Statrix" (Help, "About..."): the product name, the version of
// this build, a link to the home page and the warranty disclaimer.
#pragma once

#include "documents/services.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace statrix {

class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(Platform& platform, QWidget* parent = nullptr);

    void onHomePageClicked(); // the home page link
    void onOkClicked();       // "OK"

    QLabel* logo = nullptr;
    QLabel* versionLabel = nullptr;  // "Version ..."
    QLabel* homePageLabel = nullptr; // the home page link
    QPlainTextEdit* disclaimerMemo = nullptr;
    QPushButton* okButton = nullptr;

private:
    Platform& platform_;
};

} // namespace statrix
