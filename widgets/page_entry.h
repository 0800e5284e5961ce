#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace sdkui {

// What an item on a page knows of how its page came in: PageEntry.fadesIn is whether the page was
// added with a fade, so its first frames do not show it and its pictures may be decoded on Qt's
// loader thread instead of holding up the frame that starts the fade. Read when the page is made.
class PageEntryAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool fadesIn READ fadesIn CONSTANT FINAL)

public:
    explicit PageEntryAttached(QObject* attachee) : QObject(attachee) {}

    // Of the page the attachee is on; false off any page.
    [[nodiscard]] bool fadesIn() const;

private:
    friend class PageEntry;

    bool isPage_ = false;
    bool fadesIn_ = false;
};

// Marks the pages; their items read PageEntry.fadesIn.
class PageEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PageEntry is read as an attached property only")
    QML_ATTACHED(sdkui::PageEntryAttached)

public:
    // Called by whoever adds page, before its items are complete.
    static void markPage(QQuickItem& page, bool fadesIn);

    static PageEntryAttached* qmlAttachedProperties(QObject* attachee) {
        return new PageEntryAttached(attachee);
    }
};

}  // namespace sdkui
