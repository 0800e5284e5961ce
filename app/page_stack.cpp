#include "page_stack.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <algorithm>
#include <iterator>

#include "core/console.h"
#include "core/page_fade.h"
#include "screens/screen_table.h"
#include "sdkui/value.h"
#include "widgets/accessible_view.h"
#include "widgets/accessible_window.h"
#include "widgets/page_entry.h"

namespace sdkui {

namespace {

// The route factory: the view that a route name shows, screens/<screen type>.qml, or the
// "unknown route" page.
QUrl viewFor(std::string_view route) {
    const Screen* screen = screenForRoute(route);
    if (screen == nullptr) {
        return QUrl(QStringLiteral("qrc:/Sdkui/app/UnknownRoute.qml"));
    }
    return QUrl(QStringLiteral("qrc:/Sdkui/screens/%1.qml")
                    .arg(QLatin1String(screen->type.data(), qsizetype(screen->type.size()))));
}

// What names a page for a reader, in the order the page shows it: the first busy view with a
// text (the loading status, a busy overlay's words), else the first heading, else the first
// text.
struct PageNames {
    QString busy;
    QString heading;
    QString text;

    void collect(QQuickItem& item) {
        for (QQuickItem* child : item.childItems()) {
            if (!isShownToPlayer(*child)) {
                continue;
            }
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child)) {
                const QString name = node->text(QAccessible::Name);
                QString* slot = node->role() == QAccessible::ProgressBar  ? &busy
                                : node->role() == QAccessible::Heading    ? &heading
                                : node->role() == QAccessible::StaticText ? &text
                                                                          : nullptr;
                if (slot != nullptr && slot->isEmpty()) {
                    *slot = name;
                }
            }
            collect(*child);
        }
    }

    [[nodiscard]] QString best() const {
        return !busy.isEmpty() ? busy : !heading.isEmpty() ? heading : text;
    }
};

}  // namespace

const PageStack* PageStack::in(const QQuickWindow& window) {
    QList<QQuickItem*> items{window.contentItem()};
    while (!items.empty()) {
        QQuickItem* item = items.takeFirst();
        if (const auto* pages = qobject_cast<const PageStack*>(item)) {
            return pages;
        }
        items.append(item->childItems());
    }
    return nullptr;
}

QString PageStack::topPageName() const {
    // A page on its way out is no longer the player's: the one below is named as it comes back.
    const auto top = std::find_if(pages_.rbegin(), pages_.rend(),
                                  [](const auto& page) { return !page->leaving; });
    QQuickItem* item = top != pages_.rend() ? (*top)->item.data() : nullptr;
    if (item == nullptr) {
        return {};
    }
    PageNames names;
    names.collect(*item);
    return names.best();
}

void PageStack::nameWindowsForReaders() {
    AccessibleWindow::nameWindowsBy([](QQuickWindow& window) {
        const PageStack* pages = PageStack::in(window);
        return pages != nullptr ? pages->topPageName() : QString();
    });
}

PageStack::PageStack(QQuickItem* parent) : QQuickItem(parent) {}

PageStack::~PageStack() {
    for (auto& page : pages_) {
        if (page->fade) {
            page->fade->stop();
        }
        delete page->item;
    }
}

QQmlComponent* PageStack::componentFor(const QUrl& url) {
    auto*& component = components_[url];
    if (component == nullptr || component->isLoading()) {
        // A view still loading in the background is finished here and now: Qt's type loader
        // completes a load that is under way when the same view is asked for synchronously.
        component = new QQmlComponent(qmlEngine(this), url, QQmlComponent::PreferSynchronous, this);
    }
    return component;
}

void PageStack::loadAllViews(std::function<void()> onLoaded) {
    std::deque<QUrl> urls;
    for (const Screen& screen : kScreens) {
        urls.push_back(viewFor(screen.route));
    }
    urls.push_back(viewFor({}));
    loadViews(std::move(urls), std::move(onLoaded));
}

