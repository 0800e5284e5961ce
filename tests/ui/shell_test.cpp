#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "app/page_stack.h"
#include "core/screen_registry.h"
#include "host/host_state.h"
#include "host/viewport.h"
#include "host_harness.h"
#include "screens/screen_table.h"
#include "ui_test_case.h"

using namespace sdkui;

// The shell as the host sees it: routes, pages and their fades, view metrics, registrations.
class ShellTest : public UiTestCase {
    Q_OBJECT

private:
    struct FadeSamples {
        int mid = 0;                  // frames with the top page part-way in
        double worstGap = 0;          // largest |composed alpha - 1| and |weight below + top - 1|
        bool stillRegistered = true;  // the top page's state stayed registered while fading
    };

    // Watches the top page of two until its fade ends, checking every step of it.
    static FadeSamples recordFade(HostHarness& host) {
        PageStack& pages = host.pages();
        FadeSamples samples;
        QQuickItem* top = pages.page(1);
        const std::string topType = top->objectName().toStdString();
        const auto connection = QObject::connect(top, &QQuickItem::opacityChanged, [&] {
            const double progress = pages.entryProgress(1);
            if (progress > 0 && progress < 1) {
                ++samples.mid;
                // The page on top is drawn over the one below: what shows of the one below is
                // what the top leaves of it, and two opaque pages compose an opaque frame.
                const double below = (1 - top->opacity()) * pages.page(0)->opacity();
                const double alpha = top->opacity() + below;
                samples.worstGap = std::max(
                    {samples.worstGap, std::abs(alpha - 1), std::abs(below + top->opacity() - 1)});
                samples.stillRegistered =
                    samples.stillRegistered && host.registry().count(topType) == 1;
            }
        });
        QElapsedTimer clock;
        clock.start();
        const double target = pages.entryProgress(1) < 0.5 ? 1.0 : 0.0;
        while (pages.entryProgress(1) != target && clock.elapsed() < 5000) {
            HostHarness::settle(5);
        }
        QObject::disconnect(connection);
        return samples;
    }

