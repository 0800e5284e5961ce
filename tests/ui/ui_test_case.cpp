#include "ui_test_case.h"

#include <QRegularExpression>

#include "core/host.h"

namespace sdkui {

void UiTestCase::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void UiTestCase::cleanup() {
    QVERIFY(Host::callHandlers().empty());
}

}  // namespace sdkui
