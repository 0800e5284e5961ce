/*
 * Shows the other-games screen in a harnessed host and checks the strip it builds from a
 * comma-separated list of games. The tests seed the screen's state through showGames, which must
 * queue the answer before the route starts, then read the strip back as visible items whose object
 * names begin with "game:", sorted by scene position. Later states are sent as setState calls, and
 * taps are checked through the actions the host received. Pictures are compared by name, by
 * geometry or by item pointer, depending on whether a test is about content, layout or reuse of
 * tiles.
 */
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include "core/console.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// Entries in changes are appended after the defaults rather than replacing them, so a test that
// passes "games" sends that key twice. The tests that do so rely on the later entry winning: the
// "empty text" row expects no pictures although the default names three games.
void showGames(HostHarness& host, Value::Map changes = {}) {
    Value::Map map{{"heading", "More from Tavrin"},
                   {"subheading", "Free to play."},
                   {"games", "skyrunner,gemquest,ruinsofvar"}};
    map.insert(map.end(), changes.begin(), changes.end());
    // The answer has to be in place before start, because showing the route is what makes the
    // screen ask for its initial state.
    host.answerInitialState("OtherGamesScreen", std::move(map));
    host.start("/othergames");
    host.settle();
    host.renderFrame();
}

// The strip's pictures, left to right.
void collectPictures(QQuickItem* item, std::vector<QQuickItem*>& found) {
    // isVisible reports the item's effective visibility flag, not whether it lies inside the
    // window. Tiles scrolled past the right edge are therefore still collected: with 300 wide
    // pictures and gaps of 14, the third begins 628 to the right of the first, outside a 375 wide
    // view.
    if (item->objectName().startsWith(QLatin1String("game:")) && item->isVisible()) {
        found.push_back(item);
    }
    for (QQuickItem* child : item->childItems()) {
        collectPictures(child, found);
    }
}

std::vector<QQuickItem*> pictures(HostHarness& host) {
    std::vector<QQuickItem*> found;
    collectPictures(host.item(QStringLiteral("gameStrip")), found);
    // Child order in the item tree need not match what is seen, so the tiles are put in order by
    // their left edge in the scene. The indexes used by the tests depend on this.
    std::sort(found.begin(), found.end(),
              [](auto* a, auto* b) { return sceneRect(a).left() < sceneRect(b).left(); });
    return found;
}

}  // namespace

