// A game that shows the notice screen through the installed package: it answers the screen's
// first-state request with a heading, and checks what it is told and what is drawn.
#include <sdkui/codec.h>
#include <sdkui/module.h>
#include <sdkui/version.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <string>

// Hosts a module in a Qt event loop and plays the game's side of the exchange. Once started, the
// module asks for a screen's initial state; the callback replies at once, keeps the screen's name
// and sends the state back as a separate call on the interop channel. A timer ends the loop after
// 200 ms, and the window is then grabbed. The exit code is 0 only if the name, the answer and the
// frame size all match.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::string requested;
    bool setStateAnswered = false;
    // The callback reaches the module through this pointer, so it must be set before start.
    sdkui::Module* shown = nullptr;
    sdkui::Module module(
        [&](std::string_view, sdkui::Bytes message, const sdkui::ReplyCallback& reply) {
            const auto call = sdkui::decodeMethodCall(message);
            reply(sdkui::encodeSuccessReply({}));
            if (!call.ok() || call.value().method != "requestinitialstate") {
                return;
            }
            requested = *call.value().argument.as<std::string>();
            const sdkui::Value state =
                sdkui::Value::Map{{"heading", "Hello from the game"}, {"button1", "Play"}};
            // The method name is built from the request, giving NoticeScreen.setState for the
            // expected screen.
            shown->handleMessage(sdkui::kInteropChannelName,
                                 sdkui::encodeMethodCall({requested + ".setState", state}),
                                 [&](const sdkui::Bytes& answer) {
                                     const auto decoded = sdkui::decodeReply(answer);
                                     setStateAnswered = decoded.ok();
                                 });
        });
    shown = &module;
    module.setViewSize(375, 812);
    module.start("/notice");
    QTimer::singleShot(200, &app, &QGuiApplication::quit);
    app.exec();

    const QImage frame = module.window()->grabWindow();
    const bool drawn = frame.size() == QSize(375, 812);
    std::printf("sdkui %s: requested %s, setState answered %d, frame %dx%d\n", SDKUI_VERSION,
                requested.c_str(), int(setStateAnswered), frame.width(), frame.height());
    return requested == "NoticeScreen" && setStateAnswered && drawn ? 0 : 1;
}
