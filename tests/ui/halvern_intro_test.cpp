/*
 * Checks a paged intro screen from outside, through a fresh host in each test, so no page or state
 * carries over. A test builds a state map with slides(), opens the route with showIntro(), then
 * touches the screen through the host's driver. Results are read back from named items: page()
 * gives the pager's position, while dotAlpha() and captionOpacityOf() give what is drawn for it.
 * Expected values in motion come from functions of the page or of time, so a moving screen can be
 * checked without fixed pictures.
 */
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>
#include <cmath>

#include "core/easing.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// Builds the state for the numbered slides: a heading, a subheading and a background for each. The
// numbers may leave gaps, and an empty list leaves just the two sign-in texts. Tests append
// further keys to the result before showing it.
Value::Map slides(std::initializer_list<int> numbers) {
    Value::Map map{{"signin", "Sign in"}, {"signup", "Create an account"}};
    for (const int n : numbers) {
        const std::string slide = "slide" + std::to_string(n);
        map.emplace_back(slide + "heading", "Heading " + std::to_string(n));
        map.emplace_back(slide + "subheading", "Text of slide " + std::to_string(n));
        map.emplace_back(slide + "background", "assets/images/bg" + std::to_string(n) + ".png");
    }
    return map;
}

// Hands over the initial state before the route starts, so the answer is ready when the screen
// asks. The settle and the drawn frame come last, so that callers read items that are already laid
// out.
void showIntro(HostHarness& host, Value::Map map) {
    host.answerInitialState("HalvernIntroScreen", std::move(map));
    host.start("/halvernintro");
    host.settle();
    host.renderFrame();
}

// Reads the position through the pager that the dots are bound to. The value is fractional while
// the view moves, such as 0.5 halfway from the first page to the second. The item is used without
// a null check, so the dots must exist when this is called.
double page(HostHarness& host) {
    return host.item(QStringLiteral("halvernDots"))
        ->property("pager")
        .value<QObject*>()
        ->property("page")
        .toDouble();
}

int dotAlpha(HostHarness& host, int index) {
    return colourOf(host.item(QStringLiteral("pageDotCircle%1").arg(index))).alpha();
}

// Caption group i's opacity as drawn.
double captionOpacityOf(HostHarness& host, int index) {
    QList<QQuickItem*> groups = host.item(QStringLiteral("halvernCaption"))->childItems();
    // A Repeater is itself an item among the children it creates. Left in the list, it could shift
    // the index away from the caption groups.
    groups.removeIf([](const QQuickItem* item) { return item->inherits("QQuickRepeater"); });
    return groups.at(index)->opacity();
}

}  // namespace

