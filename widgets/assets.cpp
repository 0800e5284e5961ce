/*
 * Turns a picture's name into a URL, trying the game's reader, then the added folders, then the
 * built-in resources. url() confines the name first and searches with the confined path. Bytes
 * from the reader go into a GamePictures store, which attachTo() also hands to the engine's image
 * providers. A name that fails gives an empty URL.
 */
#include "assets.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

#include "core/asset_path.h"
#include "core/console.h"
#include "cover_picture_provider.h"
#include "host/engine_instance.h"
#include "sdkui/value.h"

namespace sdkui {

namespace {
constexpr auto kBuiltInRoot = QLatin1String(":/Sdkui/");
// Bounds of what a host's asset names can make the module print and remember.
constexpr qsizetype kMaxReportedNames = 256;
constexpr qsizetype kMaxReportedNameLength = 200;
}  // namespace

Assets* Assets::create(QQmlEngine* engine, QJSEngine*) {
    return engineInstance<Assets>(engine);
}

void Assets::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
    // The engine takes ownership of both providers, so nothing here deletes them.
    engine.addImageProvider(CoverPictureProvider::kName, new CoverPictureProvider(gamePictures_));
    engine.addImageProvider(GamePictures::kProviderName, new GamePictureProvider(gamePictures_));
}

void Assets::setReader(Reader reader) {
    reader_ = std::move(reader);
    // The misses were the previous reader's; the new one may have those names. Pictures already
    // kept stay.
    notFromGame_.clear();
}

bool Assets::readFromGame(const QString& path) {
    if (!reader_ || !path.startsWith(QLatin1String("assets/")) || notFromGame_.contains(path)) {
        return false;
    }
    if (gamePictures_->holds(path)) {
        return true;
    }
    const auto remember = [this, &path] {
        // With 256 names held, a further miss is not remembered, and the reader is asked for it
        // again next time.
        if (notFromGame_.size() < kMaxReportedNames) {
            notFromGame_.insert(path);
        }
    };
    std::optional<QByteArray> bytes = reader_(path);
    if (!bytes) {
        remember();
        return false;
    }
    // Refusing the bytes does not end the search: url() goes on to the folders and the built-in
    // assets.
    if (bytes->size() > GamePictures::kLargestPicture) {
        reportOnce(path, "from the game's reader is larger than 64 MiB; refused");
        remember();
        return false;
    }
    gamePictures_->keep(path, *std::move(bytes));
    return true;
}

void Assets::addFolder(const QString& folder) {
    // Made absolute now, so a later change of the working directory does not move the folder.
    folders_.append(QDir(folder).absolutePath());
}

QUrl Assets::url(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    const auto confined = confineAssetPath(name.toStdString());
    if (!confined) {
        reportOnce(name, "is outside the asset folders");
        return {};
    }
    const QString path = QString::fromStdString(*confined);
    if (readFromGame(path)) {
        return GamePictures::urlFor(path);
    }
    for (const QString& folder : std::as_const(folders_)) {
        const QFileInfo file(QDir(folder).filePath(path));
        if (file.isFile()) {
            return QUrl::fromLocalFile(file.absoluteFilePath());
        }
    }
    if (QFileInfo(kBuiltInRoot + path).isFile()) {
        return QUrl(QStringLiteral("qrc:/Sdkui/") + path);
    }
    reportOnce(name, "was not found");
    return {};
}

QUrl Assets::coverUrl(const QString& name) {
    return CoverPictureProvider::urlFor(url(name));
}

void Assets::reportOnce(const QString& name, const char* why) {
    // The set may grow one past the bound: names 1 to 256 get a line each, the 257th is inserted
    // and prints the closing line, and from then on the size of 257 silences further names.
    if (reported_.contains(name) || reported_.size() > kMaxReportedNames) {
        return;
    }
    reported_.insert(name);
    if (reported_.size() > kMaxReportedNames) {
        printToConsole("more asset names are missing; they are not reported");
        return;
    }
    // Quoted and escaped, so that control characters cannot fake lines; long names shortened.
    std::string shown = name.left(kMaxReportedNameLength).toStdString();
    if (name.size() > kMaxReportedNameLength) {
        shown += "...";
    }
    printToConsole("asset " + describe(Value(shown)) + " " + why);
}

}  // namespace sdkui
