#include "ui_test_case.h"

#include <QRegularExpression>

namespace sdkui {

void UiTestCase::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

}  // namespace sdkui
