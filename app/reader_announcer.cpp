#include "reader_announcer.h"

#include <QPointer>
#include <QWindow>

#include "game_accessibility.h"

namespace sdkui {

// What a reader is handed when something is announced: a notification that says the text.
// It is no child of the window, so a reader walking the page does not meet it.
class AnnouncementNode final : public QAccessibleInterface {
public:
    explicit AnnouncementNode(QWindow& window) : window_(&window) {}

    void setSaid(const QString& text) { said_ = text; }

    [[nodiscard]] bool isValid() const override { return window_ != nullptr; }
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override { return window_; }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return window_ != nullptr ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? said_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override { return {}; }

private:
    QPointer<QWindow> window_;
    QString said_;
};

ReaderAnnouncer::ReaderAnnouncer(GameAccessibility& tree, QWindow& window)
    : tree_(tree),
      node_(new AnnouncementNode(window)),
      nodeId_(QAccessible::registerAccessibleInterface(node_)) {
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

ReaderAnnouncer::~ReaderAnnouncer() {
    QAccessible::removeActivationObserver(this);
    tree_.setUpdateCallback({});
    QAccessible::deleteAccessibleInterface(nodeId_);
}

void ReaderAnnouncer::accessibilityActiveChanged(bool active) {
    if (!active) {
        tree_.setUpdateCallback({});
        return;
    }
    tree_.setUpdateCallback([this](const Value& update) {
        for (const Value& said : *update.find("announcements")->as<Value::List>()) {
            say(QString::fromStdString(*said.find("text")->as<std::string>()));
        }
    });
}

void ReaderAnnouncer::say(const QString& text) {
    node_->setSaid(text);
    // A reader keeps the names it has read: without the change, AT-SPI clients say the first
    // announcement's text for every one after it.
    QAccessibleEvent renamed(node_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shows(node_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shows);
}

}  // namespace sdkui
