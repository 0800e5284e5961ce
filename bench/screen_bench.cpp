// What the module costs against a bare Qt Quick window with the same kinds of controls
// (bare/BarePage.qml), offscreen on the software renderer, at 375x812. One measurement per run,
// printed as one line of JSON for bench/run_bench.py:
//   screen_bench start ROUTE LAUNCH_NS [--bare]   start to first frame: wall and CPU time, and
//                                                 peak memory over the first half second
//   screen_bench state ROUTE [--bare]             the route's state map, from its bytes to the
//                                                 frame that shows it (the work, and apart the
//                                                 platform's update delay)
//   screen_bench frames fade|spinner|paging [--bare]   frame work and intervals
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdkui/codec.h"
#include "sdkui/module.h"
#include "tools/preview/scenario.h"

namespace {

using sdkui::Value;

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

void runEventsFor(int milliseconds) {
    const double end = nowMs() + milliseconds;
    while (nowMs() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Every frame the window draws: when its work starts (after animations, before polishing), how
// long the work took, and when it was done.
class FrameLog {
public:
    explicit FrameLog(QQuickWindow& window) {
        QObject::connect(
            &window, &QQuickWindow::afterAnimating, &window, [this] { start_ = nowMs(); },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window,
            [this] {
                const double end = nowMs();
                starts.push_back(start_ < 0 ? end : start_);
                ends.push_back(end);
                start_ = -1;
            },
            Qt::DirectConnection);
    }

    // Runs events until one more frame is done; its start and end.
    std::pair<double, double> nextFrame(QQuickWindow& window) {
        const std::size_t seen = ends.size();
        window.update();
        while (ends.size() == seen) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        }
        return {starts.back(), ends.back()};
    }

    std::vector<double> starts;
    std::vector<double> ends;

private:
    double start_ = -1;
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

// The route's state map, from its shipped scenario.
std::pair<std::string, Value> scenarioState(const std::string& route) {
    const auto scenario =
        sdkui::loadScenario(QStringLiteral(SDKUI_SCENARIO_DIR "/") +
                            QString::fromStdString(route.substr(1)) + QStringLiteral(".json"));
    return *scenario.states.begin();
}

bool isShownText(const std::string& key) {
    static const QRegularExpression notShown(
        QStringLiteral("background|logo|style|action|url|games|imagepath|dismissable"));
    return !notShown.match(QString::fromStdString(key)).hasMatch();
}

// The same map with every shown text changed.
Value changedTexts(const Value& stateMap, int round) {
    Value::Map changed;
    for (const auto& [key, value] : *stateMap.as<Value::Map>()) {
        const auto* text = value.as<std::string>();
        changed.emplace_back(key, text && isShownText(*key.as<std::string>())
                                      ? Value(*text + (round % 2 ? " again" : ""))
                                      : value);
    }
    return changed;
}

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

// What is measured: the module, or the bare window.
class Subject {
public:
    virtual ~Subject() = default;
    virtual QQuickWindow& window() = 0;
    virtual void start(const std::string& route) = 0;
    // Applies the route's state map with its texts changed; returns when the call is handled.
    virtual void applyState(int round) = 0;
    virtual void fade(bool in) = 0;
    virtual void pageTo(int index) = 0;
};

class ModuleSubject : public Subject {
public:
    ModuleSubject() {
        module_ = std::make_unique<sdkui::Module>(
            [this](std::string_view, sdkui::MessageBytes message, sdkui::ReplyCallback onReply) {
                const auto call = sdkui::decodeMethodCall(message);
                onReply(sdkui::encodeSuccessReply(nullptr));
                if (call.ok() && call.value().method == "requestinitialstate") {
                    const auto* type = call.value().argument.as<std::string>();
                    if (type != nullptr && states_.contains(*type)) {
                        module_->handleMessage(
                            sdkui::kInteropChannelName,
                            sdkui::encodeMethodCall({*type + ".setState", states_[*type]}),
                            [](sdkui::MessageBytes) {});
                    }
                }
            });
        module_->setViewSize(375, 812);
        module_->setSafeAreaInsets({0, 47, 0, 34});
    }

    QQuickWindow& window() override { return *module_->window(); }

    void start(const std::string& route) override {
        addState(route);
        window().show();
        module_->start(route);
        route_ = route;
    }

    void addState(const std::string& route) {
        auto [type, state] = scenarioState(route);
        states_[type] = state;
        if (route_.empty()) {
            type_ = type;
        }
    }

    void applyState(int round) override {
        const auto bytes =
            sdkui::encodeMethodCall({type_ + ".setState", changedTexts(states_[type_], round)});
        module_->handleMessage(sdkui::kInteropChannelName, bytes, [](sdkui::MessageBytes) {});
    }

    void fade(bool in) override {
        if (in) {
            addState("/options");
            module_->pushRoute("/options");
        } else {
            module_->popRoute();
        }
    }

    void pageTo(int index) override {
        auto* dot = findItem(window().contentItem(), QStringLiteral("pageDot%1").arg(index));
        if (dot == nullptr) {
            std::fprintf(stderr, "no page dot %d\n", index);
            std::exit(1);
        }
        const QPointF point = dot->mapToScene({dot->width() / 2, dot->height() / 2});
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, point, window().mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&window(), &event);
        }
    }

private:
    std::unique_ptr<sdkui::Module> module_;
    std::map<std::string, Value> states_;
    std::string route_;
    std::string type_;
};

class BareSubject : public Subject {
public:
    BareSubject() : component_(&engine_, QUrl(QStringLiteral("qrc:/bench/BarePage.qml"))) {
        window_.resize(375, 812);
        window_.setColor(Qt::black);
    }

