/*
 * Paints a two-colour gradient over the whole item. Every setter passes through one
 * compare-and-store helper, whose signal notifies bindings and, through the constructor's
 * connection, schedules the repaint.
 */
#include "linear_shade.h"

#include <QLinearGradient>
#include <QPainter>

namespace sdkui {

LinearShade::LinearShade(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &LinearShade::shadeChanged, this, [this] { update(); });
}

template <typename Value>
void LinearShade::change(Value& field, const Value& value) {
    // Storing an equal value emits nothing, so a binding that comes out the same costs no repaint.
    if (field != value) {
        field = value;
        emit shadeChanged();
    }
}

void LinearShade::setX1(qreal x) {
    change(x1_, x);
}

void LinearShade::setY1(qreal y) {
    change(y1_, y);
}

void LinearShade::setX2(qreal x) {
    change(x2_, x);
}

void LinearShade::setY2(qreal y) {
    change(y2_, y);
}

void LinearShade::setStartColour(const QColor& colour) {
    change(startColour_, colour);
}

void LinearShade::setEndColour(const QColor& colour) {
    change(endColour_, colour);
}

void LinearShade::paint(QPainter* painter) {
    QLinearGradient gradient(x1_, y1_, x2_, y2_);
    gradient.setColorAt(0, startColour_);
    gradient.setColorAt(1, endColour_);
    painter->fillRect(boundingRect(), gradient);
}

}  // namespace sdkui
