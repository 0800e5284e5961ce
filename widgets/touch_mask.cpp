/*
 * Decides whether a point lands on something drawn. contains() converts it to scene coordinates,
 * and hits() searches the target's item tree depth first, stopping at the first match.
 */
#include "touch_mask.h"

#include <QColor>

#include "core/touch_shape.h"

namespace sdkui {

namespace {

bool takesTouches(const QQuickItem& item) {
    // inherits() compares class names at run time, as Qt has no public headers for these types;
    // derived types match too.
    if (item.inherits("QQuickImage") || item.inherits("QQuickText")) {
        return true;
    }
    if (item.inherits("QQuickRectangle")) {
        if (item.property("color").value<QColor>().alpha() > 0) {
            return true;
        }
        const auto* border = item.property("border").value<QObject*>();
        return border != nullptr && border->property("width").toReal() > 0 &&
               border->property("color").value<QColor>().alpha() > 0;
    }
    return false;
}

bool hits(const QQuickItem& item, QPointF scenePoint) {
    // An invisible item rules out its whole subtree.
    if (!item.isVisible()) {
        return false;
    }
    if (takesTouches(item)) {
        // Mapping into each item's own coordinates accounts for its scale and rotation.
        const QPointF point = item.mapFromScene(scenePoint);
        const double radius =
            item.inherits("QQuickRectangle") ? item.property("radius").toReal() : 0.0;
        if (insideRoundedBox(item.width(), item.height(), radius, point.x(), point.y())) {
            return true;
        }
    }
    // Children are tried even when the point misses this item, as they may extend beyond it.
    const auto children = item.childItems();
    return std::any_of(children.begin(), children.end(),
                       [scenePoint](const QQuickItem* child) { return hits(*child, scenePoint); });
}

}  // namespace

bool TouchMask::contains(const QPointF& point) const {
    if (area_ == nullptr || target_ == nullptr) {
        return false;
    }
    return hits(*target_, area_->mapToScene(point));
}

}  // namespace sdkui