    QQuickWindow& window() override { return window_; }

    void start(const std::string& route) override {
        bottom_ = createPage(route);
        window_.show();
    }

    void applyState(int round) override {
        QMetaObject::invokeMethod(bottom_, "setTexts", Q_ARG(QVariant, textsOf(state_, round)));
    }

    void fade(bool in) override {
        if (in) {
            top_ = createPage("/options");
            top_->setOpacity(0);
        }
        fade_.stop();
        fade_.setStartValue(in ? 0.0 : 1.0);
        fade_.setEndValue(in ? 1.0 : 0.0);
        fade_.setDuration(300);
        QObject::disconnect(&fade_, nullptr, nullptr, nullptr);
        QObject::connect(&fade_, &QVariantAnimation::valueChanged, [this](const QVariant& value) {
            top_->setOpacity(value.toDouble());
            bottom_->setOpacity(1 - value.toDouble());
        });
        if (!in) {
            QObject::connect(&fade_, &QVariantAnimation::finished, [this] {
                delete top_;
                top_ = nullptr;
            });
        }
        fade_.start();
    }

    void pageTo(int index) override {
        QMetaObject::invokeMethod(bottom_, "pageTo", Q_ARG(QVariant, index));
    }

private:
    static QVariant textsOf(const Value& stateMap, int round) {
        QVariantList texts;
        const Value changed = changedTexts(stateMap, round);
        for (const auto& [key, value] : *changed.as<Value::Map>()) {
            if (const auto* text = value.as<std::string>();
                text && isShownText(*key.as<std::string>())) {
                texts.append(QString::fromStdString(*text));
            }
        }
        return texts;
    }

