// The main window shown headless with recording platform services, and the helpers its window
// tests share: opening it, triggering menu entries, typing into tables, finding result rows.
#pragma once

#include "app/mainwindow.h"
#include "graphs/ui/graphstripwidget.h"
#include "support/recordingplatform.h"
#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace statrix {

inline const std::string kExample =
    std::string(STATRIX_SOURCE_DIR) + "examples/basic-study.statrix";

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(std::filesystem::exists(kExample)) << kExample;
    }

    // The window with the preferences folder of the test; `commandLine` as the program's first
    // argument.
    void Open(const std::string& commandLine = {}) {
        form = std::make_unique<MainWindow>(services.platform, Folder());
        form->SetCommandLineDocument(commandLine);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        input = form->findChild<GridView*>("inputGrid");
        result = form->findChild<GridView*>("resultGrid");
        strip = form->findChild<GraphStripWidget*>();
        ASSERT_TRUE(input && result && strip);
    }

    std::string Folder() const { return folder.path().toStdString() + "/"; }

    void Trigger(const char* action) {
        QAction* entry = form->findChild<QAction*>(action);
        ASSERT_NE(entry, nullptr) << action;
        ASSERT_TRUE(entry->isEnabled()) << action;
        entry->trigger();
    }

    int ResultRow(const std::string& label) const {
        const TextGrid& table = form->Work().tables.ResultTable;
        for (int r = 0; r < table.RowCount(); ++r)
            if (table.Cell(0, r) == label) return r;
        return -1;
    }

    std::string Shown(int col, const std::string& label) const {
        return std::string(form->Work().tables.ResultTable.Cell(col, ResultRow(label)));
    }

    // Clicks cell (col, row) of a table and types `text` into it, leaving the editor open.
    void TypeInto(GridView* view, int col, int row, const QString& text) {
        const QModelIndex index = view->GridModel()->IndexOfCell(col, row);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        ASSERT_EQ(view->CurrentCol(), col);
        ASSERT_EQ(view->CurrentRow(), row);
        QTest::keyClicks(view, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, view);
        QTest::keyClicks(editor, text.mid(1));
    }
    // The editor hands its text over after the key has been handled, and the recalculation
    // that follows is queued behind that.
    void PressEnter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    testing::RecordingPlatform services;
    std::unique_ptr<MainWindow> form;
    GridView* input = nullptr;
    GridView* result = nullptr;
    GraphStripWidget* strip = nullptr;
};

} // namespace statrix
