#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace sdkui {

// Fills the item with a linear gradient from one colour at (x1, y1) to another at (x2, y2) (padded
// beyond both), painted once into a picture of the item's own and again only when it changes.
// For Qt Quick's software renderer, which repaints only the parts of a frame that changed, but
// a Shape wherever anything under or over it changed.
class LinearShade : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // From (x1, y1) to (x2, y2), as Qt's own LinearGradient of a shape.
    Q_PROPERTY(qreal x1 MEMBER x1_ WRITE setX1 NOTIFY shadeChanged FINAL)
    Q_PROPERTY(qreal y1 MEMBER y1_ WRITE setY1 NOTIFY shadeChanged FINAL)
    Q_PROPERTY(qreal x2 MEMBER x2_ WRITE setX2 NOTIFY shadeChanged FINAL)
    Q_PROPERTY(qreal y2 MEMBER y2_ WRITE setY2 NOTIFY shadeChanged FINAL)
    Q_PROPERTY(
        QColor startColour MEMBER startColour_ WRITE setStartColour NOTIFY shadeChanged FINAL)
    Q_PROPERTY(QColor endColour MEMBER endColour_ WRITE setEndColour NOTIFY shadeChanged FINAL)

public:
    explicit LinearShade(QQuickItem* parent = nullptr);

    void setX1(qreal x);
    void setY1(qreal y);
    void setX2(qreal x);
    void setY2(qreal y);
    void setStartColour(const QColor& colour);
    void setEndColour(const QColor& colour);

    void paint(QPainter* painter) override;

signals:
    void shadeChanged();

private:
    template <typename Value>
    void change(Value& field, const Value& value);

    qreal x1_ = 0;
    qreal y1_ = 0;
    qreal x2_ = 0;
    qreal y2_ = 0;
    QColor startColour_;
    QColor endColour_;
};

}  // namespace sdkui
