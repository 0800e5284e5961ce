#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QQuickPaintedItem>

namespace sdkui {

// Draws a picture the module holds in memory (one read from the device, not an asset), scaled to
// the item; its implicit size is the picture's.
class PictureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage picture READ picture WRITE setPicture NOTIFY pictureChanged FINAL)

public:
    explicit PictureView(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {}

    [[nodiscard]] const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    void paint(QPainter* painter) override;

signals:
    void pictureChanged();

private:
    QImage picture_;
};

}  // namespace sdkui
