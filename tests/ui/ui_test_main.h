#pragma once

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

namespace sdkui {

// Runs one Qt Test class headless: offscreen platform, software scene graph, as CI runs it.
template <typename TestClass>
int runUiTest(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace sdkui
