#include <QColor>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include "core/screen_registry.h"
#include "host_harness.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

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
    void policyLineTapsToggleOrLinkOrNothing() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(kPolicyView);
        QQuickItem* line = host.item(QStringLiteral("policy"));
        line->setProperty("text", QStringLiteral("I accept the [terms] today"));
        host.settle();
        QQuickItem* sentence = host.item(QStringLiteral("policyText"));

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
        const double textEnd = box.left() + sentence->property("contentWidth").toDouble();
        host.driver().tapAt({textEnd - 3, box.top() + 8});
        QCOMPARE(view->property("toggles").toInt(), 1);
        QCOMPARE(view->property("links").toInt(), 1);

        host.driver().tap(QStringLiteral("policyBox"));
        QCOMPARE(view->property("toggles").toInt(), 2);
    }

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
        QCOMPARE(host.item(QStringLiteral("policyError")), nullptr);

        line->setProperty("error", QStringLiteral("Please accept the policy"));
        host.renderFrame();
        QCOMPARE(borderOf(box), QColor::fromRgba(0xFFFC5555));
        const QQuickItem* sentence = host.item(QStringLiteral("policyText"));
        const QQuickItem* error = host.item(QStringLiteral("policyError"));
        QVERIFY(error != nullptr);
        const QRectF sentenceBox =
            sentence->mapRectToScene(QRectF(0, 0, sentence->width(), sentence->height()));
        const QRectF errorBox =
            error->mapRectToScene(QRectF(0, 0, error->width(), error->height()));
        QCOMPARE(errorBox.top() - sentenceBox.bottom(), 5.0);
        QCOMPARE(sentenceBox.left() - box->mapToScene(QPointF(box->width(), 0)).x(), 10.0);
        QCOMPARE(error->property("color").value<QColor>(), QColor::fromRgba(0xFFFC5555));
        host.grab(QStringLiteral("policy-line-error"));

        line->setProperty("error", QString());
        QCOMPARE(borderOf(box), QColor(Qt::white));
        QCOMPARE(host.item(QStringLiteral("policyError")), nullptr);
    }

    void footerReportsTheAddressWithoutItsFullStop() {
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Rectangle { color: 'black'; property var tapped: []\n"
            "  FooterWithUrls { objectName: 'footer'; x: 24; y: 100; width: parent.width - 48\n"
            "    text: 'Terms at tavrin.com/terms. Help: https://help.tavrin.com?a=1&b=2'\n"
            "    onUrlTapped: address => parent.tapped = parent.tapped.concat([address]) } }");
        QQuickItem* text = host.item(QStringLiteral("footerText"));
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 10);
        QCOMPARE(text->property("color").value<QColor>(), QColor::fromRgba(0xFF888888));
        for (const auto& [link, point] : anchorsAlong(text, 5)) {
            host.driver().tapAt(point);
        }
        QCOMPARE(view->property("tapped").toStringList(),
                 (QStringList{QStringLiteral("tavrin.com/terms"),
                              QStringLiteral("https://help.tavrin.com?a=1")}));
        host.grab(QStringLiteral("footer"));
    }

    void hostTextIsNeverReadAsMarkup_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("tags") << QStringLiteral("<b>bold</b> and <i>x</i>");
        QTest::newRow("entities") << QStringLiteral("&amp; &lt; fish & chips");
        QTest::newRow("image tag") << QStringLiteral("<img src='x.png'> spaces  kept");
    }
    void hostTextIsNeverReadAsMarkup() {
        QFETCH(QString, text);
        HostHarness host({375, 812});
        QQuickItem* view = host.showQml(
            "import QtQuick\nimport Sdkui\n"
            "Item { property string text\n"
            "  FooterWithUrls { objectName: 'footer'; width: 1000; text: parent.text }\n"
            "  StyledText { objectName: 'plain'; y: 100; textStyle: TextStyles.footer; wrapMode: "
            "Text.NoWrap;"
            "          text: parent.text } }");
        view->setProperty("text", text);
        host.renderFrame();
        // Rendered literally, the rich paragraph is exactly as wide as the same text shown plain.
        const double rich = host.item(QStringLiteral("footerText"))->implicitWidth();
        const double plain = host.item(QStringLiteral("plain"))->implicitWidth();
        QVERIFY2(std::abs(rich - plain) < 1.0,
                 qPrintable(QStringLiteral("%1 vs %2").arg(rich).arg(plain)));
    }
};

int main(int argc, char** argv) {
    return runUiTest<LinkedTextTest>(argc, argv);
}

#include "linked_text_test.moc"
