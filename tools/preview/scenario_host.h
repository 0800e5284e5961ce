#pragma once

#include <QDir>
#include <QObject>
#include <memory>

#include "preview_commands.h"
#include "scenario.h"
#include "sdkui/module.h"
#include "transcript.h"

namespace sdkui {

// A host simulated from a scenario: answers each screen's first request with the scenario's
// state map, runs the scenario's reaction to each action, and plays its script.
class ScenarioHost : public QObject {
    Q_OBJECT

public:
    // Unattended runs end when the script does (a scenario without one gets a screenshot).
    ScenarioHost(Scenario scenario, Transcript& transcript, const QDir& outputFolder,
                 bool unattended);
    ~ScenarioHost() override;

    [[nodiscard]] Module& module() { return *module_; }
    void start();

signals:
    // The host closed the module, or an unattended script ended.
    void finished();

private:
    using Steps = std::shared_ptr<const std::vector<ScenarioStep>>;

    void onModuleCall(std::string_view channel, Bytes message, ReplyCallback onReply);
    void run(Steps steps, std::size_t index, bool isScript);
    void runStep(const ScenarioStep& step);
    void checkStateMap(std::string_view where, const std::string& screenType,
                       const Value& stateMap);
    void send(std::string_view channel, const MethodCall& call);
    void finish();

    Scenario scenario_;
    Transcript& transcript_;
    bool unattended_;
    std::unique_ptr<Module> module_;
    std::unique_ptr<PreviewCommands> commands_;
    bool finished_ = false;
};

}  // namespace sdkui
