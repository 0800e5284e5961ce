#pragma once

#include <QString>

#include "scenario.h"

namespace sdkui {

// The built-in tour of every route, made from the scenarios in a folder: each screen's own
// scenario (named after its route) gives that screen's state, and the screens are pushed one
// over the other in the order of the screen table, each photographed; every other scenario of a
// screen's route is then sent as a state map over that screen and photographed too; last, a
// route no screen has. Throws ScenarioError when a screen has no scenario or one is invalid.
[[nodiscard]] Scenario tourOfEveryRoute(const QString& scenarioFolder);

}  // namespace sdkui
