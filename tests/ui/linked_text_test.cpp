/*
 * Shows the linked texts in a test window and checks them by tapping, measuring and comparing
 * pixels. A test makes its own HostHarness, loads a short piece of QML, finds items by their
 * objectName and reads the outcome from properties that the QML handlers change. Qt Test runs the
 * private slots one after another, and a slot with a _data partner once for each row of that
 * partner. Text is set and laid out before anything is measured, because taps and pixel checks use
 * positions taken from the laid-out items.
 */
#include <QColor>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <vector>

#include "core/screen_registry.h"
#include "host_harness.h"
#include "ui_test_case.h"
#include "widgets/text_style_set.h"

using namespace sdkui;

namespace {

// The handlers count on the root item, which is what showQml gives back, so a test reads toggles
// and links from the view and not from the line itself.
const QByteArray kPolicyView =
    "import QtQuick\nimport Sdkui\n"
    "Rectangle { color: 'black'; property int toggles: 0; property int links: 0\n"
    "  property alias line: line\n"
    "  PolicyLine { id: line; objectName: 'policy'; x: 24; y: 100; width: parent.width - 48\n"
    "    onToggled: parent.toggles++; onLinkTapped: parent.links++ } }";

}  // namespace

// The two linked texts in a real window: where taps land, how errors show, and that host text is
// never read as markup.
class LinkedTextTest : public UiTestCase {
    Q_OBJECT

private slots:
    // Taps four places in turn and reads both counters, so that a tap that reached the wrong
    // handler shows as well as one that reached none.
    void policyLineTapsToggleOrLinkOrNothing() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(kPolicyView);
        QQuickItem* line = host.item(QStringLiteral("policy"));
        line->setProperty("text", QStringLiteral("I accept the [terms] today"));
        host.settle();
        QQuickItem* sentence = host.item(QStringLiteral("policyText"));

        // Pairs of an anchor's name and a scene point on it, in reading order: the words before
        // the brackets toggle, the bracketed words are the link.
        const auto anchors = anchorsAlong(sentence, 8);
        QCOMPARE(anchors.size(), 2u);
        QCOMPARE(anchors[0].first, QStringLiteral("toggle"));
        QCOMPARE(anchors[1].first, QStringLiteral("link"));
        host.driver().tapAt(anchors[0].second);
        QCOMPARE(view->property("toggles").toInt(), 1);
        host.driver().tapAt(anchors[1].second);
        QCOMPARE(view->property("links").toInt(), 1);
        // The closing plain text, " today", does nothing.
        const QRectF box =
            sentence->mapRectToScene(QRectF(0, 0, sentence->width(), sentence->height()));
        // contentWidth is the width of the drawn text and not of the item, so this is where the
        // last word ends. Three pixels back from it lies on "today" and not in the empty room to
        // its right.
        const double textEnd = box.left() + sentence->property("contentWidth").toDouble();
        host.driver().tapAt({textEnd - 3, box.top() + 8});
        QCOMPARE(view->property("toggles").toInt(), 1);
        QCOMPARE(view->property("links").toInt(), 1);

