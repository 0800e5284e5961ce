// sdkui-preview: runs the module against a simulated host (a scenario file, the built-in tour)
// or against a host in another process over a byte stream. With a display it opens a window;
// without one it renders offscreen and writes PNGs and the transcript to an output folder.

#include <unistd.h>
#include <QCommandLineParser>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <memory>

#include "output_queue.h"
#include "scenario_host.h"
#include "sdkui/version.h"
#include "stream_host.h"
#include "tour.h"
#include "transcript.h"

using namespace sdkui;

namespace {

// Decides whether to render without a display. It scans the raw arguments because the answer is
// needed before QGuiApplication exists, and so before QCommandLineParser can run. The argument is
// asked first, then QT_QPA_PLATFORM, then whether there is a display at all.
bool wantsOffscreen(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0) {
            return true;
        }
    }
    // Compares the start only, since Qt allows plugin options after the platform's name, separated
    // by a colon.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) {
        return true;
    }
    // A platform that was chosen by hand counts as a display: with DISPLAY and WAYLAND_DISPLAY
    // both unset, QT_QPA_PLATFORM=vnc still gives false here, and only an empty platform gives
    // true.
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && platform.isEmpty();
}

// Splits at a lower-case x and needs exactly two positive numbers: "375x812" gives (375, 812),
// while "375", "375X812", "375x812x2" and "0x812" give nothing. Fractions such as "375.5x812"
// pass.
std::optional<std::pair<double, double>> parseSize(const QString& text) {
    const auto parts = text.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    if (parts.size() == 2) {
        const double width = parts[0].toDouble(&okWidth);
        const double height = parts[1].toDouble(&okHeight);
        if (okWidth && okHeight && width > 0 && height > 0) {
            return std::pair(width, height);
        }
    }
    return std::nullopt;
}

// Standard input and output carry frames; nothing else may write to standard output.
void connectStdio(StreamHost& host) {
    // The notifier is a child of the host, so it goes away with the host that its handler refers
    // to.
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &host);
    QObject::connect(notifier, &QSocketNotifier::activated, &host, [&host, notifier] {
        std::uint8_t buffer[65536];
        const auto n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // End of input and a read error are handled alike. The notifier has to be switched off
        // first: a descriptor at its end stays readable, so it would fire again on every turn of
        // the event loop.
        if (n <= 0) {
            notifier->setEnabled(false);
            emit host.finished();
            return;
        }
        // The view points into the buffer on the stack and holds only during this call. A read
        // takes at most 65536 bytes and ends wherever the stream happened to be, so it may carry
        // part of a frame or several frames.
        host.receive(ByteView(buffer, std::size_t(n)));
    });
}

}  // namespace

