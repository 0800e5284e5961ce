/*
 * Starts the "/loading" route in a HostHarness and checks the page from outside, through its item
 * properties, its scene rectangles and the calls and console lines the harness records. A test
 * that wants a first state registers the answer before start, because the page asks for it while
 * starting; without an answer the page keeps its defaults. Later changes go in as
 * "LoadingScreen.setState" calls.
 */
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "core/console.h"
#include "core/screen_registry.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// Looks the item up anew on each call, so it reads the page as it is now. The page has to be up.
QString status(HostHarness& host) {
    return host.item(QStringLiteral("status"))->property("text").toString();
}

}  // namespace

// "/loading" as the host drives it: its defaults, its one key, and its layout on real sizes.
class LoadingScreenTest : public UiTestCase {
    Q_OBJECT

private slots:
    // No answer is registered here, so the request stays open and the page shows what it has by
    // itself.
    void showsLoadingUntilTheFirstStateArrives() {
        HostHarness host({375, 812});
        host.start("/loading");
        QCOMPARE(host.calls(), (std::vector<MethodCall>{{"requestinitialstate", "LoadingScreen"}}));
        QCOMPARE(status(host), QStringLiteral("loading..."));
        QVERIFY(host.item(QStringLiteral("loadingSpinner"))->isVisible());
        QCOMPARE(host.item(QStringLiteral("closePicture")), nullptr);
    }

    void mergesStatusByTheCommonRule_data() {
        QTest::addColumn<QVariant>("stateMap");  // holds a Value
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("consoleLines");
        // Packs the Value into a QVariant, the declared type of the column, so that one column can
        // hold maps and also the bare string of "not a map".
        const auto row = [](const char* name, Value map, const char* shown, int lines) {
            QTest::newRow(name) << QVariant::fromValue(map) << QString::fromUtf8(shown) << lines;
        };
        row("text", Value::Map{{"status", "Patching 3/7"}}, "Patching 3/7", 0);
        row("empty text", Value::Map{{"status", ""}}, "", 0);
        // Null and an absent key both keep the old text without a console line, while a value of
        // another type keeps it and costs one line. An empty string is a real value and clears the
        // text.
        row("null keeps", Value::Map{{"status", nullptr}}, "Connecting", 0);
        row("absent keeps", Value::Map{{"other", "x"}}, "Connecting", 0);
        row("number refused", Value::Map{{"status", 7}}, "Connecting", 1);
        row("flag refused", Value::Map{{"status", true}}, "Connecting", 1);
        row("not a map", Value("status"), "Connecting", 1);
        row("markup shown as text", Value::Map{{"status", "<b>50%</b>"}}, "<b>50%</b>", 0);
    }
    void mergesStatusByTheCommonRule() {
        QFETCH(QVariant, stateMap);
        QFETCH(QString, shown);
        QFETCH(int, consoleLines);
        HostHarness host({375, 812});
        // Starts from a text other than the default "loading...", so that a kept status can be
        // told from one that was reset.
        host.answerInitialState("LoadingScreen", Value::Map{{"status", "Connecting"}});
        host.start("/loading");
        host.settle();
        QCOMPARE(status(host), QStringLiteral("Connecting"));

        const Reply reply = host.call("LoadingScreen.setState", stateMap.value<Value>());
        // The reply is an empty success for the refused rows too: the host learns of a bad value
        // from the console and not from the reply.
        QCOMPARE(std::get<Value>(reply), Value());
        QCOMPARE(status(host), shown);
        QCOMPARE(int(host.console().size()), consoleLines);
        for (const auto& line : host.console()) {
            QVERIFY(line.starts_with(kCallErrorPrefix));
        }
    }

