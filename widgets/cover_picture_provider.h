#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QUrl>
#include <memory>

#include "game_pictures.h"

namespace sdkui {

// Decodes a picture that covers a view (a background) at the size it is drawn, the picture's
// aspect kept and the view covered, as an Image with PreserveAspectCrop and that sourceSize would:
// the whole file, then halved while it is at least twice that size (each step the average of 2x2
// pixels) and scaled the rest of the way bilinearly. Qt's own decode at a size smooth-scales the
// decoded picture, which costs about as much again as decoding it; this costs a tenth of that and
// looks the same on photographs and painted art. A picture none of whose pixels shows through
// comes back opaque, whatever its file says. Runs on Qt's loader thread for asynchronous images:
// it keeps no state.
class CoverPictureProvider : public QQuickImageProvider {
public:
    static constexpr auto kName = QLatin1String("sdkuicover");

    // pictures holds the game's own pictures, which a background may be.
    explicit CoverPictureProvider(
        std::shared_ptr<const GamePictures> pictures = std::make_shared<GamePictures>())
        : QQuickImageProvider(QQuickImageProvider::Image), pictures_(std::move(pictures)) {}

    // The URL under which the provider serves the picture at url (a file, a resource or one of
    // the game's pictures); empty for an empty url.
    [[nodiscard]] static QUrl urlFor(const QUrl& url);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    std::shared_ptr<const GamePictures> pictures_;
};

}  // namespace sdkui
