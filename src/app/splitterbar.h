// The splitters of the main window: a QSplitter whose handles are the thin raised panels the
// window has always drawn between its regions. The window reads the dragged positions and
// applies its own limits (MainWindow::ClampSplitters).
#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace statrix {

class SplitterBar : public QSplitterHandle {
    Q_OBJECT

public:
    SplitterBar(Qt::Orientation orientation, QSplitter* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PanelSplitter : public QSplitter {
    Q_OBJECT

public:
    // Qt::Vertical stacks the panes (the bars are dragged up and down), Qt::Horizontal places
    // them side by side.
    PanelSplitter(Qt::Orientation orientation, int barThickness, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace statrix
