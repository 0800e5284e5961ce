#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>

#include "host_harness.h"
#include "ui_test_case.h"
#include "widgets/cover_picture_provider.h"

using namespace sdkui;

namespace {

const Value::Map kNotice{
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "Servers under maintenance"},
    {"subheading", "The realm opens again at 14:00 UTC; your progress is safe."},
    {"button1", "Check again"},
    {"button1style", "primary"},
    {"button2", "Read the news"},
};
const Value::Map kForm{
    {"heading", "Upgrade your game"},
    {"email", "E-mail address"},
    {"transactionidheading", "Transaction ID"},
    {"detailsheading", "Anything else?"},
    {"policy", "I agree to the [Privacy Policy]."},
    {"submit", "Send request"},
};
constexpr QRgb kAmber = 0xFFFCAF17;
constexpr QSize kPhone{375, 812};

// A notice drawn into a game frame: the first frame lays it out.
void showNotice(HostHarness& host, double ratio = 1, const Value::Map& notice = kNotice) {
    host.answerInitialState("NoticeScreen", notice);
    host.start("/notice");
    (void)host.drawGameFrame(ratio);
    host.settle(50);
    (void)host.drawGameFrame(ratio);  // with the logo, read meanwhile
}

// The part of the game's buffer that the last frame changed.
QRect changedRect(HostHarness& game) {
    FrameRect changed;
    if (!game.module().changedRect(changed)) {
        qFatal("no changed rectangle");
    }
    return {changed.x, changed.y, changed.width, changed.height};
}

// A box of the view in physical pixels of a frame drawn at ratio, with a logical pixel around
// it: Qt's software renderer repaints whole logical pixels, antialiased edges included.
QRect physical(QRectF box, double ratio) {
    const QRectF around = box.adjusted(-1, -1, 1, 1);
    return QRectF(around.x() * ratio, around.y() * ratio, around.width() * ratio,
                  around.height() * ratio)
        .toAlignedRect();
}