// "/othergames" driven through the wire: the comma rule, picture sizes, the sideways strip and
// what a tap reports.
class OtherGamesTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The expected names carry the "game:" prefix of the tiles. The rows fix that a space after a
    // comma stays part of the name, that a repeated game gets a tile of its own, and that empty
    // pieces produce no tile.
    void namesSplitAtEveryCommaAsWritten_data() {
        QTest::addColumn<QString>("games");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("three") << "skyrunner,gemquest,ruinsofvar"
                               << QStringList{"game:skyrunner", "game:gemquest", "game:ruinsofvar"};
        QTest::newRow("space kept")
            << "skyrunner, gemquest" << QStringList{"game:skyrunner", "game: gemquest"};
        QTest::newRow("duplicates kept")
            << "gemquest,gemquest" << QStringList{"game:gemquest", "game:gemquest"};
        QTest::newRow("empty names left out")
            << ",skyrunner,,ruinsofvar," << QStringList{"game:skyrunner", "game:ruinsofvar"};
        QTest::newRow("empty text") << "" << QStringList{};
    }
    void namesSplitAtEveryCommaAsWritten() {
        QFETCH(QString, games);
        QFETCH(QStringList, shown);
        HostHarness host({375, 812});
        showGames(host, {{"games", games.toStdString()}});
        QStringList names;
        for (const QQuickItem* picture : pictures(host)) {
            names.append(picture->objectName());
        }
        // A failed comparison leaves the test here, so the tap below happens only on a strip with
        // the expected tiles.
        QCOMPARE(names, shown);
        if (!names.isEmpty()) {
            host.driver().tapAt(sceneRect(pictures(host).front()).center());
            // Drops the five characters of "game:", so "game:skyrunner" must be reported as
            // "skyrunner", the name as the host wrote it.
            const std::string first = names.front().mid(5).toStdString();
            QCOMPARE(host.actions(), (std::vector<MethodCall>{{"gametapped", Value::List{first}}}));
        }
    }

    // The expected sizes keep a 3:2 shape: 225 by 150 in the view 250 high, and 300 by 200 in
    // views from 568 to 900 high. The widths 320, 400 and 1024 all give the same 300, so width
    // does not decide the size in these rows.
    void picturesFollowTheViewHeight_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QSizeF>("picture");
        QTest::newRow("height 250") << QSizeF(400, 250) << QSizeF(225, 150);
        QTest::newRow("height 900") << QSizeF(400, 900) << QSizeF(300, 200);
        QTest::newRow("320x568") << QSizeF(320, 568) << QSizeF(300, 200);
        QTest::newRow("1024x768") << QSizeF(1024, 768) << QSizeF(300, 200);
    }
    void picturesFollowTheViewHeight() {
        QFETCH(QSizeF, size);
        QFETCH(QSizeF, picture);
        HostHarness host(size.toSize());
        showGames(host, {{"background", "assets/images/tavrinbg.png"}});
        const auto shown = pictures(host);
        QCOMPARE(shown.size(), 3u);
        QCOMPARE(sceneRect(shown[0]).size(), picture);
        // QRectF::right is left plus width, without the off-by-one of the integer QRect, so this
        // difference is the true gap between two tiles.
        QCOMPARE(sceneRect(shown[1]).left() - sceneRect(shown[0]).right(), 14.0);
        QCOMPARE(sceneRect(shown[2]).left() - sceneRect(shown[1]).right(), 14.0);
        QCOMPARE(sceneRect(shown[0]).top() - host.rect("otherGamesSubheading").bottom(), 20.0);
        QCOMPARE(sceneRect(shown[0]).left(), host.rect("otherGamesHeading").left());
        // The row's tag becomes part of the picture's name, as in "othergames-height 250", so
        // renaming a row renames its picture.
        host.grab(QStringLiteral("othergames-") + QString::fromLatin1(QTest::currentDataTag()));
    }

    void theStripScrollsSidewaysAndTheRestStays() {
        HostHarness host({375, 812});
        showGames(host);
        const QRectF heading = host.rect("otherGamesHeading");
        const auto shown = pictures(host);
        const QRectF second = sceneRect(shown[1]);
        // The press takes its height from the first picture's centre, so the drag starts on the
        // strip's row and not on the text above it.
        const QPointF from(300, sceneRect(shown[0]).center().y());
        host.driver().press(from);
        // Ten moves of 20 carry the pointer from x 300 to x 100, with events processed in between,
        // so the strip sees a gradual drag and not a single jump.
        for (int step = 1; step <= 10; ++step) {
            host.driver().moveTo(from - QPointF(step * 20, 0));
            HostHarness::settle(16);
        }
        host.driver().release(from - QPointF(200, 0));
        HostHarness::settle(300);
        host.renderFrame();
        // The pointer travels 200 to the left, but the test asks for a shift of more than 100. It
        // proves that the strip followed without fixing the exact distance, which also depends on
        // how the gesture is recognised and how the strip moves after release.
        QVERIFY(sceneRect(shown[1]).left() < second.left() - 100);
        QCOMPARE(host.rect("otherGamesHeading"), heading);
        QVERIFY(host.actions().empty());  // a drag is not a tap
    }

    // Entries of a state map take effect in order up to the refused one. "heading" comes before
    // the list and is applied, while "games" keeps its three pictures and "subheading", which
    // comes after, keeps "Before". The order of the keys in the first call is therefore part of
    // the test.
    void aListForGamesIsRefusedAndKeepsWhatWasThere() {
        HostHarness host({375, 812});
        showGames(host, {{"subheading", "Before"}});
        (void)host.call("OtherGamesScreen.setState", Value::Map{{"heading", "New"},
                                                                {"games", Value::List{"skyrunner"}},
                                                                {"subheading", "After"}});
        (void)host.call("OtherGamesScreen.setState", Value::Map{{"dismissable", true}});
        QCOMPARE(pictures(host).size(), 3u);
        QCOMPARE(host.item(QStringLiteral("otherGamesHeading"))->property("text").toString(),
                 QStringLiteral("New"));
        QCOMPARE(host.item(QStringLiteral("otherGamesSubheading"))->property("text").toString(),
                 QStringLiteral("Before"));
        // The close button comes from the second call, which shows that a refused map does not
        // stop the screen from taking later ones.
        QVERIFY(host.item(QStringLiteral("closeButton")) != nullptr);
    }

    void aViewTooShortForPicturesShowsNone() {
        HostHarness host({400, 90});
        showGames(host);
        QCOMPARE(host.item(QStringLiteral("gameStrip"))->height(), 0.0);
        // Passes both when the tiles are hidden, since pictures leaves those out, and when they
        // are visible with no width.
        for (const QQuickItem* picture : pictures(host)) {
            QCOMPARE(picture->width(), 0.0);
        }
    }

    // A state map that keeps the games keeps the strip's pictures as they are (no new items, no
    // new decode); one that changes them keeps the tiles of the games that keep their place.
    void theStripKeepsItsPicturesWhileTheGamesStay() {
        HostHarness host({375, 812});
        showGames(host);
        const std::vector<QQuickItem*> before = pictures(host);
        QCOMPARE(before.size(), 3u);
        (void)host.call(
            "OtherGamesScreen.setState",
            Value::Map{{"heading", "Changed"}, {"games", "skyrunner,gemquest,ruinsofvar"}});
        host.renderFrame();
        // Compares pointers, not names, so rebuilding equal tiles would fail here even though the
        // strip looked the same.
        QCOMPARE(pictures(host), before);
        // Held by guards: a tile made anew may take the place in memory of one destroyed.
        const std::vector<QPointer<QQuickItem>> kept(before.begin(), before.begin() + 2);
        (void)host.call("OtherGamesScreen.setState", Value::Map{{"games", "skyrunner,gemquest"}});
        host.renderFrame();
        QVERIFY(kept[0] && kept[1]);
        // Shortening the list removes the last tile and leaves the first two items in place.
        QCOMPARE(pictures(host), std::vector<QQuickItem*>(kept.begin(), kept.end()));

        (void)host.call("OtherGamesScreen.setState",
                        Value::Map{{"games", "skyrunner,ruinsofvar,gemquest"}});
        host.renderFrame();
        const std::vector<QQuickItem*> after = pictures(host);
        QCOMPARE(after.size(), 3u);
        QVERIFY(kept[0] && kept[1]);
        // Tiles are reused by position, not by game. The second tile showed gemquest and now shows
        // ruinsofvar in the same item, while gemquest moves to the third tile.
        QCOMPARE(after[0], kept[0].data());
        QCOMPARE(after[1], kept[1].data());
        QCOMPARE(after[1]->objectName(), QStringLiteral("game:ruinsofvar"));
        const QList<QQuickItem*> parts = after[1]->findChildren<QQuickItem*>();
        // Looks for the image by class name, because QQuickImage is not a public C++ type of Qt.
        // Its source is checked as well as the tile's name, since a reused tile could be renamed
        // and still show the old picture.
        const auto picture = std::find_if(parts.begin(), parts.end(), [](QQuickItem* part) {
            return part->inherits("QQuickImage");
        });
        QVERIFY(picture != parts.end());
        QVERIFY((*picture)->property("source").toUrl().path().endsWith(u"ruinsofvar.png"));
        QCOMPARE(after[2]->objectName(), QStringLiteral("game:gemquest"));
    }

    // A reader calls a game by the title the host gave it, else by its name.
    void picturesAreNamedByTheirTitleOrGame_data() {
        QTest::addColumn<Value>("titles");
        QTest::addColumn<Value>("laterTitles");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no titles")
            << Value() << Value() << QStringList{"skyrunner", "gemquest", "ruinsofvar"};
        // Titles are matched to games by position, so an empty title holds its place and falls
        // back to the game's name. This differs from the games list, where empty pieces vanish.
        QTest::newRow("some titles") << Value("Sky Runner,,Ruins of Vár") << Value()
                                     << QStringList{"Sky Runner", "gemquest", "Ruins of Vár"};
        QTest::newRow("fewer titles") << Value("Sky Runner") << Value()
                                      << QStringList{"Sky Runner", "gemquest", "ruinsofvar"};
        // The games stay, so their tiles do: only their names change.
        QTest::newRow("titles changed later")
            << Value("Sky Runner") << Value(",Gem Quest")
            << QStringList{"skyrunner", "Gem Quest", "ruinsofvar"};
    }

    void picturesAreNamedByTheirTitleOrGame() {
        QFETCH(Value, titles);
        QFETCH(Value, laterTitles);
        QFETCH(QStringList, names);
        HostHarness host({375, 812});
        // A null value stands for a state without the "gametitles" key, rather than for a key sent
        // with null.
        showGames(host, titles.isNull() ? Value::Map{} : Value::Map{{"gametitles", titles}});
        // The later titles replace the earlier ones as a whole: after "Sky Runner", the text ",Gem
        // Quest" turns the first name back into "skyrunner".
        if (!laterTitles.isNull()) {
            (void)host.call("OtherGamesScreen.setState", Value::Map{{"gametitles", laterTitles}});
            host.settle();
        }
        QStringList named;
        const Value items = host.driver().inspect();
        for (const auto& item : *items.as<Value::List>()) {
            // Items whose object name is not a string give a null pointer here and are passed
            // over. The names are gathered in the order inspect lists them, with no sorting by
            // position.
            if (const auto* name = item.find("objectName")->as<std::string>();
                name != nullptr && name->starts_with("game:")) {
                QCOMPARE(*item.find("role"), Value("Button"));
                named.append(QString::fromStdString(*item.find("name")->as<std::string>()));
            }
        }
        QCOMPARE(named, names);
        // The action carries the game's name even in the rows where the tile is titled "Sky
        // Runner", so a title changes what is read out and not what the host receives.
        QVERIFY(host.driver().tap(QStringLiteral("game:skyrunner")));
        QCOMPARE(host.actions(),
                 (std::vector<MethodCall>{{"gametapped", Value::List{"skyrunner"}}}));
    }
};

int main(int argc, char** argv) {
    return runUiTest<OtherGamesTest>(argc, argv);
}

#include "other_games_test.moc"
