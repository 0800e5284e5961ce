/*
 * Keeps encoded picture bytes by name and opens them, files and resources alike as a QIODevice.
 * The provider turns an image id back into a URL, opens it and decodes the result. A mutex guards
 * the map, since loader threads read it while pictures may still be added.
 */
#include "game_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace sdkui {

// A name already kept gets the new bytes.
void GamePictures::keep(const QString& name, QByteArray bytes) {
    const std::lock_guard lock(mutex_);
    bytes_.insert(name, std::move(bytes));
}

bool GamePictures::holds(const QString& name) const {
    const std::lock_guard lock(mutex_);
    return bytes_.contains(name);
}

QUrl GamePictures::urlFor(const QString& name) {
    // The name as the path, escaped: a game's file names may hold '#', '%' or '?'.
    return QUrl(QStringLiteral("image://") + kProviderName + QLatin1Char('/') +
                QString::fromLatin1(QUrl::toPercentEncoding(name, "/")));
}

std::optional<QString> GamePictures::nameIn(const QUrl& url) {
    if (url.scheme() != QLatin1String("image") || url.host() != kProviderName) {
        return std::nullopt;
    }
    // Drops the leading slash: "a#b.png" becomes the path "/a%23b.png" in urlFor() and comes back
    // here as "a#b.png".
    return url.path(QUrl::FullyDecoded).mid(1);
}

std::unique_ptr<QIODevice> GamePictures::open(const QUrl& url) const {
    if (const std::optional<QString> name = nameIn(url)) {
        QByteArray bytes;
        {
            // Held for the lookup only; the shared bytes stay valid even if the name is replaced
            // afterwards.
            const std::lock_guard lock(mutex_);
            const auto found = bytes_.constFind(*name);
            if (found == bytes_.constEnd()) {
                return nullptr;
            }
            bytes = *found;  // shared, not copied
        }
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        return buffer;
    }
    const QString path =
        url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    // Not opened or checked here, so a missing file still gives a device and fails when read.
    return std::make_unique<QFile>(path);
}

QImage GamePictureProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // Qt hands the id over with its escapes decoded.
    const std::unique_ptr<QIODevice> device = pictures_->open(GamePictures::urlFor(id));
    if (!device) {
        return {};
    }
    QImageReader reader(device.get());
    const QSize full = reader.size();
    if (size != nullptr) {
        *size = full;
    }
    // A 1000x500 picture asked for at 200x200 is decoded at 200x100.
    if (requestedSize.isValid() && !requestedSize.isEmpty() && full.isValid()) {
        reader.setScaledSize(full.scaled(requestedSize, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace sdkui