void PageStack::loadViews(std::deque<QUrl> urls, std::function<void()> onLoaded) {
    while (!urls.empty() && components_.contains(urls.front())) {
        urls.pop_front();
    }
    if (urls.empty()) {
        QMetaObject::invokeMethod(this, std::move(onLoaded), Qt::QueuedConnection);
        return;
    }
    const QUrl url = urls.front();
    urls.pop_front();
    auto* component = new QQmlComponent(qmlEngine(this), url, QQmlComponent::Asynchronous, this);
    components_.insert(url, component);
    const auto next = [this, url, component, urls = std::move(urls),
                       onLoaded = std::move(onLoaded)] {
        if (components_.value(url) != component) {
            component->deleteLater();  // a push finished this view without it
        }
        loadViews(urls, onLoaded);
    };
    if (!component->isLoading()) {
        QMetaObject::invokeMethod(this, next, Qt::QueuedConnection);
        return;
    }
    connect(component, &QQmlComponent::statusChanged, this,
            [component, next](QQmlComponent::Status status) {
                if (status != QQmlComponent::Loading) {
                    QObject::disconnect(component, &QQmlComponent::statusChanged, nullptr, nullptr);
                    QMetaObject::invokeMethod(component->parent(), next, Qt::QueuedConnection);
                }
            });
}

void PageStack::push(std::string_view route, bool fade) {
    if (building_) {
        waiting_.push_back({std::string(route), fade});
        return;
    }
    build(route, fade);
    runWaitingNavigation();
}

void PageStack::pop() {
    if (building_) {
        waiting_.push_back({std::nullopt, false});
        return;
    }
    removeTop();
}

void PageStack::runWaitingNavigation() {
    while (!waiting_.empty()) {
        const Navigation next = std::move(waiting_.front());
        waiting_.pop_front();
        if (next.route) {
            build(*next.route, next.fade);
        } else {
            removeTop();
        }
    }
}

void PageStack::build(std::string_view route, bool fade) {
    auto* component = componentFor(viewFor(route));
    building_ = true;
    QObject* object = component->beginCreate(qmlContext(this));
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        building_ = false;
        delete object;
        QString reason = component->errorString().trimmed();
        if (reason.isEmpty()) {
            reason = object == nullptr ? QStringLiteral("its view made no object")
                                       : QStringLiteral("its view is not an item");
        }
        printToConsole("page for route " + describe(Value(std::string(route))) +
                       " failed to load: " + reason.toStdString());
        return;
    }
    // A player who moves with keys or a reader keeps doing so on the new page; while a reader
    // listens, a page pushed over another takes the focus in any case, so that the reader lands
    // on it (the first page does not: a reader starts on the window as it shows).
    const bool readerLandsOnIt = QAccessible::isActive() && !pages_.empty();
    QQuickItem* focused = window() != nullptr ? window()->activeFocusItem() : nullptr;
    if (focused != nullptr && isAncestorOf(focused) && !pages_.empty()) {
        pages_.back()->focused = focused;
    } else {
        focused = nullptr;
    }
    item->setParentItem(this);
    item->setSize(size());
    PageEntry::markPage(*item, fade);
    auto page = std::make_unique<Page>();
    page->item = item;
    page->progress = fade ? 0.0 : 1.0;
    auto& added = *pages_.emplace_back(std::move(page));
    updateOpacities();
    component->completeCreate();
    building_ = false;
    if (focused != nullptr) {
        // Keys leave the page below now; the new page's first control takes them once it has
        // come in with its content.
        focused->setFocus(false);
    }
    added.takesFocus = focused != nullptr || readerLandsOnIt;
    if (fade) {
        animate(added, 1.0);
    } else if (added.takesFocus) {
        QMetaObject::invokeMethod(
            this, [this, item = QPointer<QQuickItem>(item)] { focusFirstControl(item); },
            Qt::QueuedConnection);
    }
    emit depthChanged();
}

