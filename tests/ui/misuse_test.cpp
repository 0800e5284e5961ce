/*
 * Puts the module through host behaviour that breaks the usual order: calls made from inside its
 * own sink, from other threads, after its end or in great numbers, and input far beyond its
 * limits. The helpers show a page, feed it and count what reached the host or the console; the
 * tests then check that the page still shows the right thing and that the expected number of lines
 * was written. Form tests run either in a window, with real key and mouse events, or as a game
 * frame, where the module's own pointer and text calls stand in for them. Object counting uses
 * process-wide hooks, so one count may run at a time.
 */
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include "core/console.h"
#include "host_harness.h"
#include "ui_test_case.h"

// Qt's table of tool hooks: the slots called for every QObject made and destroyed.
extern Q_DECL_IMPORT quintptr qtHookData[];

using namespace sdkui;

namespace {

// Positions in qtHookData. Qt calls the function stored at 3 for a QObject just made and the one
// at 4 for a QObject being destroyed.
constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;

// Atomic because Qt calls the hooks on whichever thread makes or destroys the object.
std::atomic<qint64> liveObjects{0};

// Counts the QObjects made minus those destroyed while it lives.
class ObjectCount {
public:
    // The counter is cleared before the hooks go in, so an object made right afterwards is not
    // lost.
    ObjectCount() {
        liveObjects = 0;
        qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&removed);
    }
    // Empties the slots instead of restoring earlier values, so a second ObjectCount must not
    // overlap with the first.
    ~ObjectCount() {
        qtHookData[kAddObjectHook] = 0;
        qtHookData[kRemoveObjectHook] = 0;
    }
    ObjectCount(const ObjectCount&) = delete;
    ObjectCount& operator=(const ObjectCount&) = delete;

    // Goes below zero when objects made before the count began are destroyed during it.
    [[nodiscard]] static qint64 growth() { return liveObjects; }

private:
    // The pointer is left alone: the hooks run inside QObject's constructor and destructor, when
    // the derived part of the object does not exist yet or is already gone.
    static void added(QObject*) { ++liveObjects; }
    static void removed(QObject*) { --liveObjects; }
};

// The second field of statm is the number of resident pages, counted here as 4096 bytes each, so
// 25600 pages are 100 MiB. Where the file cannot be opened the result is 0, and a difference of
// two readings is 0 as well.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024 * 1024) : 0;
}

// "retry" is the method name the tests expect at the sink when noticeButton1 is tapped.
const Value::Map kNotice{
    {"heading", "Maintenance"},
    {"dismissable", true},
    {"button1", "Check again"},
    {"button1action", "retry"},
};

// The answer has to be registered before start, which sends the request. A sink may destroy the
// module during that start, so a frame is rendered only if the module is still there.
void showNotice(HostHarness& host) {
    host.answerInitialState("NoticeScreen", kNotice);
    host.start("/notice");
    if (host.hasModule()) {
        host.renderFrame();
    }
}

void showForm(HostHarness& host) {
    host.answerInitialState("LegacyUpgradeRequestScreen",
                            Value::Map{{"heading", "Upgrade"}, {"receiptbutton", "Choose"}});
    host.start("/legacyupgraderequest");
    host.renderFrame();
}

// The same form with a submit button, drawn into a game's frame. One frame is drawn at once, so
// that the fields have positions to tap.
void showFormInGame(HostHarness& game) {
    game.answerInitialState("LegacyUpgradeRequestScreen",
                            Value::Map{{"heading", "Upgrade"}, {"submit", "Send request"}});
    game.start("/legacyupgraderequest");
    (void)game.drawGameFrame();
}

// A game's tap, which also gives the keyboard to a field it lands on.
void tapInGame(HostHarness& game, const char* objectName) {
    const QPointF centre = game.rect(objectName).center();
    game.module().pointer(PointerPhase::Down, 0, centre.x(), centre.y());
    game.module().pointer(PointerPhase::Up, 0, centre.x(), centre.y());
}

