/*
 * Drives the "/legal" page inside a test host and checks what the page sends back, how it reacts
 * to new state and where its parts land. Each test builds its own HostHarness and opens the page
 * through showLegal, so no tick or logged call carries over from one test to the next. From there
 * a test taps items by object name or sends LegalScreen.setState, then reads item properties,
 * rectangles or the host's list of actions. That list keeps growing within a test, so a comparison
 * covers every call since the start.
 */
#include <QQuickItem>
#include <QTest>

#include "core/console.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// The tests compare several of these texts and addresses literally, so a change here has to be
// made there too. There is no "dismissable" key, and the close button test depends on that.
const Value::Map kLegal{
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "Before you play"},
    {"subheading", "Please read and accept our terms."},
    {"linkheading", "Our documents"},
    {"link1", "Terms of Service"},
    {"link1url", "https://tavrin.com/terms"},
    {"link2", "Privacy Policy"},
    {"link2url", "https://tavrin.com/privacy"},
    {"link3", "Cookie Policy"},
    {"link3url", ""},
    {"checkbox", "I accept the Terms of Service."},
    {"next", "Continue"},
};

// The answer is registered before the route starts, so the page has its state when it opens.
// Settling and rendering come last because callers measure rectangles straight away.
void showLegal(HostHarness& host, Value::Map changes = {}) {
    Value::Map map = kLegal;
    // Changes are appended, not merged: a key already in kLegal then stands in the list twice, and
    // an override works because the later entry wins.
    map.insert(map.end(), changes.begin(), changes.end());
    host.answerInitialState("LegalScreen", std::move(map));
    host.start("/legal");
    host.settle();
    host.renderFrame();
}

// Both properties have to agree, so a button that is coloured as primary but still disabled does
// not count. The item is dereferenced unchecked, so the page must be on show.
bool nextIsEnabled(HostHarness& host) {
    const QQuickItem* next = host.item(QStringLiteral("legalNext"));
    return next->property("primary").toBool() && !next->property("disabled").toBool();
}

}  // namespace

// "/legal" driven through the wire: the tick only the player sets, "next" only while ticked,
// links reporting their addresses at tap time, and both layouts at their boundaries.
class LegalScreenTest : public UiTestCase {
    Q_OBJECT

private slots:
    void nextWorksOnlyWhileTheBoxIsTicked() {
        HostHarness host({375, 812});
        showLegal(host);
        QVERIFY(!nextIsEnabled(host));
        QCOMPARE(colourOf(partOf(host.item(QStringLiteral("legalNext")), "buttonBox")),
                 QColor::fromRgba(0xFF171717));
        // The tap itself must succeed; the empty action list then shows that the button ignored
        // it, not that the tap missed.
        QVERIFY(host.driver().tap(QStringLiteral("legalNext")));
        QVERIFY(host.actions().empty());

        // The box or the text flips the tick; the host cannot set it and its maps keep it.
        QVERIFY(host.driver().tap(QStringLiteral("legalCheckBox")));
        QVERIFY(nextIsEnabled(host));
        // The check mark is an item that exists only while the box is ticked, so its presence is a
        // second sign of the tick beside the button's state.
        QVERIFY(host.item(QStringLiteral("legalCheckBoxCheckMark")) != nullptr);
        (void)host.call("LegalScreen.setState",
                        Value::Map{{"heading", "Changed"}, {"ticked", false}});
        (void)host.call("LegalScreen.setState", Value::Map{{"dismissable", "yes"}});
        QVERIFY(nextIsEnabled(host));
        QCOMPARE(colourOf(partOf(host.item(QStringLiteral("legalNext")), "buttonBox")),
                 QColor::fromRgba(0xFFFCAF17));
        QVERIFY(host.driver().tap(QStringLiteral("legalNext")));
        // A second tap sends a second call: the button does not lock itself after the first.
        QVERIFY(host.driver().tap(QStringLiteral("legalNext")));
        QCOMPARE(host.actions(), (std::vector<MethodCall>{{"next", nullptr}, {"next", nullptr}}));

        QVERIFY(host.driver().tap(QStringLiteral("legalCheckText")));
        QVERIFY(!nextIsEnabled(host));
        QCOMPARE(host.item(QStringLiteral("legalCheckBoxCheckMark")), nullptr);
        QVERIFY(host.driver().tap(QStringLiteral("legalNext")));
        // Still the two calls from before the tick was removed, so the last tap added none.
        QCOMPARE(host.actions().size(), 2u);
    }

