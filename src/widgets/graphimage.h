// GraphImage: a picture control that shows a QImage at its top left corner, reports the mouse
// position over it and offers a popup menu.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMenu;

namespace statrix {

class GraphImage : public QWidget {
    Q_OBJECT
public:
    explicit GraphImage(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    void SetPopupMenu(QMenu* menu) { menu_ = menu; }
    // Where the popup menu was last opened, in picture pixels.
    QPoint MenuPosition() const { return menuPos_; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage image_;
    QMenu* menu_ = nullptr;
    QPoint menuPos_;
};

} // namespace statrix
