#pragma once

// The host of the module's side of the bench: a module in this process (in its own window or in
// a game frame) that gets each screen's state map from its shipped scenario, as a host sends it.

#include <QVariantMap>
#include <map>
#include <string>

#include "sdkui/module.h"
#include "sdkui/value.h"

namespace bench {

class ScenarioHost {
public:
    explicit ScenarioHost(sdkui::Presentation presentation);

    [[nodiscard]] sdkui::Module& module() { return module_; }
    // Takes the route's scenario state, sent when its screen asks for its first state; returns
    // the screen's type.
    std::string addState(const std::string& route);
    // Sends the screen's scenario state map with its texts changed for the round.
    void applyState(const std::string& type, int round);

private:
    void send(const std::string& type, const sdkui::Value& state);

    std::map<std::string, QVariantMap> maps_;
    std::map<std::string, sdkui::Value> states_;
    sdkui::Module module_;
};

}  // namespace bench
