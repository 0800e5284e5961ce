#include "measurement.h"

#include <sys/resource.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

namespace bench {

namespace {

QElapsedTimer& benchClock() {
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

double nowMs() {
    return double(benchClock().nsecsElapsed()) / 1e6;
}

// Runs the event loop until done() holds, asleep while there is nothing to do, as an
// application's loop is. (Qt's processEvents with a time limit turns the loop without waiting:
// its idle turns counted as the process's CPU time, most of all where the work is on threads.)
void runEventsUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void runEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The whole of each turn in which Qt's render loop serves the window: the update request's
// handling, which moves the animations on, polishes, syncs, renders and shows the frame (its CPU
// time). The same span as a game's call that draws a frame into its own buffer.
class UpdateSpans : public QObject {
public:
    explicit UpdateSpans(QQuickWindow& window) : window_(window) {
        window.installEventFilter(this);
    }
    ~UpdateSpans() override { window_.removeEventFilter(this); }
    UpdateSpans(const UpdateSpans&) = delete;
    UpdateSpans& operator=(const UpdateSpans&) = delete;

    double total = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::UpdateRequest) {
            return false;
        }
        const double start = cpuMs();
        static_cast<QObject&>(window_).event(event);
        total += cpuMs() - start;
        return true;
    }

private:
    QQuickWindow& window_;
};

// Every frame the window draws: when its work starts (after animations, before polishing) and
// when it was done, and the CPU time of that work.
class FrameLog {
public:
    explicit FrameLog(QQuickWindow& window) {
        QObject::connect(
            &window, &QQuickWindow::afterAnimating, &window,
            [this] {
                start_ = nowMs();
                cpuStart_ = cpuMs();
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                const double end = nowMs();
                const double cpuEnd = cpuMs();
                starts.push_back(start_ < 0 ? end : start_);
                ends.push_back(end);
                work.push_back(start_ < 0 ? 0.0 : cpuEnd - cpuStart_);
                start_ = -1;
            },
            Qt::DirectConnection);
    }

    // Runs events until one more frame is done; its index.
    std::size_t nextFrame(QQuickWindow& window) {
        const std::size_t seen = ends.size();
        window.update();
        runEventsUntil([&] { return ends.size() > seen; });
        return ends.size() - 1;
    }

    std::vector<double> starts;
    std::vector<double> ends;
    std::vector<double> work;

private:
    double start_ = -1;
    double cpuStart_ = 0;
};

struct Percentiles {
    double p50, p95, p99;
};

Percentiles percentiles(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double fraction) {
        return samples.empty()
                   ? 0.0
                   : samples[std::min(samples.size() - 1, std::size_t(fraction * samples.size()))];
    };
    return {at(0.5), at(0.95), at(0.99)};
}

}  // namespace

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

ScreenState scenarioState(const std::string& route) {
    QFile file(QStringLiteral(SDKUI_SCENARIO_DIR "/") + QString::fromStdString(route.substr(1)) +
               QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no scenario for %s\n", route.c_str());
        std::exit(1);
    }
    const QVariantMap states = QJsonDocument::fromJson(file.readAll())
                                   .toVariant()
                                   .toMap()
                                   .value(QStringLiteral("states"))
                                   .toMap();
    return {states.firstKey(), states.first().toMap()};
}

bool isShownText(const QString& key) {
    static const QRegularExpression notShown(
        QStringLiteral("background|logo|style|action|url|games|imagepath|dismissable"));
    return !notShown.match(key).hasMatch();
}

QVariantMap withChangedTexts(const QVariantMap& map, int round) {
    QVariantMap changed = map;
    for (auto entry = changed.begin(); entry != changed.end(); ++entry) {
        if (entry->typeId() == QMetaType::QString && isShownText(entry.key())) {
            *entry = entry->toString() + (round % 2 ? QStringLiteral(" again") : QString());
        }
    }
    return changed;
}

