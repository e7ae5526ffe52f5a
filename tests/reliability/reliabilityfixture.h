// A workspace in Weibull mode with helpers to type life data and mark suspensions.
#pragma once

#include "pipeline/recalculate.h"
#include "reliability/weibull.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace statrix {

class WeibullFixture : public ::testing::Test {
protected:
    WeibullFixture() : ws_(std::make_unique<Workspace>()), ws(*ws_) {
        InitialiseWorkspace(ws);
        Recalculate(ws, font);
        SwitchMode(ws, ModeWeibull, font);
    }

    // Types text into input cell (column, data row k >= 1, i.e. table row k + 1).
    void Type(int col, int k, const std::string& text) {
        ws.data.InputTable.SetCell(col, k + 1, text);
        MarkCellEdited(ws, TableId::Input, col, k + 1);
    }
    // Fills a column from data row 1 with the values; "S" after a value marks a suspension.
    void Column(int col, const std::vector<std::string>& entries) {
        for (size_t k = 0; k < entries.size(); ++k) {
            std::string text = entries[k];
            int mark = 0;
            if (!text.empty() && (text.back() == 'S' || text.back() == 'F')) {
                mark = text.back() == 'S' ? 1 : 0;
                text.pop_back();
                while (!text.empty() && text.back() == ' ') text.pop_back();
            }
            Type(col, static_cast<int>(k) + 1, text);
            ws.life.SuspensionMarks(col, static_cast<int>(k) + 2) = mark;
        }
    }
    void Recalc() { Recalculate(ws, font); }
    // The fit of column col of the life data the last recalculation left.
    LifeFit FitOfColumn(int col) const {
        return FitLifeColumn(ReadLifeData(ws.data, ws.analysis, ws.life, ws.tables)
                                 .columns.at(static_cast<size_t>(col - 1)));
    }
    const ColumnResults& Stat(int col) const {
        return ws.analysis.ColumnStats[static_cast<size_t>(col)];
    }

    FixedWidthMeasure font;
    std::unique_ptr<Workspace> ws_;
    Workspace& ws;
};

} // namespace statrix
