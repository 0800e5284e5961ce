// Frame timing of the module offscreen (software scene graph): how long a "setState" takes to
// reach the screen, from the bytes to the drawn frame, and how long a steady frame takes.
// Usage: frame_bench [frames]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sdkui/codec.h"
#include "sdkui/module.h"

namespace {

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Runs events until the window has drawn one more frame.
void waitForFrame(QQuickWindow& window) {
    bool drawn = false;
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    window.update();
    while (!drawn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(connection);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    sdkui::Module module([](std::string_view, sdkui::MessageBytes, sdkui::ReplyCallback onReply) {
        onReply(sdkui::encodeSuccessReply(nullptr));
    });
    module.setViewSize(375, 812);
    module.window()->show();
    module.start("/loading");
    for (int i = 0; i < 10; ++i) {
        waitForFrame(*module.window());
    }

    std::vector<double> steady;
    std::vector<double> stateToFrame;
    QElapsedTimer clock;
    for (int i = 0; i < frames; ++i) {
        clock.start();
        waitForFrame(*module.window());
        steady.push_back(double(clock.nsecsElapsed()) / 1e6);

        const auto call = sdkui::encodeMethodCall(
            {"LoadingScreen.setState",
             sdkui::Value::Map{{"status", "Downloading " + std::to_string(i) + " of 200"}}});
        clock.start();
        module.handleMessage("sdkui/interop", call, [](sdkui::MessageBytes) {});
        waitForFrame(*module.window());
        stateToFrame.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("loading screen at 375x812, software scene graph, %d samples each\n", frames);
    std::printf("steady frame:          median %.2f ms\n", median(steady));
    std::printf("setState to new frame: median %.2f ms\n", median(stateToFrame));
    return 0;
}
