#include "ui_test_case.h"

#include <QRegularExpression>

namespace sdkui {

namespace {

// The log of Qt Test, behind the filter below.
QtMessageHandler testLog = nullptr;

// Qt warns when a face without a complex script's OpenType tables (the module's Latin face, for
// Devanagari) hands that script to its fallback; the text is drawn all the same (the scripts test
// checks its glyphs), so that one warning is passed over and every other still fails a test.
void passOverOpenTypeNotice(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtWarningMsg &&
        message.trimmed().startsWith(QStringLiteral("OpenType support missing for \"Inter\""))) {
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