// "/halvernintro" driven through the wire and real drags: which slides exist, the three layouts,
// dots and captions following the finger, the dot's 300 ms move, and the two ways in.
class HalvernIntroTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Slide 2 has a logo and a subheading but no heading, so it must not count. Slides 1 and 4
    // become pages 0 and 1: dots are numbered by position, not by slide number.
    void onlySlidesWithAHeadingExist() {
        HostHarness host({390, 844});
        Value::Map map = slides({1, 4});
        map.emplace_back("slide2logo", "assets/images/tavrinlogo.png");
        map.emplace_back("slide2subheading", "no heading, no slide");
        showIntro(host, std::move(map));
        QCOMPARE(host.item(QStringLiteral("halvernPages"))->property("count").toInt(), 2);
        QVERIFY(host.item(QStringLiteral("pageDot1")) != nullptr);
        QCOMPARE(host.item(QStringLiteral("pageDot2")), nullptr);
        QCOMPARE(dotAlpha(host, 0), 255);
        QCOMPARE(dotAlpha(host, 1), 60);
        QCOMPARE(captionOpacityOf(host, 0), 1.0);
        QCOMPARE(captionOpacityOf(host, 1), 0.0);
        host.grab(QStringLiteral("halvernintro-two-slides"));
    }

    void dotsAndCaptionsFollowADrag() {
        HostHarness host({390, 844});
        showIntro(host, slides({1, 2, 3}));
        const QPointF start(300, 300);
        host.driver().press(start);
        bool sawMidway = false;
        for (int step = 1; step <= 30; ++step) {
            host.driver().moveTo(start - QPointF(step * 8, 0));
            HostHarness::settle(16);
            const double p = page(host);
            // Every frame: each dot and caption is the function of the page at that moment.
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(dotAlpha(host, i), pageDotAlpha(p, i));
                QVERIFY(std::abs(captionOpacityOf(host, i) - captionOpacity(p, i)) < 1e-9);
            }
            // While the page rests at 0 the comparisons above could pass without any movement.
            // This records that the drag really reached the middle of a page.
            sawMidway = sawMidway || (p > 0.2 && p < 0.8);
        }
        QVERIFY(sawMidway);
        host.grab(QStringLiteral("halvernintro-mid-swipe"));
        // Releases where the last move ended, 30 steps of 8 = 240 pixels to the left. That is over
        // half the 390 pixel window, and the view is expected to go on to page 1.
        host.driver().release(start - QPointF(240, 0));
        QTRY_COMPARE(page(host), 1.0);
        QCOMPARE(dotAlpha(host, 1), 255);
        QCOMPARE(captionOpacityOf(host, 1), 1.0);
        QCOMPARE(captionOpacityOf(host, 0), 0.0);
    }

    void aTappedDotMovesOverThreeHundredMilliseconds() {
        HostHarness host({390, 844});
        showIntro(host, slides({1, 4}));
        QElapsedTimer clock;
        std::vector<std::pair<double, double>> samples;  // (ms, page)
        QVERIFY(host.driver().tap(QStringLiteral("pageDot1")));
        clock.start();
        // Sampling runs past the 300 ms move, so the last sample must be exactly the target page.
        while (clock.elapsed() < 450) {
            HostHarness::settle(10);
            samples.emplace_back(double(clock.elapsed()), page(host));
        }
        QCOMPARE(samples.back().second, 1.0);
        // The page follows the standard ease over 300 ms: checked where timing noise matters
        // least, with a window for the event loop's granularity.
        for (const auto& [ms, p] : samples) {
            if (ms > 20 && ms < 280) {
                // The page may lag the clock by up to 25 ms or lead it by 5 ms, as the clock
                // starts only after the tap returns. At 100 ms it must lie between the ease at
                // 75/300 and at 105/300, give or take 0.02.
                const double earliest = kStandardEase((ms - 25) / 300);
                const double latest = kStandardEase((ms + 5) / 300);
                QVERIFY2(p >= earliest - 0.02 && p <= latest + 0.02,
                         qPrintable(QStringLiteral("%1 ms: page %2").arg(ms).arg(p)));
            }
        }
        // The loop checks nothing if no sample falls inside its time window, so at least one must
        // catch the page on its way.
        QVERIFY(std::any_of(samples.begin(), samples.end(),
                            [](const auto& s) { return s.second > 0.1 && s.second < 0.9; }));

        // The dot of the page shown leaves the view where it is.
        QVERIFY(host.driver().tap(QStringLiteral("pageDot1")));
        HostHarness::settle(50);
        QCOMPARE(page(host), 1.0);
    }

    // Only slide 3 has a heading, and it brings its own background, bg3.png. The picture shown
    // must still be the one given for slide 1.
    void oneSlideTakesTheBackgroundOfSlideOne() {
        HostHarness host({390, 844}, {0, 47, 0, 34});
        Value::Map map = slides({3});
        map.emplace_back("slide1background", "assets/images/tavrinbg.png");
        showIntro(host, std::move(map));
        QVERIFY(host.item(QStringLiteral("slideBackground"))
                    ->property("source")
                    .toUrl()
                    .toString()
                    .endsWith(QStringLiteral("tavrinbg.png")));
        QCOMPARE(host.item(QStringLiteral("slideHeading"))->property("text").toString(),
                 QStringLiteral("Heading 3"));
        QCOMPARE(host.item(QStringLiteral("pageDot0")), nullptr);
        const QRectF band = host.rect("halvernBand");
        const QRectF signUp = host.rect("halvernSignUp");
        // The band reaches the window's bottom edge at 844, while the sign-up line stops above the
        // bottom inset of 34, at 810.
        QCOMPARE(band.bottom(), 844.0);
        QCOMPARE(band.width(), 390.0);
        QCOMPARE(signUp.bottom(), 844.0 - 34);
        QCOMPARE(host.rect("halvernSignIn").width(), 390.0 - 48);
        host.grab(QStringLiteral("halvernintro-single"));
    }

    void noSlideLeavesAGapAndTheActions() {
        HostHarness host({390, 844});
        showIntro(host, slides({}));
        QCOMPARE(host.item(QStringLiteral("pageDot0")), nullptr);
        QCOMPARE(host.rect("halvernSignIn").top() - host.rect("halvernCaption").bottom(), 48.0);
        QVERIFY(host.item(QStringLiteral("closeButton")) != nullptr);
        QVERIFY(host.driver().tap(QStringLiteral("halvernSignIn")));
        // The sign-up line's margin takes the tap too.
        const QRectF line = host.rect("halvernSignUp");
        host.driver().tapAt(line.topLeft() + QPointF(3, 3));
        // Comparing the whole list also proves the order and that neither tap was reported twice.
        QCOMPARE(host.actionNames(), (std::vector<std::string>{"halvernsignin", "halvernsignup"}));
    }

    void loadingHidesEverythingAndComesBack() {
        HostHarness host({390, 844});
        showIntro(host, slides({1, 2}));
        // Leaves the first page before loading, so that a pager reset to page 0 would show up at
        // the end.
        QVERIFY(host.driver().tap(QStringLiteral("pageDot1")));
        QTRY_COMPARE(page(host), 1.0);
        (void)host.call("HalvernIntroScreen.setState", Value::Map{{"loading", "Signing in..."}});
        host.renderFrame();
        for (const char* hidden :
             {"closeButton", "halvernSignIn", "halvernSignUp", "pageDot0", "slideHeading"}) {
            QVERIFY2(host.item(QLatin1String(hidden)) == nullptr, hidden);
        }
        QCOMPARE(host.item(QStringLiteral("busyText"))->property("text").toString(),
                 QStringLiteral("Signing in..."));
        host.grab(QStringLiteral("halvernintro-loading"));
        (void)host.call("HalvernIntroScreen.setState", Value::Map{{"loading", ""}});
        host.renderFrame();
        QCOMPARE(page(host), 1.0);  // the pager kept its page
        QVERIFY(host.item(QStringLiteral("halvernSignIn")) != nullptr);
    }

    void dotsTakeTouchesInsideTheirCircleOnly() {
        HostHarness host({390, 844});
        showIntro(host, slides({1, 2, 3}));
        const QRectF slot = host.rect("pageDot2");
        host.driver().tapAt(slot.topLeft() + QPointF(1, 1));  // in the slot, outside the circle
        // Waits longer than the 300 ms move, so a page change wrongly started by the corner tap
        // would have shown by now.
        HostHarness::settle(400);
        QCOMPARE(page(host), 0.0);
        host.driver().tapAt(slot.center());
        QTRY_COMPARE(page(host), 2.0);
        const Value items = host.driver().inspect();
        bool named = false;
        for (const auto& item : *items.as<Value::List>()) {
            if (*item.find("objectName") == Value("pageDot2")) {
                QCOMPARE(*item.find("role"), Value("PageTab"));
                QCOMPARE(*item.find("name"), Value("Slide 3 of 3"));
                named = true;
            }
        }
        // Without this, the test would pass if no inspected item were called pageDot2, as the
        // checks in the loop would never run.
        QVERIFY(named);
    }
};

int main(int argc, char** argv) {
    return runUiTest<HalvernIntroTest>(argc, argv);
}

#include "halvern_intro_test.moc"
