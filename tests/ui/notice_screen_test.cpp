/*
 * Puts the notice screen in a HostHarness and checks its layout, style table, outgoing calls, text
 * direction and the roles given to assistive tools. Each test makes its own harness, so no state
 * passes between tests. showNotice sets the first state before it starts the route, since the
 * screen asks for it on starting, and renders a frame so that rectangles can be read. Later
 * changes go in through "NoticeScreen.setState", which leaves the keys it isn't given as they
 * were.
 */
#include <QQuickItem>
#include <QTest>

#include "core/console.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// The state the tests start from, as ordered key and value pairs. It sets no "button1action" or
// "button2action", so a tap sends the button's own key until a test names another.
const Value::Map kNotice{
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "Servers under maintenance"},
    {"subheading", "The realm opens again at 14:00 UTC; your progress is safe."},
    {"button1", "Check again"},
    {"button1style", "primary"},
    {"button1subtitle", "Usually back within the hour"},
    {"button2", "Read the news"},
};

// A notice shown with a state map on top of kNotice.
void showNotice(HostHarness& host, Value::Map changes = {}) {
    Value::Map map = kNotice;
    // Changes are appended, not swapped in, so an overridden key stands in the map twice and the
    // later one has to win: for the "error" row "button1style" comes as "primary", then as
    // "error", and the error fill is expected.
    map.insert(map.end(), changes.begin(), changes.end());
    host.answerInitialState("NoticeScreen", std::move(map));
    host.start("/notice");
    host.settle();
    host.renderFrame();
}

}  // namespace

// "/notice" driven through the wire: its column, its style table and its actions.
class NoticeScreenTest : public UiTestCase {
    Q_OBJECT

private slots:
    void theColumnSitsAtTheBottomWithItsGaps_data() { addDeviceRows(); }
    void theColumnSitsAtTheBottomWithItsGaps() {
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, insets);
        QFETCH(QMarginsF, margins);
        HostHarness host(size.toSize(),
                         {insets.left(), insets.top(), insets.right(), insets.bottom()});
        showNotice(host, {{"background", "assets/images/bg.[orientation].png"}});

        // The margins count from the view's edges, so the insets are not taken off again. With 24
        // on each side, a view 375 wide leaves 327 and the column fills it; one 1024 wide leaves
        // 976 and the column stops at 400, centred at 24 + 488 = 512.
        const double available = size.width() - margins.left() - margins.right();
        const QRectF column = host.rect("noticeContent");
        QCOMPARE(column.width(), std::min(400.0, available));
        QCOMPARE(column.center().x(), margins.left() + available / 2);
        QCOMPARE(column.bottom(), size.height() - margins.bottom());

