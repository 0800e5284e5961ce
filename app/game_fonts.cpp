#include "game_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QtEndian>
#include <algorithm>

#include "core/console.h"
#include "widgets/regular_file.h"

namespace sdkui {

namespace {

// Larger than any face a game ships for a script (a whole CJK collection is about 20 MiB).
constexpr qint64 kLargestFontFile = qint64(128) << 20;
// A collection registers each of its faces; a game's has a few (CJK collections ten).
constexpr quint32 kMostFacesInAFile = 64;

// How many faces a font file holds: a collection ("ttcf") says, any other file is one face.
quint32 facesIn(const QByteArray& font) {
    if (!font.startsWith("ttcf") || font.size() < 12) {
        return 1;
    }
    return qFromBigEndian<quint32>(font.constData() + 8);
}

// Reads a font file and hands its bytes to Qt: opened without blocking and checked as a regular
// file (a pipe or a device, even behind a link, would hold the game's thread), and bounded in
// size and faces. One console line for each file refused.
bool addFontFile(const QString& path) {
    QFile file;
    QString failure;
    if (!openRegularFile(path, file, failure)) {
        printToConsole("addFontFile: \"" + path.toStdString() +
                       "\" cannot be read: " + failure.toStdString());
        return false;
    }
    if (file.size() > kLargestFontFile) {
        printToConsole("addFontFile: \"" + path.toStdString() + "\" is larger than " +
                       std::to_string(kLargestFontFile >> 20) + " MiB; refused");
        return false;
    }
    const QByteArray font = file.read(kLargestFontFile);
    if (facesIn(font) > kMostFacesInAFile) {
        printToConsole("addFontFile: \"" + path.toStdString() + "\" holds more than " +
                       std::to_string(kMostFacesInAFile) + " faces; refused");
        return false;
    }
    if (QFontDatabase::addApplicationFontFromData(font) < 0) {
        printToConsole("addFontFile: \"" + path.toStdString() + "\" is no font Qt can read");
        return false;
    }
    return true;
}

}  // namespace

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
    } else {
        files.append(path);
    }
    if (files.isEmpty()) {
        printToConsole("addFontFile: no font file in \"" + path.toStdString() + "\"");
        return false;
    }
    return std::count_if(files.begin(), files.end(), addFontFile) > 0;
}

}  // namespace sdkui
