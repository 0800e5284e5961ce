/*
 * Lays children out in one deferred pass. The setters, the children's size and visibility signals
 * and the column's own resizing only request a polish, so several changes before the next frame
 * cost one updatePolish(), which sets widths, measures heights, then places the children. An
 * attached fillWidth reaches the column through its child's parent item.
 */
#include "content_column.h"

#include <QtQml/qqml.h>
#include <algorithm>

namespace sdkui {

namespace {

// Distance from the leading edge: of 40 to spare it gives 0, 20 or 40.
double offset(ContentColumn::Alignment alignment, double room) {
    switch (alignment) {
        case ContentColumn::Alignment::Start:
            return 0;
        case ContentColumn::Alignment::Center:
            return room / 2;
        case ContentColumn::Alignment::End:
            return room;
    }
    return 0;
}

// An item without an implicit height counts with the height it already has.
double heightOf(const QQuickItem& item) {
    return item.implicitHeight() > 0 ? item.implicitHeight() : item.height();
}

// Passing false looks the attached object up without creating one; a child that has none does not
// fill.
bool fillsWidth(QQuickItem* child) {
    const auto* attached = qobject_cast<ContentColumnAttached*>(
        qmlAttachedPropertiesObject<ContentColumn>(child, false));
    return attached != nullptr && attached->fillWidth();
}

}  // namespace

void ContentColumnAttached::setFillWidth(bool fill) {
    if (fill == fillWidth_) {
        return;
    }
    fillWidth_ = fill;
    emit fillWidthChanged();
    // The parent is the item this was attached to. If it is not in a column yet, joining one
    // polishes that column anyway.
    if (auto* item = qobject_cast<QQuickItem*>(parent())) {
        if (auto* column = qobject_cast<ContentColumn*>(item->parentItem())) {
            column->polish();
        }
    }
}

ContentColumn::ContentColumn(QQuickItem* parent) : QQuickItem(parent) {}

ContentColumnAttached* ContentColumn::qmlAttachedProperties(QObject* object) {
    return new ContentColumnAttached(object);
}

void ContentColumn::setVerticalAlignment(Alignment alignment) {
    if (alignment != vertical_) {
        vertical_ = alignment;
        polish();
        emit alignmentChanged();
    }
}

void ContentColumn::setHorizontalAlignment(Alignment alignment) {
    if (alignment != horizontal_) {
        horizontal_ = alignment;
        polish();
        emit alignmentChanged();
    }
}

void ContentColumn::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Otherwise a child moved elsewhere would go on polishing this column.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void ContentColumn::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
    }
}

void ContentColumn::updatePolish() {
    const auto children = childItems();
    const double columnWidth = width();
    // Widths first: a wrapping text's implicit height depends on the width it gets.
    for (QQuickItem* child : children) {
        if (!child->isVisible()) {
            continue;
        }
        // A child that fills the width is never asked for its natural width: for a text that
        // would mean laying it out a second time on every change.
        if (fillsWidth(child)) {
            child->setWidth(columnWidth);
            continue;
        }
        const double natural = child->implicitWidth() > 0 ? child->implicitWidth() : child->width();
        child->setWidth(std::min(natural, columnWidth));
    }
    double total = 0;
    for (const QQuickItem* child : children) {
        if (child->isVisible()) {
            total += heightOf(*child);
        }
    }
    // Set before height() is read below: a column given no explicit height takes this as its
    // height.
    setImplicitHeight(total);

    // A stack of 300 in a height of 500 starts at 100 when centred; one taller than the column
    // starts at 0 and overflows at the bottom.
    double y = offset(vertical_, std::max(0.0, height() - total));
    for (QQuickItem* child : children) {
        if (!child->isVisible()) {
            continue;
        }
        const double childHeight = heightOf(*child);
        child->setHeight(childHeight);
        child->setPosition(QPointF(offset(horizontal_, columnWidth - child->width()), y));
        y += childHeight;
    }
}

}  // namespace sdkui
