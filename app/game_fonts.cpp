#include "game_fonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QtEndian>
#include <optional>
#include <string>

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

// Hands a font's bytes to Qt, bounded in size and faces. Why they were refused (named as what),
// or nothing when their faces were added.
std::optional<std::string> addFontBytes(const QByteArray& font, const std::string& what) {
    if (font.size() > kLargestFontFile) {
        return what + " is larger than " + std::to_string(kLargestFontFile >> 20) + " MiB; refused";
    }
    if (facesIn(font) > kMostFacesInAFile) {
        return what + " holds more than " + std::to_string(kMostFacesInAFile) + " faces; refused";
    }
    if (QFontDatabase::addApplicationFontFromData(font) < 0) {
        return what + " is no font Qt can read";
    }
    return std::nullopt;
}

// A folder's refusals are told for the first few files and counted for the rest: a folder of
// thousands of broken files prints a few lines, not thousands.
constexpr qsizetype kRefusalsTold = 3;

// Reads a font file and hands its bytes to Qt: opened without blocking and checked as a regular
// file (a pipe or a device, even behind a link, would hold the game's thread), and bounded in
// size and faces. Why a file was refused, or nothing when its faces were added.
std::optional<std::string> addFontFile(const QString& path) {
    const std::string quoted = "\"" + path.toStdString() + "\"";
    QFile file;
    QString failure;
    if (!openRegularFile(path, file, failure)) {
        return quoted + " cannot be read: " + failure.toStdString();
    }
    if (file.size() > kLargestFontFile) {
        return quoted + " is larger than " + std::to_string(kLargestFontFile >> 20) +
               " MiB; refused";
    }
    return addFontBytes(file.read(kLargestFontFile), quoted);
}

}  // namespace

bool addGameFontData(const QByteArray& font) {
    if (const std::optional<std::string> failure = addFontBytes(font, "the font data")) {
        printToConsole("addFontData: " + *failure);
        return false;
    }
    return true;
}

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
    qsizetype refused = 0;
    for (const QString& file : files) {
        if (const std::optional<std::string> failure = addFontFile(file)) {
            if (++refused <= kRefusalsTold) {
                printToConsole("addFontFile: " + *failure);
            }
        }
    }
    if (refused > kRefusalsTold) {
        printToConsole("addFontFile: " + std::to_string(refused - kRefusalsTold) +
                       " more files in \"" + path.toStdString() + "\" refused");
    }
    return refused < files.size();
}

}  // namespace sdkui
