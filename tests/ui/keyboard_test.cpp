// Every screen as a keyboard, a TV remote or a gamepad (its buttons mapped to keys) drives it:
// key events sent to the window, the focus followed, and what reached the host.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include "host_harness.h"
#include "reader_tree.h"
#include "ui_test_case.h"

namespace sdkui {

namespace {

// The controls a reader finds that the keyboard can reach, in reading order.
QStringList focusableControls(QQuickWindow& window) {
    QStringList controls;
    for (const ReaderNode& node : readerTree(window)) {
        if (node.state.focusable) {
            controls.append(node.named());
        }
    }
    return controls;
}

// The control with the keyboard's focus, as a reader names it; empty when no control has it.
QString focused(HostHarness& host) {
    QQuickItem* item = host.window().activeFocusItem();
    QAccessibleInterface* node =
        item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node != nullptr ? ReaderNode::of(*node).named() : QString();
}

void collectRings(QQuickItem& item, std::vector<QQuickItem*>& rings) {
    if (!item.isVisible()) {
        return;
    }
    if (item.objectName() == QLatin1String("focusRing")) {
        rings.push_back(&item);
    }
    for (QQuickItem* child : item.childItems()) {
        collectRings(*child, rings);
    }
}

// The focus rings drawn now.
std::vector<QQuickItem*> shownRings(HostHarness& host) {
    std::vector<QQuickItem*> rings;
    collectRings(*host.window().contentItem(), rings);
    return rings;
}

}  // namespace

class KeyboardTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Tab visits every control a reader finds, in the same order, then wraps; Backtab goes
    // back. Nothing has the focus (and no ring shows) before the first key.
    void tabWalksEveryControlInReadingOrder_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("controls");
        QTest::newRow("notice") << "notice" << QSize(375, 812) << 3;
        QTest::newRow("options narrow") << "options" << QSize(375, 812) << 7;
        QTest::newRow("options wide") << "options" << QSize(1024, 768) << 7;
        QTest::newRow("legal") << "legal" << QSize(375, 812) << 4;
        QTest::newRow("other games") << "othergames" << QSize(375, 812) << 4;
        QTest::newRow("intro") << "halvernintro" << QSize(375, 812) << 6;
        QTest::newRow("form") << "legacyupgraderequest" << QSize(375, 812) << 9;
    }

    void tabWalksEveryControlInReadingOrder() {
        QFETCH(QString, scenario);
        QFETCH(QSize, size);
        QFETCH(int, controls);
        HostHarness host(size);
        showScenario(host, scenario);
        const QStringList expected = focusableControls(host.window());
        QCOMPARE(expected.size(), controls);
        QCOMPARE(focused(host), QString());
        QVERIFY(shownRings(host).empty());

        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            host.pressKey(Qt::Key_Tab);
            visited.append(focused(host));
            QCOMPARE(shownRings(host).size(), 1u);
        }
        QCOMPARE(visited, expected);
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), expected.first());
        host.pressKey(Qt::Key_Backtab);
        QCOMPARE(focused(host), expected.last());
        host.pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(host), expected.at(expected.size() - 2));
        QVERIFY(host.actions().empty());
    }

    // Key sequences as a player types them, and the calls that reached the host.
    void keysDoWhatTapsDo_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("sent");
        const auto row = [](const char* name, const char* scenario, QSize size,
                            const QList<int>& keys, const QStringList& sent) {
            QTest::newRow(name) << QString::fromLatin1(scenario) << size << keys << sent;
        };
        const QSize phone(375, 812);
        const QSize tablet(1024, 768);
        row("the first key only shows the focus", "notice", phone, {Qt::Key_Return}, {});
        row("Return on the first button", "notice", phone, {Qt::Key_Tab, Qt::Key_Return},
            {"retry"});
        row("Space on the second", "notice", phone, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space},
            {"news"});
        row("Enter and a remote's Select", "notice", phone,
            {Qt::Key_Down, Qt::Key_Enter, Qt::Key_Select}, {"retry", "retry"});
        row("Escape where the close button shows", "notice", phone, {Qt::Key_Escape}, {"dismiss"});
        row("Back where the close button shows", "othergames", phone, {Qt::Key_Back}, {"dismiss"});
        row("Escape where it does not", "legal", phone, {Qt::Key_Escape, Qt::Key_Back}, {});
        row("down the options buttons", "options", phone,
            {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {"redeem"});
        row("into the footer", "options", tablet,
            {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Return}, {"footerurl"});
        row("tick, then continue", "legal", phone,
            {Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return}, {"next"});
        row("a game picture", "othergames", phone,
            {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, {"gametapped"});
        row("the intro's ways in", "halvernintro", phone,
            {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Up, Qt::Key_Space},
            {"halvernsignup", "halvernsignin"});
    }

    void keysDoWhatTapsDo() {
        QFETCH(QString, scenario);
        QFETCH(QSize, size);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, sent);
        HostHarness host(size);
        showScenario(host, scenario);
        for (const int key : keys) {
            host.pressKey(static_cast<Qt::Key>(key));
        }
        QStringList names;
        for (const std::string& name : host.actionNames()) {
            names.append(QString::fromStdString(name));
        }
        QCOMPARE(names, sent);
    }

    // The D-pad on the intro: the page dots in a row, the current page following the focus's
    // Return.
    void arrowsMoveAlongThePageDots() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("halvernintro"));
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("PageTab Slide 1 of 3"));
        host.pressKey(Qt::Key_Right);
        host.pressKey(Qt::Key_Right);
        QCOMPARE(focused(host), QStringLiteral("PageTab Slide 3 of 3"));
        host.pressKey(Qt::Key_Left);
        host.pressKey(Qt::Key_Right);
        QCOMPARE(focused(host), QStringLiteral("PageTab Slide 3 of 3"));
        host.pressKey(Qt::Key_Return);
        host.settle(800);
        QAccessibleInterface* dot =
            QAccessible::queryAccessibleInterface(host.item(QStringLiteral("pageDot2")));
        QVERIFY(dot->state().selected);
        host.pressKey(Qt::Key_Down);
        QCOMPARE(focused(host), QStringLiteral("Button Sign in with Halvern"));
        QVERIFY(host.actions().empty());
    }

    // In the form the keyboard goes from field to field: Tab, and Return in a one-line field;
    // the details field's Return ends editing the same way instead of starting a new line. Each
    // field is brought above the on-screen keyboard as a tap brings it, and what was typed is
    // what the submission carries.
    void theFormIsFilledByKeys() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("legacyupgraderequest"));
        QVERIFY(host.module().setKeyboardHeight(300));
        host.settle();

        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("EditableText E-mail address"));
        QVERIFY(host.driver().type(QStringLiteral("ana@example.com")));
        host.pressKey(Qt::Key_Return);
        QCOMPARE(focused(host), QStringLiteral("EditableText Transaction ID"));
        QVERIFY(host.driver().type(QStringLiteral("GPA.1234")));
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("EditableText Anything else?"));
        host.renderFrame();
        QVERIFY(host.rect("detailsField").bottom() <= 812 - 300);
        QVERIFY(host.driver().type(QStringLiteral("Bought in 2019")));
        host.pressKey(Qt::Key_Return);
        QCOMPARE(focused(host), QStringLiteral("CheckBox I agree to the Privacy Policy."));
        host.pressKey(Qt::Key_Space);
        host.pressKey(Qt::Key_Tab);
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("Button Send request"));
        host.pressKey(Qt::Key_Return);

        const std::vector<MethodCall> sent = host.actions();
        QCOMPARE(sent.size(), 1u);
        QCOMPARE(sent.front().method, "submit");
        QCOMPARE(sent.front().argument,
                 Value(Value::List{"ana@example.com", "", "Bought in 2019", true, "GPA.1234"}));
    }

    // A link inside a paragraph takes the focus where it is drawn: the ring marks the link, not
    // the paragraph.
    void theRingMarksALinkInsideAParagraph() {
        HostHarness host({1024, 768});
        showScenario(host, QStringLiteral("options"));
        host.pressKey(Qt::Key_Backtab);
        host.pressKey(Qt::Key_Backtab);
        QCOMPARE(focused(host), QStringLiteral("Link https://tavrin.com/terms"));
        host.renderFrame();
        const QRectF footer = host.rect("footerText");
        const QRectF link = sceneRect(host.window().activeFocusItem());
        QVERIFY2(link.width() < footer.width() / 4,
                 qPrintable(QStringLiteral("the link is %1 wide").arg(link.width())));
        QVERIFY(footer.contains(link.center()));
    }

    // A new footer that adds or drops a piece after the focused link keeps the focus on it.
    void aFocusedLinkKeepsTheFocusWhenTheFooterGrows() {
        HostHarness host({1024, 768});
        showScenario(host, QStringLiteral("options"));
        host.pressKey(Qt::Key_Backtab);
        host.pressKey(Qt::Key_Backtab);
        QQuickItem* link = host.window().activeFocusItem();
        QCOMPARE(focused(host), QStringLiteral("Link https://tavrin.com/terms"));

        for (const char* footer : {"Help: help.tavrin.com. Terms: https://tavrin.com/terms. Thanks",
                                   "Help: help.tavrin.com. Terms: https://tavrin.com/terms"}) {
            (void)host.call("OptionsScreen.setState", Value::Map{{"footer", footer}});
            QCOMPARE(host.window().activeFocusItem(), link);
            QCOMPARE(focused(host), QStringLiteral("Link https://tavrin.com/terms"));
        }
        host.pressKey(Qt::Key_Return);
        QCOMPARE(host.actions().size(), 1u);
        QCOMPARE(host.actions().front().argument, Value("https://tavrin.com/terms"));
    }

    // A control the focus reaches below the fold is scrolled into view.
    void theFocusedControlIsScrolledIntoView() {
        HostHarness host({320, 568});
        showScenario(host, QStringLiteral("legacyupgraderequest"));
        for (int i = 0; i < 8; ++i) {
            host.pressKey(Qt::Key_Tab);
        }
        QCOMPARE(focused(host), QStringLiteral("Button Send request"));
        host.renderFrame();
        const QRectF submit = host.rect("submitButton");
        QVERIFY2(submit.top() >= 0 && submit.bottom() <= 568,
                 qPrintable(QStringLiteral("the button stands at %1").arg(submit.top())));
        host.pressKey(Qt::Key_Tab);
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("EditableText E-mail address"));
        host.renderFrame();
        QVERIFY(host.rect("emailField").top() >= 0);
    }

    // The ring: white, two pixels wide, three outside the control, only where the focus is; a
    // control hidden by the host gives the focus back, and the next key finds the first control.
    // A player on keys stays on keys across pages: a new page takes the focus to its first
    // control, and leaving it gives the focus back to the control the player had. A player who
    // taps sees no ring on either page.
    void theFocusFollowsPagesPushedAndPopped() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("notice"));
        host.answerInitialState("LegalScreen",
                                Value::Map{{"heading", "Before you play"},
                                           {"link1", "Terms of Service"},
                                           {"link1url", "https://tavrin.com/terms"}});
        host.pushRoute("/legal");
        host.settle(400);
        host.renderFrame();
        QCOMPARE(focused(host), QString());
        host.popRoute();
        host.settle(400);
        host.renderFrame();
        QCOMPARE(focused(host), QString());

        host.pressKey(Qt::Key_Tab);
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("Button Read the news"));
        host.pushRoute("/legal");
        host.settle(400);
        host.renderFrame();
        QCOMPARE(focused(host), QStringLiteral("Link Terms of Service"));
        host.popRoute();
        host.settle(400);
        host.renderFrame();
        QCOMPARE(focused(host), QStringLiteral("Button Read the news"));
        QCOMPARE(shownRings(host).size(), 1u);
    }

    void theRingMarksTheFocusedControl() {
        HostHarness host({375, 812});
        showScenario(host, QStringLiteral("notice"));
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton1")));
        QVERIFY(shownRings(host).empty());

        host.pressKey(Qt::Key_Tab);
        const std::vector<QQuickItem*> rings = shownRings(host);
        QCOMPARE(rings.size(), 1u);
        const QRectF button = host.rect("noticeButton1");
        QCOMPARE(sceneRect(rings.front()), button.adjusted(-3, -3, 3, 3));
        QCOMPARE(borderOf(rings.front()), QColor(Qt::white));
        QCOMPARE(rings.front()->property("border").value<QObject*>()->property("width"), 2.0);
        QCOMPARE(colourOf(rings.front()), QColor(Qt::transparent));

        // The place keeps the focus when the host empties button 1 and button 2 moves up into
        // it; a place that is hidden gives the focus back, and the next key starts again.
        (void)host.call("NoticeScreen.setState", Value::Map{{"button1", ""}});
        host.renderFrame();
        QCOMPARE(focused(host), QStringLiteral("Button Read the news"));
        (void)host.call("NoticeScreen.setState", Value::Map{{"button2", ""}});
        host.renderFrame();
        QVERIFY(shownRings(host).empty());
        QCOMPARE(focused(host), QString());
        host.pressKey(Qt::Key_Tab);
        QCOMPARE(focused(host), QStringLiteral("Button Close"));
    }
};

}  // namespace sdkui

int main(int argc, char** argv) {
    return sdkui::runUiTest<sdkui::KeyboardTest>(argc, argv);
}

#include "keyboard_test.moc"
