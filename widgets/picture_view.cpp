/*
 * Paints an in-memory picture stretched over the item's whole area; setting an equal picture
 * changes nothing, and a null one gives a zero implicit size.
 */
#include "picture_view.h"

#include <QPainter>

namespace sdkui {

void PictureView::setPicture(const QImage& picture) {
    if (picture == picture_) {
        return;
    }
    picture_ = picture;
    setImplicitSize(picture_.width(), picture_.height());
    update();
    emit pictureChanged();
}

void PictureView::paint(QPainter* painter) {
    if (!picture_.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRectF(0, 0, width(), height()), picture_);
    }
}

}  // namespace sdkui
