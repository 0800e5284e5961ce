#pragma once

// The measurements that bench/run_bench.py compares: each runs the same way on the module
// (screen_bench) and on a bare Qt Quick window with the same kinds of controls (bare_bench), in
// a process of its own, offscreen on the software renderer, and prints one line of JSON.

#include <QQuickWindow>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>

namespace bench {

// The process's CPU time in milliseconds. Work is measured in it rather than in the time passed:
// on a 2-core machine another process often takes the core in the middle of a span, and that
// counted as the work's made two runs of the same build disagree.
[[nodiscard]] double cpuMs();

// How long a page fade or a carousel page move runs from its start.
inline constexpr double kMoveMs = 300;

// A route's state map from its shipped scenario.
struct ScreenState {
    QString screenType;
    QVariantMap map;
};
[[nodiscard]] ScreenState scenarioState(const std::string& route);

// Whether a key holds a text that the screen shows (not a path, style, action or flag).
[[nodiscard]] bool isShownText(const QString& key);
// The map with every shown text changed, different in odd and even rounds.
[[nodiscard]] QVariantMap withChangedTexts(const QVariantMap& map, int round);

// Registers the module's face from the same files the module embeds (every weight and script,
// :/bench/fonts in the executable), with the script faces as its fallbacks, as a studio's own
// screens would embed their brand's face; returns its family. Exits if they cannot be loaded.
QString registerModuleFace();

// What is measured: the module, or the bare window.
class Subject {
public:
    virtual ~Subject() = default;
    virtual QQuickWindow& window() = 0;
    // Shows the route with its scenario's state.
    virtual void start(const std::string& route) = 0;
    // Pays ahead for showing a route, in turns of the event loop; onReady once done. (The bare
    // window has nothing to pay ahead.)
    virtual void prewarm(std::function<void()> onReady) { onReady(); }
    // Applies the route's state map with its texts changed; returns once it is handled.
    virtual void applyState(int round) = 0;
    // Fades a second page (the options screen) in over the first, or out again.
    virtual void fade(bool in) = 0;
    // Moves the carousel to a page with its animation.
    virtual void pageTo(int index) = 0;
};

// Runs the measurement that the command line names (see the usage text) and returns the exit code.
int run(int argc, char** argv, const std::function<std::unique_ptr<Subject>()>& makeSubject);

}  // namespace bench
