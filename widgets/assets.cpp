#include "assets.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

#include "core/asset_path.h"
#include "core/console.h"
#include "host/engine_instance.h"

namespace sdkui {

namespace {
constexpr auto kBuiltInRoot = QLatin1String(":/Sdkui/");
}  // namespace

Assets* Assets::create(QQmlEngine* engine, QJSEngine*) {
    return engineInstance<Assets>(engine);
}

void Assets::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
}

void Assets::addFolder(const QString& folder) {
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

void Assets::reportOnce(const QString& name, const char* why) {
    if (!reported_.contains(name)) {
        reported_.insert(name);
        printToConsole("asset \"" + name.toStdString() + "\" " + why);
    }
}

}  // namespace sdkui
