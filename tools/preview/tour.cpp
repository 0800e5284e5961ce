/*
 * Builds one Scenario that shows the screens of kScreens in turn and photographs them, from the
 * scenario files in a folder. Files not named after a route are gathered first as variants; the
 * loop over the screens then adds each screen's own state to tour.states and writes the pushes,
 * variant states and pictures into one script. Nothing runs here: the result is data for a host to
 * play.
 */
#include "tour.h"

#include <QDir>
#include <QFileInfo>

#include "screens/screen_table.h"

namespace sdkui {

namespace {

// Long enough for a page's fade and its pictures; a state map over a shown page needs less.
constexpr std::int64_t kPageSettleMilliseconds = 600;
constexpr std::int64_t kStateSettleMilliseconds = 200;
constexpr std::string_view kUnknownRoute = "/nowhere";

void photograph(std::vector<ScenarioStep>& script, std::int64_t wait, const std::string& name) {
    script.push_back({"wait", wait});
    script.push_back({"screenshot", name + ".png"});
}

}  // namespace

Scenario tourOfEveryRoute(const QString& scenarioFolder) {
    const QDir folder(scenarioFolder);
    // The leading slash is dropped: "/shop" is looked up as "shop.json" in the folder.
    const auto scenarioNamed = [&folder](std::string_view route) {
        return folder.filePath(QString::fromLatin1(route.substr(1)) + QStringLiteral(".json"));
    };

    // The scenarios that are no screen's own, by file name.
    std::vector<std::pair<std::string, Scenario>> variants;
    // Sorted by name, so a screen's variants are photographed in a stable order.
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        const std::string name = file.completeBaseName().toStdString();
        if (!screenForRoute("/" + name)) {
            variants.emplace_back(name, loadScenario(file.filePath()));
        }
    }

    Scenario tour;
    tour.reactions["dismiss"] = {{"close", nullptr}};
    std::vector<ScenarioStep> script;
    for (const Screen& screen : kScreens) {
        const std::string type(screen.type);
        const Scenario own = loadScenario(scenarioNamed(screen.route));
        // The first screen is the start route and gives the tour its size and insets; the later
        // ones are pushed, and their own sizes and insets are not used.
        if (!tour.route) {
            tour.route = std::string(screen.route);
            tour.size = own.size;
            tour.insets = own.insets;
        } else {
            script.push_back({"pushRoute", std::string(screen.route)});
        }
        if (const auto state = own.states.find(type); state != own.states.end()) {
            tour.states[type] = state->second;
        }
        photograph(script, kPageSettleMilliseconds, std::string(screen.route.substr(1)));

        for (const auto& [name, variant] : variants) {
            const auto state = variant.states.find(type);
            // A variant must name this route and hold a state for this screen's type; otherwise it
            // adds no picture here.
            if (variant.route == screen.route && state != variant.states.end()) {
                script.push_back({"setState", Value::Map{{type, state->second}}});
                photograph(script, kStateSettleMilliseconds, name);
            }
        }
    }
    script.push_back({"pushRoute", std::string(kUnknownRoute)});
    photograph(script, kPageSettleMilliseconds, "unknown-route");
    script.push_back({"popRoute", nullptr});
    // Gives the pop time to play out before the script ends.
    script.push_back({"wait", kStateSettleMilliseconds});
    tour.script = std::move(script);
    return tour;
}

}  // namespace sdkui
