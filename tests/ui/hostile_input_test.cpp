/*
 * Feeds the module unusable view metrics, very long texts, broken messages and made-up picture
 * names, then checks that it still answers, draws and keeps its state. Each test starts a route in
 * a HostHarness, sends its input and compares the console, whose lines are counted or bounded
 * because host input ends up in them. Rendering a frame after the input is part of the check,
 * since layout and picture loading happen there.
 */
#include <QQuickItem>
#include <QTest>
#include <limits>

#include "core/console.h"
#include "core/state_map.h"
#include "host/viewport.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The viewport of the module's own QML engine, reached through the shell item. The reference is
// good for as long as that module lives.
const Viewport& viewportOf(HostHarness& host) {
    return *Viewport::create(qmlEngine(host.item(QStringLiteral("shell"))), nullptr);
}

}  // namespace

// A host that sends what it should not: metrics that are no numbers, texts without end, bytes
// that are no message. The module answers every call, prints one line where it says so, keeps
// drawing frames and keeps what the player typed.
class HostileInputTest : public UiTestCase {
    Q_OBJECT

private slots:
    void unusableMetricsAreIgnoredWithOneLine_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("NaN") << kNaN;
        QTest::newRow("infinity") << kInfinity;
        QTest::newRow("minus infinity") << -kInfinity;
        QTest::newRow("negative") << -1.0;
        QTest::newRow("huge") << 1e9;
    }
    void unusableMetricsAreIgnoredWithOneLine() {
        QFETCH(double, value);
        HostHarness host({375, 812}, {0, 47, 0, 34});
        host.start("/notice");
        const Viewport& viewport = viewportOf(host);

        // Five calls, one bad number in each, so exactly five lines are expected below. The good
        // number beside a bad one must not be taken over either.
        host.module().setViewSize(value, 812);
        host.module().setViewSize(375, value);
        host.module().setSafeAreaInsets({value, 0, 0, 0});
        host.module().setSafeAreaInsets({0, 0, 0, value});
        host.module().setKeyboardHeight(value);
        QCOMPARE(host.console().size(), 5u);
        for (const auto& line : host.console()) {
            QVERIFY2(line.starts_with("view metrics: ignored"), line.c_str());
        }
        QCOMPARE(viewport.width(), 375.0);
        QCOMPARE(viewport.height(), 812.0);
        // Insets are taken whole or not at all: both refused sets carried 0 for the top, so a
        // field-by-field merge would have turned 47 into 0.
        QCOMPARE(viewport.insetTop(), 47.0);
        QCOMPARE(viewport.insetLeft(), 0.0);
        QCOMPARE(viewport.keyboardHeight(), 0.0);
        QCOMPARE(host.window().width(), 375);
        // Still drawing: a frame comes and the layout settles.
        host.renderFrame();
        // The view's kept width of 375 less 48, which shows that the layout still works from the
        // old size.
        QCOMPARE(host.item(QStringLiteral("noticeContent"))->width(), 327.0);
    }

    void aTextWithoutEndIsShownShortenedAndTheCallAnswered() {
        HostHarness host({375, 812});
        host.start("/notice");
        // 1 << 20 is 1,048,576 letters.
        const std::string endless(1 << 20, 'W');
        const Reply reply = host.call("NoticeScreen.setState",
                                      Value::Map{{"heading", endless}, {"subheading", "after"}});
        QCOMPARE(std::get<Value>(reply), Value());
        host.renderFrame();
        const QString heading =
            host.item(QStringLiteral("noticeHeading"))->property("text").toString();
        // The limit plus one: the text is cut at kMaxHostTextLength and the ellipsis, U+2026, is
        // added after it.
        QCOMPARE(heading.size(), qsizetype(kMaxHostTextLength + 1));
        QVERIFY(heading.endsWith(QChar(0x2026)));
        // The key that follows the long one is still merged, so shortening does not stop a merge
        // as a wrong kind does.
        QCOMPARE(host.item(QStringLiteral("noticeBody"))->property("text").toString(),
                 QStringLiteral("after"));
        QCOMPARE(host.console().size(), 1u);
        QVERIFY(host.console()[0].find("\"heading\"") != std::string::npos);
    }

    void bytesThatAreNoMessageAreAnswered() {
        HostHarness host({375, 812});
        host.start("/legacyupgraderequest");
        // The field needs the focus before the key press, and the typed "a" is what the messages
        // below must not disturb.
        QVERIFY(host.driver().tap(QStringLiteral("emailFieldInput")));
        QTest::keyClick(&host.window(), 'a');

        Bytes nested;
        // 10,000 pairs make 20,000 bytes; a decoder that went one call deeper per pair would need
        // 10,000 stack levels.
        for (int i = 0; i < 10000; ++i) {
            nested.push_back(12);
            nested.push_back(1);
        }
        Bytes forged{7, 255, 0xFF, 0xFF, 0xFF, 0x7F};  // a text promising 2 GiB
        const std::vector<Bytes> hostile{
            {},
            {0xFF},
            forged,
            nested,
            encodeMethodCall({"LegacyUpgradeRequestScreen.setState", "not a map"}),
            encodeMethodCall(
                {"LegacyUpgradeRequestScreen.setState", Value::Map{{"email", Value::List{1, 2}}}}),
            encodeMethodCall({"LegacyUpgradeRequestScreen.setState",
                              Value::Map{{"imagepath", "/dev/null"}, {"emailplaceholder", "x"}}}),
        };
        for (const Bytes& message : hostile) {
            // The reply is success with null even for bytes that don't decode, and a frame is
            // drawn after each message so that a late failure shows too.
            QCOMPARE(host.send(kInteropChannelName, message), encodeSuccessReply(nullptr));
            host.renderFrame();
        }
        // One message above sets "email" itself, but to a list, a kind the field doesn't take, so
        // the typed text stays.
        QCOMPARE(host.item(QStringLiteral("emailFieldInput"))->property("text").toString(),
                 QStringLiteral("a"));
        // The number of lines is left open; what matters is that no line holds a break, which
        // would look like two.
        for (const auto& line : host.console()) {
            QVERIFY2(line.find('\n') == std::string::npos, line.c_str());
        }
    }

    void assetNamesAreEscapedShortenedAndBounded() {
        HostHarness host({375, 812});
        host.start("/notice");
        // The name holds a line break followed by what looks like a console line. Unless it is
        // escaped, the log would show an error that never happened.
        const std::string faking =
            "logo.png\n[Qt Quick] Call Error: fake " + std::string(5000, 'x');
        (void)host.call("NoticeScreen.setState", Value::Map{{"logo", faking}});
        host.renderFrame();
        QCOMPARE(host.console().size(), 1u);
        QVERIFY(host.console()[0].find('\n') == std::string::npos);
        // The name is over 5,000 characters long, so a line below 400 shows that it was cut.
        QVERIFY(host.console()[0].size() < 400);
        // All names differ, so leaving out repeats would not be enough to keep the log short.
        for (int i = 0; i < 400; ++i) {
            (void)host.call("NoticeScreen.setState",
                            Value::Map{{"logo", "missing" + std::to_string(i) + ".png"}});
        }
        // With the first name that makes 401 missing pictures but at most 258 lines, so the
        // reports are capped.
        QVERIFY(host.console().size() <= 258u);
    }
};

int main(int argc, char** argv) {
    return runUiTest<HostileInputTest>(argc, argv);
}

#include "hostile_input_test.moc"
