#include "game_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <algorithm>

#include "core/console.h"

namespace sdkui {

bool addGameFonts(const QString& path) {
    const QFileInfo target(path);
    QStringList files;
    if (target.isDir()) {
        const QDir folder(path);
        for (const QString& name : folder.entryList(
                 {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")},
                 QDir::Files | QDir::Readable, QDir::Name)) {
            files.append(folder.filePath(name));
        }
    } else if (target.isFile()) {
        files.append(path);
    }
    const auto added = std::count_if(files.begin(), files.end(), [](const QString& file) {
        return QFontDatabase::addApplicationFont(file) >= 0;
    });
    if (added == 0) {
        printToConsole("addFontFile: no font could be read from \"" + path.toStdString() + "\"");
        return false;
    }
    return true;
}

}  // namespace sdkui
