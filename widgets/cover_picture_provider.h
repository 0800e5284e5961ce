#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <QUrl>

namespace sdkui {

// Pictures that cover a view, decoded at the size they are drawn. The file is decoded whole and
// then scaled smoothly: Qt's own scaled decoding of a PNG costs as much again as the decode, the
// largest cost of a screen's first frame. The picture is scaled by the larger of the two ratios
// to the size asked for, as an Image that crops does.
class CoverPictureProvider : public QQuickImageProvider {
public:
    static constexpr auto kName = QLatin1String("sdkuicover");

    CoverPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // The address of a picture file (a file: or qrc: URL) through this provider.
    [[nodiscard]] static QUrl urlFor(const QUrl& file);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace sdkui
