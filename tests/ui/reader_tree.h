#pragma once

#include <QAccessible>
#include <QMetaEnum>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <vector>

#include "host_harness.h"
#include "tools/preview/scenario.h"

// What the accessibility and keyboard tests share: the accessible tree as a reader walks it, and
// a route shown with its shipped scenario (the test target defines SDKUI_SCENARIO_DIR).
namespace sdkui {

// One node of the accessible tree, as a reader announces it.
struct ReaderNode {
    QAccessibleInterface* node = nullptr;
    QString role;
    QString name;
    QAccessible::State state;

    [[nodiscard]] static ReaderNode of(QAccessibleInterface& node) {
        const char* role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node.role());
        return {&node, QString::fromLatin1(role), node.text(QAccessible::Name), node.state()};
    }

    // "Role name": "Button Continue".
    [[nodiscard]] QString named() const { return role + u' ' + name; }

    // The name with the states a reader announces: "Button Continue [disabled]".
    [[nodiscard]] QString spoken() const {
        QStringList states;
        if (state.checkable) {
            states.append(state.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        }
        if (state.selected) {
            states.append(QStringLiteral("selected"));
        }
        if (state.disabled) {
            states.append(QStringLiteral("disabled"));
        }
        if (state.busy) {
            states.append(QStringLiteral("busy"));
        }
        return states.isEmpty() ? named()
                                : named() + QStringLiteral(" [") + states.join(u' ') + u']';
    }
};

inline void collectShownNodes(QAccessibleInterface& parent, std::vector<ReaderNode>& nodes) {
    for (int i = 0; i < parent.childCount(); ++i) {
        QAccessibleInterface* child = parent.child(i);
        if (child == nullptr || child->state().invisible) {
            continue;
        }
        nodes.push_back(ReaderNode::of(*child));
        collectShownNodes(*child, nodes);
    }
}

// Every node under the window, hidden ones too, as a client that does not filter them sees it.
inline void collectEveryNode(QAccessibleInterface& parent, std::vector<ReaderNode>& nodes) {
    for (int i = 0; i < parent.childCount(); ++i) {
        if (QAccessibleInterface* child = parent.child(i)) {
            nodes.push_back(ReaderNode::of(*child));
            collectEveryNode(*child, nodes);
        }
    }
}

// The shown nodes under the window, in reading order.
[[nodiscard]] inline std::vector<ReaderNode> readerTree(QQuickWindow& window) {
    std::vector<ReaderNode> nodes;
    collectShownNodes(*QAccessible::queryAccessibleInterface(&window), nodes);
    return nodes;
}

// Starts a route with the first states of its shipped scenario; the screen type it shows, or
// nothing (a failed test) when the scenario has no route.
inline std::string startScenario(HostHarness& host, const QString& scenario) {
    const Scenario script =
        loadScenario(QStringLiteral(SDKUI_SCENARIO_DIR "/") + scenario + QStringLiteral(".json"));
    if (!script.route || script.states.empty()) {
        QTest::qFail("the scenario shows no route", __FILE__, __LINE__);
        return {};
    }
    for (const auto& [screenType, state] : script.states) {
        host.answerInitialState(screenType, state);
    }
    host.start(*script.route);
    return script.states.begin()->first;
}

// Shows a route's shipped scenario, then applies changes to its screen's state.
inline void showScenario(HostHarness& host, const QString& scenario,
                         const Value::Map& changes = {}) {
    const std::string screenType = startScenario(host, scenario);
    host.settle(50);
    if (!changes.empty()) {
        (void)host.call(screenType + ".setState", changes);
    }
    host.renderFrame();
}

}  // namespace sdkui
