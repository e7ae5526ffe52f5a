// A workspace as the main window creates it, a temporary folder and small helpers shared by the
// document, CSV and preferences tests.
#pragma once

#include "documents/documentstate.h"
#include "documents/textfile.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {

class WorkspaceFixture : public ::testing::Test {
protected:
    WorkspaceFixture() : ws_(std::make_unique<Workspace>()), ws(*ws_) {
        InitialiseWorkspace(ws);
        Recalculate(ws, font);
    }

    // A second workspace, fresh from start-up, to read into.
    static std::unique_ptr<Workspace> FreshWorkspace() {
        auto other = std::make_unique<Workspace>();
        InitialiseWorkspace(*other);
        Recalculate(*other, FixedWidthMeasure());
        return other;
    }

    void Put(int c, int r, const std::string& text) { ws.data.InputTable.SetCell(c, r, text); }
    void Recalc() {
        InvalidateAllColumns(ws);
        Recalculate(ws, doc, font);
    }
    std::string PathOf(const std::string& name) const {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    std::string WriteRaw(const std::string& name, const std::string& bytes) const {
        const std::string path = PathOf(name);
        EXPECT_TRUE(WriteFileAtomically(path, bytes).ok);
        return path;
    }

    FixedWidthMeasure font;
    QTemporaryDir dir;
    std::unique_ptr<Workspace> ws_;
    Workspace& ws;
    DocumentState doc;
};

} // namespace statrix