        // The box toggles as the sentence does, which takes the counter from 1 to 2.
        host.driver().tap(QStringLiteral("policyBox"));
        QCOMPARE(view->property("toggles").toInt(), 2);
    }

    // Follows one line through three states: ticked without an error, with an error, and with the
    // error taken away again.
    void policyLineShowsItsErrorUnderTheSentence() {
        HostHarness host({375, 812});
        host.showQml(kPolicyView);
        QQuickItem* line = host.item(QStringLiteral("policy"));
        line->setProperty("text", QStringLiteral("I accept the [Privacy Policy.]"));
        line->setProperty("checked", true);
        const QQuickItem* box = host.item(QStringLiteral("policyBox"));
        QCOMPARE(box->width(), 22.0);
        QCOMPARE(borderOf(box), QColor(Qt::white));
        QCOMPARE(host.item(QStringLiteral("policyBoxCheckMark"))->height(), 16.0);
        // An item that does not exist is looked up as null, so this checks that no empty error
        // line is kept in the layout.
        QCOMPARE(host.item(QStringLiteral("policyError")), nullptr);

        line->setProperty("error", QStringLiteral("Please accept the policy"));
        // Lays the new error line out before its position is measured below.
        host.renderFrame();
        // fromRgba reads the number as alpha, red, green, blue: FF is opaque, then FC, 55 and 55.
        // The border and the error text share this colour.
        QCOMPARE(borderOf(box), QColor::fromRgba(0xFFFC5555));
        const QQuickItem* sentence = host.item(QStringLiteral("policyText"));
        const QQuickItem* error = host.item(QStringLiteral("policyError"));
        QVERIFY(error != nullptr);
        const QRectF sentenceBox =
            sentence->mapRectToScene(QRectF(0, 0, sentence->width(), sentence->height()));
        const QRectF errorBox =
            error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
        // Both rectangles are in scene coordinates, so the gaps can be taken by plain subtraction:
        // 5 down from the sentence to the error, and 10 across from the box's right edge to the
        // sentence.
        QCOMPARE(errorBox.top() - sentenceBox.bottom(), 5.0);
        QCOMPARE(sentenceBox.left() - box->mapToScene(QPointF(box->width(), 0)).x(), 10.0);
        QCOMPARE(error->property("color").value<QColor>(), QColor::fromRgba(0xFFFC5555));
        host.grab(QStringLiteral("policy-line-error"));

        line->setProperty("error", QString());
        // No frame is rendered in between: clearing the error has to restore the border and remove
        // the error item at once.
        QCOMPARE(borderOf(box), QColor(Qt::white));
        QCOMPARE(host.item(QStringLiteral("policyError")), nullptr);
    }

    // Two addresses with different ends: the full stop that closes the first sentence is left out
    // of the address, and the second one is reported up to the ampersand, so a query of a=1&b=2
    // arrives as a=1.
    void footerReportsTheAddressWithoutItsFullStop() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Rectangle { color: 'black'; property var tapped: []\n"
            "  FooterWithUrls { objectName: 'footer'; x: 24; y: 100; width: parent.width - 48\n"
            "    text: 'Terms at tavrin.com/terms. Help: https://help.tavrin.com?a=1&b=2'\n"
            "    onUrlTapped: address => parent.tapped = parent.tapped.concat([address]) } }");
        QQuickItem* text = host.item(QStringLiteral("footerText"));
        const auto style = text->property("textStyle").value<TextStyleValue>();
        QCOMPARE(style.size, 10.0);
        QCOMPARE(style.colour, QColor::fromRgba(0xFF888888));
        // One tap for each anchor, in reading order. The list compared below therefore fixes the
        // number of links and their order as well as their text.
        for (const auto& [link, point] : anchorsAlong(text, 5)) {
            host.driver().tapAt(point);
        }
        QCOMPARE(view->property("tapped").toStringList(),
                 (QStringList{QStringLiteral("tavrin.com/terms"),
                              QStringLiteral("https://help.tavrin.com?a=1")}));
        host.grab(QStringLiteral("footer"));
    }

    // A linked paragraph is laid out, placed and drawn as a plain text of its style: the same
    // room, the same pixels for its plain runs, the host's spaces and line breaks kept.
    void plainRunsLookLikePlainTextOfTheStyle() {
        // The same string is shown twice side by side, as StyledText at x 10 and as LinkedTextView
        // at x 190. Both are 150 wide and 10 from the top, so their pixels can be compared
        // directly.
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Rectangle { color: '#301010'\n"
            "  property string text: 'Tavrin Games,  1 Harbour Road\\nopen daily from nine to "
            "five'\n"
            "  StyledText { objectName: 'plain'; x: 10; y: 10; width: 150; text: parent.text }\n"
            "  LinkedTextView { objectName: 'linked'; x: 190; y: 10; width: 150;\n"
            "    linked: Links.footer(parent.text); textStyle: TextStyles.body } }");
        const QQuickItem* plain = host.item(QStringLiteral("plain"));
        const QQuickItem* linked = host.item(QStringLiteral("linked"));
        QCOMPARE(linked->height(), plain->height());
        QCOMPARE(linked->property("lineCount").toInt(), plain->property("lineCount").toInt());
        // The line break in the text accounts for two lines; a third one shows that wrapping took
        // place too, so the comparison covers both.
        QVERIFY(linked->property("lineCount").toInt() >= 3);
        QCOMPARE(linked->implicitWidth(), plain->implicitWidth());

        const QImage frame = host.grab();
        // The frame area of the plain text. Moved right by 180 it covers the linked one: 10 + 180
        // = 190.
        const QRect plainBox(10, 10, 150, static_cast<int>(plain->height()));
        const QImage drawn = frame.copy(plainBox.translated(180, 0));
        QCOMPARE(drawn, frame.copy(plainBox));
        // Two blank areas would also be equal, so the drawn area is compared with background 400
        // pixels further down.
        QVERIFY(drawn != frame.copy(plainBox.translated(0, 400)));  // something was drawn

        // A new text is drawn in place of the old one, still as the plain text draws it.
        view->setProperty("text", QStringLiteral("Closed today"));
        // The area still has the height of the old, longer text, so lines of it left behind would
        // show as a difference.
        const QImage next = host.grab();
        QVERIFY(next.copy(plainBox.translated(180, 0)) != drawn);
        QCOMPARE(next.copy(plainBox.translated(180, 0)), next.copy(plainBox));
    }

    // A link keeps its look (colour, underline) and is found where it starts: a link broken over
    // two lines is boxed on its first, so that the middle of the box is on the link.
    void linksAreDrawnInTheirLookAndBoxedWhereTheyStart_data() {
        // The alignment travels as an int because it is written into QML source as a number;
        // Qt::AlignHCenter, for one, goes in as 4.
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("width");
        QTest::newRow("left") << int(Qt::AlignLeft) << 120;
        QTest::newRow("centred") << int(Qt::AlignHCenter) << 120;
        // The underline of a last line lies under its fixed height and is drawn all the same.
        QTest::newRow("one line") << int(Qt::AlignLeft) << 350;
    }
    // Checks the link in three ways that have to agree: the box the paragraph reports, the link
    // found at a point, and the pixels in the grabbed frame. A tap in the middle of the box comes
    // last.
    void linksAreDrawnInTheirLookAndBoxedWhereTheyStart() {
        QFETCH(int, alignment);
        QFETCH(int, width);
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Rectangle { color: 'black'; property var tapped: []\n"
            "  LinkedParagraph { objectName: 'paragraph'; x: 20; y: 20; width: " +
            QByteArray::number(width) +
            "\n"
            "    horizontalAlignment: " +
            QByteArray::number(alignment) +
            "\n"
            "    textStyle: TextStyles.footer\n"
            "    linked: Links.footer('Help: https://help.tavrin.com/questions/first-steps now')\n"
            "    onLinkActivated: link => parent.tapped = parent.tapped.concat([link]) } }");
        QQuickItem* paragraph = host.item(QStringLiteral("paragraph"));
        // The boxes are keyed by link and given in the paragraph's own coordinates, which is why
        // they are mapped to the scene before tapping. A link on two lines still has one entry.
        const QVariantMap boxes = paragraph->property("anchorBoxes").toMap();
        QCOMPARE(boxes.size(), 1);
        const QString anchor = boxes.firstKey();
        const QRectF box = boxes.first().toRectF();
        QCOMPARE(box.top(), 0.0);
        // A line is 11 high, so a box that took in the second line as well would be 22.
        QCOMPARE(box.height(), 11.0);
        // "Help: " stands before the link, so its box cannot start at the left edge. Half a pixel
        // is allowed on the right for fractional text widths.
        QVERIFY2(box.left() > 10 && box.right() <= width + 0.5,
                 qPrintable(QStringLiteral("%1..%2").arg(box.left()).arg(box.right())));
        // The height is a whole number of 11-pixel lines: a paragraph 22 high has to report two.
        QCOMPARE(paragraph->property("lineCount").toInt(),
                 static_cast<int>(paragraph->height() / 11));
        // The paragraph is held as a plain QQuickItem, so its linkAt is called by name through the
        // meta-object. An empty string means that no link is there.
        const auto linkAt = [&](QPointF point) {
            QString link;
            QMetaObject::invokeMethod(paragraph, "linkAt", Q_RETURN_ARG(QString, link),
                                      Q_ARG(qreal, point.x()), Q_ARG(qreal, point.y()));
            return link;
        };
        QCOMPARE(linkAt(box.center()), anchor);
        QCOMPARE(linkAt({2, 5}), QString());  // "Help:"
        if (paragraph->property("lineCount").toInt() > 1) {
            // With lines of 11, y = 16 falls on the second line (11 to 22), and x = 60 is the
            // middle of a paragraph 120 wide, so the point suits both the left and the centred
            // row.
            QCOMPARE(linkAt({60, 16}), anchor);  // the link's second line
        }
        QCOMPARE(linkAt({2, paragraph->height() + 3}), QString());  // under the text

        const QImage frame = host.grab(QStringLiteral("linked-paragraph"));
        // Grey values of the frame pixels under an area given in paragraph coordinates. The
        // rectangle is rounded outwards to whole pixels, and QRect's right and bottom are
        // inclusive, hence the <=. With the paragraph at 20, 20, the area {0, 10, 20, 1} reads
        // columns 20 to 39 of row 30.
        const auto pixelsOf = [&](QRectF area) {
            std::vector<int> grey;
            const QRect pixels = paragraph->mapRectToScene(area).toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    grey.push_back(qGray(frame.pixel(x, y)));
                }
            }
            return grey;
        };
        const auto brightestIn = [&](QRectF area) { return std::ranges::max(pixelsOf(area)); };
        // The share of pixels brighter than 64 out of 255. On the black background this counts
        // text and underline but not the faint edges of smoothed glyphs.
        const auto litShareOf = [&](QRectF row) {
            const std::vector<int> grey = pixelsOf(row);
            return double(std::ranges::count_if(grey, [](int g) { return g > 0x40; })) /
                   double(grey.size());
        };
        // The address is drawn lighter than the plain text and underlined: one row under its
        // first line is lit all along it, in its colour; that row under "Help:" is not.
        QVERIFY(brightestIn(box) > brightestIn({0, 0, box.left() - 4, 11}));
        int underline = -1;
        // Looks for the first row that is lit from end to end. Row 11 is included although the
        // line's own rows are 0 to 10, because the underline may lie just below it. One pixel is
        // cut off at both ends, where the underline may cover a pixel in part.
        for (int row = 8; row <= 11 && underline < 0; ++row) {
            if (litShareOf({box.left() + 1, double(row), box.width() - 2, 1}) == 1.0) {
                underline = row;
            }
        }
        QVERIFY(underline >= 0);
        QCOMPARE(brightestIn({box.left() + 1, double(underline), box.width() - 2, 1}),
                 qGray(QColor::fromRgba(0xFF939393).rgb()));
        // Below half and not zero, because the tail of the "p" in "Help:" may cross this row.
        QVERIFY(litShareOf({0, double(underline), box.left() - 6, 1}) < 0.5);

        host.driver().tapAt(paragraph->mapToScene(box.center()));
        QCOMPARE(view->property("tapped").toStringList(), QStringList{anchor});
    }

    // A right-to-left paragraph keeps to the right edge and its links are found where drawn.
    void rightToLeftTextKeepsToTheRight() {
        // The sentence starts on the right with the words that toggle, and the link follows to
        // their left.
        HostHarness host({375, 812});
        host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Rectangle { color: 'black'\n"
            "  LinkedParagraph { objectName: 'paragraph'; width: 300;\n"
            "    linked: Links.policyLine('أوافق على [سياسة الخصوصية]') } }");
        QQuickItem* paragraph = host.item(QStringLiteral("paragraph"));
        host.grab(QStringLiteral("linked-paragraph-rtl"));
        const QRectF link = paragraph->property("anchorBoxes").toMap().value("link").toRectF();
        const QRectF toggle = paragraph->property("anchorBoxes").toMap().value("toggle").toRectF();
        QVERIFY(!link.isEmpty() && !toggle.isEmpty());
        // The text has to be much narrower than its 300, or it would touch the right edge whatever
        // its alignment.
        QVERIFY(paragraph->property("contentWidth").toDouble() < 200);
        QCOMPARE(std::round(toggle.right()), 300.0);
        // The link ends where the toggle begins, give or take half a pixel.
        QVERIFY(link.right() <= toggle.left() + 0.5);
    }

    // Texts that would change their width if they were parsed: tags would vanish, "&amp;" would
    // shrink to one character, and two spaces would collapse into one.
    void hostTextIsNeverReadAsMarkup_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("tags") << QStringLiteral("<b>bold</b> and <i>x</i>");
        QTest::newRow("entities") << QStringLiteral("&amp; &lt; fish & chips");
        QTest::newRow("image tag") << QStringLiteral("<img src='x.png'> spaces  kept");
    }
    void hostTextIsNeverReadAsMarkup() {
        QFETCH(QString, text);
        HostHarness host({375, 812});
        // Neither text may wrap, as the widths are compared as single lines: the footer gets a
        // width of 1000 and the plain text has wrapping off.
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Item { property string text\n"
            "  FooterWithUrls { objectName: 'footer'; width: 1000; text: parent.text }\n"
            "  StyledText { objectName: 'plain'; y: 100; textStyle: TextStyles.footer; wrapMode: "
            "Text.NoWrap;"
            "          text: parent.text } }");
        // Set as a property and not written into the QML source, where the quotes of the image tag
        // would end the string.
        view->setProperty("text", text);
        host.renderFrame();
        // Rendered literally, the rich paragraph is exactly as wide as the same text shown plain.
        const double rich = host.item(QStringLiteral("footerText"))->implicitWidth();
        const double plain = host.item(QStringLiteral("plain"))->implicitWidth();
        QVERIFY2(std::abs(rich - plain) < 1.0,
                 qPrintable(QStringLiteral("%1 vs %2").arg(rich).arg(plain)));
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
int main(int argc, char** argv) {
    return runUiTest<LinkedTextTest>(argc, argv);
}

#include "linked_text_test.moc"
