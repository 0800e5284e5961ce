#include "module_face.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "core/console.h"
#include "widgets/text_style_set.h"

namespace sdkui {

namespace {

// Characters the module's face lacks go to the platform's colour emoji face before any other
// fallback. Otherwise Qt takes the first face that has the character, often a one-colour symbol
// face, and an emoji with a skin tone splits into two faces that cannot join it.
void preferColourEmoji() {
    QFont::insertSubstitutions(TextStyleSet::family(), {QStringLiteral("Noto Color Emoji"),
                                                        QStringLiteral("Apple Color Emoji"),
                                                        QStringLiteral("Segoe UI Emoji")});
}

QString fileOf(const EmbeddedFace& face) {
    return QStringLiteral(":/Sdkui/fonts/Inter-%1.otf").arg(QLatin1String(face.name));
}

}  // namespace

std::shared_future<void> registerEmbeddedFaces() {
    static const std::shared_future<void> registered = [] {
        preferColourEmoji();
        return std::async(std::launch::async,
                          [] {
                              for (const EmbeddedFace& face : kEmbeddedFaces) {
                                  if (QFontDatabase::addApplicationFont(fileOf(face)) < 0) {
                                      printToConsole("cannot load the embedded font " +
                                                     fileOf(face).toStdString());
                                  }
                              }
                          })
            .share();
    }();
    return registered;
}

std::shared_future<void> warmUpFacesInBackground(std::shared_future<void> registered) {
    return std::async(std::launch::async,
                      [registered = std::move(registered)] {
                          registered.wait();
                          for (const EmbeddedFace& face : kEmbeddedFaces) {
                              warmUpFace(face);
                          }
                      })
        .share();
}

void warmUpFace(const EmbeddedFace& face) {
    QFont font(TextStyleSet::family());
    font.setPixelSize(14);
    font.setWeight(QFont::Weight(face.weight));
    QTextLayout layout(QStringLiteral("Sphinx of black quartz, judge my vow 0123456789"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QImage canvas(400, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    layout.draw(&painter, {0, 0});
}

}  // namespace sdkui
