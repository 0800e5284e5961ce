#pragma once

class QQuickWindow;
class QWindow;

namespace sdkui {

// A game frame's window is never shown: its frames are the game's, and so is its reader (the
// game's tree). This keeps the events of its nodes off the platform's reader. The window itself
// stays listed there: marking it as Qt's bridge skips windows (a popup or the desktop's type)
// cost seconds a module on xcb.
void keepOffPlatformReader(QQuickWindow& window);

// Whether the window is one kept off the platform's reader.
[[nodiscard]] bool isKeptOffPlatformReader(const QWindow& window);

}  // namespace sdkui
