#include "cover_picture_provider.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace sdkui {

namespace {

// The file a picture's URL names, in the form QImageReader opens.
QString localPath(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

}  // namespace

QUrl CoverPictureProvider::urlFor(const QUrl& file) {
    if (file.isEmpty()) {
        return {};
    }
    return QUrl(QStringLiteral("image://") + kName + QLatin1Char('/') +
                file.toString(QUrl::FullyEncoded));
}

QImage CoverPictureProvider::requestImage(const QString& id, QSize* size,
                                          const QSize& requestedSize) {
    QImageReader reader(localPath(QUrl(id)));
    QImage picture = reader.read();
    if (size != nullptr) {
        *size = picture.size();
    }
    if (picture.isNull() || requestedSize.isEmpty()) {
        return picture;
    }
    const double ratio = std::max(double(requestedSize.width()) / picture.width(),
                                  double(requestedSize.height()) / picture.height());
    const QSize covering(int(std::lround(picture.width() * ratio)),
                         int(std::lround(picture.height() * ratio)));
    if (covering == picture.size()) {
        return picture;
    }
    return picture.scaled(covering, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace sdkui
