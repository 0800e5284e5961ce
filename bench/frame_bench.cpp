// Frame timing of the module offscreen (software scene graph): how long a "setState" takes to
// reach the screen, from the bytes to the drawn frame, how long a steady frame takes, and the
// frames of the intro carousel paging between its slides (a tapped dot's animated move).
// Usage: frame_bench [frames]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "sdkui/codec.h"
#include "sdkui/module.h"

namespace {

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the middle two: 3 for {1, 2, 3, 4}. There must be at least one sample.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Runs events until the window has drawn one more frame.
void waitForFrame(QQuickWindow& window) {
    bool drawn = false;
    // Connected before the update is asked for, so that the swap cannot be missed. The window must
    // be shown, or no frame comes and the loop does not end.
    const auto connection =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    // Asks for a frame even when nothing in the scene has changed, which is what makes a steady
    // frame measurable.
    window.update();
    while (!drawn) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    // The handler refers to a local variable, so it must not outlive this call.
    QObject::disconnect(connection);
}

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    // The index is cut to a whole number and held to the last sample: of ten samples, 0.5 picks
    // index 5, and 1.0 would give 10 but picks 9. An empty list has no last sample and is not
    // allowed.
    return samples[std::min(samples.size() - 1, std::size_t(fraction * double(samples.size())))];
}

// Searches depth first, the item itself before its children, along the visual tree rather than
// QObject parents. Null when no item has the name.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (auto* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void tap(QQuickWindow& window, QPointF point) {
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: left held on the press, none on the
        // release. sendEvent delivers at once, so both are handled before tap returns.
        QMouseEvent event(type, point, point, window.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

// Frame times of the intro carousel while a tapped dot moves it to the next page and back.
void benchPaging(int moves) {
    // Declared empty and filled afterwards, because the callback refers to the pointer to send the
    // state back into the same module. It must be filled before the first requestinitialstate
    // arrives.
    std::unique_ptr<sdkui::Module> module;
    module = std::make_unique<sdkui::Module>(
        [&module](std::string_view, sdkui::MessageBytes message, sdkui::ReplyCallback onReply) {
            if (sdkui::decodeMethodCall(message).value().method == "requestinitialstate") {
                sdkui::Value::Map slides{{"signin", "Sign in"}, {"signup", "Create an account"}};
                for (const char* n : {"1", "2", "3"}) {
                    slides.emplace_back(std::string("slide") + n + "heading", "Heading");
                    slides.emplace_back(std::string("slide") + n + "subheading", "Some words");
                    slides.emplace_back(std::string("slide") + n + "background",
                                        "assets/images/bg.[orientation].png");
                }
                // The slides arrive as a setState call of their own, ahead of the reply, which is
                // null for this and all other requests.
                module->handleMessage(
                    "sdkui/interop",
                    sdkui::encodeMethodCall({"HalvernIntroScreen.setState", std::move(slides)}),
                    [](sdkui::MessageBytes) {});
            }
            onReply(sdkui::encodeSuccessReply(nullptr));
        });
    QQuickWindow& window = *module->window();
    module->setViewSize(390, 844);
    window.show();
    module->start("/halvernintro");
    // Lets the screen come up and take its state before the dot is looked for; these frames are
    // not measured.
    for (int i = 0; i < 10; ++i) {
        waitForFrame(window);
    }
    const auto* first = findItem(window.contentItem(), QStringLiteral("pageDot0"));
    if (first == nullptr) {
        std::printf("paging: the carousel did not come up\n");
        return;
    }

    std::vector<double> work;       // sync and render of one frame
    std::vector<double> intervals;  // one frameSwapped to the next
    QElapsedTimer clock;
    clock.start();
    qint64 syncStart = 0;
    qint64 lastSwap = -1;
    // A direct connection runs the handler at the moment synchronizing starts; a queued one would
    // set the start time too late.
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [&] { syncStart = clock.nsecsElapsed(); }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        const qint64 now = clock.nsecsElapsed();
        work.push_back(double(now - syncStart) / 1e6);
        // The first swap of a move has none before it, so it adds a work sample but no interval.
        if (lastSwap >= 0) {
            intervals.push_back(double(now - lastSwap) / 1e6);
        }
        lastSwap = now;
    });
    for (int move = 0; move < moves; ++move) {
        // Even moves tap 20 to the right of the first dot's centre, for the next page, and odd
        // moves tap the first dot itself, to go back.
        const QPointF dot = first->mapToScene({first->width() / 2 + (move % 2 == 0 ? 20 : 0), 5});
        tap(window, dot);
        QElapsedTimer animation;
        animation.start();
        // waitForFrame is not used here, since its update() would add frames the animation did not
        // ask for.
        while (animation.elapsed() < 340) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Keeps the pause between two moves out of the intervals.
        lastSwap = -1;
    }
    const auto over = std::count_if(intervals.begin(), intervals.end(),
                                    [](double ms) { return ms > 1000.0 / 60; });
    std::printf("paging at 390x844, %zu frames over %d moves\n", work.size(), moves);
    std::printf("frame work:     p50 %.2f ms, p95 %.2f ms, p99 %.2f ms\n", percentile(work, 0.5),
                percentile(work, 0.95), percentile(work, 0.99));
    std::printf("frame interval: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, %.1f %% over 16.7 ms\n",
                percentile(intervals, 0.5), percentile(intervals, 0.95),
                percentile(intervals, 0.99), 100.0 * double(over) / double(intervals.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen while QGuiApplication is constructed, so this comes before it; the
    // graphics API must be set before the first window is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    // At least ten samples, also for an argument that is no number, which atoi turns into 0.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    sdkui::Module module([](std::string_view, sdkui::MessageBytes, sdkui::ReplyCallback onReply) {
        onReply(sdkui::encodeSuccessReply(nullptr));
    });
    module.setViewSize(375, 812);
    module.window()->show();
    module.start("/loading");
    // Ten unmeasured frames, so that loading the screen does not count in the samples.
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

        // The counter makes each status differ from the last, so there is a new text to draw every
        // time.
        const auto call = sdkui::encodeMethodCall(
            {"LoadingScreen.setState",
             sdkui::Value::Map{{"status", "Downloading " + std::to_string(i) + " of 200"}}});
        // Restarted after the encoding, so the sample covers decoding, applying and drawing but
        // not the making of the bytes.
        clock.start();
        module.handleMessage("sdkui/interop", call, [](sdkui::MessageBytes) {});
        waitForFrame(*module.window());
        stateToFrame.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("loading screen at 375x812, software scene graph, %d samples each\n", frames);
    std::printf("steady frame:          median %.2f ms\n", median(steady));
    std::printf("setState to new frame: median %.2f ms\n", median(stateToFrame));
    // A tenth of the frames as moves, but at least four: 200 give 20 moves, 10 give 4.
    benchPaging(std::max(4, frames / 10));
    return 0;
}
