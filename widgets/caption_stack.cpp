/*
 * Lays its child items over one another, centred and resting on the bottom edge, and fades them as
 * the pager's page changes. Size changes request a polish, and updatePolish() then places the
 * groups; page changes go straight to updateOpacities(). Adding or removing a child does both.
 */
#include "caption_stack.h"

#include <algorithm>

#include "core/easing.h"

namespace sdkui {

CaptionStack::CaptionStack(QQuickItem* parent) : QQuickItem(parent) {}

void CaptionStack::setPager(Pager* pager) {
    if (pager == pager_) {
        return;
    }
    // Otherwise the old pager's page changes would go on calling updateOpacities().
    if (pager_) {
        disconnect(pager_, nullptr, this, nullptr);
    }
    pager_ = pager;
    if (pager_) {
        connect(pager_, &Pager::pageChanged, this, &CaptionStack::updateOpacities);
    }
    updateOpacities();
    emit pagerChanged();
}

QList<QQuickItem*> CaptionStack::groups() const {
    // A group's index in this list is its page in updateOpacities(), so a Repeater left in would
    // shift the groups after it.
    QList<QQuickItem*> groups = childItems();
    // A Repeater is a child item too, but it is not a group.
    groups.removeIf([](const QQuickItem* item) { return item->inherits("QQuickRepeater"); });
    return groups;
}

void CaptionStack::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemChildAddedChange) {
        connect(value.item, &QQuickItem::widthChanged, this, &QQuickItem::polish);
        connect(value.item, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        polish();
        updateOpacities();
    } else if (change == ItemChildRemovedChange) {
        disconnect(value.item, nullptr, this, nullptr);
        polish();
        updateOpacities();
    }
    QQuickItem::itemChange(change, value);
}

void CaptionStack::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void CaptionStack::updatePolish() {
    const auto all = groups();
    double width = 0;
    double height = 0;
    // Faded-out groups count too, so the implicit size does not jump as pages turn.
    for (const QQuickItem* group : all) {
        width = std::max(width, group->width());
        height = std::max(height, group->height());
    }
    // Set before placing: without an explicit size, the stack's own width and height follow at
    // once, and the loop below reads them.
    setImplicitSize(width, height);
    for (QQuickItem* group : all) {
        // In a 300 by 100 stack, a 200 by 40 group goes to (50, 60); one wider than the stack gets
        // a negative x and overhangs both sides equally.
        group->setPosition(
            {(this->width() - group->width()) / 2, this->height() - group->height()});
    }
}

void CaptionStack::updateOpacities() {
    // Without a pager the stack shows as on page 0.
    const double page = pager_ ? pager_->page() : 0.0;
    const auto all = groups();
    for (int i = 0; i < all.size(); ++i) {
        const double opacity = captionOpacity(page, i);
        all[i]->setOpacity(opacity);
        // A caption faded out is not there for a screen reader either.
        all[i]->setVisible(opacity > 0);
    }
}

}  // namespace sdkui