        const QRectF logo = host.rect("noticeLogo");
        const QRectF heading = host.rect("noticeHeading");
        const QRectF body = host.rect("noticeBody");
        const QRectF button1 = host.rect("noticeButton1");
        const QRectF button2 = host.rect("noticeButton2");
        QCOMPARE(logo.topLeft(), column.topLeft());
        QCOMPARE(logo.width(), 100.0);
        QCOMPARE(logo.height(), 60.0);  // the picture is 300 x 180
        QCOMPARE(heading.top() - logo.bottom(), 20.0);
        QCOMPARE(body.top() - heading.bottom(), 10.0);
        // The 30 parts the texts from the buttons; the 10 belongs to the button itself, so it
        // stands above the second button too and is missing when a spinner takes the button's
        // place.
        QCOMPARE(button1.top() - body.bottom(), 30.0 + 10.0);
        QCOMPARE(button2.top() - button1.bottom(), 10.0);
        QCOMPARE(column.bottom() - button2.bottom(), 30.0);
        QCOMPARE(button1.width(), column.width());
        QCOMPARE(heading.left(), column.left());
        host.grab(QStringLiteral("notice-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void eachStyleBuildsItsEntry_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("subtitleShown");
        // fromRgba keeps the alpha byte, which a QColor built straight from a QRgb ignores;
        // without it the fills 0xDC494949 and 0x66000000 would be compared as opaque.
        const auto row = [](const char* style, bool spinner, QRgb fill, bool subtitle) {
            QTest::newRow(*style ? style : "(empty)")
                << QString::fromLatin1(style) << spinner << QColor::fromRgba(fill) << subtitle;
        };
        row("primary", false, 0xFFFCAF17, true);
        row("error", false, 0xFFCB2323, true);
        row("issue", false, 0xDC494949, true);
        // The fill and the subtitle flag of this row are never compared: the spinner branch
        // returns before those checks.
        row("loading", true, 0, false);
        // Styles match by exact spelling, so a capital letter is enough to fall back to the plain
        // look. So does "awesome", which the options screen draws like "primary".
        row("Primary", false, 0x66000000, false);
        row("awesome", false, 0x66000000, false);
        row("", false, 0x66000000, false);
    }
    void eachStyleBuildsItsEntry() {
        QFETCH(QString, style);
        QFETCH(bool, spinner);
        QFETCH(QColor, fill);
        QFETCH(bool, subtitleShown);
        HostHarness host({375, 812});
        showNotice(host, {{"button1style", style.toStdString()}});
        const QRectF body = host.rect("noticeBody");

        if (spinner) {
            QCOMPARE(host.item(QStringLiteral("noticeButton1")), nullptr);
            const QRectF spinnerBox = host.rect("noticeButton1Spinner");
            QCOMPARE(spinnerBox.size(), QSizeF(40, 40));
            QCOMPARE(spinnerBox.top() - body.bottom(), 30.0);  // no gap of its own
            QCOMPARE(spinnerBox.center().x(), host.rect("noticeContent").center().x());
            host.driver().tapAt(spinnerBox.center());
            host.settle();
            QCOMPARE(host.calls().size(), 1u);  // only the first-state request
            return;
        }
        const QQuickItem* button = host.item(QStringLiteral("noticeButton1"));
        QCOMPARE(colourOf(partOf(button, "buttonBox")), fill);
        // Each row carries the subtitle of kNotice, so a hidden one is the work of the style, not
        // of an empty text.
        QCOMPARE(partOf(button, "buttonSubtitle")->isVisible(), subtitleShown);
        QCOMPARE(sceneRect(button).top() - body.bottom(), 30.0 + 10.0);
    }

    void tapsSendTheActionHeldAtTheMomentOfTheTap() {
        HostHarness host({375, 812});
        showNotice(host);
        host.takeCalls();
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton1")));
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton2")));
        (void)host.call("NoticeScreen.setState", Value::Map{{"button1action", "retry"}});
        // The test renders no frame between the new state and this tap, so the action must come
        // from the state held now, not from the button as last drawn.
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton1")));
        host.settle();
        QCOMPARE(host.calls(),
                 (std::vector<MethodCall>{
                     {"button1", nullptr}, {"button2", nullptr}, {"retry", nullptr}}));
    }

    void emptyCaptionsAndLogosTakeNoRoom() {
        HostHarness host({375, 812});
        showNotice(host);
        const QRectF column = host.rect("noticeContent");
        const QRectF firstButton = host.rect("noticeButton1");

        // Without its first button the second moves up; without the logo the heading leads.
        (void)host.call("NoticeScreen.setState", Value::Map{{"button1", ""}, {"logo", ""}});
        host.renderFrame();
        QCOMPARE(host.item(QStringLiteral("noticeLogo")), nullptr);
        QCOMPARE(host.rect("noticeContent").bottom(), column.bottom());
        const QRectF heading = host.rect("noticeHeading");
        QCOMPARE(heading.top(), host.rect("noticeContent").top());
        // 40 is the 30 under the texts plus the button's own 10, just where the first button
        // stood. The heights compared next match although only the first button showed a subtitle,
        // so a subtitle adds no height.
        QCOMPARE(host.rect("noticeButton2").top() - host.rect("noticeBody").bottom(), 40.0);
        QCOMPARE(host.rect("noticeButton2").height(), firstButton.height());

        // "loading" on an empty caption shows nothing at all.
        (void)host.call("NoticeScreen.setState", Value::Map{{"button1style", "loading"}});
        // The caption is still "" from the map before, as this one changes the style alone.
        QCOMPARE(host.item(QStringLiteral("noticeButton1Spinner")), nullptr);
    }

    void theDefaultsShowEmptyTextsAndNothingToTap() {
        HostHarness host({375, 812});
        // No first state is answered, so the screen stands on its defaults: heading and body exist
        // even when empty, while buttons, logo and close button are not made at all.
        host.start("/notice");
        host.renderFrame();
        QCOMPARE(host.item(QStringLiteral("noticeButton1")), nullptr);
        QCOMPARE(host.item(QStringLiteral("noticeButton2")), nullptr);
        QCOMPARE(host.item(QStringLiteral("noticeLogo")), nullptr);
        QCOMPARE(host.item(QStringLiteral("closeButton")), nullptr);
        QVERIFY(host.item(QStringLiteral("noticeHeading")) != nullptr);
        QVERIFY(host.item(QStringLiteral("noticeBody")) != nullptr);
        QVERIFY(host.console().empty());
    }

    // Right-to-left host texts are laid out from the right, as written, by rendering.
    void rightToLeftTextsStartAtTheRight() {
        HostHarness host({375, 812});
        showNotice(host, {{"heading", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},  // Hebrew "shalom"
                          {"subheading", "Tavrin"}});
        const QQuickItem* heading = host.item(QStringLiteral("noticeHeading"));
        // The effective alignment is what Qt Quick settles on from the text's own direction. The
        // Latin subheading stays on the left, so the choice is made for each text, not for the
        // screen.
        QCOMPARE(heading->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        QCOMPARE(host.item(QStringLiteral("noticeBody"))
                     ->property("effectiveHorizontalAlignment")
                     .toInt(),
                 int(Qt::AlignLeft));
        const QImage frame = host.grab(QStringLiteral("notice-right-to-left"));
        const QRect box = sceneRect(heading).toAlignedRect();
        // Finds the smallest x of a bright pixel, grey over 200 of 255, in the heading's box. A
        // short word laid out from the right begins past the centre. Scene positions serve as
        // pixel positions, which fits a device pixel ratio of 1.
        int leftmost = box.right();
        for (int y = box.top(); y < box.bottom(); ++y) {
            for (int x = box.left(); x < box.right(); ++x) {
                if (qGray(frame.pixel(x, y)) > 200) {
                    leftmost = std::min(leftmost, x);
                }
            }
        }
        QVERIFY2(leftmost > box.center().x(), qPrintable(QString::number(leftmost)));
    }

    void controlsAreNamedForAssistiveTools() {
        HostHarness host({375, 812});
        showNotice(host, {{"dismissable", true}});
        // "dismissable" is set above because the close button does not exist by default, and the
        // lookups below need its entry in this list.
        const Value items = host.driver().inspect();
        const auto find = [&items](const char* name) -> const Value* {
            for (const auto& item : *items.as<Value::List>()) {
                if (*item.find("objectName") == Value(name)) {
                    return &item;
                }
            }
            return nullptr;
        };
        QCOMPARE(*find("noticeButton1")->find("role"), Value("Button"));
        QCOMPARE(*find("noticeButton1")->find("name"), Value("Check again"));
        QCOMPARE(*find("closeButton")->find("role"), Value("Button"));
        QCOMPARE(*find("closeButton")->find("name"), Value("Close"));
    }
};

int main(int argc, char** argv) {
    return runUiTest<NoticeScreenTest>(argc, argv);
}

#include "notice_screen_test.moc"