    void layoutIsCentredWithItsGap_data() { addDeviceRows(); }
    // Each device row gives a window size, the insets handed to the harness and the margins
    // expected from them.
    void layoutIsCentredWithItsGap() {
        QFETCH(QSizeF, size);
        QFETCH(QMarginsF, insets);
        QFETCH(QMarginsF, margins);
        HostHarness host(size.toSize(),
                         {insets.left(), insets.top(), insets.right(), insets.bottom()});
        host.answerInitialState("LoadingScreen",
                                Value::Map{{"status", "Downloading the latest adventure..."}});
        host.start("/loading");
        host.renderFrame();

        const QRectF spinner = sceneRect(host.item(QStringLiteral("loadingSpinner")));
        const QQuickItem* statusItem = host.item(QStringLiteral("status"));
        const QRectF text = sceneRect(statusItem);
        QCOMPARE(spinner.size(), QSizeF(40, 40));
        QCOMPARE(text.top() - spinner.bottom(), 30.0);
        // The centre of the room between the margins, not of the window. A width of 812 with
        // margins of 50 and 10 would give 50 + 752 / 2 = 426, where the window's own centre is
        // 406.
        const double innerCentreX =
            margins.left() + (size.width() - margins.left() - margins.right()) / 2;
        const double innerCentreY =
            margins.top() + (size.height() - margins.top() - margins.bottom()) / 2;
        QCOMPARE(spinner.center().x(), innerCentreX);
        QCOMPARE(text.center().x(), innerCentreX);
        // Spinner, gap and text are centred as one block, so the middle is taken between the
        // spinner's top and the text's bottom.
        QCOMPARE((spinner.top() + text.bottom()) / 2, innerCentreY);

        const QFont font = statusItem->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), 14);
        // The embedded face under its own family, not an Inter of the machine.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Sdkui Inter"));
        QCOMPARE(statusItem->property("color").value<QColor>(), QColor::fromRgba(0xFFA8A8A8));
        // One line of 14 pixels at a line height of 1.3 is 18.2, so this also shows that the
        // status did not wrap.
        QCOMPARE(text.height(), 14 * 1.3);
        host.grab(QStringLiteral("loading-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void aLongStatusWrapsInsideTheMargins() {
        HostHarness host({320, 568});
        host.answerInitialState(
            "LoadingScreen",
            Value::Map{{"status",
                        "Checking every file of the game against the server so that "
                        "nothing is missing when the adventure begins"}});
        host.start("/loading");
        host.renderFrame();
        const QRectF text = sceneRect(host.item(QStringLiteral("status")));
        // The text fills the width between margins of 5: from 5 to 320 - 5 = 315.
        QCOMPARE(text.left(), 5.0);
        QCOMPARE(text.right(), 315.0);
        // At least two lines, 2 * 18.2 = 36.4.
        QVERIFY(text.height() >= 2 * 14 * 1.3);
        host.grab(QStringLiteral("loading-long-status"));
    }

    void theBackgroundIsTheSameInBothOrientations() {
        HostHarness host({375, 812});
        host.start("/loading");
        // Finds the item again at each call, so it does not hold on to a pointer across the change
        // of size.
        const auto source = [&host] {
            return host.item(QStringLiteral("backgroundPicture"))->property("source").toUrl();
        };
        const QUrl portrait = source();
        QVERIFY(portrait.toString().endsWith(QStringLiteral("assets/images/tavrinbg.png")));
        host.module().setViewSize(812, 375);
        QCOMPARE(source(), portrait);
    }

    void textKeepsItsSizeWhateverTheSystemFontSize() {
        // The application font is shared by the whole process, so it is kept here and put back at
        // the end for the tests that follow.
        const QFont before = QGuiApplication::font();
        QFont huge = before;
        huge.setPointSizeF(before.pointSizeF() * 2);
        // Changed before the harness is made, so the page is built with the doubled font already
        // in force.
        QGuiApplication::setFont(huge);
        HostHarness host({375, 812});
        host.start("/loading");
        QCOMPARE(host.item(QStringLiteral("status"))->property("font").value<QFont>().pixelSize(),
                 14);
        QCOMPARE(sceneRect(host.item(QStringLiteral("status"))).height(), 14 * 1.3);
        QGuiApplication::setFont(before);
    }
};

int main(int argc, char** argv) {
    return runUiTest<LoadingScreenTest>(argc, argv);
}

#include "loading_screen_test.moc"
