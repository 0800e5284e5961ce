#include "accessible_view.h"

#include <QQuickWindow>

#include "accessible_field.h"
#include "accessible_window.h"

namespace sdkui {

QObject* attachedAccessibleOf(const QQuickItem& item) {
    // Qt has no public accessor for it: it is the item's child of Qt Quick's attached class,
    // known by that class's name.
    for (QObject* child : item.children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0) {
            return child;
        }
    }
    return nullptr;
}

bool isShownToPlayer(const QQuickItem& item) {
    if (item.window() == nullptr || !item.isVisible()) {
        return false;
    }
    for (const QQuickItem* view = &item; view != nullptr; view = view->parentItem()) {
        if (qFuzzyIsNull(view->opacity())) {
            return false;
        }
    }
    return true;
}

bool isOffscreen(const QQuickItem& item) {
    QRectF visible = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    if (const QQuickWindow* window = item.window()) {
        visible &= QRectF(0, 0, window->width(), window->height());
    }
    for (const QQuickItem* above = item.parentItem(); above != nullptr;
         above = above->parentItem()) {
        if (above->clip()) {
            visible &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        }
    }
    return visible.isEmpty();
}

namespace {

bool isDescribed(const QQuickItem& item) {
    const QObject* accessible = attachedAccessibleOf(item);
    return accessible != nullptr && !accessible->property("ignored").toBool();
}

// The nearest described views under an item, in item order.
void collectDescribed(const QQuickItem& item, QList<QQuickItem*>& found) {
    for (QQuickItem* child : item.childItems()) {
        if (isDescribed(*child)) {
            found.append(child);
        } else {
            collectDescribed(*child, found);
        }
    }
}

QAccessibleInterface* viewFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        return new AccessibleWindow(*window);
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        return nullptr;
    }
    // The view's Accessible properties are not set yet when it is first described, so this
    // decides by their presence only and reads them when asked.
    QObject* accessible = attachedAccessibleOf(*item);
    if (accessible == nullptr) {
        return nullptr;
    }
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
        return new AccessibleField(*item);
    }
    return new AccessibleView(*item, *accessible);
}

}  // namespace

AccessibleView::AccessibleView(QQuickItem& item, QObject& accessible)
    : QAccessibleObject(&item), accessible_(&accessible) {
    // Qt Quick tells a reader of no change of enabled: a button that becomes available (the
    // legal screen's Continue once the box is ticked) would go unheard.
    QObject::connect(&item, &QQuickItem::enabledChanged, &item, [&item] {
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(&item, changed);
            QAccessible::updateAccessibility(&event);
        }
    });
}

void AccessibleView::install() {
    // Asked before Qt Quick's own factory, which was installed when Qt Quick loaded.
    QAccessible::installFactory(viewFactory);
}

QQuickItem* AccessibleView::item() const {
    return static_cast<QQuickItem*>(object());
}

QList<QQuickItem*> AccessibleView::describedChildren() const {
    QList<QQuickItem*> found;
    if (item() != nullptr) {
        collectDescribed(*item(), found);
    }
    return found;
}

QWindow* AccessibleView::window() const {
    return item() != nullptr ? item()->window() : nullptr;
}

QAccessibleInterface* AccessibleView::parent() const {
    if (item() == nullptr) {
        return nullptr;
    }
    for (QQuickItem* above = item()->parentItem(); above != nullptr; above = above->parentItem()) {
        if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(above)) {
            return described;
        }
    }
    return QAccessible::queryAccessibleInterface(item()->window());
}

QAccessibleInterface* AccessibleView::child(int index) const {
    const QList<QQuickItem*> children = describedChildren();
    if (index < 0 || index >= children.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleView::childCount() const {
    return static_cast<int>(describedChildren().size());
}

int AccessibleView::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    return static_cast<int>(
        describedChildren().indexOf(qobject_cast<QQuickItem*>(child->object())));
}

QString AccessibleView::text(QAccessible::Text kind) const {
    if (accessible_ == nullptr) {
        return {};
    }
    switch (kind) {
        case QAccessible::Name:
            return accessible_->property("name").toString();
        case QAccessible::Description:
            return accessible_->property("description").toString();
        default:
            return {};
    }
}

QAccessible::Role AccessibleView::role() const {
    return accessible_ != nullptr
               ? static_cast<QAccessible::Role>(accessible_->property("role").toInt())
               : QAccessible::NoRole;
}

QAccessible::State AccessibleView::state() const {
    QAccessible::State state;
    const QQuickItem* view = item();
    if (view == nullptr || accessible_ == nullptr) {
        state.invalid = true;
        return state;
    }
    state.invisible = !isShownToPlayer(*view);
    // Scrolled out of view is not told: Qt's AT-SPI bridge says an offscreen node is neither
    // visible nor showing, which readers take as hidden, and a reader's focus scrolls it in.
    state.disabled = !view->isEnabled();
    state.focusable = view->activeFocusOnTab() && view->isEnabled();
    state.focused = view->hasActiveFocus();
    state.checkable = accessible_->property("checkable").toBool();
    state.checked = accessible_->property("checked").toBool();
    state.selectable = accessible_->property("selectable").toBool();
    state.selected = accessible_->property("selected").toBool();
    state.busy = role() == QAccessible::ProgressBar;
    return state;
}

QRect AccessibleView::rect() const {
    const QQuickItem* view = item();
    if (view == nullptr || view->window() == nullptr) {
        return {};
    }
    const QRectF box = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    return {view->window()->mapToGlobal(box.topLeft().toPoint()), box.size().toSize()};
}

void* AccessibleView::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return QAccessibleObject::interface_cast(type);
}

QStringList AccessibleView::actionNames() const {
    QStringList names;
    switch (role()) {
        case QAccessible::Button:
        case QAccessible::Link:
        case QAccessible::PageTab:
            names = {pressAction()};
            break;
        case QAccessible::CheckBox:
            names = {toggleAction(), pressAction()};
            break;
        default:
            break;
    }
    // What a reader's focus asks of a control (AT-SPI's grabFocus); the view scrolls it in.
    if (state().focusable) {
        names.append(setFocusAction());
    }
    return names;
}

void AccessibleView::doAction(const QString& actionName) {
    // A control that cannot act now, or is not shown, does nothing, whatever its view would do:
    // clients such as voice control act on nodes without asking whether they show.
    const QAccessible::State now = state();
    if (now.invalid || now.disabled || now.invisible || !actionNames().contains(actionName)) {
        return;
    }
    if (actionName == setFocusAction()) {
        item()->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    QMetaObject::invokeMethod(accessible_,
                              actionName == toggleAction() ? "toggleAction" : "pressAction");
}

QStringList AccessibleView::keyBindingsForAction(const QString&) const {
    return {};
}

}  // namespace sdkui
