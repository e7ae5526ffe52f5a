// TAboutStatrix, the window "About Statrix" (Help, "About..."): the product name, the version of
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

    void Label3Click();  // the home page link
    void Button1Click(); // "OK"

    QLabel* logo = nullptr;
    QLabel* Label10 = nullptr; // "Version ..."
    QLabel* Label3 = nullptr;  // the home page link
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Platform& platform_;
};

} // namespace statrix
