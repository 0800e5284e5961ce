#pragma once

#include <QString>

namespace sdkui {

// Adds a game's own font file, or every font file (.ttf, .otf, .ttc) of a folder, to the fonts
// the module draws with. Their faces take part in the fallback for characters the module's own
// face lacks: a game that ships a script the platform has no font for brings one. False, with
// one console line, when no font could be added.
bool addGameFonts(const QString& path);

}  // namespace sdkui