// The pixel at a point of the view in a frame drawn at a ratio, unpremultiplied.
QRgb pixelAt(const QImage& frame, QPointF point, double ratio) {
    return frame.pixel(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
}

// The frame without the padding of its rows, as the module's own window would have drawn it.
QImage withoutPadding(const QImage& frame, double ratio) {
    return frame.copy(0, 0, qRound(kPhone.width() * ratio), frame.height());
}

QImage overBlack(const QImage& frame) {
    QImage composed(frame.size(), QImage::Format_RGB32);
    composed.fill(Qt::black);
    QPainter painter(&composed);
    painter.drawImage(0, 0, frame);
    return composed;
}

int largestChannelDifference(const QImage& one, const QImage& other) {
    if (one.size() != other.size()) {
        return 256;
    }
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

// Counts the frame callbacks that arrive while the event loop runs, and stops them when it goes.
struct FrameRequests {
    explicit FrameRequests(Module& module) : module(module) {
        module.setFrameCallback([this] { ++count; });
    }
    ~FrameRequests() { module.setFrameCallback({}); }
    FrameRequests(const FrameRequests&) = delete;
    FrameRequests& operator=(const FrameRequests&) = delete;

    Module& module;
    int count = 0;
};

struct PointerStep {
    PointerPhase phase;
    int id;
    double dx;  // from the button's centre, in logical pixels
};

}  // namespace

// A module drawn into the game's own frame: pixels the game owns, frames on the game's request,
// animations on its clock, and the game's pointers, keys and text.
class GameFrameTest : public UiTestCase {
    Q_OBJECT

private slots:
    void drawsWhatItsOwnWindowDraws() {
        HostHarness game(kPhone, {0, 47, 0, 34}, Presentation::GameFrame);
        showNotice(game);
        const QImage frame = game.drawGameFrame();
        for (int row = 0; row < frame.height(); ++row) {
            const uchar* padding = frame.constScanLine(row) + kPhone.width() * 4;
            QVERIFY2(std::all_of(padding, frame.constScanLine(row) + frame.bytesPerLine(),
                                 [](uchar byte) { return byte == 0xAB; }),
                     "the module wrote past a row");
        }

        HostHarness own(kPhone, {0, 47, 0, 34});
        own.answerInitialState("NoticeScreen", kNotice);
        own.start("/notice");
        own.renderFrame();
        QCOMPARE(game.rect("noticeButton1"), own.rect("noticeButton1"));
        // The module's own window is opaque; in the game's frame the game shows through the
        // notice's shade.
        QVERIFY(frame.pixelColor(kPhone.width() / 2, 0).alpha() < 128);
        // Drawn in the window's own order and reordered for the game's RGBA: the same pixels.
        QCOMPARE(
            largestChannelDifference(overBlack(withoutPadding(frame, 1)), overBlack(own.grab())),
            0);
    }

    // A game whose textures take BGRA gets the same frame in its order, and one that switches
    // order gets the new buffer whole; at 1x, the own window's very pixels.
    void drawsInTheGamesByteOrder_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void drawsInTheGamesByteOrder() {
        QFETCH(double, ratio);
        HostHarness game(kPhone, {0, 47, 0, 34}, Presentation::GameFrame);
        showNotice(game, ratio);
        const QImage rgba = game.drawGameFrame(ratio);
        const QImage bgra = game.drawGameFrame(ratio, HostHarness::BufferOrder::Bgra);
        const QRect whole(0, 0, qRound(kPhone.width() * ratio), qRound(kPhone.height() * ratio));
        QCOMPARE(changedRect(game), whole);
        QCOMPARE(bgra.format(), QImage::Format_ARGB32_Premultiplied);
        // One drawing in either order: the same pixels.
        QCOMPARE(largestChannelDifference(overBlack(withoutPadding(bgra, ratio)),
                                          overBlack(withoutPadding(rgba, ratio))),
                 0);
        const QRectF button = game.rect("noticeButton1");
        QCOMPARE(pixelAt(bgra, {button.left() + 8, button.center().y()}, ratio), kAmber);
        if (ratio == 1) {
            HostHarness own(kPhone, {0, 47, 0, 34});
            own.answerInitialState("NoticeScreen", kNotice);
            own.start("/notice");
            own.renderFrame();
            QCOMPARE(
                largestChannelDifference(overBlack(withoutPadding(bgra, 1)), overBlack(own.grab())),
                0);
        }
    }

    void drawsAtTheGamesPixelRatio_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
        QTest::newRow("2.75") << 2.75;
    }
    void drawsAtTheGamesPixelRatio() {
        QFETCH(double, ratio);
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game, ratio);
        const QImage frame = game.drawGameFrame(ratio);
        QCOMPARE(game.window().size(), kPhone);
        const QRectF button = game.rect("noticeButton1");
        QCOMPARE(button.width(), 327.0);
        QCOMPARE(pixelAt(frame, {button.left() + 8, button.center().y()}, ratio), kAmber);
        QCOMPARE(pixelAt(frame, {button.right() - 8, button.center().y()}, ratio), kAmber);
        QVERIFY(pixelAt(frame, {button.left() - 4, button.center().y()}, ratio) != kAmber);
        // The button's amber row is as wide in physical pixels as the ratio says.
        const int row = qFloor(button.center().y() * ratio);
        int amberPixels = 0;
        for (int x = 0; x < qRound(kPhone.width() * ratio); ++x) {
            amberPixels += frame.pixel(x, row) == kAmber ? 1 : 0;
        }
        QVERIFY2(amberPixels > (button.width() - 100) * ratio &&
                     amberPixels <= button.width() * ratio + 1,
                 qPrintable(QString::number(amberPixels)));
    }

    // The background and its shade cover the whole frame at every ratio and size a game goes
    // through, in any order.
    void theBackgroundCoversEveryFrame() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        game.answerInitialState("OtherGamesScreen", Value::Map{{"heading", "More games"}});
        game.start("/othergames");
        Module& module = game.module();
        const struct {
            double ratio;
            QSize size;
        } frames[] = {{1, kPhone},      {2, kPhone},         {3, kPhone},
                      {1, kPhone},      {2, {812, 375}},     {3, {320, 568}},
                      {1, {768, 1024}}, {2.625, {412, 915}}, {2, kPhone}};
        for (const auto& [ratio, size] : frames) {
            const int width = qRound(size.width() * ratio);
            const int height = qRound(size.height() * ratio);
            QImage frame(width, height, QImage::Format_RGBA8888_Premultiplied);
            QVERIFY(module.setDevicePixelRatio(ratio));
            for (int pass = 0; pass < 2; ++pass) {  // the picture decodes between the two
                QVERIFY(
                    module.renderPixels(frame.bits(), width, height, int(frame.bytesPerLine())));
                game.settle(50);
            }
            int seeThrough = 0;
            for (int y = 0; y < height; y += 7) {
                for (int x = 0; x < width - 1; x += 7) {  // a fractional ratio's last column
                    seeThrough += qAlpha(frame.pixel(x, y)) < 255 ? 1 : 0;
                }
            }
            QVERIFY2(seeThrough == 0, qPrintable(QStringLiteral("%1 at %2x%3: %4 pixels")
                                                     .arg(ratio)
                                                     .arg(size.width())
                                                     .arg(size.height())
                                                     .arg(seeThrough)));
        }
    }

    // Each page's background is decoded with the frame's pixels, no more: the first page, made
    // before the game's first frame, and the pages pushed after it, at the ratio the game set
    // once before its first frame and at the one it changes to (as a game moved to another
    // screen), where the picture shown is decoded once more, not once for the ratio set and
    // again for the frame drawn at it.
    void backgroundsHaveTheFramesPixels() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        Module& module = game.module();
        // The first frame as the harness draws it, with the ratio set before it; later ones as
        // a game that sets the ratio again only when it changes.
        double ratioSet = 2;
        QImage buffer;
        const auto draw = [&](double ratio) {
            const QSize pixels(qRound(kPhone.width() * ratio), qRound(kPhone.height() * ratio));
            if (ratio != ratioSet) {
                QVERIFY(module.setDevicePixelRatio(ratio));
                ratioSet = ratio;
            }
            if (buffer.size() != pixels) {
                buffer = QImage(pixels, QImage::Format_RGBA8888_Premultiplied);
            }
            QVERIFY(module.renderPixels(buffer.bits(), pixels.width(), pixels.height(),
                                        int(buffer.bytesPerLine())));
            game.settle();
        };
        const auto drawUntilStill = [&](double ratio) {
            for (int frame = 0; frame < 40; ++frame) {
                QTest::qWait(16);
                draw(ratio);
            }
        };
        // How many times the frame's pixels the picture has, across and down; a picture that
        // covers the frame matches it in one of the two and exceeds it in the other. (Qt hands
        // an image's texture to its provider as the image is drawn.)
        const auto coverScale = [&](int page, double ratio) {
            auto* picture = game.pages().page(page)->findChild<QQuickItem*>(
                QStringLiteral("backgroundPicture"));
            const QSGTextureProvider* drawn = picture->textureProvider();
            picture->update();
            game.settle();
            draw(ratio);
            if (drawn->texture() == nullptr) {
                return 0.0;
            }
            const QSize pixels = drawn->texture()->textureSize();
            return std::min(pixels.width() / (kPhone.width() * ratio),
                            pixels.height() / (kPhone.height() * ratio));
        };
        const std::string background = "assets/images/bg.[orientation].png";
        Value::Map notice = kNotice;
        notice.emplace_back("background", background);
        game.answerInitialState("NoticeScreen", notice);
        game.start("/notice");
        (void)game.drawGameFrame(2);
        drawUntilStill(2);
        QCOMPARE(qRound(coverScale(0, 2) * 100), 100);
        game.answerInitialState("LoadingScreen",
                                Value::Map{{"status", "Loading"}, {"background", background}});
        game.pushRoute("/loading");
        drawUntilStill(2);
        QCOMPARE(qRound(coverScale(1, 2) * 100), 100);
        game.popRoute();
        drawUntilStill(2);

        struct CountingProvider : CoverPictureProvider {
            std::mutex lock;
            int requests = 0;
            QImage requestImage(const QString& id, QSize* size, const QSize& wanted) override {
                const std::lock_guard held(lock);
                ++requests;
                return CoverPictureProvider::requestImage(id, size, wanted);
            }
        };
        QQmlEngine* engine = qmlEngine(game.pages().page(0));
        engine->removeImageProvider(CoverPictureProvider::kName);
        auto* counting = new CountingProvider;  // the engine owns it
        engine->addImageProvider(CoverPictureProvider::kName, counting);
        drawUntilStill(3);
        QCOMPARE(qRound(coverScale(0, 3) * 100), 100);
        {
            const std::lock_guard held(counting->lock);
            QCOMPARE(counting->requests, 1);
        }
        game.pushRoute("/loading");
        drawUntilStill(3);
        QCOMPARE(qRound(coverScale(1, 3) * 100), 100);
    }

    // A game that draws at another ratio than its screen's (a phone game below the screen's
    // resolution): the first page, made before the first frame, decodes its background once, in
    // the first frame, at the game's ratio. A broken picture counts the tries: Qt warns at each,
    // and a warning not expected fails the test.
    void firstBackgroundIsDecodedOnceAtTheGamesRatio() {
        QTemporaryDir bundle;
        QFile broken(bundle.filePath(QStringLiteral("broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x89PNG\r\n\x1a\nnot a picture");
        broken.close();
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        QVERIFY(game.module().addAssetFolder(bundle.path().toStdString()));
        QVERIFY(game.module().setDevicePixelRatio(2));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("Failed to get image from provider")));
        Value::Map notice = kNotice;
        notice.emplace_back("background", "broken.png");
        showNotice(game, 2, notice);
    }

    // What a game uploads each frame: the part of its buffer that the frame changed, and the
    // same pixels as a frame drawn whole.
    void framesChangeOnlyWhatMoved_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void framesChangeOnlyWhatMoved() {
        QFETCH(double, ratio);
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        game.answerInitialState("LoadingScreen", Value::Map{{"status", "Loading"}});
        game.start("/loading");
        (void)game.drawGameFrame(ratio);
        const QRect whole(0, 0, qRound(kPhone.width() * ratio), qRound(kPhone.height() * ratio));
        QCOMPARE(changedRect(game), whole);
        game.settle(50);
        (void)game.drawGameFrame(ratio);  // with the background decoded for the ratio meanwhile

        const QRect spinner = physical(game.rect("loadingSpinner"), ratio);
        for (int frame = 0; frame < 4; ++frame) {
            QTest::qWait(20);
            (void)game.drawGameFrame(ratio);
            const QRect changed = changedRect(game);
            QVERIFY(!changed.isEmpty());
            QVERIFY2(spinner.contains(changed), "a spinner frame changes the spinner only");
            QVERIFY(changed.width() * changed.height() * 10 < whole.width() * whole.height());
        }

        (void)game.call("LoadingScreen.setState", Value::Map{{"status", "Almost there"}});
        (void)game.drawGameFrame(ratio);
        const QRect status = physical(game.rect("status"), ratio);
        // The old and the new words: the status line's glyphs and the spinner turning above.
        QVERIFY(changedRect(game).intersects(status));
        QVERIFY((status | spinner).contains(changedRect(game)));

        // Another size is another frame: drawn whole.
        (void)game.drawGameFrame(ratio == 1 ? 2 : 1);
        QCOMPARE(changedRect(game).size(), (ratio == 1 ? whole.size() * 2 : kPhone));
    }

    void partFramesAddUpToAWholeOne() {
        constexpr double kRatio = 3;
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game, kRatio);
        (void)game.drawGameFrame(kRatio);
        QCOMPARE(changedRect(game), QRect());  // nothing changed since

        Value::Map reworded = kNotice;
        for (auto& [key, value] : reworded) {
            if (key == Value("heading")) {
                value = "Servers back soon";
            } else if (key == Value("button2")) {
                value = "Read what changed";
            }
        }
        (void)game.call("NoticeScreen.setState", reworded);
        const QImage parts = game.drawGameFrame(kRatio);
        const QRect changed = changedRect(game);
        // From the heading's words down to the second button's, nothing above or beside them.
        const QRect heading = physical(game.rect("noticeHeading"), kRatio);
        const QRect button = physical(game.rect("noticeButton2"), kRatio);
        QVERIFY(changed.intersects(heading) && changed.intersects(button));
        QVERIFY((heading | button).contains(changed));
        QVERIFY(!changed.intersects(physical(game.rect("noticeLogo"), kRatio)));

        HostHarness whole(kPhone, {}, Presentation::GameFrame);
        whole.answerInitialState("NoticeScreen", reworded);
        whole.start("/notice");
        (void)whole.drawGameFrame(kRatio);
        whole.settle(50);
        (void)whole.drawGameFrame(kRatio);
        QCOMPARE(largestChannelDifference(parts, whole.drawGameFrame(kRatio)), 0);
    }

    void asksForAFrameOnlyWhenSomethingChanged() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game);
        FrameRequests requests(game.module());
        game.settle(50);
        QCOMPARE(requests.count, 0);  // drawn, and nothing changed since

        (void)game.call("NoticeScreen.setState", Value::Map{{"heading", "Back online"}});
        (void)game.call("NoticeScreen.setState", Value::Map{{"button1", "Play"}});
        game.settle(50);
        QCOMPARE(requests.count, 1);  // once until the next frame, however much changes
        // What settles while a frame is drawn (the new texts' layout) asks for one more; then
        // nothing is asked for.
        int frames = 0;
        for (int seen = 0; requests.count > seen && frames < 5; ++frames) {
            seen = requests.count;
            (void)game.drawGameFrame();
            game.settle(50);
        }
        QVERIFY2(frames <= 2, qPrintable(QString::number(frames)));
        const int settled = requests.count;
        game.settle(100);
        QCOMPARE(requests.count, settled);
        QCOMPARE(game.item(QStringLiteral("noticeHeading"))->property("text").toString(),
                 QStringLiteral("Back online"));
    }

    void theSpinnerTurnsInFramesDrawnOnRequest() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        game.answerInitialState("LoadingScreen", Value::Map{{"status", "Loading"}});
        game.start("/loading");
        FrameRequests requests(game.module());
        QImage last = game.drawGameFrame();
        const QRect spinner = game.rect("loadingSpinner").toAlignedRect();
        for (int frame = 0; frame < 5; ++frame) {
            QTest::qWait(20);
            const int before = requests.count;
            const QImage next = game.drawGameFrame();
            game.settle();
            QCOMPARE(requests.count, before + 1);  // a turning spinner wants every next frame
            QVERIFY(next.copy(spinner) != last.copy(spinner));
            last = next;
        }
    }

    void fadesMoveOnlyWithTheGamesFrames() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game);
        FrameRequests requests(game.module());
        game.pushRoute("/loading");
        game.settle(400);  // longer than a fade, with no frame drawn: the game is paused
        QCOMPARE(requests.count, 1);
        QCOMPARE(game.pages().depth(), 2);
        (void)game.drawGameFrame();
        game.settle(400);
        const double afterOneFrame = game.pages().page(1)->opacity();
        QVERIFY2(afterOneFrame > 0 && afterOneFrame < 1,
                 qPrintable(QString::number(afterOneFrame)));

        // A running fade asks for every next frame until it ends.
        int frames = 1;
        while (game.pages().page(0)->opacity() > 0 && frames < 100) {
            const int before = requests.count;
            QTest::qWait(16);
            (void)game.drawGameFrame();
            game.settle();
            QCOMPARE(requests.count, before + 1);
            ++frames;
        }
        QCOMPARE(game.pages().page(1)->opacity(), 1.0);
        QVERIFY2(frames >= 2, qPrintable(QString::number(frames)));
    }

    // A push and a pop cross-fade two opaque pages: every frame of the fades stays opaque, so a
    // game composing the frame over its scene never sees the scene through it.
    void aFadeKeepsTheFrameOpaque() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        // Two screens over the maker's background, which covers the whole frame.
        game.answerInitialState("OtherGamesScreen", Value::Map{{"heading", "More games"}});
        game.answerInitialState("HalvernIntroScreen", Value::Map{{"slide1heading", "Halvern"}});
        game.start("/othergames");
        int fadeFrames = 0;
        int worstAlpha = 255;
        const auto drawFade = [&] {
            for (int frame = 0; frame < 100; ++frame) {
                QTest::qWait(16);
                const QImage drawn = withoutPadding(game.drawGameFrame(), 1);
                game.settle();
                const double top = game.pages().page(game.pages().depth() - 1)->opacity();
                const bool fading = game.pages().depth() == 2 && top > 0 && top < 1;
                if (!fading && frame > 2) {
                    return;
                }
                fadeFrames += fading ? 1 : 0;
                for (int y = 0; y < drawn.height(); y += 9) {
                    for (int x = 0; x < drawn.width(); x += 9) {
                        worstAlpha = std::min(worstAlpha, qAlpha(drawn.pixel(x, y)));
                    }
                }
            }
        };
        for (int pass = 0; pass < 2; ++pass) {  // the first page's picture decodes meanwhile
            (void)game.drawGameFrame();
            game.settle(50);
        }
        drawFade();
        QCOMPARE(worstAlpha, 255);
        game.pushRoute("/halvernintro");
        game.settle();
        drawFade();
        game.popRoute();
        game.settle();
        drawFade();
        QVERIFY2(fadeFrames >= 8, qPrintable(QString::number(fadeFrames)));
        QCOMPARE(worstAlpha, 255);
    }

    // Every page fades over frames, not only the first one pushed (the game's clock counts each
    // fade from its own start).
    void everyFadeTakesFrames() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game);
        // Draws as a game does until nothing moves; counts the frames.
        const auto framesUntilStill = [&game] {
            FrameRequests requests(game.module());
            int frames = 0;
            for (int seen = -1; requests.count != seen && frames < 200; ++frames) {
                seen = requests.count;
                QTest::qWait(16);
                (void)game.drawGameFrame();
                game.settle();
            }
            return frames;
        };
        for (int round = 0; round < 3; ++round) {
            game.pushRoute("/options");
            game.settle();
            (void)game.drawGameFrame();
            const int pushed = framesUntilStill();
            game.popRoute();
            game.settle();
            (void)game.drawGameFrame();
            const int popped = framesUntilStill();
            // 300 ms at about 16 ms a frame, and nothing moves in between.
            QVERIFY2(pushed >= 8 && popped >= 8,
                     qPrintable(
                         QStringLiteral("round %1: %2 and %3").arg(round).arg(pushed).arg(popped)));
            QCOMPARE(game.pages().depth(), 1);
        }
    }

    // Each turn of the wheel scrolls, down and back up, as far as a turn goes.
    void theWheelScrollsEveryTurn() {
        const QSize small(320, 568);
        HostHarness game(small, {}, Presentation::GameFrame);
        game.answerInitialState("LegacyUpgradeRequestScreen", kForm);
        game.start("/legacyupgraderequest");
        (void)game.drawGameFrame();
        QQuickItem* scroller = game.item(QStringLiteral("scroller"));
        const QPointF middle(small.width() / 2.0, small.height() / 2.0);
        double last = scroller->property("contentY").toDouble();
        for (const double notches : {-1.0, -1.0, -1.0, 1.0, 1.0}) {
            QVERIFY(game.module().scroll(middle.x(), middle.y(), 0, notches));
            // The content glides on the game's frames.
            for (int frame = 0; frame < 40; ++frame) {
                QTest::qWait(10);
                (void)game.drawGameFrame();
            }
            const double now = scroller->property("contentY").toDouble();
            QVERIFY2(
                notches < 0 ? now > last : now < last,
                qPrintable(QStringLiteral("%1 notches: %2 to %3").arg(notches).arg(last).arg(now)));
            last = now;
        }
    }

    // The text an input method composes shows underlined until it is committed.
    void composingTextIsUnderlined() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        game.answerInitialState("LegacyUpgradeRequestScreen", kForm);
        game.start("/legacyupgraderequest");
        (void)game.drawGameFrame();
        const QRectF email = game.rect("emailFieldInput");
        game.module().pointer(PointerPhase::Down, 1, email.center().x(), email.center().y());
        game.module().pointer(PointerPhase::Up, 1, email.center().x(), email.center().y());
        game.module().composeText("mmmm");
        const QImage composing = game.drawGameFrame().copy(email.toAlignedRect());
        game.module().commitText("mmmm");
        const QImage committed = game.drawGameFrame().copy(email.toAlignedRect());
        // The same glyphs either way; the underline is a row below them.
        int underlinedRows = 0;
        for (int y = 0; y < composing.height(); ++y) {
            int differing = 0;
            for (int x = 0; x < composing.width(); ++x) {
                differing += composing.pixel(x, y) != committed.pixel(x, y) ? 1 : 0;
            }
            underlinedRows += differing >= 30 ? 1 : 0;
        }
        QVERIFY2(underlinedRows >= 1 && underlinedRows <= 3,
                 qPrintable(QString::number(underlinedRows)));
    }

    // A tap anywhere but the field that has the keyboard takes the keyboard from it; a drag that
    // scrolls does not, nor does a tap on the field itself.
    void aTapOutsideTheFieldReleasesTheKeyboard() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        std::vector<bool> keyboard;
        game.module().setTextInputCallback(
            [&keyboard](const TextInputRequest& request) { keyboard.push_back(request.wanted); });
        game.answerInitialState("LegacyUpgradeRequestScreen", kForm);
        game.start("/legacyupgraderequest");
        (void)game.drawGameFrame();
        Module& module = game.module();
        const QPointF field = game.rect("emailFieldInput").center();
        const auto tap = [&module](QPointF from, QPointF to) {
            module.pointer(PointerPhase::Down, 1, from.x(), from.y());
            module.pointer(PointerPhase::Move, 1, to.x(), to.y());
            module.pointer(PointerPhase::Up, 1, to.x(), to.y());
        };
        tap(field, field);
        QCOMPARE(keyboard, std::vector<bool>{true});
        tap(field + QPointF(0, 2), field + QPointF(0, 2));
        const QPointF beside(8, field.y());      // in the margin, on nothing
        tap(beside, beside + QPointF(0, -200));  // a drag
        QCOMPARE(keyboard, std::vector<bool>{true});
        tap(beside, beside);
        QCOMPARE(keyboard, (std::vector<bool>{true, false}));
        module.commitText("lost");
        QCOMPARE(game.item(QStringLiteral("emailFieldInput"))->property("text").toString(),
                 QString());
    }

    // A game may set its callbacks again from inside them, and draw and pump its events inside
    // the frame callback: each call returns, and the frame callback is never called inside itself.
    void callbacksMayCallTheModuleBack() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        game.answerInitialState("LegacyUpgradeRequestScreen", kForm);
        game.start("/legacyupgraderequest");
        (void)game.drawGameFrame();
        Module& module = game.module();
        int keyboardCalls = 0;
        std::function<void(const TextInputRequest&)> again = [&](const TextInputRequest&) {
            ++keyboardCalls;
            module.setTextInputCallback(again);
        };
        module.setTextInputCallback(again);
        const QPointF field = game.rect("emailFieldInput").center();
        module.pointer(PointerPhase::Down, 1, field.x(), field.y());
        module.pointer(PointerPhase::Up, 1, field.x(), field.y());
        QCOMPARE(keyboardCalls, 1);

        int depth = 0;
        int deepest = 0;
        int frames = 0;
        module.setFrameCallback([&] {
            ++depth;
            deepest = std::max(deepest, depth);
            ++frames;
            if (frames < 20) {
                (void)game.drawGameFrame();
                QCoreApplication::processEvents();
            }
            --depth;
        });
        game.pushRoute("/loading");
        // Twenty frames take longer in a sanitizer build: wait for them, not for a time.
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 20, 5000);
        QCOMPARE(deepest, 1);
    }

    void keysAndTextReachTheFormsFields() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        std::vector<TextInputRequest> keyboard;
        game.module().setTextInputCallback(
            [&keyboard](const TextInputRequest& request) { keyboard.push_back(request); });
        game.answerInitialState("LegacyUpgradeRequestScreen", kForm);
        game.start("/legacyupgraderequest");
        (void)game.drawGameFrame();
        QVERIFY(keyboard.empty());
        game.module().commitText("nowhere");  // no field has the keyboard: goes nowhere

        const QRectF email = game.rect("emailFieldInput");
        Module& module = game.module();
        module.pointer(PointerPhase::Down, 1, email.center().x(), email.center().y());
        module.pointer(PointerPhase::Up, 1, email.center().x(), email.center().y());
        QCOMPARE(keyboard.size(), 1U);
        QVERIFY(keyboard[0].wanted);
        QCOMPARE(QRectF(keyboard[0].x, keyboard[0].y, keyboard[0].width, keyboard[0].height),
                 email);

        QQuickItem* emailInput = game.item(QStringLiteral("emailFieldInput"));
        module.commitText("player@");
        module.composeText("tav");
        module.composeText("tavr");
        QCOMPARE(emailInput->property("preeditText").toString(), QStringLiteral("tavr"));
        QCOMPARE(emailInput->property("text").toString(), QStringLiteral("player@"));
        module.commitText("tavrin.comm");
        module.key(KeyCode::Backspace, true);
        module.key(KeyCode::Backspace, false);
        QCOMPARE(emailInput->property("text").toString(), QStringLiteral("player@tavrin.com"));
        QCOMPARE(emailInput->property("preeditText").toString(), QString());

        // Return moves to the next field, which wants the keyboard where it is.
        module.key(KeyCode::Return, true);
        module.key(KeyCode::Return, false);
        QCOMPARE(keyboard.size(), 2U);
        QCOMPARE(QRectF(keyboard[1].x, keyboard[1].y, keyboard[1].width, keyboard[1].height),
                 game.rect("transactionFieldInput"));
        module.commitText("GPA.33 \u0645\u0631\u062d\u0628\u0627");

        const QRectF submit = game.rect("submitButton");
        module.pointer(PointerPhase::Down, 0, submit.center().x(), submit.center().y());
        module.pointer(PointerPhase::Up, 0, submit.center().x(), submit.center().y());
        QCOMPARE(game.actions(),
                 (std::vector<MethodCall>{
                     {"submit", Value::List{"player@tavrin.com", "", "", false,
                                            "GPA.33 \u0645\u0631\u062d\u0628\u0627"}}}));

        game.popRoute();
        (void)game.drawGameFrame();
        QVERIFY(!keyboard.back().wanted);
    }

    void refusesWhatIsNoFrameWithOneLineEach() {
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game);
        Module& module = game.module();
        std::vector<std::uint8_t> buffer(64 * 64 * 4);
        const struct {
            std::uint8_t* rgba;
            int width;
            int height;
            int stride;
        } frames[] = {{nullptr, 64, 64, 256},
                      {buffer.data(), 0, 64, 256},
                      {buffer.data(), 64, -1, 256},
                      {buffer.data(), 64, 64, 255},
                      {buffer.data(), 20000, 1, 80000}};
        for (const auto& frame : frames) {
            QVERIFY(!module.renderPixels(frame.rgba, frame.width, frame.height, frame.stride));
        }
        for (const double ratio : {0.0, -2.0, 9.0, std::nan("")}) {
            QVERIFY(!module.setDevicePixelRatio(ratio));
        }
        QCOMPARE(game.console().size(), 9U);
        module.pointer(PointerPhase::Down, 0, std::nan(""), std::nan(""));
        module.pointer(PointerPhase::Up, 0, std::nan(""), std::nan(""));
        module.scroll(std::nan(""), 1e300, std::nan(""), 1e300);
        module.scroll(10, 10, 0, 1e300);

        // The frames that follow are drawn as before, and taps land.
        QCOMPARE(
            pixelAt(game.drawGameFrame(), game.rect("noticeButton1").center() - QPointF(100, 0), 1),
            kAmber);
        const QPointF button = game.rect("noticeButton1").center();
        module.pointer(PointerPhase::Down, 0, button.x(), button.y());
        module.pointer(PointerPhase::Up, 0, button.x(), button.y());
        QCOMPARE(game.actionNames(), std::vector<std::string>{"button1"});

        HostHarness own(kPhone);
        QVERIFY(!own.module().renderPixels(buffer.data(), 64, 64, 256));
        QVERIFY(!own.module().setFrameCallback([] {}));
        QCOMPARE(own.console().size(), 2U);
    }

    void pointersTapAsAFingerOrAMouseDoes_data() {
        QTest::addColumn<std::vector<PointerStep>>("steps");
        QTest::addColumn<std::vector<std::string>>("sent");
        const std::vector<std::string> tap{"button1"};
        const std::vector<std::string> none;
        using P = PointerPhase;
        const auto row = [](const char* name, std::vector<PointerStep> steps,
                            std::vector<std::string> sent) {
            QTest::newRow(name) << std::move(steps) << std::move(sent);
        };
        row("mouse", {{P::Move, 0, -100}, {P::Down, 0, 0}, {P::Up, 0, 0}}, tap);
        row("finger", {{P::Down, 3, 0}, {P::Up, 3, 0}}, tap);
        row("moved a little", {{P::Down, 3, 0}, {P::Move, 3, 20}, {P::Up, 3, 20}}, tap);
        row("mouse cancelled", {{P::Down, 0, 0}, {P::Cancel, 0, 0}}, none);
        row("finger cancelled", {{P::Down, 3, 0}, {P::Cancel, 3, 0}}, none);
        row("lifted off the button", {{P::Down, 3, 0}, {P::Move, 3, 400}, {P::Up, 3, 400}}, none);
        row("up without down", {{P::Up, 3, 0}, {P::Up, 0, 0}}, none);
        row("a finger's move without down", {{P::Move, 3, 0}, {P::Cancel, 3, 0}}, none);
        // The first finger acts; a second one meanwhile neither taps nor ends the first.
        row("a second finger", {{P::Down, 3, 0}, {P::Down, 4, 0}, {P::Up, 4, 0}, {P::Up, 3, 0}},
            tap);
        row("a second finger lifted elsewhere",
            {{P::Down, 3, 400}, {P::Down, 4, 0}, {P::Up, 4, 0}, {P::Up, 3, 400}}, none);
        // A finger whose up the game lost, and whose id the platform gives the next finger.
        row("an id down again after a lost up", {{P::Down, 3, 400}, {P::Down, 3, 0}, {P::Up, 3, 0}},
            tap);
        row("a press on the button whose up was lost",
            {{P::Down, 3, 0}, {P::Down, 3, 400}, {P::Up, 3, 400}}, none);
    }
    void pointersTapAsAFingerOrAMouseDoes() {
        QFETCH(std::vector<PointerStep>, steps);
        QFETCH(std::vector<std::string>, sent);
        HostHarness game(kPhone, {}, Presentation::GameFrame);
        showNotice(game);
        const QPointF centre = game.rect("noticeButton1").center();
        for (const PointerStep& step : steps) {
            QVERIFY(game.module().pointer(step.phase, step.id, centre.x() + step.dx, centre.y()));
        }
        QCOMPARE(game.actionNames(), sent);
        // The next tap is taken as usual.
        game.module().pointer(PointerPhase::Down, 5, centre.x(), centre.y());
        game.module().pointer(PointerPhase::Up, 5, centre.x(), centre.y());
        QCOMPARE(game.actionNames().size(), sent.size() + 1);
    }
};

int main(int argc, char** argv) {
    return runUiTest<GameFrameTest>(argc, argv);
}

#include "game_frame_test.moc"
