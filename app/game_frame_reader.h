#pragma once

class QQuickWindow;
class QWindow;

namespace sdkui {

// A game frame's window is never shown: its frames are the game's, and so is its reader (the
// game's tree). This keeps the window off the platform's reader: it is no window of the
// application there (Qt's bridge lists no window of the desktop type; a popup, which it skips
// too, cost 2 s a module on xcb), and no event of its nodes reaches the bridge.
void keepOffPlatformReader(QQuickWindow& window);

// Whether the window is one kept off the platform's reader.
[[nodiscard]] bool isKeptOffPlatformReader(const QWindow& window);

}  // namespace sdkui
