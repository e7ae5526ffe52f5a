// GraphImage: a picture control that shows a QImage at its top left corner, reports the mouse
// position over it, offers a popup menu and shows a read-out over the picture.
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
    // A read-out shown over the picture with its top left corner at `at` (picture pixels), in
    // the graphs' font on a white ground: painted on the screen only, never part of Image(), so
    // a copied or saved picture holds the graph alone. Lines part at "\n"; an empty text removes
    // it, and so does the pointer leaving the picture.
    void SetOverlay(const QString& text, QPoint at);
    const QString& OverlayText() const { return overlay_; }
    // The part of the picture the read-out covers (empty when there is none).
    QRect OverlayRect() const;
    // Where the popup menu was last opened, in picture pixels.
    QPoint MenuPosition() const { return menuPos_; }

    std::function<void(int x, int y)> onMouseMove;
    std::function<void(int x, int y)> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage image_;
    QMenu* menu_ = nullptr;
    QPoint menuPos_;
    QString overlay_;
    QPoint overlayAt_;
};

} // namespace statrix
