#pragma once

#include <QAccessible>

class QWindow;

namespace sdkui {

class AnnouncementNode;
class GameAccessibility;

// Says to a platform screen reader, in the module's own window, what the game's tree announces
// to a game: a new page's name, a changed status, heading or text, an error as it appears. The
// tree is read only while a reader listens. Qt 6.4's bridges have no announcement event, so each
// announcement is a notification node that shows (AT-SPI readers speak a notification as it
// shows); they have no politeness either, so an error does not interrupt.
class ReaderAnnouncer final : private QAccessible::ActivationObserver {
public:
    // tree reads the window the announcements are about.
    ReaderAnnouncer(GameAccessibility& tree, QWindow& window);
    ~ReaderAnnouncer() override;
    ReaderAnnouncer(const ReaderAnnouncer&) = delete;
    ReaderAnnouncer& operator=(const ReaderAnnouncer&) = delete;

private:
    void accessibilityActiveChanged(bool active) override;
    void say(const QString& text);

    GameAccessibility& tree_;
    // Owned by Qt's registry of accessible nodes.
    AnnouncementNode* node_;
    QAccessible::Id nodeId_;
};

}  // namespace sdkui
