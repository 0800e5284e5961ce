#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTest>
#include <utility>
#include <vector>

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

// The devices every screen is checked on: phone (small and notched) and tablet in both
// orientations, with the platform's insets and the safe margins they give.
struct Device {
    QSizeF size;
    QMarginsF insets;
    QMarginsF margins;

    [[nodiscard]] QString name() const {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }
};

inline const Device kDevices[] = {
    {{320, 568}, {}, {5, 5, 5, 5}},
    {{375, 812}, {0, 47, 0, 34}, {24, 47, 24, 34}},
    {{768, 1024}, {0, 24, 0, 20}, {24, 24, 24, 20}},
    {{1024, 768}, {0, 24, 0, 20}, {24, 24, 24, 20}},
};

// One row per device. Columns: size, insets, margins.
inline void addDeviceRows() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QMarginsF>("insets");
    QTest::addColumn<QMarginsF>("margins");
    for (const Device& device : kDevices) {
        QTest::newRow(qPrintable(device.name())) << device.size << device.insets << device.margins;
    }
}

// A child item of a control found by its object name (a button's box, a link's caption).
[[nodiscard]] inline QQuickItem* partOf(const QQuickItem* control, const char* objectName) {
    return control->findChild<QQuickItem*>(QLatin1String(objectName));
}

// Each anchor met along a line of a rich text item, left to right, with a point on it in window
// coordinates.
[[nodiscard]] inline std::vector<std::pair<QString, QPointF>> anchorsAlong(QQuickItem* text,
                                                                           double y) {
    std::vector<std::pair<QString, QPointF>> anchors;
    for (double x = 0; x < text->width(); x += 1) {
        QString link;
        QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                  Q_ARG(qreal, y));
        if (!link.isEmpty() && (anchors.empty() || anchors.back().first != link)) {
            anchors.emplace_back(link, text->mapToScene(QPointF(x + 1, y)));
        }
    }
    return anchors;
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
