/*
 * Lets a call through only when a QCoreApplication exists and the caller runs on the thread that
 * object lives in; otherwise prints the refusal.
 */
#include "gui_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <string>

#include "core/console.h"

namespace sdkui {

bool onGuiThread(std::string_view call) {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread()) {
        return true;
    }
    printToConsole(std::string(call) + " was called off the GUI thread; the call is refused");
    return false;
}

}  // namespace sdkui
