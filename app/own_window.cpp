/*
 * Presents the module in one QQuickWindow, which is created hidden and owned for this object's
 * whole life.
 */
#include "own_window.h"

#include <string>

#include "core/console.h"

namespace sdkui {

OwnWindow::OwnWindow() : window_(std::make_unique<QQuickWindow>()) {}

bool OwnWindow::show() {
    window_->show();
    return true;
}

bool OwnWindow::hide() {
    window_->hide();
    return true;
}

GameFrame* OwnWindow::gameFrame(std::string_view call) {
    printToConsole(std::string(call) +
                   ": this module shows its own window; only a module made for a game frame "
                   "draws into one");
    return nullptr;
}

void OwnWindow::retire() {
    // Only hides the window, so the pointer from window() stays valid until this object is
    // destroyed.
    window_->hide();
}

}  // namespace sdkui
