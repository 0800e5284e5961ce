/*
 * Plays the host's part for a module from the data of a Scenario. Calls from the module arrive in
 * onModuleCall, which queues a reply and may then send a state map, run a reaction or finish.
 * Scripts and reactions both go through run, which passes steps other than waits to runStep; there
 * they become messages to the module or commands for commands_. A wait returns to the event loop,
 * so a script and reactions can interleave. They share finished_, which stops the remaining steps.
 */
#include "scenario_host.h"

#include <QTimer>
#include <algorithm>

#include "host/key_table.h"
#include "screens/screen_table.h"

namespace sdkui {

namespace {
// How long an unattended run without a script lets the first state arrive and pages settle.
constexpr int kSettleMilliseconds = 800;
}  // namespace

ScenarioHost::ScenarioHost(Scenario scenario, Transcript& transcript, const QDir& outputFolder,
                           bool unattended)
    : scenario_(std::move(scenario)), transcript_(transcript), unattended_(unattended) {
    module_ = std::make_unique<Module>(
        [this](std::string_view channel, Bytes message, ReplyCallback onReply) {
            onModuleCall(channel, std::move(message), std::move(onReply));
        });
    // Needs the module, so module_ is built first; being declared later, commands_ is also
    // destroyed first.
    commands_ = std::make_unique<PreviewCommands>(*module_, outputFolder, [this] { finish(); });
    const auto [width, height] = scenario_.size.value_or(std::pair(375.0, 812.0));
    module_->setViewSize(width, height);
    module_->setSafeAreaInsets(scenario_.insets.value_or(ViewInsets{}));
    module_->setKeyboardHeight(scenario_.keyboardHeight);
    for (const std::string& folder : scenario_.assetFolders) {
        module_->addAssetFolder(folder);
    }
}

ScenarioHost::~ScenarioHost() = default;

void ScenarioHost::start() {
    for (const auto& [type, map] : scenario_.states) {
        checkStateMap("states", type, map);
    }
    module_->start(scenario_.route.value_or(std::string()));
    if (scenario_.script) {
        run(std::make_shared<const std::vector<ScenarioStep>>(*scenario_.script), 0, true);
    } else if (unattended_) {
        // A scenario without a script still leaves a picture of its start page.
        std::string name = scenario_.route.value_or("");
        // The route "/shop" gives "shop.png"; "/" or no route leaves an empty name and gives
        // "start.png".
        if (name.starts_with('/')) {
            name.erase(0, 1);
        }
        const std::vector<ScenarioStep> steps{
            {"wait", kSettleMilliseconds},
            {"screenshot", (name.empty() ? "start" : name) + ".png"}};
        run(std::make_shared<const std::vector<ScenarioStep>>(steps), 0, true);
    }
}

void ScenarioHost::onModuleCall(std::string_view channel, Bytes message, ReplyCallback onReply) {
    transcript_.moduleCall(channel, message);
    auto decoded = decodeMethodCall(message);
    // A call that does not decode goes on as an empty MethodCall and gets the empty reply, since
    // handled also needs decoded.ok().
    const MethodCall call = decoded.ok() ? decoded.value() : MethodCall{};
    const auto reaction = scenario_.reactions.find(call.method);
    const bool handled =
        decoded.ok() && (call.method == "requestinitialstate" || call.method == "dismiss" ||
                         reaction != scenario_.reactions.end());
    // Actions without a reaction are answered as a host that does not handle them would.
    Bytes reply = handled ? encodeSuccessReply(nullptr) : Bytes();
    // Queued, so the module hears the reply only after this handler has returned. The state map
    // below is queued later, which puts the reply ahead of the setState.
    QTimer::singleShot(0, this, [this, method = call.method, reply, onReply = std::move(onReply)] {
        transcript_.moduleCallReply(method, reply);
        onReply(reply);
    });

    if (call.method == "requestinitialstate") {
        // The argument is the screen type: "Shop" with an entry in states leads to "Shop.setState"
        // carrying that map; without an entry only the reply goes out. This branch comes first, so
        // a reaction listed for requestinitialstate is not run.
        const auto* type = call.argument.as<std::string>();
        const auto state = type ? scenario_.states.find(*type) : scenario_.states.end();
        if (state != scenario_.states.end()) {
            QTimer::singleShot(0, this,
                               [this, call = MethodCall{*type + ".setState", state->second}] {
                                   send(kInteropChannelName, call);
                               });
        }
    } else if (reaction != scenario_.reactions.end()) {
        // Starts inside the module's call: steps up to the first wait run before the queued reply.
        // A reaction to dismiss replaces the closing below.
        run(std::make_shared<const std::vector<ScenarioStep>>(reaction->second), 0, false);
    } else if (call.method == "dismiss") {
        transcript_.note("the host closes the module");
        QTimer::singleShot(0, this, [this] { finish(); });
    }
}

void ScenarioHost::run(Steps steps, std::size_t index, bool isScript) {
    for (; index < steps->size() && !finished_; ++index) {
        const ScenarioStep& step = (*steps)[index];
        if (step.kind == "wait") {
            const auto* ms = step.argument.as<std::int64_t>();
            const auto* fraction = step.argument.as<double>();
            // An integer is used as it is, a fraction is cut (12.9 gives 12), and another kind of
            // value gives 0, which still goes through the event loop.
            const int delay = ms ? int(*ms) : fraction ? int(*fraction) : 0;
            // The captured shared pointer keeps the steps alive until the timer resumes after the
            // wait.
            QTimer::singleShot(delay, this,
                               [this, steps, index, isScript] { run(steps, index + 1, isScript); });
            return;
        }
        runStep(step);
    }
    // Reached once no wait is left. The end of a reaction does not end the run, and an attended
    // run stays open after its script.
    if (isScript && unattended_ && !finished_) {
        finish();
    }
}

// Says on the console what a state map names that the module does not know: a screen type that
// no route shows, or a key that its screen does not read.
void ScenarioHost::checkStateMap(std::string_view where, const std::string& screenType,
                                 const Value& stateMap) {
    const Screen* screen = screenOfType(screenType);
    if (screen == nullptr) {
        transcript_.note(std::string(where) + ": unknown screen type \"" + screenType + "\"");
        return;
    }
    const auto keys = KeyTable::describe(screen->keyTable);
    for (const auto& [key, value] : *stateMap.as<Value::Map>()) {
        const auto* name = key.as<std::string>();
        if (name && std::none_of(keys.begin(), keys.end(), [&](const KeyTable::KeyInfo& known) {
                return known.key == *name;
            })) {
            transcript_.note(std::string(where) + ": " + screenType + " has no key \"" + *name +
                             "\"");
        }
    }
}

void ScenarioHost::runStep(const ScenarioStep& step) {
    if (step.kind == "setState") {
        // The argument must be a map with string keys. One step can address several screens:
        // entries for "A" and "B" send "A.setState", then "B.setState".
        for (const auto& [type, map] : *step.argument.as<Value::Map>()) {
            checkStateMap("setState", *type.as<std::string>(), map);
            send(kInteropChannelName, {*type.as<std::string>() + ".setState", map});
        }
    } else if (step.kind == "pushRoute") {
        send(kNavigationChannelName, {std::string(kPushRouteMethod), step.argument});
    } else if (step.kind == "popRoute") {
        send(kNavigationChannelName, {std::string(kPopRouteMethod), nullptr});
    } else if (step.kind == "close") {
        transcript_.note("the host closes the module");
        finish();
    } else {
        transcript_.note(step.kind + "(" + describe(step.argument) + ")");
        const Reply reply = commands_->run(step.kind, step.argument);
        // A failed command is noted and the next step still runs. Testing for the error first lets
        // the branches below take the Value out of the reply.
        if (const auto* error = std::get_if<ErrorReply>(&reply)) {
            transcript_.note(step.kind + " failed: " + error->message.value_or(error->code));
        } else if (step.kind == "tap" && std::get<Value>(reply) == Value(false)) {
            transcript_.note("tap: no visible object named " + describe(step.argument));
        } else if (step.kind == "inspect") {
            transcript_.note(describe(std::get<Value>(reply)));
        }
    }
}

void ScenarioHost::send(std::string_view channel, const MethodCall& call) {
    const Bytes message = encodeMethodCall(call);
    // Logged before the hand-over, so the call stands above its reply even when the module answers
    // at once.
    transcript_.hostCall(channel, message);
    module_->handleMessage(channel, message, [this, &call](Bytes reply) {
        transcript_.hostCallReply(call.method, reply);
    });
}

void ScenarioHost::finish() {
    // A close step, a dismiss, a command and the script's end can all lead here; the signal goes
    // out once.
    if (!finished_) {
        finished_ = true;
        emit finished();
    }
}

}  // namespace sdkui
