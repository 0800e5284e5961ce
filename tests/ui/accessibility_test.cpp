// Every screen as a screen reader meets it: the accessible tree walked from the window (roles,
// names, states, order), each action invoked as a reader does, and what reached the host.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/game_accessibility.h"
#include "host_harness.h"
#include "reader_listening.h"
#include "reader_tree.h"
#include "ui_test_case.h"

namespace sdkui {

namespace {

QStringList spokenTree(QQuickWindow& window) {
    QStringList spoken;
    for (const ReaderNode& node : readerTree(window)) {
        spoken.append(node.spoken());
    }
    return spoken;
}

// The shown node a reader announces so; fails the test when there is none.
QAccessibleInterface* nodeSpoken(QQuickWindow& window, const QString& spoken) {
    for (const ReaderNode& node : readerTree(window)) {
        if (node.spoken() == spoken) {
            return node.node;
        }
    }
    qFatal("no node reads \"%s\"", qPrintable(spoken));
}

// What a reader's double tap does: Toggle on a check box, Press on anything else.
void activate(QAccessibleInterface& node) {
    QAccessibleActionInterface* actions = node.actionInterface();
    QVERIFY(actions != nullptr);
    const QStringList names = actions->actionNames();
    QVERIFY(!names.isEmpty());
    actions->doAction(names.first());
    HostHarness::settle();
}

}  // namespace

class AccessibilityTest : public UiTestCase {
    Q_OBJECT

private slots:
    void readsEveryScreenInVisualOrder_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("spoken");
        const QStringList notice{
            "Heading Servers under maintenance",
            "StaticText We are making Tavrin Legends faster. The realm opens again at 14:00 UTC; "
            "your progress is safe.",
            "Button Check again",
            "Button Read the news",
            "Button Close",
        };
        const QStringList options{
            "Heading Tavrin Legends",
            "StaticText Save your progress and play on every device with a free account.",
            "Button Sign in",
            "Button Play as a guest",
            "Button Redeem a code",
            "Link Restore purchases",
            "StaticText Tavrin Games, 1 Harbour Road. Help:",
            "Link help.tavrin.com",
            "StaticText . Terms:",
            "Link https://tavrin.com/terms",
            "Button Close",
        };
        const QStringList legal{
            "Heading Before you play",
            "StaticText Please read and accept our terms. They explain how Tavrin Legends uses "
            "your data and what you may expect from us.",
            "Heading Our documents",
            "Link Terms of Service",
            "Link Privacy Policy",
            "Link Cookie Policy",
            "CheckBox I have read and accept the Terms of Service and the Privacy Policy. "
            "[unchecked]",
            "Button Continue [disabled]",
        };
        const QStringList intro{
            "Heading One account, every game",
            "StaticText Your heroes, gems and progress travel with you to every Tavrin game.",
            "PageTab Slide 1 of 3 [selected]",
            "PageTab Slide 2 of 3",
            "PageTab Slide 3 of 3",
            "Button Sign in with Halvern",
            "Link New here? Create a free account",
            "Button Close",
        };
        const QStringList form{
            "Heading Upgrade your game",
            "StaticText Bought the classic edition? Tell us about it and we upgrade you for free.",
            "Heading E-mail address",
            "StaticText required",
            "EditableText E-mail address",
            "Heading Receipt",
            "StaticText required",
            "StaticText A screenshot of the store receipt.",
            "Link Where do I find it?",
            "Button Choose a picture",
            "Heading Transaction ID",
            "StaticText required",
            "StaticText Printed on the receipt under the price.",
            "EditableText Transaction ID",
            "Heading Anything else?",
            "EditableText Anything else?",
            "CheckBox I agree to the Privacy Policy. [unchecked]",
            "Link Privacy Policy",
            "Button Send request",
            "Button Close",
        };
        const auto row = [](const char* name, const char* scenario, QSize size,
                            const QStringList& spoken) {
            QTest::newRow(name) << QString::fromLatin1(scenario) << size << spoken;
        };
        row("loading", "loading", {375, 812},
            {"ProgressBar Connecting to the game servers... [busy]"});
        row("notice", "notice", {375, 812}, notice);
        row("options narrow", "options", {375, 812}, options);
        row("options wide", "options", {1024, 768}, options);
        row("legal narrow", "legal", {375, 812}, legal);
        row("legal wide", "legal", {1024, 768}, legal);
        row("other games", "othergames", {375, 812},
            {"Heading More from Tavrin", "StaticText Free to play on phones and tablets.",
             "Button skyrunner", "Button gemquest", "Button ruinsofvar", "Button Close"});
        row("intro", "halvernintro", {375, 812}, intro);
        row("form narrow", "legacyupgraderequest", {375, 812}, form);
        row("form wide", "legacyupgraderequest", {1024, 768}, form);
    }

