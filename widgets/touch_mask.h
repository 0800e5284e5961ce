#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace sdkui {

// The containment mask of a tappable area: a point counts only where it lands on a part of the
// target that takes touches itself (a picture, a text, a filled or bordered box, by its shape:
// a round box only inside its corners' curves), never on empty margins and gaps between them.
class TouchMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* area MEMBER area_ FINAL)
    Q_PROPERTY(QQuickItem* target MEMBER target_ FINAL)

public:
    using QObject::QObject;

    // point is in the area's coordinates.
    Q_INVOKABLE [[nodiscard]] bool contains(const QPointF& point) const;

private:
    QPointer<QQuickItem> area_;
    QPointer<QQuickItem> target_;
};

}  // namespace sdkui