    // The first page is ticked before the second is pushed, so a tick shared between pages would
    // show up as an enabled button on the new one.
    void aNewLegalPageStartsUnticked() {
        HostHarness host({375, 812});
        showLegal(host);
        QVERIFY(host.driver().tap(QStringLiteral("legalCheckBox")));
        host.pushRoute("/legal");
        // Index 1 is the pushed page, above the starting page at 0. Waiting for progress 1.0 lets
        // the transition finish before the lookup by name, which has to find the new page's
        // button.
        QTRY_COMPARE(host.pages().entryProgress(1), 1.0);
        host.renderFrame();
        QVERIFY(!nextIsEnabled(host));
    }

    void linksSendTheirAddressAtTapTime() {
        HostHarness host({375, 812});
        showLegal(host, {{"link2", ""}});
        const QRectF link1 = host.rect("legalLink1");
        const QRectF link3 = host.rect("legalLink3");
        QCOMPARE(host.item(QStringLiteral("legalLink2")), nullptr);
        // The gaps stay: link 1, two gaps of 10, link 3.
        QCOMPARE(link3.top() - link1.bottom(), 20.0);
        QCOMPARE(host.rect("legalLink1").top() - host.rect("legalLinkHeading").bottom(), 10.0);
        QCOMPARE(colourOf(host.item(QStringLiteral("legalLink1"))), QColor::fromRgba(0xFFFCAF17));
        QVERIFY(
            host.item(QStringLiteral("legalLink1"))->property("font").value<QFont>().underline());
        QCOMPARE(
            host.item(QStringLiteral("legalLink1"))->property("font").value<QFont>().pixelSize(),
            16);

        QVERIFY(host.driver().tap(QStringLiteral("legalLink1")));
        (void)host.call("LegalScreen.setState", Value::Map{{"link1url", "https://tavrin.com/v2"}});
        // The same link is tapped before and after its address changes, so an address captured
        // when the link was built would fail the comparison below.
        QVERIFY(host.driver().tap(QStringLiteral("legalLink1")));
        QVERIFY(host.driver().tap(QStringLiteral("legalLink3")));
        QCOMPARE(host.actions(), (std::vector<MethodCall>{{"urltap", "https://tavrin.com/terms"},
                                                          {"urltap", "https://tavrin.com/v2"},
                                                          {"urltap", ""}}));
    }

