// A game's own screen reader bridge, as a game writes one: it reads the module's tree from the
// updates (the channel's bytes), keeps its own copy, and acts on nodes by their ids.
#include <QTest>
#include <map>

#include "app/game_accessibility.h"
#include "host_harness.h"
#include "reader_listening.h"
#include "reader_tree.h"
#include "ui_test_case.h"

namespace sdkui {

namespace {

constexpr QSize kPhone{375, 812};

// The game's copy of the tree, kept from the updates as a platform bridge keeps its own.
class ReaderBridge {
public:
    explicit ReaderBridge(Module& module) {
        module.setAccessibilityCallback([this](const Bytes& bytes) {
            const auto decoded = decodeValue(ByteView(bytes.data(), bytes.size()));
            QVERIFY(decoded.ok());
            const Value& update = decoded.value();
            ++updates;
            for (const Value& node : *update.find("nodes")->as<Value::List>()) {
                nodes[*node.find("id")->as<std::int64_t>()] = node;
            }
            for (const Value& id : *update.find("removed")->as<Value::List>()) {
                nodes.erase(*id.as<std::int64_t>());
            }
            root = *update.find("root")->as<std::int64_t>();
            for (const Value& said : *update.find("announcements")->as<Value::List>()) {
                heard.append(text(said, "politeness") + u' ' + text(said, "text"));
            }
            const Value& focused = *update.find("focus");
            focus = focused.isNull() ? 0 : *focused.as<std::int64_t>();
            last = update;
        });
    }

    // The nodes in reading order, from the root.
    [[nodiscard]] std::vector<const Value*> inOrder() const {
        std::vector<const Value*> order;
        const std::function<void(std::int64_t)> walk = [&](std::int64_t id) {
            const auto found = nodes.find(id);
            if (found == nodes.end()) {
                return;
            }
            order.push_back(&found->second);
            for (const Value& child : *found->second.find("children")->as<Value::List>()) {
                walk(*child.as<std::int64_t>());
            }
        };
        walk(root);
        return order;
    }

    // "role name" of every node but the window, in reading order.
    [[nodiscard]] QStringList spoken() const {
        QStringList spoken;
        for (const Value* node : inOrder()) {
            if (node->find("id")->as<std::int64_t>() != nullptr &&
                *node->find("id")->as<std::int64_t>() != root) {
                spoken.append(describedAs(*node));
            }
        }
        return spoken;
    }

    [[nodiscard]] static QString text(const Value& node, const char* key) {
        const Value* value = node.find(key);
        return value != nullptr && value->as<std::string>() != nullptr
                   ? QString::fromStdString(*value->as<std::string>())
                   : QString();
    }

    [[nodiscard]] static bool has(const Value& node, const char* key, const char* word) {
        const auto& words = *node.find(key)->as<Value::List>();
        return std::find(words.begin(), words.end(), Value(word)) != words.end();
    }

    [[nodiscard]] static QString describedAs(const Value& node) {
        return text(node, "role") + u' ' + text(node, "name");
    }

    // The node read so; fails the test when there is none.
    [[nodiscard]] const Value& node(const QString& spoken) const {
        for (const Value* node : inOrder()) {
            if (describedAs(*node) == spoken) {
                return *node;
            }
        }
        qFatal("no node reads \"%s\"", qPrintable(spoken));
    }

    [[nodiscard]] static std::int64_t idOf(const Value& node) {
        return *node.find("id")->as<std::int64_t>();
    }

    [[nodiscard]] static QRectF bounds(const Value& node) {
        const auto& box = *node.find("bounds")->as<Value::List>();
        return {*box[0].as<double>(), *box[1].as<double>(), *box[2].as<double>(),
                *box[3].as<double>()};
    }

