/*
 * Turns the accessible objects Qt keeps for one window into incremental updates for a callback,
 * and carries a reader's actions back to them. Drawn frames, focus changes and actions all lead to
 * update(), which reads the tree through collect() and describe(), compares it with sent_ and
 * passes on only the differences. sent_, sentRoot_ and sentFocus_ record what the callback was
 * last told, and act() accepts only ids found there. Nothing is read until attach() and
 * setUpdateCallback() have both been called, in either order.
 */
#include "game_accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <utility>

#include "core/announcements.h"
#include "widgets/accessible_view.h"

namespace sdkui {

namespace {

struct RoleName {
    QAccessible::Role role;
    std::string_view name;
};

// The roles the module's views take, by the names the update gives them; any other is a group.
constexpr RoleName kRoleNames[] = {
    {QAccessible::Window, "window"},
    {QAccessible::Heading, "heading"},
    {QAccessible::StaticText, "text"},
    {QAccessible::Button, "button"},
    {QAccessible::Link, "link"},
    {QAccessible::CheckBox, "checkbox"},
    {QAccessible::PageTab, "tab"},
    {QAccessible::ProgressBar, "progressbar"},
    {QAccessible::EditableText, "textfield"},
    {QAccessible::Graphic, "image"},
};

std::string_view roleName(QAccessible::Role role) {
    const auto* found = std::find_if(std::begin(kRoleNames), std::end(kRoleNames),
                                     [role](const RoleName& entry) { return entry.role == role; });
    return found != std::end(kRoleNames) ? found->name : std::string_view("group");
}

// An update lists these strings under "actions" and act() compares its argument with them, so a
// changed spelling changes both directions.
constexpr std::string_view kPress = "press";
constexpr std::string_view kToggle = "toggle";
constexpr std::string_view kFocus = "focus";
constexpr std::string_view kSetValue = "setvalue";

// Qt registers the interface under this id, and QAccessible::accessibleInterface() turns the id
// back into the interface. act() depends on that round trip.
std::int64_t idOf(QAccessibleInterface& node) {
    return std::int64_t(QAccessible::uniqueId(&node));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// inherits() matches by class name along the whole base chain, so types derived from Qt's two text
// items count as well. Null gives false, which lets callers pass the result of a failed cast.
bool isTextField(const QQuickItem* item) {
    return item != nullptr &&
           (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// Whether the node is shown: Qt's own nodes (text fields) call every view of a window that is not
// shown invisible, and a game frame's window never is.
bool isShown(QAccessibleInterface& node) {
    // An invalid interface may have lost its object, so it is turned away before object() or
    // state() is asked.
    if (!node.isValid()) {
        return false;
    }
    const auto* item = qobject_cast<const QQuickItem*>(node.object());
    return item != nullptr ? isShownToPlayer(*item) : !node.state().invisible;
}

// Takes only values built by describe(): the lookups are dereferenced unchecked, so the keys and
// types read here must stay the ones written there.
ReadNode readNodeOf(const Value& node) {
    const auto text = [&node](const char* key) { return *node.find(key)->as<std::string>(); };
    return {*node.find("id")->as<std::int64_t>(), text("role"), text("name"), text("description")};
}

// The nodes in reading order, from the root, for the announcement rules.
std::vector<ReadNode> inReadingOrder(const std::map<std::int64_t, Value>& nodes,
                                     std::int64_t root) {
    // Each node comes before its children: root 1 with children 2 and 3, where 2 has child 4,
    // gives 1, 2, 4, 3.
    std::vector<ReadNode> order;
    const std::function<void(std::int64_t)> walk = [&](std::int64_t id) {
        const auto found = nodes.find(id);
        // An id without an entry ends its branch. Before the first update the map is empty, so the
        // old order comes out empty whatever the root id is.
        if (found == nodes.end()) {
            return;
        }
        order.push_back(readNodeOf(found->second));
        for (const Value& child : *found->second.find("children")->as<Value::List>()) {
            walk(*child.as<std::int64_t>());
        }
    };
    walk(root);
    return order;
}

}  // namespace

GameAccessibility::GameAccessibility(std::function<double()> ratio)
    : ratio_(std::move(ratio)), frameUpdate_(new QTimer(this)) {
    frameUpdate_->setSingleShot(true);
    connect(frameUpdate_, &QTimer::timeout, this, &GameAccessibility::updateSoon);
}

void GameAccessibility::attach(QQuickWindow& window) {
    window_ = &window;
    // Attaching again drops the earlier window's connections, so its frames and focus changes no
    // longer cause readings. On the first call the connections are empty and this does nothing.
    disconnect(frameWatch_);
    disconnect(focusWatch_);
    // Qt's threaded render loop ends its frames on its render thread: the tree is read, and its
    // timers run, on the GUI thread, where this lives, in a turn of its loop of their own.
    frameWatch_ = connect(&window, &QQuickWindow::afterRendering, this,
                          &GameAccessibility::updateAfterFrame, Qt::QueuedConnection);
    focusWatch_ = connect(&window, &QQuickWindow::activeFocusItemChanged, this,
                          &GameAccessibility::updateSoon);
    updateSoon();
}

void GameAccessibility::setUpdateCallback(std::function<void(const Value&)> onUpdate) {
    onUpdate_ = std::move(onUpdate);
    // A new reader starts from the whole tree.
    sent_.clear();
    // With sent_ empty every node counts as changed, so the next update goes out even when the
    // focus is null too. sentRoot_ needs no reset, since it is only looked up in sent_.
    sentFocus_ = Value();
    updateSoon();
}

void GameAccessibility::updateSoon() {
    // Requests made while one is queued merge into it.
    if (!onUpdate_ || updatePending_) {
        return;
    }
    updatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the reading, so that a change arriving during update() can queue another
        // one.
        updatePending_ = false;
        update();
    });
}

void GameAccessibility::updateAfterFrame() {
    if (!onUpdate_ || updatePending_ || frameUpdate_->isActive()) {
        return;
    }
    // With no reading yet, the whole interval counts as passed and the first frame is read without
    // a delay.
    const qint64 waited = sinceUpdate_.isValid() ? sinceUpdate_.elapsed() : kFrameUpdateInterval;
    if (waited >= kFrameUpdateInterval) {
        updateSoon();
    } else {
        // A frame 30 ms after the last reading starts the timer with 70 ms. Frames drawn until
        // then return early because the timer is active.
        frameUpdate_->start(int(kFrameUpdateInterval - waited));
    }
}

// update() compares whole descriptions to find changed nodes, so a value that differs at each
// reading would send its node every time.
Value GameAccessibility::describe(QAccessibleInterface& node, const Value& parent,
                                  Value::List children) {
    const QAccessible::State state = node.state();
    auto* item = qobject_cast<QQuickItem*>(node.object());
    const double ratio = ratio_();
    QRectF box;
    if (item != nullptr) {
        // Scene coordinates are logical pixels and are scaled below: an item at 10, 20 sized 100
        // by 40 is sent as 20, 40, 200, 80 at a ratio of 2.
        box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    } else if (window_ != nullptr) {
        // A node that is no item, such as the window itself, gets the window's whole area.
        box = QRectF(0, 0, window_->width(), window_->height());
    }

    Value::List states;
    const auto addState = [&states](bool holds, const char* name) {
        if (holds) {
            states.emplace_back(name);
        }
    };
    addState(state.focusable, "focusable");
    addState(state.focused, "focused");
    addState(state.checkable, "checkable");
    addState(state.checked, "checked");
    addState(state.selected, "selected");
    addState(state.disabled, "disabled");
    addState(state.busy, "busy");
    addState(isTextField(item), "editable");
    // An item without this property returns an invalid QVariant, which reads as false.
    addState(item != nullptr && item->property("required").toBool(), "required");
    addState(item != nullptr && isOffscreen(*item), "offscreen");

    Value::List actions;
    for (const std::string_view action : actionsOffered(node)) {
        actions.emplace_back(std::string(action));
    }
    const QString name = node.text(QAccessible::Name);
    Value::Map described{
        {"id", idOf(node)},
        {"parent", parent},
        {"children", std::move(children)},
        {"role", roleName(node.role())},
        {"name", utf8(name)},
        {"description", utf8(node.text(QAccessible::Description))},
        {"states", std::move(states)},
        {"bounds",
         Value::List{box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio}},
    };
    if (isTextField(item)) {
        described.emplace_back("value", utf8(item->property("text").toString()));
        described.emplace_back("caret", std::int64_t(item->property("cursorPosition").toInt()));
        described.emplace_back("placeholder", utf8(item->property("placeholder").toString()));
    }
    described.emplace_back("actions", std::move(actions));
    return described;
}

// Child ids are gathered first because the node's description lists them; the second loop then
// descends with this id as the parent. A child that is not shown is skipped with everything below
// it, even if something below would count as shown. The root is not tested here.
void GameAccessibility::collect(QAccessibleInterface& node, const Value& parent,
                                std::map<std::int64_t, Value>& into) {
    const std::int64_t id = idOf(node);
    Value::List children;
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (child != nullptr && isShown(*child)) {
            children.emplace_back(idOf(*child));
            shown.push_back(child);
        }
    }
    into.emplace(id, describe(node, parent, std::move(children)));
    for (QAccessibleInterface* child : shown) {
        collect(*child, Value(id), into);
    }
}

void GameAccessibility::update() {
    if (!onUpdate_ || window_ == nullptr) {
        return;
    }
    // A game that acts on the tree and runs the event loop inside the callback is told of what
    // it changed once the callback has returned, never from inside it.
    if (tellingGame_) {
        tellAgain_ = true;
        return;
    }
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_.data());
    if (root == nullptr) {
        return;
    }
    // This reading covers what the timer was waiting for. The interval restarts even if nothing
    // turns out to have changed, so it spaces readings and not only sent updates.
    frameUpdate_->stop();
    sinceUpdate_.start();
    std::map<std::int64_t, Value> now;
    collect(*root, Value(), now);

