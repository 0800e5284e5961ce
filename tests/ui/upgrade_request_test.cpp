/*
 * Drives the legacy upgrade request screen from outside: it feeds in state as a host would, taps
 * and types into the window, then reads back item geometry, colours and recorded calls. The
 * helpers build on one another: showForm starts the screen from kForm plus a test's own changes,
 * setState merges later changes, typeInto sends key events, and submissions filters the host's
 * call log. Each test makes its own HostHarness and so starts from a fresh form. Items are looked
 * up again after a merge, because a merge can add or remove them, and a lookup that finds nothing
 * gives nullptr.
 */
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include "core/console.h"
#include "host_harness.h"
#include "text_sets.h"
#include "ui_test_case.h"

using namespace sdkui;

namespace {

// Keys such as imagepath, emailerror, doneheading, loading and policychecked are left out, so the
// plain form opens without a picture, an error or a tick; tests add them later.
const Value::Map kForm{
    {"logo", "assets/images/tavrinlogo.png"},
    {"heading", "Upgrade your game"},
    {"email", "E-mail address"},
    {"emailplaceholder", "you@example.com"},
    {"receiptheading", "Receipt"},
    {"receiptbutton", "Choose a picture"},
    {"receiptdescription", "A screenshot of the receipt. "},
    {"receiptlink", "Where?"},
    {"transactionidheading", "Transaction ID"},
    {"transactioniddescription", "On the receipt."},
    {"detailsheading", "Anything else?"},
    {"policy", "I agree to the [Privacy Policy]."},
    {"submit", "Send request"},
    {"requiredstring", "required"},
};

// The changes are appended after kForm's entries and replace nothing, so a key that kForm already
// holds would stand in the map twice; the tests here pass only new keys. The initial state is set
// before start, so that the answer is ready when the screen opens.
void showForm(HostHarness& host, Value::Map changes = {}) {
    Value::Map map = kForm;
    map.insert(map.end(), changes.begin(), changes.end());
    host.answerInitialState("LegacyUpgradeRequestScreen", std::move(map));
    host.start("/legacyupgraderequest");
    host.settle();
    host.renderFrame();
}

// The call's result is not looked at, so a merge that fails, as one test sends, passes through
// here like any other.
void setState(HostHarness& host, Value::Map changes) {
    (void)host.call("LegacyUpgradeRequestScreen.setState", std::move(changes));
    // Draws a frame so that the caller reads items and sizes as they are after the merge.
    host.renderFrame();
}

// Real key events into the window, one key a character.
void typeKeys(HostHarness& host, const QString& text) {
    // toLatin1 gives 0 for a character outside Latin-1, so only Latin-1 text can be typed this
    // way. The keys go to whatever has the focus in the window.
    for (const QChar c : text) {
        QTest::keyClick(&host.window(), c.toLatin1());
    }
}

// Focuses a field by a tap, as a player does, and types.
void typeInto(HostHarness& host, const char* field, const QString& text) {
    // The input carries the field's name with "Input" added: emailField is tapped as
    // emailFieldInput. If the tap fails, QVERIFY marks the test failed and leaves this helper
    // before a key is sent.
    QVERIFY(host.driver().tap(QLatin1String(field) + QLatin1String("Input")));
    typeKeys(host, text);
}

// Settles first, so that calls still under way reach the log. The log is read but not cleared: the
// result holds every submission since the host was made, oldest first.
std::vector<MethodCall> submissions(HostHarness& host) {
    host.settle();
    std::vector<MethodCall> sent;
    for (const auto& call : host.calls()) {
        if (call.method == "submit") {
            sent.push_back(call);
        }
    }
    return sent;
}

QColor borderOfField(HostHarness& host, const char* field) {
    return borderOf(host.item(QLatin1String(field)));
}

// QImage takes the file format from the name's ending, so the name must end in one it can write,
// such as .png.
QString writePicture(const QTemporaryDir& folder, const char* name, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(QLatin1String(name));
    picture.save(path);
    return path;
}

}  // namespace

