// Every route's shipped scenario at the four device sizes, and with the keyboard's focus ring on a
// phone, drawn and compared with the reviewed pictures in tests/golden. After a deliberate change
// of look, `scripts/dev goldens` rewrites them; a failing comparison saves the drawn picture and a
// diff picture in the build folder.
#include <QAnimationDriver>
#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "host_harness.h"
#include "screens/screen_table.h"
#include "script_samples.h"
#include "tools/preview/scenario.h"
#include "ui_test_case.h"

namespace sdkui {

namespace {

// Animation time that moves only when told: every screenshot shows its spinners and dots at the
// same moment, however fast the machine draws.
class SteppedAnimationClock : public QAnimationDriver {
public:
    [[nodiscard]] qint64 elapsed() const override { return now_; }

    // Installs the clock and keeps it running, so that no animation ever reads the wall clock.
    void take() {
        install();
        start();
    }

    void runFor(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += kFrame) {
            now_ += kFrame;
            advance();
        }
    }

private:
    static constexpr int kFrame = 16;
    qint64 now_ = 0;
};

// The notice's heading and body in a script family's sample texts.
void writeNoticeIn(Scenario& script, const QString& family) {
    const auto* sample = std::find_if(
        std::begin(kScriptSamples), std::end(kScriptSamples),
        [&](const ScriptSample& entry) { return family == QLatin1String(entry.family); });
    Value& state = script.states.at("NoticeScreen");
    Value::Map texts = *state.as<Value::Map>();
    for (auto& [key, value] : texts) {
        if (key == Value("heading")) {
            value = sample->heading;
        } else if (key == Value("subheading")) {
            value = sample->body;
        }
    }
    state = texts;
}

// A channel difference up to this is the same colour (anti-aliasing may differ by a step).
constexpr int kChannelTolerance = 24;
// Pictures differ when more than this share of their pixels differ.
constexpr double kPixelShareTolerance = 0.001;

// The pixels that differ beyond the channel tolerance, painted red over a faded golden picture.
struct Comparison {
    qsizetype differing = 0;
    QImage diff;
};

Comparison compare(const QImage& golden, const QImage& drawn) {
    Comparison result{0, QImage(golden.size(), QImage::Format_RGB32)};
    for (int y = 0; y < golden.height(); ++y) {
        const auto* expected = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        const auto* actual = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* marked = reinterpret_cast<QRgb*>(result.diff.scanLine(y));
        for (int x = 0; x < golden.width(); ++x) {
            const int distance = std::max({std::abs(qRed(expected[x]) - qRed(actual[x])),
                                           std::abs(qGreen(expected[x]) - qGreen(actual[x])),
                                           std::abs(qBlue(expected[x]) - qBlue(actual[x]))});
            if (distance > kChannelTolerance) {
                ++result.differing;
                marked[x] = qRgb(255, 0, 0);
            } else {
                const int grey = qGray(expected[x]) / 4;
                marked[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return result;
}

}  // namespace

class GoldenScreensTest : public UiTestCase {
    Q_OBJECT

private slots:
    void screensLookAsReviewed_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMarginsF>("insets");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("scriptFamily");
        // Each route's scenario is named after it; one more shows texts written right to left.
        QStringList scenarios;
        for (const Screen& screen : kScreens) {
            scenarios.append(QString::fromLatin1(screen.route.substr(1)));
        }
        scenarios.append(QStringLiteral("righttoleft"));
        for (const QString& scenario : scenarios) {
            for (const Device& device : kDevices) {
                const QString name = scenario + u'-' + device.name();
                QTest::newRow(qPrintable(name)) << scenario << device.size.toSize() << device.insets
                                                << QList<int>{} << QString();
            }
        }
        // The focus ring on a phone, on a control of each screen that has controls, after the
        // keys that bring the focus there.
        const Device& phone = kDevices[1];
        const std::pair<const char*, QList<int>> focused[] = {
            {"notice", {Qt::Key_Tab}},
            {"options", {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}},
            {"legal", {Qt::Key_Backtab}},
            {"othergames", {Qt::Key_Tab}},
            {"halvernintro", {Qt::Key_Backtab, Qt::Key_Backtab}},
            {"legacyupgraderequest", {Qt::Key_Tab}},
            {"righttoleft", {Qt::Key_Tab}},
        };
        for (const auto& [scenario, keys] : focused) {
            const QString name = QString::fromLatin1(scenario) + "-focus-" + phone.name();
            QTest::newRow(qPrintable(name)) << QString::fromLatin1(scenario) << phone.size.toSize()
                                            << phone.insets << keys << QString();
        }
        // The notice with its texts in each script family a game may ship.
        for (const ScriptSample& sample : kScriptSamples) {
            const QString name = QStringLiteral("notice-script-%1-%2")
                                     .arg(QLatin1String(sample.family), phone.name());
            QTest::newRow(qPrintable(name))
                << QStringLiteral("notice") << phone.size.toSize() << phone.insets << QList<int>{}
                << QString::fromLatin1(sample.family);
        }
    }

    void screensLookAsReviewed() {
        QFETCH(QString, scenario);
        QFETCH(QSize, size);
        QFETCH(QMarginsF, insets);
        QFETCH(QList<int>, keys);
        QFETCH(QString, scriptFamily);
        Scenario script = loadScenario(QStringLiteral(SDKUI_SCENARIO_DIR "/") + scenario +
                                       QStringLiteral(".json"));
        QVERIFY(script.route);
        if (!scriptFamily.isEmpty()) {
            writeNoticeIn(script, scriptFamily);
        }

        HostHarness host(size, {insets.left(), insets.top(), insets.right(), insets.bottom()});
        // The window's render loop sets up its clock when it first draws: take over after that.
        host.renderFrame();
        SteppedAnimationClock clock;
        clock.take();
        for (const auto& [screenType, state] : script.states) {
            host.answerInitialState(screenType, state);
        }
        host.start(*script.route);
        host.settle(50);
        for (const int key : keys) {
            host.pressKey(static_cast<Qt::Key>(key));
        }
        // Animators start with the first frame; then every one has run the same time.
        host.renderFrame();
        clock.runFor(1000);
        host.renderFrame();
        const QImage drawn = host.grab().convertToFormat(QImage::Format_RGB32);
        clock.uninstall();

        matchesGolden(drawn);
    }

    // The game's frame at a phone's pixel ratios, drawn into pixels, with the screens' pictures.
    void gameFramesLookAsReviewed_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<double>("ratio");
        QTest::newRow("notice-game-frame-375x812-2x") << QStringLiteral("notice") << 2.0;
        QTest::newRow("othergames-game-frame-375x812-3x") << QStringLiteral("othergames") << 3.0;
    }

    void gameFramesLookAsReviewed() {
        QFETCH(QString, scenario);
        QFETCH(double, ratio);
        const Scenario script = loadScenario(QStringLiteral(SDKUI_SCENARIO_DIR "/") + scenario +
                                             QStringLiteral(".json"));
        QVERIFY(script.route);
        const Device& phone = kDevices[1];
        const QMarginsF& insets = phone.insets;
        HostHarness game(phone.size.toSize(),
                         {insets.left(), insets.top(), insets.right(), insets.bottom()},
                         Presentation::GameFrame);
        for (const auto& [screenType, state] : script.states) {
            game.answerInitialState(screenType, state);
        }
        game.start(*script.route);
        (void)game.drawGameFrame(ratio);
        game.settle(50);
        const QImage frame = game.drawGameFrame(ratio);
        const QImage drawn = frame.copy(0, 0, qRound(phone.size.width() * ratio), frame.height())
                                 .convertToFormat(QImage::Format_RGB32);
        matchesGolden(drawn);
    }

private:
    // The picture drawn for the current row is the reviewed one, within the tolerances.
    static void matchesGolden(const QImage& drawn) {
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QString goldenPath = QStringLiteral(SDKUI_GOLDEN_DIR "/") + name + ".png";
        if (qEnvironmentVariableIsSet("SDKUI_UPDATE_GOLDENS")) {
            QVERIFY(drawn.save(goldenPath));
            return;
        }
        const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!golden.isNull(), qPrintable(goldenPath + " is missing: scripts/dev goldens"));
        QCOMPARE(drawn.size(), golden.size());

        const Comparison comparison = compare(golden, drawn);
        const auto allowed =
            qsizetype(double(golden.width()) * golden.height() * kPixelShareTolerance);
        if (comparison.differing > allowed) {
            const QString folder = QStringLiteral(SDKUI_GOLDEN_DIFF_DIR);
            QDir().mkpath(folder);
            drawn.save(folder + "/" + name + ".drawn.png");
            comparison.diff.save(folder + "/" + name + ".diff.png");
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2 (at most %3); see %4")
                                 .arg(comparison.differing)
                                 .arg(goldenPath)
                                 .arg(allowed)
                                 .arg(folder)));
        }
    }
};

}  // namespace sdkui

int main(int argc, char** argv) {
    return sdkui::runUiTest<sdkui::GoldenScreensTest>(argc, argv);
}

#include "golden_screens_test.moc"