    Value focus;
    if (QQuickItem* focused = window_->activeFocusItem()) {
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused)) {
            // A focused item that is not in the tree just read leaves the focus null, so an update
            // never names a node the reader was not given.
            if (now.contains(idOf(*node))) {
                focus = idOf(*node);
            }
        }
    }

    // Parents before their children, in reading order.
    const std::int64_t rootId = idOf(*root);
    const std::vector<ReadNode> order = inReadingOrder(now, rootId);
    Value::List changed;
    for (const ReadNode& read : order) {
        const Value& node = now.at(read.id);
        const auto sent = sent_.find(read.id);
        if (sent == sent_.end() || sent->second != node) {
            changed.push_back(node);
        }
    }
    Value::List removed;
    // sent_ still holds the previous tree here: with ids 1, 2, 3 before and 1, 3, 5 now, 2 is
    // removed, while 5 was already taken as changed.
    for (const auto& [id, node] : sent_) {
        if (!now.contains(id)) {
            removed.emplace_back(id);
        }
    }
    if (changed.empty() && removed.empty() && focus == sentFocus_) {
        return;
    }
    Value::List announcements;
    // Needs the old tree beside the new one, so it must run before sent_ is replaced.
    for (const Announcement& said : announcementsFor(inReadingOrder(sent_, sentRoot_), order)) {
        announcements.emplace_back(Value::Map{
            {"text", said.text}, {"politeness", said.assertive ? "assertive" : "polite"}});
    }
    // Stored before the callback runs, so that act() called from inside it already knows the ids
    // of this update.
    sent_ = std::move(now);
    sentRoot_ = rootId;
    sentFocus_ = focus;
    const Value update = Value::Map{{"root", sentRoot_},
                                    {"nodes", std::move(changed)},
                                    {"removed", std::move(removed)},
                                    {"focus", focus},
                                    {"announcements", std::move(announcements)}};
    // The game may set another callback, or act, from inside this one.
    const auto onUpdate = onUpdate_;
    tellingGame_ = true;
    onUpdate(update);
    tellingGame_ = false;
    // A reading skipped during the callback is made up for through the event loop, not by
    // recursion.
    if (std::exchange(tellAgain_, false)) {
        updateSoon();
    }
}