    // Narrow blocks are the width less 48 (375 gives 327), or less 10 at 320. From 551 up the page
    // is wide: a block is 0.4 of the width, at most 320, and the button is three quarters of the
    // block. So 551 gives 220.4 and 165.3, while 1000 would give 400 and is capped to 320 and 240.
    void layoutsAtTheirBoundaries_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("block");
        QTest::addColumn<double>("button");
        QTest::addColumn<double>("logo");
        QTest::addColumn<double>("logoGap");
        QTest::newRow("320x568") << QSizeF(320, 568) << false << 310.0 << 310.0 << 100.0 << 30.0;
        QTest::newRow("375x812") << QSizeF(375, 812) << false << 327.0 << 327.0 << 100.0 << 30.0;
        QTest::newRow("550 narrow") << QSizeF(550, 800) << false << 502.0 << 502.0 << 100.0 << 30.0;
        QTest::newRow("551 wide") << QSizeF(551, 800) << true << 220.4 << 165.3 << 100.0 << 30.0;
        QTest::newRow("1000 caps b")
            << QSizeF(1000, 800) << true << 320.0 << 240.0 << 100.0 << 30.0;
        // Height alone decides the logo: at 500 it is 40 high with a gap of 20, and one pixel more
        // gives 100 and 30.
        QTest::newRow("500 high") << QSizeF(1000, 500) << true << 320.0 << 240.0 << 40.0 << 20.0;
        QTest::newRow("501 high") << QSizeF(1000, 501) << true << 320.0 << 240.0 << 100.0 << 30.0;
        QTest::newRow("768x1024") << QSizeF(768, 1024) << true << 307.2 << 230.4 << 100.0 << 30.0;
        QTest::newRow("1024x768") << QSizeF(1024, 768) << true << 320.0 << 240.0 << 100.0 << 30.0;
    }
    void layoutsAtTheirBoundaries() {
        QFETCH(QSizeF, size);
        QFETCH(bool, wide);
        QFETCH(double, block);
        QFETCH(double, button);
        QFETCH(double, logo);
        QFETCH(double, logoGap);
        HostHarness host(size.toSize());
        showLegal(host, {{"background", "assets/images/bg.[orientation].png"}});
        const QRectF logoBox = host.rect("legalLogo");
        const QRectF heading = host.rect("legalHeading");
        const QRectF links = host.rect("legalLinkHeading");
        const QRectF check = host.rect("legalCheckBox");
        const QRectF next = host.rect("legalNext");
        QCOMPARE(logoBox.height(), logo);
        QCOMPARE(heading.top() - logoBox.bottom(), logoGap);
        QCOMPARE(heading.width(), block);
        QCOMPARE(next.width(), button);
        QCOMPARE(check.size(), QSizeF(22, 22));
        // The row ends at whichever is lower, the box or its text, since the text can be taller
        // than the 22 pixel box.
        const double checkLineBottom =
            std::max(check.bottom(), host.rect("legalCheckText").bottom());
        if (wide) {
            // Every wide row is at least 551 across, so the gap is 30. At 551 the content is 2 *
            // 220.4 + 30 = 470.8 wide, and centring puts its middle at 275.5.
            const double contentWidth = 2 * block + (size.width() < 375 ? 10 : 30);
            QCOMPARE(links.left() - heading.right(), contentWidth - 2 * block);
            QCOMPARE(links.top(), heading.top());
            QCOMPARE(next.right(), heading.left() + contentWidth);
            QCOMPARE((heading.left() + next.right()) / 2, size.width() / 2);
            QCOMPARE(next.top() - checkLineBottom, 20.0);
        } else {
            QCOMPARE(links.left(), heading.left());
            QCOMPARE(links.top() - host.rect("legalSubheading").bottom(), 30.0);
            QCOMPARE(check.top() - host.rect("legalLink3").bottom(), 20.0);
            QCOMPARE(next.top() - checkLineBottom, 40.0);
            QCOMPARE(next.left(), heading.left());
        }
        // The row's tag is part of the name, which keeps each size's picture apart.
        host.grab(QStringLiteral("legal-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void theCloseButtonFollowsDismissable() {
        HostHarness host({375, 812});
        showLegal(host);
        QCOMPARE(host.item(QStringLiteral("closeButton")), nullptr);
        (void)host.call("LegalScreen.setState", Value::Map{{"dismissable", true}});
        QVERIFY(host.driver().tap(QStringLiteral("closeButton")));
        QCOMPARE(host.actions(), (std::vector<MethodCall>{{"dismiss", nullptr}}));
    }

    void controlsAreNamedForAssistiveTools() {
        HostHarness host({375, 812});
        showLegal(host);
        QVERIFY(host.driver().tap(QStringLiteral("legalCheckBox")));
        // One snapshot taken after the tap serves all the checks below, so "checked" is expected
        // to be true.
        const Value items = host.driver().inspect();
        // Returns a reference into items, which must outlive it. The first entry with the name
        // wins, and a missing name aborts the whole run through qFatal, so there is no path that
        // ends without a value.
        const auto find = [&items](const char* name) -> const Value& {
            for (const auto& item : *items.as<Value::List>()) {
                if (*item.find("objectName") == Value(name)) {
                    return item;
                }
            }
            qFatal("%s is not shown", name);
        };
        QCOMPARE(*find("legalCheckBox").find("role"), Value("CheckBox"));
        QCOMPARE(*find("legalCheckBox").find("kind"), Value("CheckBox"));  // the same every run
        QCOMPARE(*find("legalLink1").find("kind"), Value("TextLink"));
        QCOMPARE(*find("legalCheckBox").find("checked"), Value(true));
        QCOMPARE(*find("legalCheckBox").find("name"), Value("I accept the Terms of Service."));
        QCOMPARE(*find("legalLink1").find("role"), Value("Link"));
        QCOMPARE(*find("legalLink1").find("name"), Value("Terms of Service"));
        QCOMPARE(*find("legalNext").find("role"), Value("Button"));
        QCOMPARE(*find("legalNext").find("name"), Value("Continue"));
    }
};

int main(int argc, char** argv) {
    return runUiTest<LegalScreenTest>(argc, argv);
}

#include "legal_screen_test.moc"