// The texts of the last "submit": e-mail, details and transaction ID.
QStringList submittedTexts(HostHarness& host) {
    // Gives an empty list when the last action was not "submit", which lets the caller's size
    // check fail before it indexes. In the argument list the three texts stand at positions 0, 2
    // and 4.
    const auto actions = host.actions();
    if (actions.empty() || actions.back().method != "submit") {
        return {};
    }
    const auto& values = *actions.back().argument.as<Value::List>();
    QStringList texts;
    for (const int index : {0, 2, 4}) {
        texts.append(QString::fromStdString(*values.at(std::size_t(index)).as<std::string>()));
    }
    return texts;
}

// Returns before the picture has been read, so callers wait with QTRY_VERIFY for the outcome.
void setImagePath(HostHarness& host, const QString& path) {
    (void)host.call("LegacyUpgradeRequestScreen.setState",
                    Value::Map{{"imagepath", path.toStdString()}});
}

// Counts lines and not occurrences: a line that holds the part twice counts once.
std::size_t linesContaining(const HostHarness& host, const std::string& part) {
    return std::size_t(std::count_if(
        host.console().begin(), host.console().end(),
        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

std::size_t countCalls(const HostHarness& host, const std::string& method) {
    return std::size_t(
        std::count_if(host.calls().begin(), host.calls().end(),
                      [&](const MethodCall& call) { return call.method == method; }));
}

QString writePicture(const QTemporaryDir& folder, const QString& name, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(name);
    picture.save(path, "PNG");
    return path;
}

// The CRC-32 that PNG chunks carry, worked out bit by bit. 0 - (crc & 1) is all ones when the
// lowest bit is set and zero otherwise, so the polynomial is mixed in without a branch. The four
// bytes "IEND" give 0xAE426082, the well-known end of a PNG file.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// A PNG that declares a picture of side x side pixels and holds no pixel data (an empty IDAT).
QString writeHugePictureHeader(const QTemporaryDir& folder, int side) {
    // PNG stores numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    const auto bigEndian = [](std::uint32_t value) {
        QByteArray bytes(4, 0);
        for (int i = 0; i < 4; ++i) {
            bytes[i] = char(value >> (24 - 8 * i));
        }
        return bytes;
    };
    // A chunk is length, type, data and checksum. The length leaves out the 4 bytes of the type
    // while the checksum covers them: the header chunk has 4 + 13 = 17 bytes here and states 13.
    const auto chunk = [&](const QByteArray& typeAndData) {
        return bigEndian(std::uint32_t(typeAndData.size() - 4)) + typeAndData +
               bigEndian(crc32(typeAndData));
    };
    // After width and height come 8 bits per channel, colour type 6 (RGBA), and three zeros. The
    // explicit length of 5 is needed because a zero byte would otherwise end the literal.
    const QByteArray header =
        "IHDR" + bigEndian(side) + bigEndian(side) + QByteArray("\x08\x06\0\0\0", 5);
    // The signature and checksums are valid, so a reader gets as far as the declared size instead
    // of stopping at a damaged header.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk(header) +
                           chunk(QByteArrayLiteral("IDAT")) + chunk(QByteArrayLiteral("IEND"));
    const QString path = folder.filePath(QStringLiteral("huge.png"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(png);
    }
    return path;
}

}  // namespace

// A game's native side written in a hurry: sinks that throw, navigate or destroy the module from
// inside a call, answers given twice or from a worker thread, storms of pages, and pictures that
// are pipes, devices or far too large. The module neither crashes nor hangs, and lets go of what
// it no longer shows.
class MisuseTest : public UiTestCase {
    Q_OBJECT

private slots:
    void aSinkThatThrowsIsCaughtWithOneLine_data() {
        QTest::addColumn<bool>("standardException");
        QTest::newRow("std::exception") << true;
        QTest::newRow("anything else") << false;
    }
    void aSinkThatThrowsIsCaughtWithOneLine() {
        QFETCH(bool, standardException);
        HostHarness host({375, 812});
        host.reactInsideSink([standardException](const MethodCall&) {
            if (standardException) {
                throw std::runtime_error("the game failed");
            }
            // Not derived from std::exception, so a handler for that type alone would let it
            // through.
            throw 42;
        });
        showNotice(host);
        // The sink threw on the request, yet the registered answer still arrives and fills the
        // page.
        QCOMPARE(linesContaining(host, "threw on \"requestinitialstate\""), 1u);
        QCOMPARE(host.item(QStringLiteral("noticeHeading"))->property("text").toString(),
                 QStringLiteral("Maintenance"));
        if (standardException) {
            QCOMPARE(linesContaining(host, "the game failed"), 1u);
        }
        // The tap after a throwing tap is delivered as usual.
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton1")));
        QVERIFY(host.driver().tap(QStringLiteral("noticeButton1")));
        QCOMPARE(host.actionNames(), (std::vector<std::string>{"retry", "retry"}));
        QCOMPARE(linesContaining(host, "threw on \"retry\""), 2u);
        // One line for the request and one for each of the two taps. The exception's own text is
        // part of its line and adds none.
        QCOMPARE(host.console().size(), 3u);
    }

    // depth is the number of pages left at the end, and requests is how many first states were
    // asked for. Starting again while a page is being made adds a page just as a push does, hence
    // 2 and 2.
    void navigationFromInsideTheSinkFollowsThePage_data() {
        QTest::addColumn<QString>("navigation");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("requests");
        QTest::newRow("push the same route") << "push" << 2 << 2;
        QTest::newRow("start again") << "start" << 2 << 2;
        QTest::newRow("push by message") << "message" << 2 << 2;
        QTest::newRow("pop the page being made") << "pop" << 0 << 1;
    }
    void navigationFromInsideTheSinkFollowsThePage() {
        QFETCH(QString, navigation);
        QFETCH(int, depth);
        QFETCH(int, requests);
        HostHarness host({375, 812});
        bool navigated = false;
        host.reactInsideSink([&](const MethodCall& call) {
            // Navigates on the first request only. The page pushed from here sends a request of
            // its own, which would push another page, and so on without end. The flag is set
            // before navigating because that request can arrive while this call is still running.
            if (call.method != "requestinitialstate" || std::exchange(navigated, true)) {
                return;
            }
            if (navigation == QLatin1String("push")) {
                host.module().pushRoute("/notice");
            } else if (navigation == QLatin1String("start")) {
                host.module().start("/notice");
            } else if (navigation == QLatin1String("message")) {
                host.pushRoute("/notice");
            } else {
                host.module().popRoute();
            }
        });
        showNotice(host);
        // Lets the page changes finish before the pages are counted.
        HostHarness::settle(600);
        QCOMPARE(host.pages().depth(), depth);
        QCOMPARE(countCalls(host, "requestinitialstate"), std::size_t(requests));
        QCOMPARE(linesContaining(host, "failed to load"), 0u);
        if (depth > 0) {
            QCOMPARE(host.item(QStringLiteral("noticeHeading"))->property("text").toString(),
                     QStringLiteral("Maintenance"));
        }
    }

    // The first row has nothing to tap: its module is already destroyed while the page starts. The
    // other two are destroyed during a tap.
    void destroyingTheModuleInsideTheSinkIsSafe_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tapped");
        QTest::newRow("first-state request") << "requestinitialstate" << QString();
        QTest::newRow("action") << "retry"
                                << "noticeButton1";
        QTest::newRow("dismiss") << "dismiss"
                                 << "closeButton";
    }
    void destroyingTheModuleInsideTheSinkIsSafe() {
        QFETCH(QString, method);
        QFETCH(QString, tapped);
        HostHarness host({375, 812});
        host.reactInsideSink([&](const MethodCall& call) {
            if (call.method == method.toStdString()) {
                host.destroyModule();
            }
        });
        // Turns null by itself when the window is deleted. It is taken before the page is shown,
        // while the module is sure to exist.
        QPointer<QQuickWindow> window(&host.window());
        showNotice(host);
        if (!tapped.isEmpty()) {
            // The sink reacts to the row's own method alone, so in the rows with a tap the first
            // request must leave the module in place.
            QVERIFY(host.hasModule());
            const WindowDriver driver(*window);
            QVERIFY(driver.tap(tapped));
        }
        QVERIFY(!host.hasModule());
        // Counted after the destruction: work left over from the page would add a call or a
        // console line while events are run below.
        const std::size_t calls = host.calls().size();
        HostHarness::settle(50);
        QVERIFY(window.isNull());  // freed once the call returned
        QCOMPARE(host.calls().size(), calls);
        QCOMPARE(host.console().size(), 0u);
    }

    // Makes eight calls from a worker thread. Each has to return false and write one line, and the
    // page must look as it did before.
    void callsFromAnotherThreadAreRefused() {
        HostHarness host({375, 812});
        showNotice(host);
        std::vector<bool> results;
        // The worker is joined before results is read, so the vector needs no lock. The reply
        // callback ends the process if the refused message is answered after all.
        std::thread worker([&] {
            Module& module = host.module();
            results = {
                module.start("/loading"),
                module.pushRoute("/loading"),
                module.popRoute(),
                module.handleMessage(kInteropChannelName,
                                     encodeMethodCall({"NoticeScreen.setState",
                                                       Value::Map{{"heading", "From a worker"}}}),
                                     [](Bytes) { qFatal("answered off the GUI thread"); }),
                module.setViewSize(320, 568),
                module.setSafeAreaInsets({1, 2, 3, 4}),
                module.setKeyboardHeight(300),
                module.addAssetFolder("/tmp"),
            };
        });
        worker.join();
        QCOMPARE(results, std::vector<bool>(8, false));
        QCOMPARE(linesContaining(host, "off the GUI thread; the call is refused"), 8u);
        // Gives work that was queued for the GUI thread in spite of the refusal time to show up in
        // the checks that follow.
        HostHarness::settle(400);
        QCOMPARE(host.pages().depth(), 1);
        QCOMPARE(host.window().width(), 375);
        QCOMPARE(host.item(QStringLiteral("noticeHeading"))->property("text").toString(),
                 QStringLiteral("Maintenance"));
    }

    // Uses a bare Module without the harness, so the test holds the reply callbacks itself and
    // decides when, how often and on which thread they are called.
    void aReplyIsTakenOnceAndOnlyOnTheGuiThread() {
        std::vector<std::string> lines;
        std::vector<std::string> uncaught;
        setConsoleSink([&](std::string_view line) { lines.emplace_back(line); });
        setUncaughtErrorReporter([&](std::string_view line) { uncaught.emplace_back(line); });
        // Declared outside the block below, so that a callback outlives its module and can be
        // called after it.
        std::vector<ReplyCallback> pending;
        {
            Module module([&](std::string_view, Bytes, ReplyCallback onReply) {
                pending.push_back(std::move(onReply));
            });
            module.start("/loading");
            QCOMPARE(pending.size(), 1u);
            const Bytes failure =
                encodeErrorReply({"no-state", "no state here", nullptr, std::nullopt});

            // Refused because of its thread, and this does not use the callback up: the same
            // answer given next on the GUI thread is accepted and reported as an uncaught error.
            std::thread([&] { pending[0](failure); }).join();
            QCOMPARE(uncaught.size(), 0u);
            pending[0](failure);
            QCOMPARE(uncaught.size(), 1u);
            // The second answer on the GUI thread is dropped, so the count of uncaught errors
            // stays at 1.
            pending[0](failure);
            QCOMPARE(uncaught.size(), 1u);
        }
        pending[0](encodeSuccessReply(nullptr));  // after the module: goes nowhere
        // Both functions refer to local variables of this test and have to be taken out before
        // those go away.
        setConsoleSink({});
        setUncaughtErrorReporter({});
        // One line for the worker's answer, one for the repeated answer and one for the answer
        // after the module's end, which is reported as a repeat too. The accepted answer went to
        // the error reporter and left no line here.
        QCOMPARE(lines.size(), 3u);
        QVERIFY(lines[0].find("came off the GUI thread") != std::string::npos);
        QVERIFY(lines[1].find("came twice") != std::string::npos);
        QVERIFY(lines[2].find("came twice") != std::string::npos);
    }

    void aStormOfPagesLeavesNothingBehind() {
        HostHarness host({375, 812});
        host.answerInitialState("NoticeScreen", kNotice);
        // The storm runs on top of one settled page, so what is built once for the first page is
        // not counted as growth.
        host.start("/loading");
        host.renderFrame();
        HostHarness::settle(100);
        [[maybe_unused]] const double residentBefore = residentMiB();
        const ObjectCount objects;
        // Pushes and pops without returning to the event loop in between, so nothing that waits
        // for the loop is cleaned up here.
        for (int i = 0; i < 1000; ++i) {
            host.module().pushRoute("/notice");
            host.module().popRoute();
        }
        QCOMPARE(host.pages().depth(), 1);
#ifndef SDKUI_SANITIZED  // AddressSanitizer holds freed memory back on purpose
        // Measured before events are run again. 64 MiB over 1000 pages leaves about 65 KiB for a
        // page, so pages may not pile up until the loop is next idle.
        QVERIFY2(residentMiB() - residentBefore < 64,
                 qPrintable(QStringLiteral("+%1 MiB").arg(residentMiB() - residentBefore)));
#endif
        // Runs the deletions that were put off to the event loop before objects are counted.
        HostHarness::settle(200);
        host.renderFrame();
        // One object left behind by each page would make 1000, far above the 100 allowed for
        // chance. The absolute value is taken because older objects may go during the storm.
        QVERIFY2(std::abs(ObjectCount::growth()) <= 100,
                 qPrintable(QStringLiteral("%1 objects more").arg(ObjectCount::growth())));
    }

    void pictureFilesThatCannotBeReadNeverBlock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe") << "pipe"
                              << "not a regular file";
        QTest::newRow("device") << "device"
                                << "not a regular file";
        QTest::newRow("folder") << "folder"
                                << "not a regular file";
        QTest::newRow("huge declared size") << "huge"
                                            << "declares 30000 x 30000 pixels";
    }
    void pictureFilesThatCannotBeReadNeverBlock() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // The "folder" row has no branch below and keeps this path, the directory itself.
        QString path = folder.path();
        if (kind == QLatin1String("pipe")) {
            path = folder.filePath(QStringLiteral("pipe.png"));
            // Opening a pipe for reading waits until somebody opens it for writing, which nobody
            // does here, so the kind of file has to be checked first.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            // A device that can be read without end.
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("huge")) {
            // A file of a few dozen bytes that would need 30000 * 30000 * 4 bytes, about 3.6 GB,
            // once decoded.
            path = writeHugePictureHeader(folder, 30000);
        }
        const QString good = writePicture(folder, QStringLiteral("good.png"), {100, 50});

        HostHarness host({375, 812});
        showForm(host);
        setImagePath(host, path);
        QTRY_VERIFY(host.item(QStringLiteral("receiptUnreadable")) != nullptr);
        QCOMPARE(host.console().size(), 1u);
        QVERIFY2(host.console()[0].find(reason.toStdString()) != std::string::npos,
                 host.console()[0].c_str());

        // The reader is free for the next picture.
        setImagePath(host, good);
        QTRY_VERIFY(host.item(QStringLiteral("receiptPicture")) != nullptr);
    }

    // A game that commits far more than a field holds, in one piece or in several: the start that
    // fits is kept, what goes past is refused, and "submit" carries what the field shows.
    void aCommitPastAFieldsBoundKeepsItsStart_data() {
        // The bounds count UTF-16 units, as QString does: 254 for the e-mail, 128 for the
        // transaction ID and 4000 for the details.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("commits");
        QTest::addColumn<QString>("kept");
        const QString emoji = QStringLiteral("\U0001F600");
        const QString mebibyte(1 << 20, QLatin1Char('m'));
        QTest::newRow("e-mail, 1 MiB")
            << "emailField" << QStringList{mebibyte} << mebibyte.left(254);
        // One unit for the "a" and two for each emoji: 63 of them make 127, and the next would
        // need 129. The last unit stays empty rather than take half a pair.
        QTest::newRow("transaction ID, no pair split")
            << "transactionField" << QStringList{QStringLiteral("a"), emoji.repeated(100)}
            << QStringLiteral("a") + emoji.repeated(63);
        // "Hello " takes 6 units, which leaves room for 3994.
        QTest::newRow("details, 10 MiB after a word")
            << "detailsField" << QStringList{QStringLiteral("Hello "), QString(10 << 20, 'd')}
            << QStringLiteral("Hello ") + QString(3994, 'd');
        QTest::newRow("details, full, then more")
            << "detailsField" << QStringList{QString(4000, 'w'), QStringLiteral("x")}
            << QString(4000, 'w');
        // The pair of carriage return and line feed is kept as a single line feed.
        QTest::newRow("details, a line end of two characters kept as one")
            << "detailsField" << QStringList{QStringLiteral("one\r\ntwo")}
            << QStringLiteral("one\ntwo");
        // The last letter is one unit but two bytes in UTF-8, the form in which commitText
        // receives it. The text is exactly 4000 units, so a bound counted in bytes would refuse
        // the letter.
        QTest::newRow("details, within the bound")
            << "detailsField" << QStringList{QString(3999, 'w'), QStringLiteral("\u0645")}
            << QString(3999, 'w') + QStringLiteral("\u0645");
    }

    void aCommitPastAFieldsBoundKeepsItsStart() {
        QFETCH(QString, field);
        QFETCH(QStringList, commits);
        QFETCH(QString, kept);
        HostHarness game({375, 812}, {}, Presentation::GameFrame);
        showFormInGame(game);
        tapInGame(game, qPrintable(field));
        for (const QString& text : commits) {
            game.module().commitText(text.toStdString());
        }
        // Read from the input first and from the submitted list further down: what the player sees
        // and what the host receives have to be the same.
        QCOMPARE(game.item(field + QStringLiteral("Input"))->property("text").toString(), kept);
        (void)game.drawGameFrame();
        tapInGame(game, "submitButton");
        const QStringList sent = submittedTexts(game);
        QCOMPARE(sent.size(), 3);
        // The same order in which submittedTexts lists them: e-mail, details, transaction ID.
        const int index = field == QLatin1String("emailField")     ? 0
                          : field == QLatin1String("detailsField") ? 1
                                                                   : 2;
        QCOMPARE(sent[index], kept);
        // Cutting a commit short is silent: it writes no console line.
        QCOMPARE(game.console().size(), 0u);
    }

    // An input method that replaces the last character of a full field (an emoji suggested for a
    // word): what does not fit is refused and the character it would replace stays; what fits
    // replaces it.
    void aReplacementThatDoesNotFitKeepsTheText_data() {
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("kept");
        // 128 characters, exactly the transaction ID's bound. Taking one out leaves room for one
        // unit: an emoji needs two and changes nothing, while "bcd" gives its "b".
        const QString full(128, QLatin1Char('a'));
        QTest::newRow("an emoji, two units for one") << QStringLiteral("\U0001F600") << full;
        QTest::newRow("one character for one") << QStringLiteral("b") << full.left(127) + "b";
        QTest::newRow("three characters for one") << QStringLiteral("bcd") << full.left(127) + "b";
    }
    void aReplacementThatDoesNotFitKeepsTheText() {
        QFETCH(QString, replacement);
        QFETCH(QString, kept);
        HostHarness game({375, 812}, {}, Presentation::GameFrame);
        showFormInGame(game);
        tapInGame(game, "transactionField");
        game.module().commitText(std::string(128, 'a'));
        QQuickItem* input = game.item(QStringLiteral("transactionFieldInput"));
        QInputMethodEvent replace;
        // Starts one character before the cursor and replaces one. The cursor stands at the end
        // after the commit above, so this is the last character.
        replace.setCommitString(replacement, -1, 1);
        QCoreApplication::sendEvent(input, &replace);
        QCOMPARE(input->property("text").toString(), kept);
    }

    // An input method composing without end keeps the start of what it composes; its commit is
    // bounded like any other.
    void composingTextKeepsItsStart() {
        HostHarness game({375, 812}, {}, Presentation::GameFrame);
        showFormInGame(game);
        const QString mebibyte(1 << 20, QLatin1Char('c'));
        for (const char* field : {"emailField", "detailsField"}) {
            tapInGame(game, field);
            QQuickItem* input = game.item(QLatin1String(field) + QStringLiteral("Input"));
            game.module().composeText(mebibyte.toStdString());
            // The composed text has a bound of its own, 256, which is the same for both fields
            // although they hold 254 and 4000.
            QCOMPARE(input->property("preeditText").toString(), mebibyte.left(256));
            // The commit takes the place of the composition: the composed text is gone and just
            // "ok" is in the field.
            game.module().commitText("ok");
            QCOMPARE(input->property("preeditText").toString(), QString());
            QCOMPARE(input->property("text").toString(), QStringLiteral("ok"));
        }
    }

    // The player's own keys: a paste past the bound keeps its start, a key at the bound is
    // refused, and a key over a selection still replaces it.
    void pastingAndTypingStopAtTheBound_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("bound");
        QTest::newRow("e-mail") << "emailField" << 254;
        QTest::newRow("transaction ID") << "transactionField" << 128;
        QTest::newRow("details") << "detailsField" << 4000;
    }

    void pastingAndTypingStopAtTheBound() {
        QFETCH(QString, field);
        QFETCH(int, bound);
        HostHarness host({375, 812});
        showForm(host);
        QVERIFY(host.driver().tap(field + QStringLiteral("Input")));
        QQuickItem* input = host.item(field + QStringLiteral("Input"));
        // Ten times as long as the field allows. The digits show which part was kept.
        const QString pasted = QStringLiteral("0123456789").repeated(bound);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&host.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->property("text").toString(), pasted.left(bound));
        QTest::keyClick(&host.window(), Qt::Key_X);
        QCOMPARE(input->property("text").toString(), pasted.left(bound));
        // Frees one place, so the second paste puts in just its first character, the "0".
        QTest::keyClick(&host.window(), Qt::Key_Backspace);
        QTest::keyClick(&host.window(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->property("text").toString(), pasted.left(bound - 1) + QLatin1Char('0'));
        // The field is at its bound again, but the selected text goes first, so the key fits.
        QTest::keyClick(&host.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&host.window(), Qt::Key_Z);
        QCOMPARE(input->property("text").toString(), QStringLiteral("z"));
    }

    // Sends 500 paths without letting events run. The last one, for i = 499, is odd and therefore
    // the wide picture.
    void manyPathChangesCostOneRead() {
        QTemporaryDir folder;
        const QString wide = writePicture(folder, QStringLiteral("wide.png"), {180, 60});
        const QString tall = writePicture(folder, QStringLiteral("tall.png"), {60, 180});
        HostHarness host({375, 812});
        showForm(host);
        for (int i = 0; i < 500; ++i) {
            setImagePath(host, i % 2 == 0 ? tall : wide);
        }
        QTRY_VERIFY(host.item(QStringLiteral("receiptPicture")) != nullptr);
        host.renderFrame();
        // The wide picture is 180 x 60 and the tall one 60 x 180, so the size tells which was
        // shown. An earlier path that won would give the tall one's size.
        QCOMPARE(host.rect("receiptPicture").size(), QSizeF(180, 60));
        QCOMPARE(host.console().size(), 0u);
    }
};

// The moc file has to follow the class, which is defined in this source and not in a header.
int main(int argc, char** argv) {
    return sdkui::runUiTest<MisuseTest>(argc, argv);
}

#include "misuse_test.moc"