QString registerModuleFace() {
    QStringList families;
    QDirIterator files(QStringLiteral(":/bench/fonts"));
    while (files.hasNext()) {
        families +=
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(files.next()));
    }
    families.removeDuplicates();
    families.sort();
    // "Inter", then its script faces "Inter Cyrillic" and "Inter Greek".
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load the module's face\n");
        std::exit(1);
    }
    QFont::insertSubstitutions(families.first(), families.mid(1));
    return families.first();
}

namespace {

int measureStart(Subject& subject, const std::string& route, long long launchNs) {
    FrameLog frames(subject.window());
    subject.start(route);
    runEventsUntil([&] { return !frames.ends.empty(); });
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double wall = double(now.tv_sec * 1000000000LL + now.tv_nsec - launchNs) / 1e6;
    const double cpu = cpuMs();
    runEventsFor(500);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"wall_ms\": %.2f, \"cpu_ms\": %.2f, \"peak_kib\": %ld}\n", wall, cpu,
                usage.ru_maxrss);
    return 0;
}

// A game that prewarms during its own loading, turning the event loop once a frame, and shows the
// route later: how long the longest turn held its thread, the prewarm's CPU time, and the time from
// showing the route to its first frame.
int measurePrewarmed(Subject& subject, const std::string& route) {
    bool ready = false;
    const double cpuBefore = cpuMs();
    double turnStart = nowMs();
    subject.prewarm([&ready] { ready = true; });
    double longestTurn = nowMs() - turnStart;
    while (!ready) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        turnStart = nowMs();
        QCoreApplication::processEvents();
        longestTurn = std::max(longestTurn, nowMs() - turnStart);
    }
    const double prewarmCpu = cpuMs() - cpuBefore;
    // The game's own frames go on for a while before it shows the screen.
    runEventsFor(200);

    FrameLog frames(subject.window());
    const double shown = nowMs();
    subject.start(route);
    runEventsUntil([&] { return !frames.ends.empty(); });
    std::printf(
        "{\"prewarm_longest_turn_ms\": %.3f, \"prewarm_cpu_ms\": %.2f, \"show_ms\": %.2f}\n",
        longestTurn, prewarmCpu, frames.ends.front() - shown);
    return 0;
}

int measureState(Subject& subject, const std::string& route) {
    FrameLog frames(subject.window());
    subject.start(route);
    runEventsFor(300);
    const UpdateSpans turns(subject.window());
    std::vector<double> work;
    std::vector<double> wholeTurns;
    std::vector<double> handling;
    std::vector<double> delay;
    for (int round = 1; round <= 400; ++round) {
        const double cpuSent = cpuMs();
        subject.applyState(round);
        const double handled = nowMs();
        const double handlingCpu = cpuMs() - cpuSent;
        const double turnsBefore = turns.total;
        const std::size_t frame = frames.nextFrame(subject.window());
        work.push_back(handlingCpu + frames.work[frame]);
        // With the layout, which Qt's polish does before the frame's work starts.
        wholeTurns.push_back(handlingCpu + turns.total - turnsBefore);
        handling.push_back(handlingCpu);
        delay.push_back(frames.starts[frame] - handled);
    }
    const Percentiles w = percentiles(work);
    std::printf(
        "{\"work_p50_ms\": %.3f, \"work_p99_ms\": %.3f, \"handling_p50_ms\": %.3f, "
        "\"delay_p50_ms\": %.3f, \"turns_p50_ms\": %.3f}\n",
        w.p50, w.p99, percentiles(handling).p50, percentiles(delay).p50,
        percentiles(wholeTurns).p50);
    return 0;
}