std::vector<std::string_view> GameAccessibility::actionsOffered(QAccessibleInterface& node) {
    const QAccessible::State state = node.state();
    std::vector<std::string_view> offered;
    // A disabled control (a page on its way out among them) offers nothing.
    if (state.disabled || state.invalid) {
        return offered;
    }
    // Press and toggle are offered only when Qt's action interface exists and names them, which
    // lets act() use that interface without a null check.
    if (QAccessibleActionInterface* actions = node.actionInterface()) {
        const QStringList names = actions->actionNames();
        if (names.contains(QAccessibleActionInterface::pressAction())) {
            offered.push_back(kPress);
        }
        if (names.contains(QAccessibleActionInterface::toggleAction())) {
            offered.push_back(kToggle);
        }
    }
    if (state.focusable) {
        offered.push_back(kFocus);
    }
    if (isTextField(qobject_cast<QQuickItem*>(node.object()))) {
        offered.push_back(kSetValue);
    }
    return offered;
}

// The id must be in the last update, but whether the node is shown and what it offers are read
// afresh: a button disabled since then refuses "press".
bool GameAccessibility::act(std::int64_t id, std::string_view action, const Value& argument) {
    QAccessibleInterface* node =
        sent_.contains(id) ? QAccessible::accessibleInterface(QAccessible::Id(id)) : nullptr;
    if (node == nullptr || !isShown(*node)) {
        return false;
    }
    const std::vector<std::string_view> offered = actionsOffered(*node);
    if (std::ranges::find(offered, action) == offered.end()) {
        return false;
    }
    if (action == kPress || action == kToggle) {
        node->actionInterface()->doAction(action == kPress
                                              ? QAccessibleActionInterface::pressAction()
                                              : QAccessibleActionInterface::toggleAction());
    } else if (action == kFocus) {
        qobject_cast<QQuickItem*>(node->object())->forceActiveFocus(Qt::OtherFocusReason);
    } else if (argument.is<std::string>()) {
        // The field's own description types it in as the player would, as for a platform reader.
        node->setText(QAccessible::Value, QString::fromStdString(*argument.as<std::string>()));
    } else {
        // Only "setvalue" with an argument that is no text gets here, and the field is left as it
        // was.
        return false;
    }
    // Asks for a reading even if the action moves no focus and draws no frame.
    updateSoon();
    return true;
}

}  // namespace sdkui
