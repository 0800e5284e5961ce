#pragma once

#include <QByteArray>
#include <QString>

namespace sdkui {

// Adds a game's own font file, or every font file (.ttf, .otf, .ttc) of a folder, to the fonts
// the module draws with. Their faces take part in the fallback for characters the module's own
// face lacks: a game that ships a script the platform has no font for brings one. Each file is
// read without blocking (a pipe or device is refused), up to 128 MiB and 64 faces. One console
// line for each of the first three files refused and one counting the rest, or one for a folder
// without font files; false when none was added.
bool addGameFonts(const QString& path);
// The same for a font file's bytes, such as a game reads from its own archive; one console line
// when they are refused.
bool addGameFontData(const QByteArray& font);

}  // namespace sdkui
