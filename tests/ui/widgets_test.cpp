/*
 * Shows small QML snippets built on the shared components in a window, then checks colours, sizes,
 * taps, margins and picture loading through item properties and grabbed images. Most tests create
 * a HostHarness, show a view, find items by object name, act through the driver or the module and
 * read the result. Table tests take their rows from the slot of the same name ending in _data,
 * which Qt Test runs first. Asset folders and the asset reader are set before the view or screen
 * that needs them is shown. The base class turns an unexpected warning into a failure, so QML that
 * loads with a warning fails too.
 */
#include <QColor>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

#include "core/screen_registry.h"
#include "host_harness.h"
#include "ui_test_case.h"
#include "widgets/cover_picture_provider.h"

using namespace sdkui;

namespace {

// One button in a column over the whole view, as a screen places it; taps are counted.
QByteArray buttonView(const QByteArray& flags) {
    // The flags are pasted in as the last bindings of the Button, separated by semicolons, and may
    // be empty. The button leaves 24 on each side, so it is 327 wide in a 375 view. The counter
    // sits on the root item, which showQml returns to the test.
    return "import QtQuick\nimport Sdkui\n"
           "Rectangle { color: 'black'; property int taps: 0\n"
           "  Button { objectName: 'button'; x: 24; y: 100; width: parent.width - 48;\n"
           "    label: 'CONTINUE'; onTapped: parent.taps++; " +
           flags + " } }";
}

}  // namespace

