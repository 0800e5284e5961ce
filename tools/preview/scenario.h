#pragma once

#include <QString>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdkui/module.h"
#include "sdkui/value.h"

namespace sdkui {

// One thing the simulated host does: a host step (setState, wait, pushRoute, popRoute, close) or
// a preview command (screenshot, tap, type, resize, insets, inspect, quit).
struct ScenarioStep {
    std::string kind;
    Value argument;
};

// A host simulated from a JSON file: how the module starts, which state map answers each
// screen's first request, what the host does on each action, and an optional script.
struct Scenario {
    std::optional<std::string> route;
    std::optional<std::pair<double, double>> size;
    std::optional<ViewInsets> insets;
    double keyboardHeight = 0;
    std::map<std::string, Value> states;
    std::map<std::string, std::vector<ScenarioStep>> reactions;
    std::optional<std::vector<ScenarioStep>> script;
    // A game's own asset folders (each holding assets/images/...), searched before the built-in
    // pictures: given on the command line, never by the file.
    std::vector<std::string> assetFolders;
};

// A scenario that cannot be used; the message names the file and the place.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a scenario; fileName is only used in error messages.
[[nodiscard]] Scenario parseScenario(const QByteArray& json, const QString& fileName);
[[nodiscard]] Scenario loadScenario(const QString& path);

}  // namespace sdkui
