#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>

namespace sdkui {

// Base of every UI test class: any warning (a QML one included) fails the test.
class UiTestCase : public QObject {
    Q_OBJECT

private slots:
    void init();
};

// An item's box in window coordinates.
[[nodiscard]] inline QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A colour property of an item, and the border colour of a rectangle.
[[nodiscard]] inline QColor colourOf(const QQuickItem* item, const char* property = "color") {
    return item->property(property).value<QColor>();
}

[[nodiscard]] inline QColor borderOf(const QQuickItem* item) {
    return item->property("border").value<QObject*>()->property("color").value<QColor>();
}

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
