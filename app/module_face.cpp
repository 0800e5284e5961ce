#include "module_face.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "core/console.h"
#include "widgets/text_style_set.h"

namespace sdkui {

namespace {

const QString kFaceFolder = QStringLiteral(":/Sdkui/fonts");

// The embedded files: each weight of the face and its parts (Inter-<weight>[-<part>].otf).
QStringList embeddedFiles() {
    return QDir(kFaceFolder).entryList(QDir::Files, QDir::Name);
}

// The characters of the face's other parts go to those parts first. Characters the module's face
// lacks go to the platform's colour emoji face before any other fallback: otherwise Qt takes the
// first face that has the character, often a one-colour symbol face, and an emoji with a skin tone
// splits into two faces that cannot join it.
void setFallbacks() {
    QStringList fallbacks;
    for (const QString& file : embeddedFiles()) {
        const QStringList words = QFileInfo(file).completeBaseName().split(u'-');
        if (words.size() == 3) {
            fallbacks.append(TextStyleSet::family() + u' ' + words.last());
        }
    }
    fallbacks.removeDuplicates();
    fallbacks.append({QStringLiteral("Noto Color Emoji"), QStringLiteral("Apple Color Emoji"),
                      QStringLiteral("Segoe UI Emoji")});
    QFont::insertSubstitutions(TextStyleSet::family(), fallbacks);
}

}  // namespace

std::shared_future<void> registerEmbeddedFaces() {
    static const std::shared_future<void> registered = [] {
        setFallbacks();
        return std::async(std::launch::async,
                          [] {
                              for (const QString& file : embeddedFiles()) {
                                  const QString path = kFaceFolder + u'/' + file;
                                  if (QFontDatabase::addApplicationFont(path) < 0) {
                                      printToConsole("cannot load the embedded font " +
                                                     path.toStdString());
                                  }
                              }
                          })
            .share();
    }();
    return registered;
}

std::shared_future<void> warmUpFacesInBackground(std::shared_future<void> registered,
                                                 std::function<void()> done) {
    return std::async(std::launch::async,
                      [registered = std::move(registered), done = std::move(done)] {
                          registered.wait();
                          for (const EmbeddedFace& face : kEmbeddedFaces) {
                              warmUpFace(face);
                          }
                          done();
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
