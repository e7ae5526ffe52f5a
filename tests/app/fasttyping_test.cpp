// Keys typed faster than the window handles them: every key reaches the cell it was typed into,
// in order. The keys are queued on the window as the window system queues them while a long
// recalculation runs, and delivered to whatever holds the focus when each one is handled.
#include "mainwindowfixture.h"

#include <QKeyEvent>
#include <QWindow>

namespace statrix {
namespace {

class FastTypingTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
    }

    // Queues the keys of `typed` ('\r' for Return) on the window, all before any is handled.
    void QueueKeys(const QString& typed) {
        QWindow* window = form->windowHandle();
        ASSERT_NE(window, nullptr);
        for (const QChar ch : typed) {
            const bool enter = ch == QLatin1Char('\r');
            const int key = enter ? Qt::Key_Return : ch.toUpper().unicode();
            const QString text = enter ? QStringLiteral("\r") : QString(ch);
            QCoreApplication::postEvent(window,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(
                window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
    }
    void HandleAll() {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
};

// "7000⏎7001⏎..." typed from cell E1 gave E1 = 70007, E2 = 1 (and at a key per millisecond ten
// values in E1): the Return that ends an edit was handled only after the keys queued behind it.
TEST_F(FastTypingTest, QueuedKeysLandInOrderInTheCellsTheyWereTypedInto) {
    const Workspace& ws = form->Work();
    TypeInto(input, 5, 2, "1");
    PressEnter();
    input->SetCurrentCell(5, 2);
    input->setFocus();
    QString typed;
    for (int k = 0; k < 12; ++k) typed += QString::number(7000 + k) + QLatin1Char('\r');
    QueueKeys(typed);
    HandleAll();
    for (int k = 0; k < 12; ++k)
        EXPECT_DOUBLE_EQ(ws.data.CellValuesBackup(5, 2 + k), 7000 + k) << "E" << k + 1;
    EXPECT_EQ(ws.data.InputTable.Cell(5, 14), "");
    EXPECT_EQ(input->CurrentRow(), 14);

    // Text and an edit ended by an arrow key, queued the same way.
    input->SetCurrentCell(6, 2);
    QueueKeys(QStringLiteral("ab\r12"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::postEvent(form->windowHandle(), down.clone());
    QueueKeys(QStringLiteral("3\r"));
    HandleAll();
    EXPECT_EQ(ws.data.InputTable.Cell(6, 2), "ab");
    EXPECT_DOUBLE_EQ(ws.data.CellValuesBackup(6, 3), 12);
    EXPECT_DOUBLE_EQ(ws.data.CellValuesBackup(6, 4), 3);
}

} // namespace
} // namespace statrix
