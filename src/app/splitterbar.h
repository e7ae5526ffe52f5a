// A thin panel the user drags to move the border between two regions of the main window. It
// only reports the wanted position; the window applies its limits and lays itself out.
#pragma once

#include <QFrame>

namespace statrix {

class SplitterBar : public QFrame {
    Q_OBJECT

public:
    // A vertical drag moves a horizontal bar (Qt::Horizontal), and the other way about.
    SplitterBar(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    // The bar was dragged so that its top (horizontal bar) or left (vertical bar) would be at
    // `position` in the parent's coordinates.
    void Dragged(int position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Qt::Orientation orientation_;
    int grabOffset_ = 0;
    bool dragging_ = false;
};

} // namespace statrix
