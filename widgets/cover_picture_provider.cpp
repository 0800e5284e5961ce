#include "cover_picture_provider.h"

#include <QImageReader>
#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace sdkui {

namespace {

QImage drawnAt(const QImage& picture, QSize size) {
    QImage scaled(size, picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                  : QImage::Format_RGB32);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(scaled.rect(), picture);
    return scaled;
}

// The size of picture scaled, its aspect kept, to just cover view (Qt's own rounding).
QSize coverSize(QSize picture, QSize view) {
    const double scale =
        std::max(double(view.width()) / picture.width(), double(view.height()) / picture.height());
    return {qRound(picture.width() * scale), qRound(picture.height() * scale)};
}

// picture at size: halved while it stays at least that size, then scaled bilinearly.
QImage scaledToCover(QImage picture, QSize size) {
    if (picture.size() == size) {
        return picture;
    }
    // Bilinear sampling at exactly half the size averages each 2x2 block: a box filter, with
    // no pixel of the picture skipped however far it is scaled down.
    while (picture.width() / 2 >= size.width() && picture.height() / 2 >= size.height()) {
        picture = drawnAt(picture, picture.size() / 2);
    }
    return drawnAt(picture, size);
}

// picture as an opaque image where none of its pixels shows through (a background saved with
// an alpha channel it does not use): Qt then copies it into the frame rather than blending it,
// and the software renderer leaves out what lies under it.
QImage opaqueWherePossible(QImage picture) {
    const QImage::Format format = picture.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return picture;
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (!std::all_of(line, line + picture.width(),
                         [](QRgb pixel) { return qAlpha(pixel) == 255; })) {
            return picture;
        }
    }
    // An opaque pixel is stored alike in all three formats.
    picture.reinterpretAsFormat(QImage::Format_RGB32);
    return picture;
}

}  // namespace

QUrl CoverPictureProvider::urlFor(const QUrl& url) {
    if (url.isEmpty()) {
        return {};
    }
    // The whole URL as the path, escaped once more: a file's name may hold '#', '%' or '?'.
    return QUrl(
        QStringLiteral("image://") + kName + QLatin1Char('/') +
        QString::fromLatin1(QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded), "/:")));
}

QImage CoverPictureProvider::requestImage(const QString& id, QSize* size,
                                          const QSize& requestedSize) {
    // Qt hands the id over with some of its escapes decoded, never into a '%': decoding what is
    // left gives the URL back.
    const QUrl url(QUrl::fromPercentEncoding(id.toLatin1()), QUrl::StrictMode);
    const std::unique_ptr<QIODevice> device = pictures_->open(url);
    if (!device) {
        return {};
    }
    QImageReader reader(device.get());
    // Opaque before it is scaled: Qt scales an opaque picture on its fast path.
    const QImage picture = opaqueWherePossible(reader.read());
    if (size != nullptr) {
        *size = picture.size();
    }
    if (picture.isNull() || requestedSize.isEmpty()) {
        return picture;
    }
    return scaledToCover(picture, coverSize(picture.size(), requestedSize));
}

}  // namespace sdkui