    void readsEveryScreenInVisualOrder() {
        QFETCH(QString, scenario);
        QFETCH(QSize, size);
        QFETCH(QStringList, spoken);
        HostHarness host(size);
        showScenario(host, scenario);
        QCOMPARE(spokenTree(host.window()), spoken);
    }

    // Every control's reader action against a tap at the middle of the box the reader reports:
    // the same calls reach the host, and a check box shows the same tick.
    void everyActionDoesWhatATapDoes_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("sent");
        const auto row = [](const char* scenario, const QStringList& sent) {
            QTest::newRow(scenario) << QString::fromLatin1(scenario) << sent;
        };
        row("notice", {"retry", "news", "dismiss"});
        row("options", {"signin", "guest", "redeem", "restore", "footerurl help.tavrin.com",
                        "footerurl https://tavrin.com/terms", "dismiss"});
        row("legal", {"urltap https://tavrin.com/terms", "urltap https://tavrin.com/privacy",
                      "urltap https://tavrin.com/cookies", "", ""});
        row("othergames",
            {"gametapped skyrunner", "gametapped gemquest", "gametapped ruinsofvar", "dismiss"});
        row("halvernintro", {"", "", "", "halvernsignin", "halvernsignup", "dismiss"});
        row("legacyupgraderequest",
            {"morereceiptinfo", "pickproof", "", "policy", "submit", "dismiss"});
    }

    void everyActionDoesWhatATapDoes() {
        QFETCH(QString, scenario);
        QFETCH(QStringList, sent);
        QStringList controls;
        {
            HostHarness host({375, 812});
            showScenario(host, scenario);
            for (const ReaderNode& node : readerTree(host.window())) {
                const QAccessibleActionInterface* actions = node.node->actionInterface();
                if (actions != nullptr &&
                    (actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
                     actions->actionNames().contains(QAccessibleActionInterface::toggleAction()))) {
                    controls.append(node.spoken());
                }
            }
        }
        QCOMPARE(controls.size(), sent.size());
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QString& control = controls.at(i);
            QStringList outcomes;
            for (const bool byReader : {true, false}) {
                HostHarness host({375, 812});
                showScenario(host, scenario);
                QAccessibleInterface* node = nodeSpoken(host.window(), control);
                if (byReader) {
                    activate(*node);
                } else {
                    // A link inside a paragraph knows where it is drawn once a reader runs or
                    // the keyboard reaches it: reach it first.
                    if (auto* item = qobject_cast<QQuickItem*>(node->object());
                        item->activeFocusOnTab()) {
                        item->forceActiveFocus();
                        host.settle();
                    }
                    host.driver().tapAt(
                        host.window().mapFromGlobal(node->rect().center()).toPointF());
                }
                QString outcome;
                for (const MethodCall& call : host.actions()) {
                    outcome += QString::fromStdString(call.method);
                    const auto* list = call.argument.as<Value::List>();
                    const Value& first =
                        list != nullptr && !list->empty() ? list->front() : call.argument;
                    if (const auto* text = first.as<std::string>()) {
                        outcome += u' ' + QString::fromStdString(*text);
                    }
                }
                if (node->state().checkable) {
                    outcome += node->state().checked ? u"ticked" : u"unticked";
                }
                outcomes.append(outcome);
            }
            QCOMPARE(outcomes.at(0), outcomes.at(1));
            if (!sent.at(i).isEmpty()) {
                QVERIFY2(outcomes.at(0).startsWith(sent.at(i)),
                         qPrintable(control + QStringLiteral(" sent ") + outcomes.at(0)));
            }
        }
    }

    // Press is what a phone's reader sends on a double tap: on a check box it ticks the box the
    // screen reads, so what the screen does next follows the tick shown, and a listening reader
    // hears the button it makes available.
    void theTickAReaderSetsIsTheScreensTick() {
        {
            HostHarness host({375, 812});
            showScenario(host, QStringLiteral("legal"));
            ReaderListening reader;
            const QString box = QStringLiteral(
                "CheckBox I have read and accept the Terms of Service and the Privacy Policy.");
            QAccessibleInterface* next = nodeSpoken(host.window(), "Button Continue [disabled]");
            next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(host.actions().empty());

            nodeSpoken(host.window(), box + " [unchecked]")
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            host.settle();
            QVERIFY(nodeSpoken(host.window(), box + " [checked]") != nullptr);
            QCOMPARE(reader.takeEnabledChanges(), QStringList{"enabled Continue"});
            QCOMPARE(host.item(QStringLiteral("legalCheckBoxCheckMark"))->isVisible(), true);
            activate(*nodeSpoken(host.window(), "Button Continue"));
            QCOMPARE(host.actionNames(), std::vector<std::string>{"next"});

            nodeSpoken(host.window(), box + " [checked]")
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::toggleAction());
            host.settle();
            QVERIFY(nodeSpoken(host.window(), "Button Continue [disabled]") != nullptr);
            QCOMPARE(reader.takeEnabledChanges(), QStringList{"disabled Continue"});
        }
        {
            HostHarness host({375, 812});
            showScenario(host, QStringLiteral("legacyupgraderequest"));
            nodeSpoken(host.window(), "CheckBox I agree to the Privacy Policy. [unchecked]")
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            host.settle();
            QVERIFY(nodeSpoken(host.window(), "CheckBox I agree to the Privacy Policy. [checked]"));
            activate(*nodeSpoken(host.window(), "Button Send request"));
            const std::vector<MethodCall> sent = host.actions();
            QCOMPARE(sent.size(), 1u);
            QCOMPARE(sent.front().method, "submit");
            QCOMPARE(sent.front().argument.as<Value::List>()->at(3), Value(true));
        }
    }

    // The preview's inspect gives role, name and states to what a reader finds and to nothing
    // else, and texts as the player sees them.
    void inspectAgreesWithTheReader_data() {
        QTest::addColumn<QString>("scenario");
        for (const char* scenario : {"loading", "notice", "options", "legal", "othergames",
                                     "halvernintro", "legacyupgraderequest", "righttoleft"}) {
            QTest::newRow(scenario) << QString::fromLatin1(scenario);
        }
    }
    void inspectAgreesWithTheReader() {
        QFETCH(QString, scenario);
        HostHarness host({375, 812});
        showScenario(host, scenario);
        QSet<QString> read;
        for (const ReaderNode& node : readerTree(host.window())) {
            read.insert(node.named());
        }
        QSet<QString> inspected;
        QStringList texts;
        const Value items = host.driver().inspect();
        for (const Value& item : *items.as<Value::List>()) {
            if (const Value* role = item.find("role")) {
                inspected.insert(QString::fromStdString(*role->as<std::string>()) + u' ' +
                                 QString::fromStdString(*item.find("name")->as<std::string>()));
            }
            if (const Value* text = item.find("text")) {
                texts.append(QString::fromStdString(*text->as<std::string>()));
            }
        }
        QCOMPARE(inspected, read);
        if (scenario == QLatin1String("legacyupgraderequest")) {
            QVERIFY(texts.contains(QStringLiteral("I agree to the Privacy Policy.")));
            QVERIFY(texts.filter(QStringLiteral("[Privacy Policy]")).isEmpty());
        }
    }

    // A reader names the window after the page the player sees: a new page by its heading, and
    // the page below again once it is gone.
    void theWindowIsNamedAfterThePageOnTop() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("notice"));
        const auto windowName = [&host] {
            return QAccessible::queryAccessibleInterface(&host.window())->text(QAccessible::Name);
        };
        QCOMPARE(windowName(), QStringLiteral("Servers under maintenance"));
        (void)host.call("NoticeScreen.setState", Value::Map{{"heading", "Back at 15:00"}});
        host.renderFrame();
        QCOMPARE(windowName(), QStringLiteral("Back at 15:00"));

        host.answerInitialState("LegacyUpgradeRequestScreen", Value::Map{{"heading", "Upgrade"}});
        host.pushRoute("/legacyupgraderequest");
        host.settle(500);
        QCOMPARE(windowName(), QStringLiteral("Upgrade"));
        host.popRoute();
        host.settle(500);
        QCOMPARE(windowName(), QStringLiteral("Back at 15:00"));

        // A page without a heading is named after its busy view's text; a busy overlay names
        // the window while it shows.
        HostHarness loading({375, 812});
        showScenario(loading, QStringLiteral("loading"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&loading.window())->text(QAccessible::Name),
                 QStringLiteral("Connecting to the game servers..."));
        HostHarness options({375, 812});
        showScenario(options, QStringLiteral("options"));
        const QString heading =
            QAccessible::queryAccessibleInterface(&options.window())->text(QAccessible::Name);
        QVERIFY(!heading.isEmpty());
        (void)options.call("OptionsScreen.setState", Value::Map{{"loading", "Signing you in..."}});
        options.settle(500);
        QCOMPARE(QAccessible::queryAccessibleInterface(&options.window())->text(QAccessible::Name),
                 QStringLiteral("Signing you in..."));
        (void)options.call("OptionsScreen.setState", Value::Map{{"loading", ""}});
        options.settle(500);
        QCOMPARE(QAccessible::queryAccessibleInterface(&options.window())->text(QAccessible::Name),
                 heading);
    }

    // A reader, a braille keyboard or dictation edits a field through its editable text as the
    // player types: the field's bound applies, every character has its box, and what the host
    // gets on send is what was typed.
    void aReaderEditsAFieldAsThePlayerTypes() {
        HostHarness form({375, 812});
        showScenario(form, QStringLiteral("legacyupgraderequest"));
        QAccessibleInterface* email = nodeSpoken(form.window(), "EditableText E-mail address");
        QAccessibleEditableTextInterface* editing = email->editableTextInterface();
        QAccessibleTextInterface* text = email->textInterface();
        QVERIFY(editing != nullptr && text != nullptr);
        editing->insertText(0, QStringLiteral("player@tavrin.com"));
        editing->replaceText(0, 6, QStringLiteral("reader"));
        editing->deleteText(6, 100);
        editing->insertText(6, QStringLiteral("@example.org"));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("reader@example.org"));

        const QRect first = text->characterRect(0);
        const QRect second = text->characterRect(1);
        QVERIFY(!first.isEmpty() && email->rect().contains(first));
        QCOMPARE(second.top(), first.top());
        QVERIFY(qAbs(second.left() - first.right() - 1) <= 1);
        QVERIFY(text->characterRect(text->characterCount()).isEmpty());
        QCOMPARE(text->offsetAtPoint(text->characterRect(3).center()), 3);

        // Set whole, as AT-SPI's SetTextContents does, and past the details' bound.
        QAccessibleInterface* details = nodeSpoken(form.window(), "EditableText Anything else?");
        details->setText(QAccessible::Value, QString(5000, QLatin1Char('d')));
        QVERIFY(details->textInterface()->characterCount() < 5000);

        activate(*nodeSpoken(form.window(), "Button Send request"));
        const std::vector<MethodCall> sent = form.actions();
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent.front().argument.as<Value::List>()->at(0), Value("reader@example.org"));
        QCOMPARE(sent.front().argument.as<Value::List>()->at(2),
                 Value(std::string(details->textInterface()->characterCount(), 'd')));
    }

    // A control hidden behind a busy view leaves the tree and its action does nothing; the busy
    // view says that it is busy.
    void busyViewsHideWhatCannotAct() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("options"));
        QAccessibleInterface* signIn = nodeSpoken(host.window(), "Button Sign in");
        (void)host.call("OptionsScreen.setState", Value::Map{{"buttonsloading", true}});
        host.renderFrame();
        QVERIFY(!spokenTree(host.window()).contains("Button Sign in"));
        QVERIFY(signIn->state().invisible);
        QVERIFY(signIn->state().disabled);
        signIn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        host.settle();
        QVERIFY(host.actions().empty());

        (void)host.call("OptionsScreen.setState",
                        Value::Map{{"buttonsloading", false}, {"loading", "Signing in"}});
        host.renderFrame();
        QVERIFY(spokenTree(host.window()).contains("ProgressBar Signing in [busy]"));

        // A button the host shows as busy reads as busy, under its caption.
        HostHarness notice({375, 812});
        showScenario(notice, QStringLiteral("notice"), Value::Map{{"button1style", "loading"}});
        QVERIFY(spokenTree(notice.window()).contains("ProgressBar Check again [busy]"));
        QVERIFY(!spokenTree(notice.window()).contains("Button Check again"));

        // The form's send button while the host sends: busy, focus kept, nothing to press.
        HostHarness form({375, 812});
        showScenario(form, QStringLiteral("legacyupgraderequest"));
        auto* send =
            qobject_cast<QQuickItem*>(nodeSpoken(form.window(), "Button Send request")->object());
        send->forceActiveFocus();
        (void)form.call("LegacyUpgradeRequestScreen.setState", Value::Map{{"loading", true}});
        form.renderFrame();
        QVERIFY(spokenTree(form.window()).contains("ProgressBar Send request [busy]"));
        QVERIFY(send->hasActiveFocus());
        QCOMPARE(QAccessible::queryAccessibleInterface(send)->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::setFocusAction()});
        QTest::keyClick(&form.window(), Qt::Key_Return);
        QVERIFY(form.actions().empty());
        QVERIFY(send->hasActiveFocus());
    }

    // Voice control and switch access act on nodes without asking whether they show: every hidden
    // control (a hidden form of a button reads with no name) is pressed and toggled by a client,
    // and by a key while it holds the focus, and nothing reaches the host.
    void hiddenControlsNeverAct_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<Value::Map>("changes");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("loading") << "loading" << Value::Map{} << QStringList{"Button Close"};
        QTest::newRow("notice, link forms")
            << "notice" << Value::Map{} << QStringList{"Link Check again", "Link Read the news"};
        QTest::newRow("notice, not dismissable")
            << "notice" << Value::Map{{"dismissable", false}} << QStringList{"Button Close"};
        QTest::newRow("options, button forms")
            << "options" << Value::Map{} << QStringList{"Button "};
        QTest::newRow("legal") << "legal" << Value::Map{} << QStringList{"Button Close"};
        QTest::newRow("form, done")
            << "legacyupgraderequest" << Value::Map{{"doneheading", "Thank you"}}
            << QStringList{"Button Send request", "Button ", "Link Where do I find it?"};
    }

    void hiddenControlsNeverAct() {
        QFETCH(QString, scenario);
        QFETCH(Value::Map, changes);
        QFETCH(QStringList, hidden);
        HostHarness host({375, 812});
        showScenario(host, scenario, changes);
        std::vector<ReaderNode> nodes;
        collectEveryNode(*QAccessible::queryAccessibleInterface(&host.window()), nodes);
        QStringList pressed;
        for (const ReaderNode& node : nodes) {
            QAccessibleActionInterface* actions = node.node->actionInterface();
            if (!node.state.invisible || actions == nullptr) {
                continue;
            }
            pressed.append(node.named());
            for (const QString& action : {QAccessibleActionInterface::pressAction(),
                                          QAccessibleActionInterface::toggleAction()}) {
                actions->doAction(action);
            }
            if (auto* item = qobject_cast<QQuickItem*>(node.node->object())) {
                // The key that presses a focused control; a hidden one is not pressed but only
                // shows where the focus is, on the first shown control.
                item->forceActiveFocus();
                QTest::keyClick(&host.window(), Qt::Key_Return);
            }
        }
        for (const QString& control : hidden) {
            QVERIFY2(pressed.contains(control), qPrintable(pressed.join(u", ")));
        }
        QCOMPARE(host.actionNames(), std::vector<std::string>{});
    }

    // A text field takes taps on its whole box, not only its line of text, and the keyboard
    // stays with it in a game frame too.
    void aFieldTakesTapsOnItsWholeBox() {
        HostHarness game({375, 812}, {}, Presentation::GameFrame);
        std::vector<bool> keyboard;
        game.module().setTextInputCallback(
            [&keyboard](const TextInputRequest& request) { keyboard.push_back(request.wanted); });
        (void)startScenario(game, QStringLiteral("legacyupgraderequest"));
        (void)game.drawGameFrame();
        game.settle(50);
        (void)game.drawGameFrame();
        for (const char* field : {"emailField", "detailsField"}) {
            const QRectF box = game.rect(field);
            for (const QPointF corner :
                 {box.topLeft() + QPointF(2, 2), box.bottomRight() - QPointF(2, 2)}) {
                game.module().pointer(PointerPhase::Down, 0, corner.x(), corner.y());
                game.module().pointer(PointerPhase::Up, 0, corner.x(), corner.y());
                (void)game.drawGameFrame();
                QVERIFY(
                    game.item(QLatin1String(field) + QStringLiteral("Input"))->hasActiveFocus());
                QVERIFY(keyboard.back());
            }
        }
    }

    // A control below the fold is there for a reader: Qt's bridge would tell an offscreen node as
    // neither visible nor showing, so it is not told offscreen; a reader's focus scrolls it in.
    void controlsOutOfViewComeInOnAReadersFocus() {
        HostHarness host({375, 600});
        showScenario(host, QStringLiteral("legacyupgraderequest"));
        QAccessibleInterface* send = nodeSpoken(host.window(), "Button Send request");
        auto* item = qobject_cast<QQuickItem*>(send->object());
        const auto bottom = [item] { return item->mapToScene({0, item->height()}).y(); };
        QVERIFY(bottom() > 600);
        QVERIFY(!send->state().offscreen && !send->state().invisible);
        send->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        host.settle(400);
        host.renderFrame();
        QVERIFY(item->hasActiveFocus());
        QVERIFY2(bottom() <= 600, qPrintable(QString::number(bottom())));
    }

    // Texts with markup, brackets and right-to-left scripts reach the reader as shown.
    void namesAreTheTextsShown() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("legacyupgraderequest"),
                     Value::Map{{"heading", "<b>مرحبا</b> & you"},
                                {"policy", "أوافق على [سياسة الخصوصية]"}});
        const QStringList spoken = spokenTree(host.window());
        QVERIFY(spoken.contains("Heading <b>مرحبا</b> & you"));
        QVERIFY(spoken.contains("CheckBox أوافق على سياسة الخصوصية [unchecked]"));
        QVERIFY(spoken.contains("Link سياسة الخصوصية"));
    }

    // A reader hears what the host changes in the module's own window: a status, an error and a
    // heading as they change, a new page by its name with the focus on its first control and the
    // page below by its name again; nothing while the screen stays as it is, and nothing of the
    // screen a reader starts on.
    void theOwnWindowAnnouncesWhatTheHostChanges() {
        auto reader = std::make_unique<ReaderListening>();
        const auto listen = [&reader](HostHarness& host) {
            host.renderFrame();
            host.settle(GameAccessibility::kFrameUpdateInterval + 50);
            return reader->takeSaid();
        };
        const auto change = [&listen](HostHarness& host, const char* method,
                                      const Value::Map& changes) {
            (void)host.call(method, changes);
            return listen(host);
        };

        HostHarness loading({375, 812});
        showScenario(loading, QStringLiteral("loading"));
        QCOMPARE(listen(loading), QStringList{"Connecting to the game servers..."});
        QCOMPARE(change(loading, "LoadingScreen.setState", {{"status", "Almost there"}}),
                 QStringList{"Almost there"});
        QCOMPARE(listen(loading), QStringList());

        reader.reset();
        HostHarness form({375, 812});
        showScenario(form, QStringLiteral("legacyupgraderequest"));
        reader = std::make_unique<ReaderListening>();
        QCOMPARE(listen(form), QStringList());
        QCOMPARE(change(form, "LegacyUpgradeRequestScreen.setState",
                        {{"emailerror", "Enter your e-mail address."}}),
                 QStringList{"Enter your e-mail address."});
        QCOMPARE(change(form, "LegacyUpgradeRequestScreen.setState", {{"heading", "Upgrade"}}),
                 QStringList{"Upgrade"});

        form.answerInitialState("LegalScreen",
                                Value::Map{{"heading", "Before you play"},
                                           {"link1", "Terms of Service"},
                                           {"link1url", "https://tavrin.com/terms"}});
        form.pushRoute("/legal");
        form.settle(500);
        QCOMPARE(listen(form), QStringList{"Before you play"});
        QCOMPARE(reader->takeFocused(), QStringList{"Terms of Service"});
        form.popRoute();
        form.settle(500);
        QCOMPARE(listen(form), QStringList{"Upgrade"});
    }

    // A reader hears each change of a field's text as it is made, by keys or by the reader: what
    // was inserted, removed or replaced, and where.
    void aReaderHearsWhatChangesInAField() {
        HostHarness form({375, 812});
        showScenario(form, QStringLiteral("legacyupgraderequest"));
        ReaderListening reader;
        QAccessibleInterface* email = nodeSpoken(form.window(), "EditableText E-mail address");
        auto* field = qobject_cast<QQuickItem*>(email->object());
        field->forceActiveFocus();
        for (const Qt::Key key :
             {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Left, Qt::Key_Backspace}) {
            form.pressKey(key);
        }
        email->editableTextInterface()->replaceText(0, 1, QStringLiteral("xy"));
        email->editableTextInterface()->insertText(0, QStringLiteral("é"));
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, 1), Q_ARG(int, 3));
        form.pressKey(Qt::Key_Z);
        QCOMPARE(email->textInterface()->text(0, 3), QStringLiteral("ézc"));
        QCOMPARE(reader.takeTextChanges(),
                 (QStringList{"insert 0 a", "insert 1 b", "insert 2 c", "remove 1 b", "remove 0 a",
                              "insert 0 xy", "insert 0 é", "replace 1 xy z"}));
    }

    // An error is read where it stands, as text that says which line it belongs to.
    void errorsNameTheirLine() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("legacyupgraderequest"),
                     Value::Map{{"emailerror", "Enter your e-mail address."},
                                {"policyerror", "Please agree first."}});
        const std::vector<ReaderNode> nodes = readerTree(host.window());
        const auto describe = [&nodes](const QString& spoken) {
            for (const ReaderNode& node : nodes) {
                if (node.spoken() == spoken) {
                    return node.node->text(QAccessible::Description);
                }
            }
            return QStringLiteral("(not read)");
        };
        QCOMPARE(describe("StaticText Enter your e-mail address."),
                 QStringLiteral("E-mail address"));
        QCOMPARE(describe("StaticText Please agree first."),
                 QStringLiteral("I agree to the Privacy Policy."));
        QStringList order;
        for (const ReaderNode& node : nodes) {
            order.append(node.spoken());
        }
        QVERIFY(order.indexOf("StaticText Enter your e-mail address.") ==
                order.indexOf("EditableText E-mail address") + 1);
    }
};

}  // namespace sdkui

int main(int argc, char** argv) {
    return sdkui::runUiTest<sdkui::AccessibilityTest>(argc, argv);
}

#include "accessibility_test.moc"
