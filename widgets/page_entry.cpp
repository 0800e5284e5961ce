/*
 * Records on a page's item whether the page fades in, and lets items below find that by walking up
 * their visual parents.
 */
#include "page_entry.h"

#include <QQuickItem>

namespace sdkui {

namespace {

PageEntryAttached* entryOf(QObject* item, bool create) {
    return qobject_cast<PageEntryAttached*>(qmlAttachedPropertiesObject<PageEntry>(item, create));
}

}  // namespace

bool PageEntryAttached::fadesIn() const {
    for (auto* item = qobject_cast<QQuickItem*>(parent()); item != nullptr;
         item = item->parentItem()) {
        // Looks without creating, so ancestors gain no attached objects; the nearest marked page
        // wins.
        if (const PageEntryAttached* entry = entryOf(item, false);
            entry != nullptr && entry->isPage_) {
            return entry->fadesIn_;
        }
    }
    return false;
}

void PageEntry::markPage(QQuickItem& page, bool fadesIn) {
    PageEntryAttached* entry = entryOf(&page, true);
    entry->isPage_ = true;
    entry->fadesIn_ = fadesIn;
}

}  // namespace sdkui
