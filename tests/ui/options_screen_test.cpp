/*
 * Checks the options screen in a HostHarness: its narrow and wide layouts, two busy modes, button
 * styles, footer and merging of state maps. showOptions sets the first state, starts the route and
 * renders; after that the tests change the screen through setState, then look items up by name or
 * read the actions sent. State builds up within a test, as a map changes just the keys it names,
 * so a later step may depend on what an earlier one left.
 */
#include <QQuickItem>
#include <QTest>

#include "core/console.h"
#include "host_harness.h"
#include "text_sets.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// No entry has an action of its own, so taps send "button1", "button3" and so on.
// "button4subtitle" is filled in although the restore link has no place for it, which the
// text-setting test relies on.
const Value::Map kOptions{
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "Tavrin Legends"},
    {"subheading", "Save your progress and play on every device."},
    {"footer", "Help: help.tavrin.com. Terms apply."},
    {"button1", "Sign in"},
    {"button1style", "awesome"},
    {"button1subtitle", "Keep your heroes"},
    {"button2", "Play as a guest"},
    {"button3", "Redeem a code"},
    {"button3style", "issue"},
    {"button4", "Restore purchases"},
    {"button4style", "restorelink"},
    {"button4subtitle", "never shown"},
};

void showOptions(HostHarness& host, Value::Map changes = {}) {
    Value::Map map = kOptions;
    // Appended changes follow the keys they override, so a map may hold "logo" twice, and the
    // later, empty one has to count.
    map.insert(map.end(), changes.begin(), changes.end());
    host.answerInitialState("OptionsScreen", std::move(map));
    host.start("/options");
    host.settle();
    host.renderFrame();
}

// Renders after the call so that rectangles and lookups match the new state. A map that fails
// partway is the exception: this frame still shows the old texts.
void setState(HostHarness& host, Value::Map changes) {
    (void)host.call("OptionsScreen.setState", std::move(changes));
    host.renderFrame();
}

// The actions the module sent since the screen asked for its first state.
}  // namespace