void PageStack::focusFirstControl(QQuickItem* page) {
    if (page == nullptr || !page->isEnabled()) {
        return;
    }
    QQuickItem* first = page->nextItemInFocusChain(true);
    if (first != nullptr && page->isAncestorOf(first)) {
        first->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void PageStack::refocusTop() {
    const auto top = std::find_if(pages_.rbegin(), pages_.rend(),
                                  [](const auto& page) { return !page->leaving; });
    if (top == pages_.rend()) {
        return;
    }
    QQuickItem* back = (*top)->focused.data();
    (*top)->focused = nullptr;
    // Its page shows again as the one above fades out: it may not be visible yet.
    if (back != nullptr && back->isEnabled()) {
        back->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void PageStack::removeTop() {
    const auto top = std::find_if(pages_.rbegin(), pages_.rend(),
                                  [](const auto& page) { return !page->leaving; });
    if (top == pages_.rend()) {
        return;
    }
    if ((*top)->progress == 0.0) {
        // Never drawn, so no input reached it and none of its handlers runs: it goes now.
        const auto index = std::next(top).base();
        std::unique_ptr<Page> page = std::move(*index);
        pages_.erase(index);
        if (page->fade) {
            page->fade->stop();
        }
        delete page->item;
        updateOpacities();
        refocusTop();
        emit depthChanged();
        collectGarbageSoon();
        return;
    }
    (*top)->leaving = true;
    // The host has already left this page: a tap while it fades out must not report an action.
    if (auto* item = (*top)->item.data()) {
        item->setEnabled(false);
    }
    refocusTop();
    animate(**top, 0.0);
}

void PageStack::animate(Page& page, double to) {
    if (page.fade) {
        disconnect(page.fade.get(), nullptr, this, nullptr);
        page.fade->stop();
    }
    page.fade = std::make_unique<QVariantAnimation>();
    page.fade->setStartValue(page.progress);
    page.fade->setEndValue(to);
    page.fade->setDuration(
        static_cast<int>(std::abs(to - page.progress) * kPageFadeMilliseconds + 0.5));
    connect(page.fade.get(), &QVariantAnimation::valueChanged, this,
            [this, &page](const QVariant& value) {
                page.progress = value.toDouble();
                updateOpacities();
            });
    connect(page.fade.get(), &QVariantAnimation::finished, this, [this, &page, to] {
        page.progress = to;
        updateOpacities();
        if (to == 1.0 && page.takesFocus) {
            page.takesFocus = false;
            focusFirstControl(page.item);
        }
        if (page.leaving) {
            // Destroy after the animation's own signal has returned.
            QMetaObject::invokeMethod(this, &PageStack::destroyLeft, Qt::QueuedConnection);
        }
    });
    page.fade->start();
}

void PageStack::destroyLeft() {
    const auto left = std::stable_partition(pages_.begin(), pages_.end(), [](const auto& page) {
        return !(page->leaving && page->progress == 0.0);
    });
    if (left == pages_.end()) {
        return;
    }
    for (auto it = left; it != pages_.end(); ++it) {
        delete (*it)->item;
    }
    pages_.erase(left, pages_.end());
    updateOpacities();
    emit depthChanged();
    collectGarbageSoon();
}

void PageStack::collectGarbageSoon() {
    // A destroyed page's contexts and script objects are only freed by a collection, which an
    // idle screen would never start; one per burst of removals is enough.
    if (collectionPending_) {
        return;
    }
    collectionPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            collectionPending_ = false;
            if (QQmlEngine* engine = qmlEngine(this)) {
                engine->collectGarbage();
            }
        },
        Qt::QueuedConnection);
}

void PageStack::updateOpacities() {
    std::vector<double> progress;
    progress.reserve(pages_.size());
    for (const auto& page : pages_) {
        progress.push_back(page->progress);
    }
    const auto opacities = pageOpacities(progress);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (auto* item = pages_[i]->item.data()) {
            item->setOpacity(opacities[i]);
            item->setVisible(opacities[i] > 0.0);
        }
    }
}

QQuickItem* PageStack::page(int index) const {
    return index >= 0 && index < depth() ? pages_[std::size_t(index)]->item.data() : nullptr;
}

double PageStack::entryProgress(int index) const {
    return index >= 0 && index < depth() ? pages_[std::size_t(index)]->progress : 0.0;
}

void PageStack::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    for (const auto& page : pages_) {
        if (page->item) {
            page->item->setSize(newGeometry.size());
        }
    }
}

}  // namespace sdkui
