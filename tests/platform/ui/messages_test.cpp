// The real message box of "Save data?": its three buttons, and Escape and the close button,
// which answer Cancel (a Yes/No box takes Escape for No and so threw the user's edits away).
#include "platform/widgets/widgetmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace statrix {
namespace {

// Acts on the box once it is shown (the question's event loop runs meanwhile).
void WhenShown(std::function<void(QMessageBox&)> act) {
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                act(*box);
                return;
            }
        ADD_FAILURE() << "no message box shown";
    });
}

TEST(SaveDataQuestion, EscapeAndTheCloseButtonAnswerCancel) {
    using Answer = MessageService::Answer;
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> act;
        Answer expected;
    } cases[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Answer::Cancel},
        {"close button", [](QMessageBox& box) { box.close(); }, Answer::Cancel},
        {"Yes", [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }, Answer::Yes},
        {"No", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, Answer::No},
        {"Cancel", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         Answer::Cancel},
    };
    WidgetMessages messages;
    for (const auto& c : cases) {
        WhenShown(c.act);
        EXPECT_EQ(messages.AskYesNoCancel("Statrix", "Save data?"), c.expected) << c.what;
    }
}

} // namespace
} // namespace statrix
