/*
 * Lays out child items inside margins worked out from the viewport's insets. Viewport and parent
 * changes recompute the margins, while changes of margins, size or children call polish(), so Qt
 * runs updatePolish() once before the next frame however many came. That pass sets this item's
 * implicit size and the children's geometry together.
 */
#include "safe.h"

#include <QQmlEngine>

#include "core/screen_frame.h"
#include "host/viewport.h"

namespace sdkui {

Safe::Safe(QQuickItem* parent) : QQuickItem(parent) {}

void Safe::componentComplete() {
    QQuickItem::componentComplete();
    if (auto* engine = qmlEngine(this)) {
        viewport_ = Viewport::create(engine, nullptr);
        connect(viewport_, &Viewport::changed, this, &Safe::updateMargins);
    }
    updateMargins();
}

void Safe::updateMargins() {
    // Null until componentComplete() has found an engine; the margins then keep their values.
    if (viewport_ == nullptr) {
        return;
    }
    bool nested = false;
    // A Safe anywhere up the parent chain counts, not just the direct parent.
    for (const QQuickItem* item = parentItem(); item != nullptr && !nested;
         item = item->parentItem()) {
        nested = qobject_cast<const Safe*>(item) != nullptr;
    }
    const Insets insets{viewport_->insetLeft(), viewport_->insetTop(), viewport_->insetRight(),
                        viewport_->insetBottom()};
    const Insets margins = safeMargins(insets, viewport_->smallScreen(), nested);
    if (margins == Insets{left_, top_, right_, bottom_}) {
        return;
    }
    left_ = margins.left;
    top_ = margins.top;
    right_ = margins.right;
    bottom_ = margins.bottom;
    polish();
    emit marginsChanged();
}

void Safe::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        connect(value.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved elsewhere would go on triggering layouts here.
        disconnect(value.item, nullptr, this, nullptr);
    } else if (change == ItemParentHasChanged && isComponentComplete()) {
        updateMargins();
    }
    QQuickItem::itemChange(change, value);
}

void Safe::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void Safe::updatePolish() {
    double childWidth = 0;
    double childHeight = 0;
    const auto children = childItems();
    for (const QQuickItem* child : children) {
        // Implicit sizes are read because the actual ones are assigned below from this item's own
        // size.
        childWidth = std::max(childWidth, child->implicitWidth());
        childHeight = std::max(childHeight, child->implicitHeight());
    }
    // With side margins of 16, a child 100 wide gives an implicit width of 132; an item only 20
    // wide gives its children width 0, not -12.
    setImplicitSize(childWidth + left_ + right_, childHeight + top_ + bottom_);
    const QRectF inner(left_, top_, std::max(0.0, width() - left_ - right_),
                       std::max(0.0, height() - top_ - bottom_));
    for (QQuickItem* child : children) {
        child->setPosition(inner.topLeft());
        child->setSize(inner.size());
    }
}

}  // namespace sdkui