int measureFrames(Subject& subject, const std::string& kind) {
    const std::string route = kind == "fade"      ? "/notice"
                              : kind == "spinner" ? "/loading"
                                                  : "/halvernintro";
    FrameLog frames(subject.window());
    subject.start(route);
    runEventsFor(500);
    const std::size_t from = frames.ends.size();
    const UpdateSpans turns(subject.window());
    // When something moves: a fade or a page move runs kMoveMs from its start; the spinner always.
    std::vector<std::pair<double, double>> moving;
    const double cpuBefore = cpuMs();
    for (int round = 0; round < 20; ++round) {
        const double started = nowMs();
        if (kind == "fade") {
            subject.fade(round % 2 == 0);
            moving.emplace_back(started, started + kMoveMs);
            runEventsFor(400);
        } else if (kind == "paging") {
            subject.pageTo(round % 2 == 0 ? 1 : 0);
            moving.emplace_back(started, started + kMoveMs);
            runEventsFor(400);
        } else {
            runEventsFor(300);
            moving.emplace_back(started, nowMs());
        }
    }
    const double roundsCpu = cpuMs() - cpuBefore;
    const auto whileMoving = [&](double from, double to) {
        return std::any_of(moving.begin(), moving.end(), [&](const auto& span) {
            return from >= span.first && to <= span.second;
        });
    };
    std::vector<double> work;
    std::vector<double> intervals;
    double totalWork = 0;
    for (std::size_t i = from; i < frames.ends.size(); ++i) {
        work.push_back(frames.work[i]);
        totalWork += work.back();
        // Only intervals while something moves: the pause between two moves is no late frame.
        if (i > from && whileMoving(frames.ends[i - 1], frames.ends[i])) {
            intervals.push_back(frames.ends[i] - frames.ends[i - 1]);
        }
    }
    const Percentiles w = percentiles(work);
    const auto late = std::count_if(intervals.begin(), intervals.end(),
                                    [](double ms) { return ms > 1000.0 / 60; });
    // Qt may draw more frames than the animation moves (most repaint nothing), so the cost of a
    // second of movement is the fair figure beside a game that draws 60 frames a second: the
    // render loop's turns, and all the process's CPU time over the rounds (a page made and its
    // picture decoded on a thread too).
    const double movingMs = std::accumulate(
        moving.begin(), moving.end(), 0.0,
        [](double sum, const auto& span) { return sum + span.second - span.first; });
    const auto perSecond = [movingMs](double ms) {
        return movingMs > 0 ? ms / movingMs * 1000 : 0.0;
    };
    std::printf(
        "{\"frames\": %zu, \"work_p50_ms\": %.3f, \"work_p95_ms\": %.3f, \"work_p99_ms\": %.3f, "
        "\"over_16ms_share\": %.4f, \"work_per_s_ms\": %.3f, \"turns_per_s_ms\": %.3f, "
        "\"cpu_per_s_ms\": %.3f}\n",
        work.size(), w.p50, w.p95, w.p99,
        intervals.empty() ? 0.0 : double(late) / double(intervals.size()), perSecond(totalWork),
        perSecond(turns.total), perSecond(roundsCpu));
    return 0;
}

}  // namespace

int run(int argc, char** argv, const std::function<std::unique_ptr<Subject>()>& makeSubject) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchClock();
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s start ROUTE LAUNCH_NS | prewarmed ROUTE | state ROUTE | "
                     "frames fade|spinner|paging\n",
                     argv[0]);
        return 2;
    }
    const std::unique_ptr<Subject> subject = makeSubject();
    const std::string mode = arguments[0].toStdString();
    const std::string argument = arguments[1].toStdString();
    if (mode == "start" && arguments.size() == 3) {
        return measureStart(*subject, argument, arguments[2].toLongLong());
    }
    if (mode == "prewarmed") {
        return measurePrewarmed(*subject, argument);
    }
    if (mode == "state") {
        return measureState(*subject, argument);
    }
    if (mode == "frames") {
        return measureFrames(*subject, argument);
    }
    std::fprintf(stderr, "unknown measurement %s\n", mode.c_str());
    return 2;
}

}  // namespace bench