// "/legacyupgraderequest" through the wire and real key events: the submission, the borders, the
// receipt picture, the tick's two writers, the done view, the keyboard and both layouts.
class UpgradeRequestTest : public UiTestCase {
    Q_OBJECT

private slots:
    // The first tap sends the untouched form, so empty fields and a missing tick do not hold a
    // submission back. The list runs e-mail, receipt path, details, tick, transaction ID: GPA.33
    // is typed second but sent last.
    void submissionsCarryTheFiveValuesInOrder() {
        HostHarness host({375, 812});
        showForm(host);
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        typeInto(host, "emailField", QStringLiteral("player@tavrin.com"));
        typeInto(host, "transactionField", QStringLiteral("GPA.33"));
        typeInto(host, "detailsField", QStringLiteral("Bought in 2019"));
        QVERIFY(host.driver().tap(QStringLiteral("policyBox")));
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        QCOMPARE(
            submissions(host),
            (std::vector<MethodCall>{{"submit", Value::List{"", "", "", false, ""}},
                                     {"submit", Value::List{"player@tavrin.com", "",
                                                            "Bought in 2019", true, "GPA.33"}}}));
    }

    // Each field goes from empty to filled, emptied and filled again: grey, amber, grey, amber.
    // The final "b" stays in all three, so the later checks can tell an error's red from the amber
    // of a filled field.
    void bordersFollowEveryKeystrokeAndError() {
        HostHarness host({375, 812});
        showForm(host);
        // fromRgba reads the top byte as alpha, which the QColor constructor taking a QRgb would
        // ignore; the half transparent fill checked at the end depends on that.
        const QColor grey = QColor::fromRgba(0xFF505050);
        const QColor amber = QColor::fromRgba(0xFFFFAB00);
        const QColor red = QColor::fromRgba(0xFFFC5555);
        for (const char* field : {"emailField", "transactionField", "detailsField"}) {
            QCOMPARE(borderOfField(host, field), grey);
            typeInto(host, field, QStringLiteral("a"));
            QCOMPARE(borderOfField(host, field), amber);
            QTest::keyClick(&host.window(), Qt::Key_Backspace);
            QCOMPARE(borderOfField(host, field), grey);
            typeKeys(host, QStringLiteral("b"));
        }
        setState(host, {{"emailerror", "Unknown address"}, {"detailserror", "Too short"}});
        QCOMPARE(borderOfField(host, "emailField"), red);
        QCOMPARE(borderOfField(host, "detailsField"), red);
        // This field holds text like the others but got no error in the merge, so it alone stays
        // amber.
        QCOMPARE(borderOfField(host, "transactionField"), amber);
        QCOMPARE(host.rect("emailLineError").top() - host.rect("emailField").bottom(), 5.0);
        // An empty error text counts as no error: the border returns to amber, as the "b" is still
        // there, and the error line's item is gone, not just blank.
        setState(host, {{"emailerror", ""}});
        QCOMPARE(borderOfField(host, "emailField"), amber);
        QCOMPARE(host.item(QStringLiteral("emailLineError")), nullptr);
        QCOMPARE(colourOf(host.item(QStringLiteral("emailField")), "color"),
                 QColor::fromRgba(0x80000000));
    }

