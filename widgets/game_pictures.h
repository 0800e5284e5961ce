#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <memory>
#include <mutex>
#include <optional>

class QIODevice;

namespace sdkui {

// The pictures a game serves from its own storage (an APK's assets, a .pak or a .love archive)
// through its asset reader: their bytes, kept by name while the module lives, for Qt's picture
// loaders to decode on whatever thread they run. Such a picture has a URL of its own, which
// opens like a file's or a resource's.
class GamePictures {
public:
    static constexpr auto kProviderName = QLatin1String("sdkuigame");
    // The most a picture's file may hold; a background is a few megabytes.
    static constexpr qsizetype kLargestPicture = qsizetype(64) << 20;

    void keep(const QString& name, QByteArray bytes);
    [[nodiscard]] bool holds(const QString& name) const;

    // The URL of a kept picture, and the name in such a URL (nothing for another URL).
    [[nodiscard]] static QUrl urlFor(const QString& name);
    [[nodiscard]] static std::optional<QString> nameIn(const QUrl& url);

    // The picture at url to read: a kept one's bytes, a file, or one of the module's resources;
    // nothing for a kept URL whose bytes are not here.
    [[nodiscard]] std::unique_ptr<QIODevice> open(const QUrl& url) const;

private:
    mutable std::mutex mutex_;
    QHash<QString, QByteArray> bytes_;
};

// Decodes the game's kept pictures for Image views (at the size the view asks for, if it asks).
class GamePictureProvider : public QQuickImageProvider {
public:
    explicit GamePictureProvider(std::shared_ptr<const GamePictures> pictures)
        : QQuickImageProvider(QQuickImageProvider::Image), pictures_(std::move(pictures)) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::shared_ptr<const GamePictures> pictures_;
};

}  // namespace sdkui
