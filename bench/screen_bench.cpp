// The module's side of the comparison (see measurement.h): a host in the same process that
// answers each screen's first-state request with its scenario's state map.
#include <cstdio>

#include "measurement.h"
#include "scenario_host.h"
#include "tools/driver/window_driver.h"

namespace {

// Drives the real module through its host. type_ stays the screen type of the started route, so
// applyState still addresses that screen after fade has pushed the options screen.
class ModuleSubject : public bench::Subject {
public:
    ModuleSubject() : host_(sdkui::Presentation::OwnWindow) {}

    QQuickWindow& window() override { return *host_.module().window(); }

    void start(const std::string& route) override {
        // The state has to be stored before the module starts, since the host answers the screen's
        // first request only for a type it already knows.
        type_ = host_.addState(route);
        window().show();
        host_.module().start(route);
    }

    void prewarm(std::function<void()> onReady) override {
        host_.module().prewarm(std::move(onReady));
    }

    void applyState(int round) override { host_.applyState(type_, round); }

    void fade(bool in) override {
        if (in) {
            host_.addState("/options");
            host_.module().pushRoute("/options");
        } else {
            host_.module().popRoute();
        }
    }

    void pageTo(int index) override {
        // The page is changed by tapping its dot, found by object name. A missing dot ends the
        // process, so that no figure is printed for a move that did not happen.
        if (!sdkui::WindowDriver(window()).tap(QStringLiteral("pageDot%1").arg(index))) {
            std::fprintf(stderr, "no page dot %d\n", index);
            std::exit(1);
        }
    }

private:
    bench::ScenarioHost host_;
    std::string type_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, []() -> std::unique_ptr<bench::Subject> {
        return std::make_unique<ModuleSubject>();
    });
}