    QQuickItem* createPage(const std::string& route) {
        const auto [type, state] = scenarioState(route);
        if (state_.isNull()) {
            state_ = state;
        }
        int buttons = 0;
        QString background;
        for (const auto& [key, value] : *state.as<Value::Map>()) {
            const std::string name = *key.as<std::string>();
            buttons += QRegularExpression(QStringLiteral("^(button\\d|signin|submit|next)$"))
                           .match(QString::fromStdString(name))
                           .hasMatch();
            if (background.isEmpty() && name.find("background") != std::string::npos) {
                background =
                    QString::fromStdString(*value.as<std::string>())
                        .replace(QStringLiteral("[orientation]"), QStringLiteral("vertical"));
            }
        }
        if (background.isEmpty()) {
            background = QStringLiteral("assets/images/tavrinbg.png");
        }
        const QVariantMap properties{
            {QStringLiteral("background"),
             QUrl::fromLocalFile(QStringLiteral(SDKUI_ASSET_DIR "/") + background)},
            {QStringLiteral("texts"), textsOf(state, 0)},
            {QStringLiteral("buttons"), buttons},
            {QStringLiteral("spinner"), route == "/loading"},
            {QStringLiteral("pages"), route == "/halvernintro" ? 3 : 0},
        };
        auto* page = qobject_cast<QQuickItem*>(component_.createWithInitialProperties(properties));
        if (page == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(component_.errorString()));
            std::exit(1);
        }
        page->setParentItem(window_.contentItem());
        page->setSize(window_.size());
        return page;
    }

    QQuickWindow window_;
    QQmlEngine engine_;
    QQmlComponent component_;
    QQuickItem* bottom_ = nullptr;
    QQuickItem* top_ = nullptr;
    QVariantAnimation fade_;
    Value state_;
};

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

int measureStart(Subject& subject, const std::string& route, long long launchNs) {
    FrameLog frames(subject.window());
    subject.start(route);
    while (frames.ends.empty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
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

int measureState(Subject& subject, const std::string& route) {
    FrameLog frames(subject.window());
    subject.start(route);
    runEventsFor(300);
    std::vector<double> work;
    std::vector<double> delay;
    for (int round = 1; round <= 400; ++round) {
        const double sent = nowMs();
        subject.applyState(round);
        const double handled = nowMs();
        const auto [start, end] = frames.nextFrame(subject.window());
        work.push_back(handled - sent + end - start);
        delay.push_back(start - handled);
    }
    const Percentiles w = percentiles(work);
    std::printf("{\"work_p50_ms\": %.3f, \"work_p99_ms\": %.3f, \"delay_p50_ms\": %.3f}\n", w.p50,
                w.p99, percentiles(delay).p50);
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
    for (int round = 0; round < 20; ++round) {
        if (kind == "fade") {
            subject.fade(round % 2 == 0);
            runEventsFor(400);
        } else if (kind == "paging") {
            subject.pageTo(round % 2 == 0 ? 1 : 0);
            runEventsFor(400);
        } else {
            runEventsFor(300);
        }
    }
    std::vector<double> work;
    std::vector<double> intervals;
    for (std::size_t i = from; i < frames.ends.size(); ++i) {
        work.push_back(frames.ends[i] - frames.starts[i]);
        // Only intervals inside a burst of frames: the pause between two fades is no frame.
        if (i > from && frames.ends[i] - frames.ends[i - 1] < 100) {
            intervals.push_back(frames.ends[i] - frames.ends[i - 1]);
        }
    }
    const Percentiles w = percentiles(work);
    const auto late = std::count_if(intervals.begin(), intervals.end(),
                                    [](double ms) { return ms > 1000.0 / 60; });
    std::printf(
        "{\"frames\": %zu, \"work_p50_ms\": %.3f, \"work_p95_ms\": %.3f, \"work_p99_ms\": %.3f, "
        "\"over_16ms_share\": %.4f}\n",
        work.size(), w.p50, w.p95, w.p99,
        intervals.empty() ? 0.0 : double(late) / double(intervals.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    benchClock();
    QStringList arguments = app.arguments().mid(1);
    const bool bare = arguments.removeAll(QStringLiteral("--bare")) > 0;
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: screen_bench start|state|frames ARGUMENT [--bare]\n");
        return 2;
    }
    std::unique_ptr<Subject> subject;
    if (bare) {
        subject = std::make_unique<BareSubject>();
    } else {
        subject = std::make_unique<ModuleSubject>();
    }
    const std::string mode = arguments[0].toStdString();
    const std::string argument = arguments[1].toStdString();
    if (mode == "start" && arguments.size() == 3) {
        return measureStart(*subject, argument, arguments[2].toLongLong());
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