// The shared components in a real window: looks, sizes, press rules, margins, close button.
class WidgetsTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Colours are written as alpha, red, green, blue. In every row the pressed fill is the normal
    // one with its alpha lowered by 0x1E: 0x66 becomes 0x48, 0xFF becomes 0xE1, 0xDC becomes 0xBE.
    // The last two rows set two flags at once to fix which look wins.
    void buttonLooksAndPresses_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("pressedFill");
        QTest::addColumn<int>("taps");
        const auto c = [](QRgb argb) { return QColor::fromRgba(argb); };
        QTest::newRow("plain") << QByteArray() << c(0xFFFFFFFF) << c(0xFFFFFFFF) << c(0x66000000)
                               << c(0x48000000) << 1;
        QTest::newRow("primary") << QByteArray("primary: true") << c(0xFF000000) << c(0xFFFCAF17)
                                 << c(0xFFFCAF17) << c(0xE1FCAF17) << 1;
        QTest::newRow("error") << QByteArray("error: true") << c(0xFFFFFFFF) << c(0xFFE40E0E)
                               << c(0xFFCB2323) << c(0xE1CB2323) << 1;
        QTest::newRow("issue over error") << QByteArray("issue: true; error: true") << c(0xFFE0D9D9)
                                          << c(0xFF616161) << c(0xDC494949) << c(0xBE494949) << 1;
        QTest::newRow("disabled over primary: darkens, no tap")
            << QByteArray("disabled: true; primary: true") << c(0xFF7F7F7F) << c(0xFF171717)
            << c(0xFF171717) << c(0xE1171717) << 0;
    }
    // Checks the look at rest, while pressed and after release; only the fill may change, the
    // border stays. A disabled button still changes its fill under the finger, but its tap is not
    // counted.
    void buttonLooksAndPresses() {
        QFETCH(QByteArray, flags);
        QFETCH(QColor, text);
        QFETCH(QColor, border);
        QFETCH(QColor, fill);
        QFETCH(QColor, pressedFill);
        QFETCH(int, taps);
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(buttonView(flags));
        const QQuickItem* box = host.item(QStringLiteral("buttonBox"));
        QCOMPARE(colourOf(box), fill);
        QCOMPARE(borderOf(box), border);
        QCOMPARE(colourOf(host.item(QStringLiteral("buttonLabel"))), text);

        const QPointF centre = host.driver().centreOf(*box);
        host.driver().press(centre);
        QCOMPARE(colourOf(box), pressedFill);
        QCOMPARE(borderOf(box), border);
        host.driver().release(centre);
        QCOMPARE(colourOf(box), fill);
        QCOMPARE(view->property("taps").toInt(), taps);
        // The row's tag names the picture: it is cut at the colon and its spaces become dashes, so
        // the disabled row gives button-disabled-over-primary.
        host.grab(QStringLiteral("button-") + QString::fromLatin1(QTest::currentDataTag())
                                                  .section(QLatin1Char(':'), 0, 0)
                                                  .replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // The item pointers are taken once and read again after each resize, so the button has to
    // adapt in place; one that was built anew would leave them dangling.
    void buttonSizesFollowSmallScreenOnEveryRedraw() {
        HostHarness host({375, 812});
        host.showQml(buttonView("subtitle: 'Second line'"));
        const QQuickItem* button = host.item(QStringLiteral("button"));
        const QQuickItem* label = host.item(QStringLiteral("buttonLabel"));
        QCOMPARE(button->height(), 60.0);
        QCOMPARE(label->width(), button->width() - 20);
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 12);
        QCOMPARE(label->property("font").value<QFont>().weight(), QFont::ExtraBold);
        // The line is 1.432 times the font size, here 12 * 1.432 = 17.184.
        QCOMPARE(label->height(), 12 * 1.432);
        QCOMPARE(host.item(QStringLiteral("buttonSubtitle"))
                     ->property("font")
                     .value<QFont>()
                     .pixelSize(),
                 14);

        // On the small screen the button is 50 high instead of 60, and the label gives up 10 of
        // the width instead of 20. Turned to 568x320 the screen still counts as small, although it
        // is now wider than the 375 phone that gets the large button.
        host.module().setViewSize(320, 568);
        QCOMPARE(button->height(), 50.0);
        QCOMPARE(label->width(), button->width() - 10);
        host.module().setViewSize(568, 320);
        QCOMPARE(button->height(), 50.0);
        host.module().setViewSize(768, 1024);
        QCOMPARE(button->height(), 60.0);
    }

    // An empty text must leave no item behind, since an empty line would still take up height and
    // push the label off the centre.
    void anEmptySubtitleIsNoSubtitle() {
        HostHarness host({375, 812});
        host.showQml(buttonView("subtitle: ''"));
        QCOMPARE(host.item(QStringLiteral("buttonSubtitle")), nullptr);
        const QQuickItem* label = host.item(QStringLiteral("buttonLabel"));
        const QQuickItem* button = host.item(QStringLiteral("button"));
        // The label alone is centred in the box (to the pixel grid).
        QVERIFY(std::abs(sceneRect(label).center().y() - sceneRect(button).center().y()) <= 0.5);
    }

    // The spinner replaces the label while the fill keeps the primary look. Unlike a disabled
    // button, a busy one does not even change its fill when pressed.
    void aBusyButtonSpinsInItsLookAndTakesNoTouch() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(buttonView("loading: true; primary: true"));
        const QQuickItem* box = host.item(QStringLiteral("buttonBox"));
        const QQuickItem* spinner = host.item(QStringLiteral("buttonSpinner"));
        QVERIFY(spinner != nullptr);
        QCOMPARE(host.item(QStringLiteral("buttonLabel")), nullptr);
        QCOMPARE(spinner->width(), 20.0);
        // Half a pixel is allowed because centring may land between two pixels.
        const QPointF offCentre = sceneRect(spinner).center() - sceneRect(box).center();
        QVERIFY(std::abs(offCentre.x()) <= 0.5 && std::abs(offCentre.y()) <= 0.5);
        QCOMPARE(colourOf(box), QColor::fromRgba(0xFFFCAF17));
        host.driver().press(host.driver().centreOf(*box));
        QCOMPARE(colourOf(box), QColor::fromRgba(0xFFFCAF17));
        host.driver().release(host.driver().centreOf(*box));
        QCOMPARE(view->property("taps").toInt(), 0);
        host.grab(QStringLiteral("button-busy-primary"));
    }

    void aPressSurvivesARedrawAndSlidingAwayCancels() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(buttonView(""));
        QQuickItem* button = host.item(QStringLiteral("button"));
        const QQuickItem* box = host.item(QStringLiteral("buttonBox"));
        const QPointF centre = host.driver().centreOf(*box);

        host.driver().press(centre);
        // Both properties change while the finger is down. The button must take on the primary
        // look in its pressed form, alpha 0xE1, and still count the release as a tap.
        button->setProperty("label", QStringLiteral("CHANGED"));
        button->setProperty("primary", true);
        QCOMPARE(colourOf(box), QColor::fromRgba(0xE1FCAF17));
        host.driver().release(centre);
        QCOMPARE(view->property("taps").toInt(), 1);

        host.driver().press(centre);
        // A move of 300 down is well outside the button. The fill returns to normal at once,
        // before the release, and the counter stays at the 1 of the first press.
        host.driver().moveTo(centre + QPointF(0, 300));
        QCOMPARE(colourOf(box), QColor::fromRgba(0xFFFCAF17));
        host.driver().release(centre + QPointF(0, 300));
        QCOMPARE(view->property("taps").toInt(), 1);
    }

    // The 2000 high item makes the content taller than the 812 view, so there is something to
    // scroll.
    void scrollingTakesAPressOverAndCancelsIt() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "ScreenBackground { property int taps: 0\n"
            "  Button { objectName: 'button'; label: 'GO'; onTapped: parent.taps++ }\n"
            "  Item { implicitHeight: 2000 } }");
        const QQuickItem* box = host.item(QStringLiteral("buttonBox"));
        const QQuickItem* scroller = host.item(QStringLiteral("scroller"));
        QPointF at = host.driver().centreOf(*box);
        host.driver().press(at);
        QCOMPARE(colourOf(box), QColor::fromRgba(0x48000000));
        // Twelve steps of 10 move the finger 120 up in all, with the event loop run between them
        // as in a real drag. The point is kept up to date so that the release happens where the
        // finger ended.
        for (int step = 0; step < 12; ++step) {
            at.ry() -= 10;
            host.driver().moveTo(at);
            host.settle(5);
        }
        QVERIFY(scroller->property("contentY").toDouble() > 0);
        // The press is already cancelled here, with the finger still down; the release after it
        // must not count as a tap.
        QCOMPARE(colourOf(box), QColor::fromRgba(0x66000000));
        host.driver().release(at);
        QCOMPARE(view->property("taps").toInt(), 0);
    }

    // Tappable takes its size, 120x40, from its content, but only the two rectangles in it take
    // touches, not the gap between them.
    void tappableDimsAndTakesTouchesOnlyOnItsParts() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Item { property int taps: 0\n"
            "  Tappable { objectName: 'tappable'; x: 100; y: 100; onTapped: parent.taps++\n"
            "    Item { width: 120; height: 40\n"
            "      Rectangle { width: 40; height: 40; color: 'red' }\n"
            "      Rectangle { x: 80; width: 40; height: 40; color: 'transparent';"
            "                  border.width: 2; border.color: 'white' } } }\n"
            "  Tappable { objectName: 'silent'; x: 100; y: 200\n"
            "    Rectangle { width: 40; height: 40; color: 'blue' } } }");
        QQuickItem* tappable = host.item(QStringLiteral("tappable"));
        QCOMPARE(tappable->width(), 120.0);
        QCOMPARE(tappable->height(), 40.0);

        // The counts add up over the row of touches. The first hits the red part, at x 100 to 140.
        // The second falls in the gap before 180 and leaves the count at 1. The third hits the
        // bordered part, which takes touches although its fill is transparent. The last is one
        // unit above the top edge.
        const struct {
            QPointF at;
            int taps;
        } touches[] = {{{120, 120}, 1}, {{160, 120}, 1}, {{200, 120}, 2}, {{100, 99}, 2}};
        for (const auto& touch : touches) {
            host.driver().tapAt(touch.at);
            QCOMPARE(view->property("taps").toInt(), touch.taps);
        }

        // The dimming is applied to the first child, which holds the content, and not to the
        // Tappable itself.
        const QQuickItem* holder = tappable->childItems().at(0);
        host.driver().press({120, 120});
        QCOMPARE(holder->opacity(), 0.8);
        host.driver().release({120, 120});
        QCOMPARE(holder->opacity(), 1.0);

        // This one has no onTapped handler and must dim all the same.
        const QQuickItem* silent = host.item(QStringLiteral("silent"))->childItems().at(0);
        host.driver().press({120, 220});
        QCOMPARE(silent->opacity(), 0.8);
        host.driver().release({120, 220});
    }

    // Each margin is the larger of the platform's inset and a minimum: 5 on the small phone,
    // otherwise 24 at the sides and 15 at top and bottom. With the notch the top is max(15, 47) =
    // 47 and the left stays 24. Turned, the left is max(24, 44) = 44 and the bottom max(15, 21) =
    // 21.
    void theFrameHonoursMarginsAlignmentsAndTheCloseButton_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<QMarginsF>("margins");
        QTest::newRow("small phone") << QSizeF(320, 568) << QMarginsF() << QMarginsF(5, 5, 5, 5);
        QTest::newRow("phone") << QSizeF(375, 812) << QMarginsF() << QMarginsF(24, 15, 24, 15);
        QTest::newRow("phone with notch")
            << QSizeF(375, 812) << QMarginsF(0, 47, 0, 34) << QMarginsF(24, 47, 24, 34);
        QTest::newRow("landscape notch")
            << QSizeF(812, 375) << QMarginsF(44, 0, 44, 21) << QMarginsF(44, 15, 44, 21);
        QTest::newRow("tablet") << QSizeF(768, 1024) << QMarginsF() << QMarginsF(24, 15, 24, 15);
    }
    void theFrameHonoursMarginsAlignmentsAndTheCloseButton() {
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, insets);
        QFETCH(QMarginsF, margins);
        HostHarness host(size.toSize(),
                         {insets.left(), insets.top(), insets.right(), insets.bottom()});
        host.module().setViewSize(size.width(), size.height());
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "ScreenBackground { background: 'assets/images/bg.[orientation].png'; dismissable: "
            "true\n"
            "  verticalAlignment: ContentColumn.End\n"
            "  Rectangle { objectName: 'first'; implicitWidth: 100; implicitHeight: 40; color: "
            "'red' }\n"
            "  StyledText { objectName: 'last'; text: 'Bottom line' } }");
        // Right and bottom are measured from the far edges of the view, so the four values compare
        // directly with the row's margins.
        const QRectF column = sceneRect(host.item(QStringLiteral("contentColumn")));
        QCOMPARE(column.left(), margins.left());
        QCOMPARE(column.top(), margins.top());
        QCOMPARE(size.width() - column.right(), margins.right());
        QCOMPARE(size.height() - column.bottom(), margins.bottom());
        // Aligned to the end: the last child sits on the bottom margin, the first above it.
        const QRectF last = sceneRect(host.item(QStringLiteral("last")));
        const QRectF first = sceneRect(host.item(QStringLiteral("first")));
        QCOMPARE(last.bottom(), column.bottom());
        QCOMPARE(first.bottom(), last.top());
        QCOMPARE(first.left(), margins.left());

        // The close picture sits 10 inside the safe margins, so a notch moves it along with the
        // content.
        const QRectF picture = sceneRect(host.item(QStringLiteral("closePicture")));
        QCOMPARE(picture.top(), margins.top() + 10);
        QCOMPARE(size.width() - picture.right(), margins.right() + 10);
        // The [orientation] part of the name becomes horizontal when the view is wider than high,
        // otherwise vertical.
        const QString source =
            host.item(QStringLiteral("backgroundPicture"))->property("source").toString();
        QVERIFY2(source.endsWith(size.width() > size.height() ? QStringLiteral("bg.horizontal.png")
                                                              : QStringLiteral("bg.vertical.png")),
                 qPrintable(source));

        // Only the picture takes the touch: its margin does nothing.
        host.driver().tapAt(picture.topLeft() - QPointF(5, -5));
        host.settle();
        // Checked after settling, so that a call sent by the first tap would be in the log by now.
        QVERIFY(host.calls().empty());
        host.driver().tapAt(picture.center());
        host.settle();
        // The whole log is compared, so the one dismiss must be the only call of the test.
        QCOMPARE(host.calls(), (std::vector<MethodCall>{{"dismiss", nullptr}}));
        host.grab(QStringLiteral("frame-") + QString::fromLatin1(QTest::currentDataTag())
                                                 .replace(QLatin1Char(' '), QLatin1Char('-')));
    }

    // The outer Safe uses up the platform's insets, and the inner one adds just the minimum. The
    // left is 24 + 24 = 48 and the top 47 + 15 = 62, not 47 twice.
    void aNestedSafeAddsOnlyItsMinimumMargins() {
        HostHarness host({375, 812}, {0, 47, 0, 34});
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Safe { objectName: 'outer'; anchors.fill: parent\n"
            "  Item { Safe { objectName: 'inner'; anchors.fill: parent\n"
            "    Rectangle { objectName: 'content'; color: 'red' } } } }");
        const QRectF content = sceneRect(host.item(QStringLiteral("content")));
        QCOMPARE(content.topLeft(), QPointF(24 + 24, 47 + 15));
        QCOMPARE(content.bottomRight(), QPointF(375 - 48, 812 - 34 - 15));
        // Only the view size changes; the insets given to the host stay. The minimum falls to 5,
        // so the corner moves to 10 and 52.
        host.module().setViewSize(320, 568);
        host.renderFrame();
        QCOMPARE(sceneRect(host.item(QStringLiteral("content"))).topLeft(), QPointF(5 + 5, 47 + 5));
    }

    void theShadeDarkensWithTheScrollOffset() {
        HostHarness host({375, 812});
        QQuickItem* frame = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "ScreenBackground { background: 'assets/images/tavrinbg.png'\n"
            "  Rectangle { implicitWidth: 100; implicitHeight: 3000; color: '#20ffffff' } }");
        auto* scroller = host.item(QStringLiteral("scroller"));
        // The values fit 0.64 for each unit of offset: 50 gives 32 and 100 gives 64. At 250 that
        // would be 160, but the shade stops at 128, and an offset above the top counts as 0.
        const struct {
            double offset;
            int shade;
        } cases[] = {{0, 0}, {50, 32}, {100, 64}, {250, 128}, {-30, 0}};
        for (const auto& c : cases) {
            scroller->setProperty("contentY", c.offset);
            QCOMPARE(frame->property("shade").toInt(), c.shade);
        }
        // At rest the top-right corner shows the picture, the centre is black.
        scroller->setProperty("contentY", 0);
        QTRY_VERIFY(frame->property("shade").toInt() == 0);
        const QImage image = host.grab(QStringLiteral("frame-shade-at-rest"));
        // The three sampled points keep clear of the translucent rectangle, which is 100 wide and
        // starts at the left margin of 24: they lie at the right edge, in the middle, and at 10
        // from the left.
        const QColor corner = image.pixelColor(image.width() - 2, 1);
        QVERIFY(corner.red() + corner.green() + corner.blue() > 0);
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2 + 2), QColor(Qt::black));
        const QColor beyond = image.pixelColor(10, image.height() - 10);
        QCOMPARE(beyond, QColor(Qt::black));
    }

    void dismissableFalseLeavesNoCloseButton() {
        HostHarness host({375, 812});
        host.showQml("import QtQuick\nimport Sdkui\nScreenBackground { dismissable: false }");
        QCOMPARE(host.item(QStringLiteral("closePicture")), nullptr);
        host.driver().tapAt({350, 30});
        host.settle();
        QVERIFY(host.calls().empty());
    }

    // Two failures at once: a name with no file behind it, and one that climbs out of the asset
    // folders and is refused. The text after them must still be laid out.
    void missingAssetsDrawNothingAndSayItOnce() {
        HostHarness host({375, 812});
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "ScreenBackground { background: 'assets/images/none.png'\n"
            "  Image { objectName: 'escape'; source: Assets.url('../../etc/passwd') }\n"
            "  StyledText { objectName: 'after'; text: 'still here' } }");
        auto lines = host.console();
        // Sorted because the test does not depend on which of the two is reported first.
        std::sort(lines.begin(), lines.end());
        QCOMPARE(lines, (std::vector<std::string>{
                            "asset \"../../etc/passwd\" is outside the asset folders",
                            "asset \"assets/images/none.png\" was not found"}));
        QVERIFY(host.item(QStringLiteral("after"))->height() > 0);
        // A new width lays the view out again, and the count must stay at 2: the same name is not
        // reported a second time.
        host.module().setViewSize(400, 812);
        QCOMPARE(host.console().size(), 2u);
    }

    // The size doubles as the row's tag, which also goes into the name of the grabbed picture.
    void galleryOfEveryLook_data() {
        QTest::addColumn<QSize>("size");
        for (const QSize size :
             {QSize(320, 568), QSize(375, 812), QSize(768, 1024), QSize(1024, 768)}) {
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
                << size;
        }
    }
    // Puts the shared parts on one screen at each size. What can fail here is a warning while the
    // view loads or draws, or an image that is not the size of the view; the colours are checked
    // in the other tests.
    void galleryOfEveryLook() {
        QFETCH(QSize, size);
        HostHarness host(size, {0, 24, 0, 20});
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "ScreenBackground { background: 'assets/images/bg.[orientation].png'; dismissable: "
            "true\n"
            "  verticalAlignment: ContentColumn.Center; horizontalAlignment: ContentColumn.Center\n"
            "  StyledText { textStyle: TextStyles.heading; text: 'Components' }\n"
            "  Item { implicitHeight: 10 }\n"
            "  StyledText { textStyle: TextStyles.miniHeading; text: 'Every look of the shared "
            "parts' }\n"
            "  Item { implicitHeight: 20 }\n"
            "  Button { label: 'PRIMARY'; primary: true }\n"
            "  Item { implicitHeight: 10 }\n"
            "  Button { label: 'PLAIN'; subtitle: 'with a second line' }\n"
            "  Item { implicitHeight: 10 }\n"
            "  Button { label: 'ERROR'; error: true }\n"
            "  Item { implicitHeight: 10 }\n"
            "  Button { label: 'ISSUE'; issue: true }\n"
            "  Item { implicitHeight: 10 }\n"
            "  Button { label: 'DISABLED'; disabled: true }\n"
            "  Item { implicitHeight: 10 }\n"
            "  Button { label: 'BUSY'; primary: true; loading: true }\n"
            "  Item { implicitHeight: 20 }\n"
            "  PolicyLine { ContentColumn.fillWidth: true; checked: true; text: 'I accept the "
            "[Terms of "
            "Service.]' }\n"
            "  Item { implicitHeight: 10 }\n"
            "  StyledText { textStyle: TextStyles.error; text: 'An error line' }\n"
            "  Item { implicitHeight: 20 }\n"
            "  FooterWithUrls { text: 'Tavrin Games, 1 Harbour Road. Support: help.tavrin.com' } "
            "}");
        host.grab(QStringLiteral("gallery-") + QString::fromLatin1(QTest::currentDataTag()));
        const QImage image = host.grab();
        QCOMPARE(image.size(), size);
    }

    // A background is decoded at the size that covers the view, from any folder a game names.
    void backgroundsAreDecodedToCoverTheView_data() {
        // The picture is 720x1280 and is scaled by the larger of the two ratios, so that no edge
        // stays bare. For 375x812 that is 812 / 1280, and 720 shrinks to 456.75, rounded to 457.
        // For 812x375 it is 812 / 720, and 1280 grows to 1443.6, rounded to 1444.
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("phone") << QSize(375, 812) << QSize(457, 812);
        QTest::newRow("phone landscape") << QSize(812, 375) << QSize(812, 1444);
        QTest::newRow("tablet") << QSize(768, 1024) << QSize(768, 1365);
    }

    void backgroundsAreDecodedToCoverTheView() {
        QFETCH(QSize, view);
        QFETCH(QSize, decoded);
        QTemporaryDir bundle;
        // Spaces, # and % have a meaning of their own in a URL, so this folder is found only if
        // its path is encoded on the way to the picture loader and decoded again.
        const QString folder = bundle.filePath(QStringLiteral("My Game #1 100%"));
        QDir(folder).mkpath(QStringLiteral("assets"));
        QImage picture(720, 1280, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0x40, 0x60));
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("assets/bg.png"))));
        HostHarness host(view);
        host.module().addAssetFolder(folder.toStdString());
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "BackgroundPicture { objectName: 'background'; anchors.fill: parent; "
            "background: 'assets/bg.png' }");
        const QQuickItem* background = host.item(QStringLiteral("background"));
        QCOMPARE(background->property("status").toInt(), 1);  // Image.Ready
        // The implicit size of an image item is the size its source was decoded at, whatever size
        // it is drawn at.
        QCOMPARE(QSizeF(background->implicitWidth(), background->implicitHeight()),
                 QSizeF(decoded));
        QCOMPARE(host.grab().pixelColor(view.width() / 2, view.height() / 2),
                 QColor(0x20, 0x40, 0x60));
    }

    // A picture far larger than the view is averaged down, not sampled: a checkerboard of single
    // black and white pixels, scaled to a third, is an even grey everywhere (sampled, each pixel
    // drawn would be one black or white pixel of the picture).
    void aFinePatternScaledFarDownIsEvenlyGrey() {
        QTemporaryDir bundle;
        QDir(bundle.path()).mkpath(QStringLiteral("assets"));
        // Three times the view in both directions: 3 * 375 = 1125 and 3 * 812 = 2436.
        QImage picture(1125, 2436, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            // RGB32 stores each pixel in 32 bits, so a scan line can be written as QRgb values.
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                row[x] = (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            }
        }
        QVERIFY(picture.save(bundle.filePath(QStringLiteral("assets/fine.png"))));
        HostHarness host({375, 812});
        host.module().addAssetFolder(bundle.path().toStdString());
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "BackgroundPicture { objectName: 'background'; anchors.fill: parent; "
            "background: 'assets/fine.png' }");
        QCOMPARE(host.item(QStringLiteral("background"))->property("status").toInt(), 1);
        const QImage drawn = host.grab();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < drawn.height(); y += 7) {
            for (int x = 0; x < drawn.width(); x += 3) {
                const int grey = qGray(drawn.pixel(x, y));
                darkest = std::min(darkest, grey);
                lightest = std::max(lightest, grey);
            }
        }
        // A drawn pixel covers a 3x3 block holding four or five white pixels. Averaged, that is
        // 4/9 * 255 = 113 or 5/9 * 255 = 142, just inside the limits; a sampled picture would give
        // 0 and 255.
        QVERIFY2(darkest >= 112 && lightest <= 143,
                 qPrintable(QStringLiteral("from %1 to %2").arg(darkest).arg(lightest)));
    }

    // A background saved with an alpha channel it does not use is decoded opaque (copied into
    // the frame, not blended); one that does use it keeps every pixel's alpha.
    void aBackgroundKeepsItsAlphaOnlyWhereItShowsThrough_data() {
        // Both requested sizes appear with and without a see-through corner, so the check for
        // unused alpha is covered for pictures kept at their own size and for scaled ones.
        QTest::addColumn<int>("cornerAlpha");
        QTest::addColumn<QSize>("requested");
        QTest::newRow("opaque, at its own size") << 255 << QSize(40, 60);
        QTest::newRow("opaque, scaled down") << 255 << QSize(10, 15);
        QTest::newRow("a translucent corner, at its own size") << 128 << QSize(40, 60);
        QTest::newRow("a transparent corner, scaled down") << 0 << QSize(10, 15);
    }

    void aBackgroundKeepsItsAlphaOnlyWhereItShowsThrough() {
        QFETCH(int, cornerAlpha);
        QFETCH(QSize, requested);
        QTemporaryDir folder;
        // Saved with an alpha channel in every row, even when the corner is opaque. The 4x4 corner
        // matches the scaling: from 40x60 to 10x15 is a factor of 4, so the square becomes the
        // single pixel at (0, 0).
        QImage saved(40, 60, QImage::Format_ARGB32);
        saved.fill(QColor(200, 120, 40));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                saved.setPixelColor(x, y, QColor(200, 120, 40, cornerAlpha));
            }
        }
        const QString path = folder.filePath(QStringLiteral("bg.png"));
        QVERIFY(saved.save(path));
        // The provider is called directly, without a window. Its id is the path of the URL without
        // the leading slash and still encoded, which is why mid(1) and FullyEncoded are used.
        const QUrl served = CoverPictureProvider::urlFor(QUrl::fromLocalFile(path));
        QSize size;
        const QImage decoded = CoverPictureProvider().requestImage(
            served.path(QUrl::FullyEncoded).mid(1), &size, requested);
        QCOMPARE(decoded.size(), requested);
        // Only the row with alpha 255 may lose the channel; 128 and 0 must come through unchanged
        // at the corner, as the next check shows.
        QCOMPARE(decoded.hasAlphaChannel(), cornerAlpha != 255);
        QCOMPARE(decoded.pixelColor(0, 0).alpha(), cornerAlpha);
        QCOMPARE(decoded.pixelColor(requested.width() - 1, requested.height() - 1),
                 QColor(200, 120, 40));
    }

    // A game serves its pictures from its own archive: the reader is asked first, once a name,
    // never for a name that leaves assets/, and what it serves draws as the same file in an asset
    // folder does; bytes that are no picture draw nothing.
    void theGamesReaderServesPicturesFirst() {
        QTemporaryDir bundle;
        QDir(bundle.path()).mkpath(QStringLiteral("assets/images"));
        QImage background(36, 78, QImage::Format_RGB32);
        background.fill(QColor(230, 120, 30));
        QImage close(6, 6, QImage::Format_ARGB32);
        close.fill(Qt::blue);
        // Filled with the bytes of the very files saved in the folder, so the two hosts below
        // differ only in where their pictures come from.
        std::map<std::string, Bytes> archive;
        for (const auto& [name, picture] : {std::pair{"assets/images/bg.vertical.png", background},
                                            std::pair{"assets/images/close.png", close}}) {
            QVERIFY(picture.save(bundle.filePath(QString::fromLatin1(name))));
            QFile file(bundle.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            archive[name] = Bytes(bytes.begin(), bytes.end());
        }
        archive["assets/images/broken.png"] = Bytes{'n', 'o', 't'};
        // The logo's name starts with assets/ but climbs out of it, so a check of the prefix alone
        // would let it through to the reader.
        const Value::Map notice{{"background", "assets/images/bg.[orientation].png"},
                                {"logo", "assets/../../secret.png"},
                                {"heading", "From the archive"},
                                {"dismissable", true}};

        // Declared before the host, as is the archive, because the reader holds references to both
        // and locals are destroyed in reverse order.
        std::vector<std::string> asked;
        HostHarness fromArchive({375, 812}, {}, Presentation::GameFrame);
        QVERIFY(fromArchive.module().setAssetReader([&](std::string_view name) {
            asked.emplace_back(name);
            const auto found = archive.find(std::string(name));
            // An empty optional tells the module that the archive does not have this name.
            return found != archive.end() ? std::optional<Bytes>(found->second) : std::nullopt;
        }));
        fromArchive.answerInitialState("NoticeScreen", notice);
        fromArchive.start("/notice");
        HostHarness fromFolder({375, 812}, {}, Presentation::GameFrame);
        fromFolder.module().addAssetFolder(bundle.path().toStdString());
        fromFolder.answerInitialState("NoticeScreen", notice);
        fromFolder.start("/notice");
        // The first frame and the wait give both hosts time to load their pictures before the
        // frames are compared.
        for (HostHarness* host : {&fromArchive, &fromFolder}) {
            (void)host->drawGameFrame();
            host->settle(50);
        }
        QCOMPARE(fromArchive.drawGameFrame(), fromFolder.drawGameFrame());
        // The archive's close picture is 6 wide, so this width shows that it was the one drawn.
        QCOMPARE(fromArchive.item(QStringLiteral("closePicture"))->width(), 6.0);
        // The top right corner, where the shade leaves the background as it is.
        QVERIFY(qRed(fromArchive.drawGameFrame().pixel(372, 2)) > 220);
        // Sorting puts equal names side by side, so adjacent_find would find a name that was asked
        // for twice.
        std::sort(asked.begin(), asked.end());
        QVERIFY(std::adjacent_find(asked.begin(), asked.end()) == asked.end());
        QVERIFY(std::find(asked.begin(), asked.end(), "assets/images/bg.vertical.png") !=
                asked.end());
        for (const std::string& name : asked) {
            QVERIFY2(name.rfind("assets/", 0) == 0 && name.find("secret") == std::string::npos,
                     name.c_str());
        }

        // Bytes that are no picture: nothing drawn, nothing else broken; Qt warns as it does of
        // a broken file.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Failed to get image from provider: "
                                                               "image://sdkuigame/assets/images/"
                                                               "broken.png")));
        (void)fromArchive.call("NoticeScreen.setState",
                               Value::Map{{"logo", "assets/images/broken.png"}});
        (void)fromArchive.drawGameFrame();
        fromArchive.settle(50);
        // The merge with the broken logo must leave the rest of the notice as it was.
        QCOMPARE(fromArchive.item(QStringLiteral("noticeHeading"))->property("text").toString(),
                 QStringLiteral("From the archive"));
    }

    // The module has a close picture without this folder too. The folder's own is 4x2, so both the
    // source URL and the width of 4 show which one was used.
    void hostAssetFoldersComeFirst() {
        QTemporaryDir bundle;
        QDir(bundle.path()).mkpath(QStringLiteral("assets/images"));
        QImage picture(4, 2, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(bundle.filePath(QStringLiteral("assets/images/close.png")));
        HostHarness host({375, 812});
        host.module().addAssetFolder(bundle.path().toStdString());
        host.showQml("import QtQuick\nimport Sdkui\nScreenBackground { dismissable: true }");
        const QQuickItem* close = host.item(QStringLiteral("closePicture"));
        QCOMPARE(close->property("source").toUrl(),
                 QUrl::fromLocalFile(bundle.filePath(QStringLiteral("assets/images/close.png"))));
        QCOMPARE(close->width(), 4.0);
    }
};

// runUiTest picks the offscreen platform before it creates the QGuiApplication; an application
// made here first would already have loaded another one.
int main(int argc, char** argv) {
    return runUiTest<WidgetsTest>(argc, argv);
}

#include "widgets_test.moc"