    // Follows one receipt through a large picture, a small one, an unreadable file and none. The
    // 400x300 picture is halved to 200x150 and keeps its 4:3 shape, while the 100x50 one is shown
    // at its own size.
    void theReceiptPictureIsReadOnceAndFitted() {
        QTemporaryDir folder;
        const QString big = writePicture(folder, "big.png", {400, 300});
        const QString small = writePicture(folder, "small.png", {100, 50});
        // A text file with a picture's name: the path exists but the content cannot be decoded.
        QFile text(folder.filePath(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();

        HostHarness host({375, 812});
        showForm(host);
        QVERIFY(host.item(QStringLiteral("receiptButton")) != nullptr);
        setState(host, {{"imagepath", big.toStdString()}});
        QTRY_VERIFY(host.item(QStringLiteral("receiptPicture")) != nullptr);
        host.renderFrame();
        QCOMPARE(host.rect("receiptPicture").size(), QSizeF(200, 150));
        QCOMPARE(colourOf(host.item(QStringLiteral("receiptBox"))), QColor(Qt::white));
        host.grab(QStringLiteral("legacyupgraderequest-picture"));

        // The same path again is not read again: the picture stays though the file is gone.
        QVERIFY(QFile::remove(big));
        // The heading changes along with the repeated path, so the merge does alter the screen. A
        // second read would now find no file, and the wait below gives such a failure time to
        // show.
        setState(host, {{"imagepath", big.toStdString()}, {"heading", "Again"}});
        HostHarness::settle(100);
        QVERIFY(host.item(QStringLiteral("receiptPicture")) != nullptr);

        setState(host, {{"imagepath", small.toStdString()}});
        QTRY_COMPARE(host.rect("receiptPicture").size(), QSizeF(100, 50));  // never enlarged

        setState(host, {{"imagepath", text.fileName().toStdString()}});
        QTRY_VERIFY(host.item(QStringLiteral("receiptUnreadable")) != nullptr);
        // Exactly one line, naming this file, so neither of the readable pictures has logged
        // anything.
        QCOMPARE(host.console().size(), 1u);
        QVERIFY(host.console()[0].find("notes.png") != std::string::npos);

        // An empty path takes the box away and brings the button back. Tapping it and then
        // submitting makes these the last two calls, hence the picker at size minus two, and the
        // second submitted value is empty again.
        setState(host, {{"imagepath", ""}});
        QCOMPARE(host.item(QStringLiteral("receiptBox")), nullptr);
        QVERIFY(host.driver().tap(QStringLiteral("receiptButton")));
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        host.settle();
        QCOMPARE(host.calls()[host.calls().size() - 2], (MethodCall{"pickproof", nullptr}));
        QCOMPARE(*submissions(host).back().argument.as<Value::List>()->at(1).as<std::string>(), "");
    }

    // The host ticks the box, the tap clears it, and the first submission carries false. The host
    // then sends true once more, the same value as before, and it must still override the tap. The
    // tick is the fourth value, index 3.
    void theTickHasTwoWritersAndTheLastWins() {
        HostHarness host({375, 812});
        showForm(host);
        setState(host, {{"policychecked", true}});
        QVERIFY(host.driver().tap(QStringLiteral("policyBox")));
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        setState(host, {{"policychecked", true}});
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        const auto sent = submissions(host);
        QCOMPARE(sent.size(), 2u);
        QCOMPARE(sent[0].argument.as<Value::List>()->at(3), Value(false));
        QCOMPARE(sent[1].argument.as<Value::List>()->at(3), Value(true));
    }

    // The typed address must outlast a merge with a number where the form takes text, the done
    // view, in which the field does not exist, and the return to the form, which an empty
    // doneheading brings about.
    void typingSurvivesTheDoneViewFailedMergesAndBusyState() {
        HostHarness host({375, 812});
        showForm(host);
        typeInto(host, "emailField", QStringLiteral("kept@tavrin.com"));
        setState(host, {{"email", 5}});  // a failed merge
        setState(host, {{"doneheading", "Request sent"}, {"donesubheading", "Thanks."}});
        QCOMPARE(host.item(QStringLiteral("emailField")), nullptr);
        QCOMPARE(host.item(QStringLiteral("doneHeading"))->property("text").toString(),
                 QStringLiteral("Request sent"));
        host.grab(QStringLiteral("legacyupgraderequest-done"));
        setState(host, {{"doneheading", ""}, {"loading", true}});
        QCOMPARE(host.item(QStringLiteral("emailFieldInput"))->property("text").toString(),
                 QStringLiteral("kept@tavrin.com"));
        QVERIFY(host.driver().tap(QStringLiteral("submitButton")));
        QVERIFY(submissions(host).empty());  // busy: the tap is ignored
        QVERIFY(host.item(QStringLiteral("submitButton"))->property("loading").toBool());
    }

    // The wide layout starts above a width of 800, so the rows at 800 and 801 pin the limit from
    // both sides. The 768x1024 tablet is narrow upright and wide when turned.
    void layoutsAtTheBoundary_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("wide");
        QTest::newRow("320x568") << QSizeF(320, 568) << false;
        QTest::newRow("375x812") << QSizeF(375, 812) << false;
        QTest::newRow("768x1024") << QSizeF(768, 1024) << false;
        QTest::newRow("800 narrow") << QSizeF(800, 900) << false;
        QTest::newRow("801 wide") << QSizeF(801, 900) << true;
        QTest::newRow("1024x768") << QSizeF(1024, 768) << true;
    }
    void layoutsAtTheBoundary() {
        QFETCH(QSizeF, size);
        QFETCH(bool, wide);
        HostHarness host(size.toSize());
        showForm(host);
        const QRectF content = host.rect("upgradeContent");
        const QRectF column = host.rect("upgradeColumn");
        if (wide) {
            QCOMPARE(column.width(), 450.0);
            QCOMPARE(host.item(QStringLiteral("upgradeLogo")), nullptr);
            const QRectF logo = host.rect("upgradeWideLogo");
            QCOMPARE(logo.width(), 137.0);
            QCOMPARE(column.left() - logo.right(), 20.0);
            QCOMPARE(logo.top(), column.top());
            QCOMPARE(column.top() - content.top(), 100.0);
            // The content as a whole is centred in the view, not the column, which stands to the
            // right of the logo.
            QCOMPARE(content.center().x(), size.width() / 2);
        } else {
            // Below a width of 375 the sides take 10 together, otherwise 48, and the column stops
            // at 400. So 320 gives 310, 375 gives 327, and 768 gives 400 instead of 720.
            QCOMPARE(column.width(),
                     std::min(400.0, size.width() - (size.width() < 375 ? 10 : 48)));
            QCOMPARE(host.rect("upgradeLogo").top(), column.top());
            QCOMPARE(host.rect("upgradeHeading").top() - host.rect("upgradeLogo").bottom(), 20.0);
        }
        host.grab(QStringLiteral("legacyupgraderequest-") +
                  QString::fromLatin1(QTest::currentDataTag()));
    }

    // Gaps are measured from one item's edge to the next one's, so they hold whatever height the
    // font gives a line. A description adds a step: 5 below the title, then 15 to the field.
    void formLinesKeepTheirGaps() {
        HostHarness host({375, 812});
        showForm(host);
        const QRectF bar = host.rect("emailLineBar");
        const QRectF title = host.rect("emailLineTitle");
        QCOMPARE(bar.size(), QSizeF(16, 4));
        QCOMPARE(title.left() - bar.right(), 8.0);
        QCOMPARE(host.rect("emailLineRequired").left() - title.right(), 8.0);
        QCOMPARE(host.rect("emailField").top() - title.bottom(), 5.0);
        QCOMPARE(
            host.rect("transactionDescription").top() - host.rect("transactionLineTitle").bottom(),
            5.0);
        QCOMPARE(host.rect("transactionField").top() - host.rect("transactionDescription").bottom(),
                 15.0);
        // The details line is the one without the required mark.
        QCOMPARE(host.item(QStringLiteral("detailsLineRequired")), nullptr);
        QCOMPARE(host.rect("detailsLineTitle").top() - host.rect("transactionField").bottom(),
                 30.0);
    }

    // With 300 of 568 covered, the field must end at 268 or higher and still start inside the
    // view. It gets the focus before the keyboard height is set, as it is the focused field that
    // is moved.
    void theFocusedFieldRisesAboveTheKeyboard() {
        HostHarness host({320, 568});
        showForm(host);
        QVERIFY(host.driver().tap(QStringLiteral("detailsFieldInput")));
        host.module().setKeyboardHeight(300);
        HostHarness::settle(50);
        host.renderFrame();
        const QRectF field = host.rect("detailsField");
        QVERIFY2(field.bottom() <= 568 - 300 && field.top() >= 0,
                 qPrintable(QStringLiteral("%1..%2").arg(field.top()).arg(field.bottom())));
        host.grab(QStringLiteral("legacyupgraderequest-keyboard"));
    }

    // Text of several lines is set through the property, because Return ends editing and so cannot
    // type a line break. Texts with 20 and 40 breaks both exceed the limit and must give the same
    // height.
    void theDetailsFieldGrowsToEightLinesThenScrolls() {
        HostHarness host({375, 812});
        showForm(host);
        const double oneLine = host.rect("detailsField").height();
        typeInto(host, "detailsField", QStringLiteral("line"));
        for (int i = 0; i < 3; ++i) {
            host.item(QStringLiteral("detailsFieldInput"))
                ->setProperty("text", QStringLiteral("line\nline\nline"));
        }
        QVERIFY(host.rect("detailsField").height() > oneLine);
        host.item(QStringLiteral("detailsFieldInput"))
            ->setProperty("text", QStringLiteral("x\n").repeated(20));
        const double eight = host.rect("detailsField").height();
        host.item(QStringLiteral("detailsFieldInput"))
            ->setProperty("text", QStringLiteral("x\n").repeated(40));
        QCOMPARE(host.rect("detailsField").height(), eight);
        // Its action key ends editing instead of adding a line.
        QTest::keyClick(&host.window(), Qt::Key_Return);
        QVERIFY(!host.item(QStringLiteral("detailsFieldInput"))->hasActiveFocus());
    }

    // A state map that changes every text sets each shown one once, and no hidden one.
    void aStateMapSetsOnlyTheShownTextsThatChanged() {
        HostHarness host({375, 812});
        showForm(host, {{"transactionidplaceholder", "ABC"}, {"detailsplaceholder", "Optional"}});
        // Made after the form is shown, so that only what the merge sets is counted.
        TextSets texts(host.item(QStringLiteral("LegacyUpgradeRequestScreen")));
        Value::Map changed;
        for (const auto& [key, value] : kForm) {
            // The logo is a picture path, not a shown text, so it keeps its value.
            if (const auto* text = value.as<std::string>();
                text != nullptr && *key.as<std::string>() != "logo") {
                changed.emplace_back(key, *text + " again");
            }
        }
        changed.emplace_back("transactionidplaceholder", "DEF");
        changed.emplace_back("detailsplaceholder", "Anything");
        setState(host, changed);
        // The names do not match the keys one to one. The requiredstring key sets three labels,
        // the receipt and submit buttons each add a buttonLabel, and receiptdescription and
        // receiptlink together set receiptDescription once.
        QCOMPARE(texts.take(),
                 QStringList({"buttonLabel", "buttonLabel", "detailsFieldPlaceholder",
                              "detailsLineTitle", "emailFieldPlaceholder", "emailLineRequired",
                              "emailLineTitle", "policyText", "receiptDescription",
                              "receiptLineRequired", "receiptLineTitle", "transactionDescription",
                              "transactionFieldPlaceholder", "transactionLineRequired",
                              "transactionLineTitle", "upgradeHeading"}));
    }

    void fieldsAreNamedForAssistiveTools() {
        HostHarness host({375, 812});
        showForm(host, {{"emailerror", "Unknown address"}});
        // Kept in a local because as() gives a pointer into it, which the loop walks.
        const Value items = host.driver().inspect();
        for (const auto& item : *items.as<Value::List>()) {
            if (*item.find("objectName") == Value("emailFieldInput")) {
                QCOMPARE(*item.find("role"), Value("EditableText"));
                QCOMPARE(*item.find("name"), Value("E-mail address"));
                return;
            }
        }
        // Reached only if no listed item is the e-mail input, as the match returns from inside the
        // loop.
        QFAIL("the e-mail field is not shown");
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included below it.
int main(int argc, char** argv) {
    return runUiTest<UpgradeRequestTest>(argc, argv);
}

#include "upgrade_request_test.moc"