// "/options" driven through the wire: both layouts and their boundaries, the busy modes, the
// button area's removal and looks, and the footer's addresses.
class OptionsScreenTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The layout turns wide above a width of 550. A wide column takes 0.4 of the view, up to 400:
    // 551 gives 220.4, 768 gives 307.2, and 1024 would give 409.6 but stops at 400. The small
    // 568x320 view takes 0.48 instead, 272.64, with a gap of 10, margins of 5 and a logo 50 high.
    // Narrow rows leave column and gap at 0, as neither is compared there.
    void theLayoutFollowsTheViewWidth_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<double>("margin");  // left and right
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("column");  // wide: each column's width
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("logoHeight");
        QTest::newRow("320x568") << QSizeF(320, 568) << QMarginsF() << 5.0 << false << 0.0 << 0.0
                                 << 50.0;
        QTest::newRow("375x812") << QSizeF(375, 812) << QMarginsF(0, 47, 0, 34) << 24.0 << false
                                 << 0.0 << 0.0 << 85.0;
        QTest::newRow("550 narrow")
            << QSizeF(550, 800) << QMarginsF() << 24.0 << false << 0.0 << 0.0 << 85.0;
        QTest::newRow("551 wide") << QSizeF(551, 800) << QMarginsF() << 24.0 << true << 220.4
                                  << 30.0 << 85.0;
        QTest::newRow("768x1024") << QSizeF(768, 1024) << QMarginsF(0, 24, 0, 20) << 24.0 << true
                                  << 307.2 << 30.0 << 85.0;
        QTest::newRow("1024x768") << QSizeF(1024, 768) << QMarginsF(0, 24, 0, 20) << 24.0 << true
                                  << 400.0 << 30.0 << 85.0;
        QTest::newRow("1400 caps c")
            << QSizeF(1400, 900) << QMarginsF() << 24.0 << true << 400.0 << 30.0 << 85.0;
        QTest::newRow("568x320 small")
            << QSizeF(568, 320) << QMarginsF() << 5.0 << true << 272.64 << 10.0 << 50.0;
    }
    void theLayoutFollowsTheViewWidth() {
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, insets);
        QFETCH(double, margin);
        QFETCH(bool, wide);
        QFETCH(double, column);
        QFETCH(double, gap);
        QFETCH(double, logoHeight);
        HostHarness host(size.toSize(),
                         {insets.left(), insets.top(), insets.right(), insets.bottom()});
        showOptions(host, {{"background", "assets/images/bg.[orientation].png"}});

        // No row has a left or right inset, so taking the margin off each side gives the whole
        // usable width.
        const double inner = size.width() - 2 * margin;
        const QRectF logo = host.rect("optionsLogo");
        const QRectF picture = host.rect("optionsLogoPicture");
        const QRectF heading = host.rect("optionsHeading");
        const QRectF button1 = host.rect("optionsButton1");
        const QRectF footer = host.rect("optionsFooter");
        QCOMPARE(logo.height(), logoHeight);
        QCOMPARE(logo.left(), heading.left());
        QCOMPARE(picture.topLeft(), logo.topLeft());
        QCOMPARE(picture.height(), logoHeight);
        QCOMPARE(picture.width(), logoHeight * 300 / 180);  // the picture's proportions
        if (wide) {
            QCOMPARE(heading.width(), column);
            QCOMPARE(button1.width(), column);
            QCOMPARE(button1.left() - heading.right(), gap);
            // The row is centred in the safe area.
            QCOMPARE((heading.left() + button1.right()) / 2, margin + inner / 2);
            QCOMPARE(footer.center().x(), margin + inner / 2);
        } else {
            QCOMPARE(heading.left(), margin);
            QCOMPARE(heading.width(), inner);
            QCOMPARE(button1.width(), inner);
            QCOMPARE(footer.left(), margin);
            QCOMPARE(footer.width(), inner);
            QVERIFY(button1.top() > heading.bottom());
        }
        // The larger of inset and margin counts, not their sum: 34 for 375x812, whose inset
        // exceeds 15, then 15 for 550x800 without insets, and 5 for the two small views.
        const double bottomMargin = std::max(insets.bottom(), margin == 5 ? 5.0 : 15.0);
        QCOMPARE(footer.bottom(), size.height() - bottomMargin);
        host.grab(QStringLiteral("options-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void busyButtonsKeepTheirPlaceAndTakeNoTaps() {
        HostHarness host({375, 812});
        showOptions(host);
        const QRectF button1 = host.rect("optionsButton1");
        const QRectF area = host.rect("optionsButtonArea");

        setState(host, {{"buttonsloading", true}});
        // The buttons stay laid out at opacity 0, so their rectangles hold and the busy box can
        // cover the very same area.
        QCOMPARE(host.rect("optionsButton1"), button1);
        QCOMPARE(host.item(QStringLiteral("optionsButtonArea"))->opacity(), 0.0);
        QCOMPARE(host.rect("optionsButtonsBusy"), area);
        // Centred to the whole pixel, as anchors place it.
        QVERIFY(qAbs(host.rect("optionsButtonsSpinner").center().x() - area.center().x()) <= 0.5);
        QCOMPARE(host.rect("optionsButtonsSpinner").center().y(), area.center().y());
        QCOMPARE(host.rect("optionsButtonsSpinner").size(), QSizeF(40, 40));
        host.driver().tapAt(button1.center());
        // actionNames leaves out the first-state request, which calls() does count, so a tap that
        // sends nothing leaves it empty.
        QVERIFY(host.actionNames().empty());
        host.grab(QStringLiteral("options-buttons-busy"));

        setState(host, {{"buttonsloading", false}});
        host.driver().tapAt(button1.center());
        // One name, not two: the tap made while busy was dropped, not kept for later.
        QCOMPARE(host.actionNames(), std::vector<std::string>{"button1"});
    }

    void aLoadingTextShowsOnlyTheBusyMessage() {
        HostHarness host({375, 812}, {0, 47, 0, 34});
        showOptions(host, {{"dismissable", true}, {"buttonsloading", true}});
        QVERIFY(host.item(QStringLiteral("closeButton")) != nullptr);

        // The text outranks "buttonsloading", which stays true underneath: the buttons' own
        // spinner goes away with the rest of the menu, and the background picture remains.
        setState(host, {{"loading", "Signing you in..."}});
        for (const char* hidden : {"closeButton", "optionsHeading", "optionsLogo", "optionsButton1",
                                   "optionsFooter", "optionsButtonsSpinner"}) {
            QVERIFY2(host.item(QLatin1String(hidden)) == nullptr, hidden);
        }
        QVERIFY(host.item(QStringLiteral("backgroundPicture")) != nullptr);
        const QRectF spinner = host.rect("busySpinner");
        const QRectF text = host.rect("busyText");
        QCOMPARE(spinner.size(), QSizeF(40, 40));
        QCOMPARE(text.top() - spinner.bottom(), 30.0);
        QVERIFY(qAbs(spinner.center().x() - 375.0 / 2) <= 0.5);
        // Spinner and text are centred as one block in the safe area: 47 + (812 - 47 - 34) / 2 =
        // 412.5, where the middle of the whole view would be 406.
        QVERIFY(qAbs((spinner.top() + text.bottom()) / 2 - (47 + (812.0 - 47 - 34) / 2)) <= 0.5);
        QCOMPARE(host.item(QStringLiteral("busyText"))->property("text").toString(),
                 QStringLiteral("Signing you in..."));
        host.grab(QStringLiteral("options-loading"));

        // Back to the menu, its buttons still busy as the host left them.
        setState(host, {{"loading", ""}});
        QVERIFY(host.item(QStringLiteral("optionsHeading")) != nullptr);
        QVERIFY(host.item(QStringLiteral("optionsButtonsSpinner")) != nullptr);
        QVERIFY(host.item(QStringLiteral("closeButton")) != nullptr);
    }

    void removedButtonsLetTheOthersMoveUp() {
        HostHarness host({375, 812});
        showOptions(host);
        const double step = host.rect("optionsButton2").top() - host.rect("optionsButton1").top();
        // A button goes either by its flag or by an empty caption. The second map turns the flag
        // back on, so that the empty caption alone is the cause.
        for (const auto& removal : {Value::Map{{"button2visible", false}},
                                    Value::Map{{"button2visible", true}, {"button2", ""}}}) {
            setState(host, removal);
            QCOMPARE(host.item(QStringLiteral("optionsButton2")), nullptr);
            // Names follow the key, not the position: the third button is still optionsButton3
            // when it stands second, and still sends "button3", once for each removal.
            const QQuickItem* place = host.item(QStringLiteral("optionsButton3"));
            QCOMPARE(place->property("label").toString(), QStringLiteral("Redeem a code"));
            // The third button takes the second's place under the first (the column re-centres).
            QCOMPARE(sceneRect(place).top() - host.rect("optionsButton1").top(), step);
            host.driver().tapAt(sceneRect(place).center());
        }
        QCOMPARE(host.actionNames(), (std::vector<std::string>{"button3", "button3"}));
    }

    void stylesGiveTheirLooks() {
        HostHarness host({375, 812});
        showOptions(host, {{"button2style", "primary"}, {"button2subtitle", "Same look"}});
        const QQuickItem* awesome = host.item(QStringLiteral("optionsButton1"));
        const QQuickItem* primary = host.item(QStringLiteral("optionsButton2"));
        QCOMPARE(colourOf(partOf(awesome, "buttonBox")), QColor::fromRgba(0xFFFCAF17));
        QCOMPARE(colourOf(partOf(primary, "buttonBox")), QColor::fromRgba(0xFFFCAF17));
        QVERIFY(partOf(awesome, "buttonSubtitle")->isVisible());
        QCOMPARE(sceneRect(awesome).height(), sceneRect(primary).height());
        QCOMPARE(colourOf(partOf(host.item(QStringLiteral("optionsButton3")), "buttonBox")),
                 QColor::fromRgba(0xDC494949));

        // The restore link: grey caption, the 13-high arrow lowered by 2, a gap of 20 above.
        const QRectF above = host.rect("optionsButton3");
        const QRectF link = host.rect("optionsButton4");
        const QRectF caption = host.rect("optionsButton4Caption");
        const QRectF arrow = host.rect("optionsButton4Arrow");
        QCOMPARE(link.top() - above.bottom(), 20.0);
        QCOMPARE(colourOf(host.item(QStringLiteral("optionsButton4Caption"))),
                 QColor::fromRgba(0xFF888888));
        QCOMPARE(arrow.height(), 13.0);
        QCOMPARE(arrow.center().y() - caption.center().y(), 2.0);
        // Caption and arrow are centred as a pair, so the caption alone sits left of the middle.
        QCOMPARE((caption.left() + arrow.right()) / 2, link.center().x());
        QVERIFY(host.item(QStringLiteral("optionsButton4Caption"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Restore purchases")));

        // Plain styles show no second line; every entry sends its own action.
        setState(host, {{"button2style", "Primary"}, {"button4action", "restore"}});
        // The state still holds the subtitle "Same look"; the capital in "Primary" makes it a
        // plain style, and that hides the line.
        QVERIFY(
            !partOf(host.item(QStringLiteral("optionsButton2")), "buttonSubtitle")->isVisible());
        QVERIFY(host.driver().tap(QStringLiteral("optionsButton4")));
        QCOMPARE(host.actionNames(), std::vector<std::string>{"restore"});
    }

    // Extra room needs both the wide layout and a close button; either one alone gives a gap of 0.
    void theWideLayoutMakesRoomUnderTheCloseButton_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("dismissable");
        QTest::addColumn<double>("gap");
        QTest::newRow("wide, close") << QSizeF(1024, 768) << true << 10.0;
        QTest::newRow("wide, no close") << QSizeF(1024, 768) << false << 0.0;
        QTest::newRow("narrow, close") << QSizeF(375, 812) << true << 0.0;
    }
    void theWideLayoutMakesRoomUnderTheCloseButton() {
        QFETCH(QSizeF, size);
        QFETCH(bool, dismissable);
        QFETCH(double, gap);
        HostHarness host(size.toSize());
        showOptions(host, {{"dismissable", dismissable}});
        // The 10 is the button's own gap inside the area, there in each row, so the wide layout
        // with a close button comes to 10 + 10 = 20.
        QCOMPARE(host.rect("optionsButton1").top() - host.rect("optionsButtonArea").top(),
                 gap + 10);
        QCOMPARE(host.item(QStringLiteral("closeButton")) != nullptr, dismissable);
    }

    void theLogoBoxKeepsItsHeightWithoutAPicture() {
        HostHarness host({375, 812});
        showOptions(host, {{"logo", ""}});
        // The logo box is 85 high at this size with a gap of 20 under it. Unlike the notice
        // screen, which drops an empty logo, this one keeps the box, so the heading does not move.
        QCOMPARE(host.rect("optionsHeading").top() - host.rect("optionsLogo").top(), 85.0 + 20.0);
        QVERIFY(host.console().empty());
    }

    void footerAddressesSendFooterUrl() {
        HostHarness host({375, 812});
        showOptions(host);
        QQuickItem* footer = host.item(QStringLiteral("footerText"));
        // One anchor is expected, and the second part of its entry is the point to tap. The full
        // stop after the address ends the sentence and is not part of what gets sent.
        const auto anchors = anchorsAlong(footer, 5);
        QCOMPARE(anchors.size(), 1u);
        host.driver().tapAt(anchors[0].second);
        host.driver().tapAt(footer->mapToScene(QPointF(2, 5)));  // "Help:" is plain
        host.settle();
        QCOMPARE(host.calls().back(), (MethodCall{"footerurl", "help.tavrin.com"}));
        // Two taps but one action: the one on plain text sent nothing.
        QCOMPARE(host.actionNames().size(), 1u);
    }

    void aWrongTypeStopsTheMergeWhereItStands() {
        HostHarness host({375, 812});
        showOptions(host);
        // The order of the keys matters: "button1visible" holds a string where true or false is
        // wanted, and the merge stops there without undoing the two keys before it.
        setState(host, {{"heading", "New"},
                        {"button1", "Changed"},
                        {"button1visible", "no"},
                        {"loading", "Busy"}});
        // "heading" and "button1" come before "button1visible" and were merged; "loading" after it
        // was not. Nothing was redrawn yet: the next redraw shows the merged keys.
        QCOMPARE(host.item(QStringLiteral("optionsHeading"))->property("text").toString(),
                 QStringLiteral("Tavrin Legends"));
        // An empty map changes no key but does redraw, which brings the half-merged state to the
        // screen.
        setState(host, {});
        QCOMPARE(host.item(QStringLiteral("optionsHeading"))->property("text").toString(),
                 QStringLiteral("New"));
        QCOMPARE(host.item(QStringLiteral("optionsButton1"))->property("label").toString(),
                 QStringLiteral("Changed"));
        QCOMPARE(host.item(QStringLiteral("busyText")), nullptr);
        QCOMPARE(host.console().size(), 1u);
    }

    // Qt lays a text out again each time it is set, shown or not: a state map sets each shown
    // text that changed once and nothing else, not the captions of the views an entry hides.
    void aStateMapSetsOnlyTheShownTextsThatChanged() {
        HostHarness host({375, 812});
        showOptions(host);
        // Made after showOptions, so the first filling of the texts is not counted.
        TextSets texts(host.item(QStringLiteral("OptionsScreen")));
        setState(host, {{"heading", "H"},
                        {"subheading", "S"},
                        {"footer", "F"},
                        {"button1", "B1"},
                        {"button1subtitle", "B1S"},
                        {"button2", "B2"},
                        {"button3", "B3"},
                        {"button4", "B4"},
                        {"button4subtitle", "hidden"}});
        // Nine keys give eight sets: the labels of buttons 1 to 3, one subtitle, the footer, the
        // link's caption, the heading and the subheading. "button4subtitle" adds none, as the link
        // shows no subtitle. The expected names are in sorted order, not in that of the keys.
        QCOMPARE(texts.take(), QStringList({"buttonLabel", "buttonLabel", "buttonLabel",
                                            "buttonSubtitle", "footerText", "optionsButton4Caption",
                                            "optionsHeading", "optionsSubheading"}));
        // The heading and the first label get the values they already hold, and the link's
        // subtitle is not shown, so no text may be set. The empty result also relies on take()
        // having cleared the eight names before.
        setState(host, {{"heading", "H"}, {"button1", "B1"}, {"button4subtitle", "other"}});
        QCOMPARE(texts.take(), QStringList());
    }
};

int main(int argc, char** argv) {
    return runUiTest<OptionsScreenTest>(argc, argv);
}

#include "options_screen_test.moc"
