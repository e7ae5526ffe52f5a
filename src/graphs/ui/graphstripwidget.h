// GraphStripWidget: the strip of small graphs between the input and the result tables
// of the main window, one slot per visible result column, with its popup menu.
#pragma once

#include "documents/services.h"
#include "graphs/graphstrip.h"
#include "platform/graphpicture.h"
#include "workspace/workspace.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;

namespace statrix {

class GraphImage;
class GraphWindow;

class GraphStripWidget : public QWidget {
    Q_OBJECT
public:
    GraphStripWidget(const Workspace& ws, Platform& platform, QWidget* parent = nullptr);

    // The big graph window that clicks open and that is redrawn with the strip while shown.
    void SetBigGraph(GraphWindow* bigGraph) { bigGraph_ = bigGraph; }

    // The visible result columns: the first column in view and the widths of it and the
    // following columns up to the one after the last fully visible column. Redraws.
    void SetLayout(graphs::StripLayout layout);
    void SetColumns(int firstColumn, std::vector<int> widths) {
        SetLayout({firstColumn, std::move(widths), 0});
    }
    // The same from the result table's scroll position: `leftCol` its first column in view, of
    // which `hiddenLeft` pixels are scrolled out on the left, `visibleWidth` the pixels of data
    // columns in view; widths from ws.tables.ResultTable.
    void FollowResultTable(int leftCol, int visibleWidth, int hiddenLeft = 0);
    const graphs::StripLayout& Layout() const { return layout_; }

    // GraphsEnabled: cleared while the main window closes so nothing is drawn during shutdown.
    void SetGraphsEnabled(bool enabled) { graphsEnabled_ = enabled; }
    bool GraphsEnabled() const { return graphsEnabled_; }

    // DrawGraphStrip: redraws the strip when "Graph" is ticked, then the big graph window when
    // it is shown. Called from the recalculation hook and whenever the result table scrolls or
    // a column width changes.
    void DrawGraphStrip();

    // The texts of the scale labels (high end, low end) and whether they are shown.
    graphs::StripRangeLabels RangeLabels() const { return graphs::StripLabels(in_); }
    // The DOE effects graph's value axis, drawn with the strip at the picture's width; the owner
    // places it beside the strip and shows it in place of the labels (RangeLabels().scale).
    QWidget* ScaleImage() const;
    const QImage& ScalePicture() const { return scalePicture_; }

    // The interactions the ANOVA found aliased (DoeAliasedInteractions), drawn dashed; the owner
    // keeps them current.
    void SetDoeAliased(const std::vector<char>* aliased) { doeAliased_ = aliased; }

    // The strip's picture, at the screen's device pixel ratio, and the drawing it was painted
    // from (what "Copy All graphs" and "Save picture..." render).
    const QImage& Picture() const { return picture_; }
    const GraphDrawing& Drawing() const { return drawing_; }

    // The analysis column of the slot under pixel x, 0 beside every slot.
    int ColumnAt(int x) const { return graphs::StripColumnAt(layout_, x); }

    // Runs before a click or an entry uses the workspace: the window ends a cell edit still open
    // and recalculates, so the graphs show what the user typed.
    void SetCommitEdit(std::function<void()> commit) { commitEdit_ = std::move(commit); }

    // Popup entries, for the slot at pixel x where the menu was opened.
    void BigGraph(int x);      // "Big Graph"
    void CopyThisGraph(int x); // "Copy This Graph"
    void CopyAllGraphs();      // "Copy All graphs"
    void SavePictureAs();      // "Save picture..."

signals:
    // A slot was clicked; the big graph window (when set) has already been opened on it.
    void columnClicked(int column);
    // The strip was drawn anew: the range labels (RangeLabels) may have changed.
    void redrawn();

private:
    const graphs::GraphInput in_; // the parts of the workspace the graphs read
    Platform& platform_;
    GraphWindow* bigGraph_ = nullptr;
    std::function<void()> commitEdit_;
    GraphImage* stripImage = nullptr;
    QMenu* stripPopupMenu = nullptr;
    graphs::StripLayout layout_;
    QImage picture_;
    GraphDrawing drawing_;
    GraphImage* scaleImage_ = nullptr;
    QImage scalePicture_;
    const std::vector<char>* doeAliased_ = nullptr;
    bool graphsEnabled_ = true;
};

} // namespace statrix