// Runs in one of two modes after the shared setup: a host on a byte stream, which returns from
// inside its own block, or a scenario. Bad arguments, an output folder that cannot be written, a
// socket that cannot be opened and a scenario that cannot be loaded all return 2; otherwise the
// event loop's result is the exit code.
int main(int argc, char** argv) {
    const bool offscreen = wantsOffscreen(argc, argv);
    if (offscreen) {
        // Both settings must come before the application object and the first window, because Qt
        // picks its platform plugin in the QGuiApplication constructor and its graphics API when
        // the first window sets up its scene graph. A value of "minimal" is replaced by
        // "offscreen" here.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("sdkui-preview"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SDKUI_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Runs sdkui against a scenario file (or the built-in tour of every route), or against a "
        "host in another process over a byte stream."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("scenario"),
                                 QStringLiteral("Scenario file (JSON); the tour when left out."));
    const QCommandLineOption routeOption(QStringLiteral("route"),
                                         QStringLiteral("Start route, over the scenario's."),
                                         QStringLiteral("name"));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
                                        QStringLiteral("View size, such as 375x812."),
                                        QStringLiteral("WxH"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder for PNGs and the transcript."),
                                       QStringLiteral("folder"), QStringLiteral("preview-out"));
    const QCommandLineOption stdioOption(QStringLiteral("host-stdio"),
                                         QStringLiteral("Frames from a host on stdin/stdout."));
    const QCommandLineOption socketOption(QStringLiteral("host-socket"),
                                          QStringLiteral("Frames from a host on a Unix socket "
                                                         "that the preview listens on."),
                                          QStringLiteral("path"));
    // Declared so that the parser accepts the option and lists it in the help. Its value is not
    // asked for below, as wantsOffscreen has already read it from argv.
    const QCommandLineOption offscreenOption(
        QStringLiteral("offscreen"), QStringLiteral("Render offscreen even with a display."));
    const QCommandLineOption watchOption(
        QStringLiteral("watch"),
        QStringLiteral("Run the scenario again whenever its file changes (until interrupted)."));
    const QCommandLineOption assetsOption(
        QStringLiteral("assets"),
        QStringLiteral("A game's asset folder, the one holding assets/images/ (may be repeated)."),
        QStringLiteral("folder"));
    parser.addOptions({routeOption, sizeOption, outOption, stdioOption, socketOption,
                       offscreenOption, watchOption, assetsOption});
    // Ends the process by itself for --help, --version and unknown options, so the code below sees
    // only options declared above.
    parser.process(app);

    // Stays empty without --size, which leaves the scenario's own size in force further down.
    std::optional<std::pair<double, double>> size;
    if (parser.isSet(sizeOption)) {
        size = parseSize(parser.value(sizeOption));
        if (!size) {
            std::fprintf(stderr, "--size needs WIDTHxHEIGHT, such as 375x812\n");
            return 2;
        }
    }
    const QDir outputFolder(parser.value(outOption));
    Transcript transcript;
    // The transcript file is written only when offscreen, and the folder is made first because the
    // file goes into it.
    if (offscreen) {
        QDir().mkpath(outputFolder.path());
        if (!transcript.copyTo(outputFolder.filePath(QStringLiteral("transcript.txt")))) {
            std::fprintf(stderr, "cannot write to %s\n", qPrintable(outputFolder.path()));
            return 2;
        }
    }

    if (parser.isSet(stdioOption) || parser.isSet(socketOption)) {
        // When both host options are given, standard input and output win and the socket path is
        // ignored.
        const bool stdio = parser.isSet(stdioOption);
        // The client and the output are declared before the host because its sending function
        // captures them by reference. They are filled in later: the output's own callback needs
        // the host, and the client exists only once someone connects.
        QLocalSocket* client = nullptr;
        std::unique_ptr<OutputQueue> output;
        StreamHost host(
            [&](const Bytes& bytes) {
                if (stdio) {
                    // The output is created right after the host and before connectStdio, so it is
                    // there by the time the first frame from standard input can cause a reply.
                    output->write(bytes);
                } else if (client != nullptr) {
                    // Until a host has connected there is no client, and bytes sent in that time
                    // are dropped.
                    client->write(reinterpret_cast<const char*>(bytes.data()),
                                  qsizetype(bytes.size()));
                }
            },
            transcript, outputFolder, size);
        // Queued, so that a finish signalled before exec() still ends the program: a direct quit()
        // has no effect while no event loop runs.
        QObject::connect(&host, &StreamHost::finished, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        QLocalServer server;
        if (stdio) {
            output = std::make_unique<OutputQueue>(STDOUT_FILENO, [&](const std::string& why) {
                transcript.note(why + "; the preview ends");
                emit host.finished();
            });
            connectStdio(host);
        } else {
            const QString path = parser.value(socketOption);
            // A socket file left behind by a run that did not end normally would make listen()
            // fail, so it is removed first.
            QLocalServer::removeServer(path);
            if (!server.listen(path)) {
                std::fprintf(stderr, "cannot listen on %s: %s\n", qPrintable(path),
                             qPrintable(server.errorString()));
                return 2;
            }
            QObject::connect(&server, &QLocalServer::newConnection, &host, [&] {
                if (client != nullptr) {
                    // Taking the pending socket and deleting it closes the second connection. The
                    // client is not cleared when it disconnects, as that ends the preview, so one
                    // run serves one host.
                    delete server.nextPendingConnection();  // one host at a time
                    return;
                }
                client = server.nextPendingConnection();
                QObject::connect(client, &QLocalSocket::readyRead, &host, [&] {
                    // The byte array must stay in a variable here, since the view passed to
                    // receive() points into it.
                    const QByteArray bytes = client->readAll();
                    host.receive(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          std::size_t(bytes.size())));
                });
                QObject::connect(client, &QLocalSocket::disconnected, &host,
                                 [&host] { emit host.finished(); });
            });
            transcript.note("listening on " + path.toStdString());
        }
        // Folders are added before a start route is set and before the window is shown, so that
        // they are in place when the first screen is built.
        for (const QString& folder : parser.values(assetsOption)) {
            host.module().addAssetFolder(folder.toStdString());
        }
        // Without --route no route is started here.
        if (parser.isSet(routeOption)) {
            host.module().start(parser.value(routeOption).toStdString());
        }
        // Offscreen too: a shown window draws as it would on a screen (its layers included),
        // and its screenshots are that drawing.
        host.module().window()->show();
        // The event loop runs inside this block because the host, the server and the output are
        // locals of it and would be gone after it.
        return QCoreApplication::exec();
    }

    Scenario scenario;
    // Reading the file and checking it both report through ScenarioError, whose text already names
    // the file and the place, so it is printed as it is.
    try {
        const QStringList positional = parser.positionalArguments();
        scenario = positional.isEmpty() ? tourOfEveryRoute(QStringLiteral(":/preview/scenarios"))
                                        : loadScenario(positional.first());
        if (parser.isSet(routeOption)) {
            // The command line goes over the file: a scenario with route "home" run with --route
            // shop starts at "shop".
            scenario.route = parser.value(routeOption).toStdString();
            // One route of the tour: its texts and pictures, without the walk through every page.
            if (positional.isEmpty()) {
                scenario.script.reset();
            }
        }
    } catch (const ScenarioError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    if (size) {
        scenario.size = size;
    }
    // Kept apart from the scenario because under --watch each run loads a new Scenario, which has
    // to be given these folders, and the size, again.
    std::vector<std::string> assetFolders;
    for (const QString& folder : parser.values(assetsOption)) {
        assetFolders.push_back(folder.toStdString());
    }
    scenario.assetFolders = assetFolders;
    const bool watch = parser.isSet(watchOption);
    // Empty when no file was named; value(0) returns an empty string rather than failing on an
    // empty list.
    const QString scenarioFile = parser.positionalArguments().value(0);
    if (watch && scenarioFile.isEmpty()) {
        std::fprintf(stderr, "--watch needs a scenario file\n");
        return 2;
    }
    // Builds a host for one run, shows its window and starts it, in that order, and hands
    // ownership to the caller. The finish signal is connected before start(), since a short script
    // can end inside that call. Under --watch it is not connected to quit(), so the end of a
    // script leaves the program waiting for the next save.
    const auto run = [&](Scenario next) {
        auto host =
            std::make_unique<ScenarioHost>(std::move(next), transcript, outputFolder, offscreen);
        if (!watch) {
            // Queued: a script without waits ends before the event loop has started.
            QObject::connect(host.get(), &ScenarioHost::finished, &app, &QCoreApplication::quit,
                             Qt::QueuedConnection);
        }
        host->module().window()->show();
        host->start();
        return host;
    };
    std::unique_ptr<ScenarioHost> host = run(std::move(scenario));

    // Writers iterating on texts: every save of the file runs the scenario again.
    QFileSystemWatcher watcher;
    if (watch) {
        watcher.addPath(scenarioFile);
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &app, [&] {
            // Editors often replace the file: watch the new one.
            if (!watcher.files().contains(scenarioFile)) {
                watcher.addPath(scenarioFile);
            }
            try {
                // Loaded before the running host is touched: a save with a mistake in it throws
                // here, the message is printed, and the previous run stays on the screen.
                Scenario next = loadScenario(scenarioFile);
                if (size) {
                    next.size = size;
                }
                next.assetFolders = assetFolders;
                // The old host is destroyed first on purpose. The assignment below evaluates run()
                // before it releases the old value, so without this line two hosts and two windows
                // would exist at once.
                host.reset();
                transcript.note("the scenario changed; running it again");
                host = run(std::move(next));
            } catch (const ScenarioError& error) {
                std::fprintf(stderr, "%s\n", error.what());
            }
        });
    }
    const int result = QCoreApplication::exec();
    if (offscreen) {
        std::fprintf(stderr, "PNGs and transcript.txt are in %s\n",
                     qPrintable(outputFolder.absolutePath()));
    }
    return result;
}