    // The page a route built: its screen type, or "unknownRoutePage".
    static QString pageName(HostHarness& host, int index) {
        return host.pages().page(index)->objectName();
    }

private slots:
    void everyRouteShowsItsScreen_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("requested");
        const QString unknown = QStringLiteral("unknownRoutePage");
        for (const Screen& screen : kScreens) {
            const QString route = QString::fromLatin1(screen.route);
            const QString type = QString::fromLatin1(screen.type);
            QTest::newRow(qPrintable(route)) << route << type << type;
        }
        for (const char* name :
             {"/Notice", "notice", "/notice/", " /notice", "/notice ", "", "/"}) {
            QTest::newRow(qPrintable(QStringLiteral("unknown '%1'").arg(name)))
                << name << unknown << QString();
        }
    }
    void everyRouteShowsItsScreen() {
        QFETCH(QString, route);
        QFETCH(QString, shown);
        QFETCH(QString, requested);
        HostHarness host({375, 812});
        host.start(route.toStdString());
        QCOMPARE(pageName(host, 0), shown);
        if (shown == QStringLiteral("unknownRoutePage")) {
            QCOMPARE(host.item(QStringLiteral("unknownRoute"))->property("text").toString(),
                     QStringLiteral("unknown route"));
        }
        if (requested.isEmpty()) {
            QVERIFY(host.calls().empty());
            QVERIFY(host.registry().empty());
        } else {
            QCOMPARE(host.calls().size(), 1u);
            QCOMPARE(host.calls()[0], (MethodCall{"requestinitialstate", requested.toStdString()}));
            QCOMPARE(host.registry().count(requested.toStdString()), 1u);
        }
        QCOMPARE(host.pages().page(0)->opacity(), 1.0);
    }

    void smallScreenFollowsTheShortestSide_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("small");
        QTest::newRow("375x812") << 375.0 << 812.0 << false;
        QTest::newRow("374.5x800") << 374.5 << 800.0 << true;
        QTest::newRow("320x568") << 320.0 << 568.0 << true;
        QTest::newRow("768x1024") << 768.0 << 1024.0 << false;
        QTest::newRow("812x375 rotated") << 812.0 << 375.0 << false;
    }
    void smallScreenFollowsTheShortestSide() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, small);
        HostHarness host({400, 400});
        host.start("/loading");
        host.module().setViewSize(width, height);
        auto* shell = host.item(QStringLiteral("shell"));
        QCOMPARE(shell->width(), width);
        QCOMPARE(shell->height(), height);
        QCOMPARE(host.pages().page(0)->width(), width);
        QCOMPARE(Viewport::create(qmlEngine(shell), nullptr)->smallScreen(), small);
    }

    void aPushedPageFadesInOverTheShownOne() {
        HostHarness host({375, 812});
        host.start("/notice");
        host.pushRoute("/loading");
        PageStack& pages = host.pages();
        QCOMPARE(pages.depth(), 2);
        QCOMPARE(pages.page(1)->opacity(), 0.0);

        // Every frame of the fade: the two pages show p and 1 - p of the picture, one
        // cross-fade, never a dark gap or a see-through frame.
        const auto samples = recordFade(host);
        QVERIFY(samples.mid > 0);
        QVERIFY2(samples.worstGap < 1e-9, qPrintable(QString::number(samples.worstGap)));

        // Covered: not drawn, still alive and still the receiver of its type's calls.
        QCOMPARE(pages.entryProgress(1), 1.0);
        QCOMPARE(pages.page(0)->opacity(), 0.0);
        QVERIFY(!pages.page(0)->isVisible());
        QCOMPARE(host.registry().count("NoticeScreen"), 1u);
        QCOMPARE(pageName(host, 1), QStringLiteral("LoadingScreen"));
    }

    // The first page draws its pictures in its first frame; a page that fades in has them
    // decoded on Qt's loader thread, since its first frames do not show it.
    void onlyAPageThatFadesInDecodesItsPicturesInTheBackground() {
        HostHarness host({375, 812});
        host.start("/notice");
        host.pushRoute("/options");
        const auto picturesOf = [&](int index) {
            QList<bool> asynchronous;
            for (const char* name : {"backgroundPicture", "optionsLogoPicture"}) {
                const auto* picture = host.pages().page(index)->findChild<QQuickItem*>(name);
                if (picture != nullptr) {
                    asynchronous.append(picture->property("asynchronous").toBool());
                }
            }
            return asynchronous;
        };
        QCOMPARE(picturesOf(0), (QList<bool>{false}));
        QCOMPARE(picturesOf(1), (QList<bool>{true, true}));
    }

    void removingThePageReversesTheFadeThenTearsItDown() {
        HostHarness host({375, 812});
        host.start("/notice");
        host.pushRoute("/loading");
        PageStack& pages = host.pages();
        QTRY_COMPARE(pages.entryProgress(1), 1.0);

        host.popRoute();
        // The host has left the page: while it fades out it takes no taps.
        QVERIFY(pages.page(0)->isEnabled());
        QVERIFY(!pages.page(1)->isEnabled());
        const auto samples = recordFade(host);
        QVERIFY(samples.mid > 0);
        QVERIFY(samples.worstGap < 1e-9);
        QVERIFY(samples.stillRegistered);

        QTRY_COMPARE(pages.depth(), 1);
        QCOMPARE(pages.page(0)->opacity(), 1.0);
        QCOMPARE(host.registry().count("LoadingScreen"), 0u);
        QCOMPARE(host.registry().count("NoticeScreen"), 1u);
    }

    void aNewerStateOfTheSameTypeTakesOverAndKeepsItsRegistration() {
        HostHarness host({375, 812});
        host.start("/notice");
        host.pushRoute("/notice");
        host.settle();
        const auto owner = [&host] { return host.registry().at("NoticeScreen").ownerId; };
        const std::string second = owner();
        QCOMPARE(std::stoll(second), host.stateCounter());

        // The newer page goes: the entry goes with it although the first page is still shown.
        host.popRoute();
        QTRY_COMPARE(host.pages().depth(), 1);
        QCOMPARE(host.registry().count("NoticeScreen"), 0u);
        QCOMPARE(std::get<Value>(host.call("NoticeScreen.setState", Value::Map{})), Value());

        // A new state of the type registers afresh.
        host.pushRoute("/notice");
        host.settle();
        QCOMPARE(std::stoll(owner()), host.stateCounter());
    }

    void statesAreNumberedOneAfterAnother() {
        HostHarness host({375, 812});
        const auto before = host.stateCounter();
        host.start("/loading");
        host.pushRoute("/notice");
        host.pushRoute("/legal");
        QCOMPARE(host.stateCounter(), before + 3);
        QCOMPARE(host.registry().at("LoadingScreen").ownerId, std::to_string(before + 1));
        QCOMPARE(host.registry().at("NoticeScreen").ownerId, std::to_string(before + 2));
        QCOMPARE(host.registry().at("LegalScreen").ownerId, std::to_string(before + 3));
    }

    void theFirstPushOnAnEmptyStackShowsAtOnce() {
        HostHarness host({375, 812});
        host.pushRoute("/options");
        QCOMPARE(host.pages().depth(), 1);
        QCOMPARE(host.pages().page(0)->opacity(), 1.0);
    }
};

int main(int argc, char** argv) {
    return runUiTest<ShellTest>(argc, argv);
}

#include "shell_test.moc"
