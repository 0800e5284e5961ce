#pragma once

// A platform reader listening, for the tests of what the module's own window says to one.

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QStringList>
#include <utility>

namespace sdkui {

// A platform reader listening, as its bridge turns Qt's accessibility on: what the module's own
// window says unasked (the notifications that show) and where the focus goes.
class ReaderListening {
public:
    ReaderListening() {
        heard_ = this;
        previous_ = QAccessible::installUpdateHandler(&ReaderListening::hear);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    ~ReaderListening() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heard_ = nullptr;
    }
    ReaderListening(const ReaderListening&) = delete;
    ReaderListening& operator=(const ReaderListening&) = delete;

    // What was said since the last call, the names of the nodes focused meanwhile, and the
    // changes of text heard ("insert 3 abc", "remove 3 c", "replace 0 ab cd").
    QStringList takeSaid() { return std::exchange(said_, {}); }
    QStringList takeFocused() { return std::exchange(focused_, {}); }
    QStringList takeTextChanges() { return std::exchange(textChanges_, {}); }
    // The nodes whose enabled state changed, as "enabled Continue" or "disabled Continue".
    QStringList takeEnabledChanges() { return std::exchange(enabledChanges_, {}); }

private:
    static void hear(QAccessibleEvent* event) {
        QAccessibleInterface* node = event->accessibleInterface();
        if (heard_ == nullptr || node == nullptr) {
            return;
        }
        if (event->type() == QAccessible::ObjectShow && node->role() == QAccessible::Notification) {
            heard_->said_.append(node->text(QAccessible::Name));
        } else if (event->type() == QAccessible::Focus) {
            heard_->focused_.append(node->text(QAccessible::Name));
        } else if (event->type() == QAccessible::StateChanged &&
                   static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled) {
            heard_->enabledChanges_.append((node->state().disabled ? QStringLiteral("disabled ")
                                                                   : QStringLiteral("enabled ")) +
                                           node->text(QAccessible::Name));
        } else if (event->type() == QAccessible::TextInserted) {
            const auto* change = static_cast<QAccessibleTextInsertEvent*>(event);
            heard_->textChanges_.append(QStringLiteral("insert %1 %2")
                                            .arg(change->changePosition())
                                            .arg(change->textInserted()));
        } else if (event->type() == QAccessible::TextRemoved) {
            const auto* change = static_cast<QAccessibleTextRemoveEvent*>(event);
            heard_->textChanges_.append(QStringLiteral("remove %1 %2")
                                            .arg(change->changePosition())
                                            .arg(change->textRemoved()));
        } else if (event->type() == QAccessible::TextUpdated) {
            const auto* change = static_cast<QAccessibleTextUpdateEvent*>(event);
            heard_->textChanges_.append(QStringLiteral("replace %1 %2 %3")
                                            .arg(change->changePosition())
                                            .arg(change->textRemoved(), change->textInserted()));
        }
    }

    static inline ReaderListening* heard_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    QStringList said_;
    QStringList focused_;
    QStringList textChanges_;
    QStringList enabledChanges_;
};

}  // namespace sdkui
