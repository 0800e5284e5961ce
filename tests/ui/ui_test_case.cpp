#include "ui_test_case.h"

#include <QRegularExpression>

namespace sdkui {

namespace {

// The log of Qt Test, behind the filter below.
QtMessageHandler testLog = nullptr;

// Qt warns when a face without a complex script's OpenType tables (the module's Latin face, or
// the colour emoji face that comes next, for Devanagari) hands that script to the next fallback;
// the text is drawn all the same (the scripts test checks its glyphs), so that warning is passed
// over and every other still fails a test.
void passOverOpenTypeNotice(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    static const QRegularExpression notice(
        QStringLiteral(
            "^OpenType support missing for \"(Sdkui Inter[A-Za-z ]*|Noto Color Emoji)\", "
            "script \\d+$"),
        QRegularExpression::CaseInsensitiveOption);
    if (type == QtWarningMsg && notice.match(message.trimmed()).hasMatch()) {
        return;
    }
    testLog(type, context, message);
}

}  // namespace

void UiTestCase::init() {
    // Over Qt Test's own log, which exists once the tests run.
    if (testLog == nullptr) {
        testLog = qInstallMessageHandler(passOverOpenTypeNotice);
    }
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

}  // namespace sdkui