    std::map<std::int64_t, Value> nodes;
    std::int64_t root = 0;
    std::int64_t focus = 0;
    Value last;
    // Every announcement so far, as "politeness text".
    QStringList heard;
    int updates = 0;
};

// Draws a frame and waits as long as the reader may wait for what it changed.
void drawAndListen(HostHarness& game, double ratio = 1) {
    (void)game.drawGameFrame(ratio);
    game.settle(GameAccessibility::kFrameUpdateInterval + 20);
}

void showScenarioInGame(HostHarness& game, const QString& scenario, double ratio = 1,
                        const Value::Map& changes = {}) {
    const std::string screenType = startScenario(game, scenario);
    (void)game.drawGameFrame(ratio);
    game.settle(50);
    if (!changes.empty()) {
        (void)game.call(screenType + ".setState", changes);
    }
    drawAndListen(game, ratio);
}

// What reached the host, as "method first-text-argument" lines.
QString outcomeOf(HostHarness& game) {
    QString outcome;
    for (const MethodCall& call : game.actions()) {
        outcome += QString::fromStdString(call.method);
        const auto* list = call.argument.as<Value::List>();
        const Value& first = list != nullptr && !list->empty() ? list->front() : call.argument;
        if (const auto* text = first.as<std::string>()) {
            outcome += u' ' + QString::fromStdString(*text);
        }
        outcome += u';';
    }
    return outcome;
}

}  // namespace

class GameAccessibilityTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Every route through the tree alone: each control found by its role and name is pressed by
    // its id, and the host gets what a tap at the middle of the node's bounds sends.
    void everyControlActsThroughTheTreeAsATapDoes_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<double>("ratio");
        const auto row = [](const char* scenario, double ratio) {
            QTest::addRow("%s at %g", scenario, ratio) << QString::fromLatin1(scenario) << ratio;
        };
        row("notice", 1);
        row("options", 2);
        row("legal", 1);
        row("othergames", 3);
        row("halvernintro", 1);
        row("legacyupgraderequest", 2);
    }

    void everyControlActsThroughTheTreeAsATapDoes() {
        QFETCH(QString, scenario);
        QFETCH(double, ratio);
        QStringList controls;
        {
            HostHarness game(kPhone, {}, Presentation::GameFrame);
            ReaderBridge reader(game.module());
            showScenarioInGame(game, scenario, ratio);
            for (const Value* node : reader.inOrder()) {
                if (ReaderBridge::has(*node, "actions", "press")) {
                    controls.append(ReaderBridge::describedAs(*node));
                }
            }
        }
        QVERIFY(controls.size() >= 2);
        int sending = 0;
        for (const QString& control : controls) {
            QStringList outcomes;
            for (const bool byTree : {true, false}) {
                HostHarness game(kPhone, {}, Presentation::GameFrame);
                ReaderBridge reader(game.module());
                showScenarioInGame(game, scenario, ratio);
                const Value& node = reader.node(control);
                if (byTree) {
                    QVERIFY(game.module().accessibilityAction(ReaderBridge::idOf(node), "press"));
                } else {
                    const QPointF centre = ReaderBridge::bounds(node).center() / ratio;
                    game.module().pointer(PointerPhase::Down, 0, centre.x(), centre.y());
                    game.module().pointer(PointerPhase::Up, 0, centre.x(), centre.y());
                }
                (void)game.drawGameFrame(ratio);
                outcomes.append(outcomeOf(game));
            }
            QCOMPARE(outcomes.at(0), outcomes.at(1));
            sending += outcomes.at(0).isEmpty() ? 0 : 1;
        }
        QVERIFY2(sending >= 2, qPrintable(controls.join(u", ")));
    }

    // The tree is what is shown: hidden controls are not in it, and an id of one (or of a node
    // gone with a state map) acts on nothing, with one console line.
    void hiddenNodesAreAbsentAndNeverAct() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("notice"));
        QVERIFY(reader.spoken().contains("button Close"));
        const std::int64_t close = ReaderBridge::idOf(reader.node("button Close"));
        (void)game.call("NoticeScreen.setState", Value::Map{{"dismissable", false}});
        drawAndListen(game);
        QVERIFY(!reader.spoken().contains("button Close"));
        QVERIFY(std::find(reader.last.find("removed")->as<Value::List>()->begin(),
                          reader.last.find("removed")->as<Value::List>()->end(),
                          Value(close)) != reader.last.find("removed")->as<Value::List>()->end());
        QVERIFY(!game.module().accessibilityAction(close, "press"));
        QVERIFY(!game.module().accessibilityAction(12345678, "press"));
        QVERIFY(!game.module().accessibilityAction(reader.root, "press"));
        QCOMPARE(game.console().size(), 3u);
        QCOMPARE(outcomeOf(game), QString());
    }

    // A game frame is reached through the game's tree only: nothing of its window, never shown,
    // reaches the platform's reader as an event.
    void aGameFrameIsNotOnThePlatformsReader() {
        ReaderListening platform;
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("notice"));
        QVERIFY(reader.spoken().contains("button Close"));
        // The focus moves and a page comes: the game's tree hears it, the platform nothing.
        game.module().key(KeyCode::Tab, true);
        game.module().key(KeyCode::Tab, false);
        drawAndListen(game);
        QVERIFY(reader.focus != 0);
        (void)game.call("NoticeScreen.setState", Value::Map{{"heading", "Back soon"}});
        drawAndListen(game);
        QVERIFY(reader.heard.contains("polite Back soon"));
        QCOMPARE(platform.takeFocused(), QStringList());
        QCOMPARE(platform.takeSaid(), QStringList());
    }

    // A page the host popped takes nothing while it fades out: no press, no focus, no text set;
    // and a node offers only what it takes.
    void aLeavingPageTakesNoAction() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("notice"));
        game.answerInitialState(
            "LegacyUpgradeRequestScreen",
            Value::Map{{"email", "E-mail address"}, {"submit", "Send request"}});
        game.pushRoute("/legacyupgraderequest");
        for (int frame = 0; frame < 30; ++frame) {
            drawAndListen(game);
        }
        const Value& field = reader.node("textfield E-mail address");
        QVERIFY(ReaderBridge::has(field, "actions", "setvalue"));
        const std::int64_t email = ReaderBridge::idOf(field);
        const std::int64_t send = ReaderBridge::idOf(reader.node("button Send request"));
        game.popRoute();
        (void)game.drawGameFrame();
        game.settle();
        QVERIFY(game.pages().depth() == 2);  // still fading out
        QVERIFY(!game.module().accessibilityAction(email, "setvalue", "late@tavrin.com"));
        QVERIFY(!game.module().accessibilityAction(email, "focus"));
        QVERIFY(!game.module().accessibilityAction(send, "press"));
        QCOMPARE(game.item(QStringLiteral("emailFieldInput"))->property("text").toString(),
                 QString());
        QCOMPARE(outcomeOf(game), QString());
        QCOMPARE(game.console().size(), 3u);  // one line for each refusal
    }

    // A state map that changes what only a reader hears (the games' titles, which no view
    // draws) reaches the game's tree without a frame drawn.
    void namesChangedWithoutAFrameReachTheTree() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("othergames"), 1);
        const int before = reader.updates;
        (void)game.call("OtherGamesScreen.setState",
                        Value::Map{{"gametitles", "Sky Runner II,Gem Quest II,Ruins of Var II"}});
        game.settle(GameAccessibility::kFrameUpdateInterval + 20);
        QCOMPARE(reader.updates, before + 1);
        const QStringList spoken = reader.spoken();
        QVERIFY2(spoken.filter(QStringLiteral("Gem Quest II")).size() == 1,
                 qPrintable(spoken.join(u", ")));
    }

    // A game that moves the focus and runs the event loop inside the callback is told of it after
    // the callback has returned, never from inside it (it recursed until the stack ran out).
    void theCallbackIsNeverCalledInsideItself() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showScenarioInGame(game, QStringLiteral("options"), 1);
        int depth = 0;
        int deepest = 0;
        int updates = 0;
        std::vector<std::int64_t> focusable;
        game.module().setAccessibilityCallback([&](const Bytes& bytes) {
            const auto decoded = decodeValue(ByteView(bytes.data(), bytes.size()));
            QVERIFY(decoded.ok());
            ++depth;
            deepest = std::max(deepest, depth);
            for (const Value& node : *decoded.value().find("nodes")->as<Value::List>()) {
                if (ReaderBridge::has(node, "actions", "focus")) {
                    focusable.push_back(ReaderBridge::idOf(node));
                }
            }
            if (++updates < 20 && !focusable.empty()) {
                (void)game.module().accessibilityAction(
                    focusable[std::size_t(updates) % focusable.size()], "focus");
                QCoreApplication::processEvents();
            }
            --depth;
        });
        for (int turn = 0; turn < 40 && updates < 20; ++turn) {
            drawAndListen(game, 1);
        }
        QCOMPARE(deepest, 1);
        QVERIFY2(updates >= 3, qPrintable(QString::number(updates)));
    }

    // After the whole tree, an update carries only what a state map changed; bounds are the
    // frame's pixels at its ratio.
    void updatesCarryWhatChanged() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("notice"), 3);
        const QRectF heading =
            ReaderBridge::bounds(reader.node("heading Servers under maintenance"));
        QCOMPARE(heading, QRectF(game.rect("noticeHeading").topLeft() * 3,
                                 game.rect("noticeHeading").size() * 3));
        const QRectF window = ReaderBridge::bounds(reader.nodes.at(reader.root));
        QCOMPARE(window, QRectF(0, 0, 375 * 3, 812 * 3));

        const int before = reader.updates;
        drawAndListen(game, 3);
        QCOMPARE(reader.updates, before);  // nothing changed, nothing sent
        (void)game.call("NoticeScreen.setState", Value::Map{{"heading", "Back at 15:00"}});
        drawAndListen(game, 3);
        QCOMPARE(reader.updates, before + 1);
        QStringList changed;
        for (const Value& node : *reader.last.find("nodes")->as<Value::List>()) {
            changed.append(ReaderBridge::describedAs(node));
        }
        QVERIFY2(changed.contains("heading Back at 15:00"), qPrintable(changed.join(u", ")));
        QVERIFY2(changed.size() <= 3, qPrintable(changed.join(u", ")));
        QVERIFY(reader.spoken().contains("heading Back at 15:00"));
        QVERIFY(!reader.spoken().contains("heading Servers under maintenance"));
    }

    // The window is named after the page's heading; a new page says its name, a reworded heading
    // is said politely and an error assertively.
    void announcementsSayWhatTheHostChanged() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("notice"));
        QCOMPARE(ReaderBridge::text(reader.nodes.at(reader.root), "name"),
                 QStringLiteral("Servers under maintenance"));
        QCOMPARE(reader.heard, QStringList());

        (void)game.call("NoticeScreen.setState", Value::Map{{"heading", "Back at 15:00"}});
        drawAndListen(game);
        QCOMPARE(reader.heard, QStringList{"polite Back at 15:00"});

        game.answerInitialState("LegacyUpgradeRequestScreen",
                                Value::Map{{"heading", "Upgrade"}, {"email", "E-mail address"}});
        game.pushRoute("/legacyupgraderequest");
        for (int i = 0; i < 30; ++i) {
            (void)game.drawGameFrame();
            game.settle(16);
        }
        QCOMPARE(ReaderBridge::text(reader.nodes.at(reader.root), "name"),
                 QStringLiteral("Upgrade"));
        QCOMPARE(reader.heard.mid(1), QStringList{"polite Upgrade"});
        (void)game.call("LegacyUpgradeRequestScreen.setState",
                        Value::Map{{"emailerror", "Enter your e-mail address."}});
        drawAndListen(game);
        QCOMPARE(reader.heard.mid(2), QStringList{"assertive Enter your e-mail address."});
    }

    // A reader fills the form through the tree: focus, value and caret, the field's bound, the
    // placeholder and the required state; "submit" carries what it set.
    void theFormIsFilledThroughTheTree() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        ReaderBridge reader(game.module());
        showScenarioInGame(game, QStringLiteral("legacyupgraderequest"), 2,
                           Value::Map{{"emailplaceholder", "you@example.com"}});
        // Below the fold until the reader moves there.
        const std::int64_t send = ReaderBridge::idOf(reader.node("button Send request"));
        QVERIFY(ReaderBridge::has(reader.node("button Send request"), "states", "offscreen"));
        QVERIFY(game.module().accessibilityAction(send, "focus"));
        (void)game.drawGameFrame(2);
        game.settle(300);
        drawAndListen(game, 2);
        QCOMPARE(reader.focus, send);
        QVERIFY(!ReaderBridge::has(reader.node("button Send request"), "states", "offscreen"));
        QVERIFY(ReaderBridge::has(reader.node("button Send request"), "states", "focused"));

        const Value& email = reader.node("textfield E-mail address");
        QVERIFY(ReaderBridge::has(email, "states", "required"));
        QVERIFY(ReaderBridge::has(email, "states", "editable"));
        QVERIFY(ReaderBridge::has(email, "actions", "setvalue"));
        QCOMPARE(ReaderBridge::text(email, "placeholder"), QStringLiteral("you@example.com"));
        QVERIFY(!ReaderBridge::has(reader.node("textfield Anything else?"), "states", "required"));

        const std::int64_t emailId = ReaderBridge::idOf(email);
        QVERIFY(game.module().accessibilityAction(emailId, "setvalue", "player@tavrin.com"));
        QVERIFY(game.module().accessibilityAction(emailId, "setvalue", "reader@tavrin.com"));
        const std::int64_t details = ReaderBridge::idOf(reader.node("textfield Anything else?"));
        QVERIFY(game.module().accessibilityAction(details, "setvalue", std::string(5000, 'd')));
        QVERIFY(!game.module().accessibilityAction(
            ReaderBridge::idOf(reader.node("heading Receipt")), "setvalue", "x"));
        drawAndListen(game, 2);
        const Value& filled = reader.node("textfield E-mail address");
        QCOMPARE(ReaderBridge::text(filled, "value"), QStringLiteral("reader@tavrin.com"));
        QCOMPARE(*filled.find("caret")->as<std::int64_t>(), 17);
        QCOMPARE(reader.focus, details);
        QCOMPARE(ReaderBridge::text(reader.node("textfield Anything else?"), "value").size(), 4000);

        const std::int64_t box =
            ReaderBridge::idOf(reader.node("checkbox I agree to the Privacy Policy."));
        QVERIFY(game.module().accessibilityAction(box, "toggle"));
        QVERIFY(game.module().accessibilityAction(
            ReaderBridge::idOf(reader.node("button Send request")), "press"));
        const std::vector<MethodCall> sent = game.actions();
        QCOMPARE(sent.size(), 1u);
        const auto& values = *sent.front().argument.as<Value::List>();
        QCOMPARE(values.at(0), Value("reader@tavrin.com"));
        QCOMPARE(values.at(2), Value(std::string(4000, 'd')));
        QCOMPARE(values.at(3), Value(true));
    }
};

}  // namespace sdkui

int main(int argc, char** argv) {
    return sdkui::runUiTest<sdkui::GameAccessibilityTest>(argc, argv);
}

#include "game_accessibility_test.moc"
