#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "sdkui/value.h"

class QAccessibleInterface;
class QQuickWindow;

namespace sdkui {

// The module's accessible tree for a game that builds its own accessibility from it (a game
// frame reaches no platform reader by itself): after a focus change, a reader's action or a host's
// state map, and after drawn frames (at most every kFrameUpdateInterval while something moves),
// the nodes added,
// changed and removed since the last update and the focus, as one value of the channel's
// encoding; and the actions a reader asks of a node. Hidden views are not in the tree,
// and nothing acts on them. docs/embedding.md gives the schema.
class GameAccessibility : public QObject {
    Q_OBJECT

public:
    // A running animation draws 60 frames a second, and a reader needs none of them between
    // its updates: what frames change is read at most this often (a focus change or an action
    // at once).
    static constexpr int kFrameUpdateInterval = 100;  // ms

    // ratio gives the physical pixels of the game's frame per logical pixel of the view.
    explicit GameAccessibility(std::function<double()> ratio);

    // The tree is read from this window, once an update callback is set.
    void attach(QQuickWindow& window);
    // The first call sends the whole tree; each following one what changed. Called from the
    // event loop; an empty function stops the updates.
    void setUpdateCallback(std::function<void(const Value& update)> onUpdate);
    // The host changed a screen's state: what a reader hears may have changed though nothing is
    // drawn (a name no view shows, such as a game picture's title). Read as after a frame, so a
    // host's stream of state maps costs a reading at most every kFrameUpdateInterval.
    void hostChangedState() { updateAfterFrame(); }
    // "press", "toggle", "focus" or "setvalue" (with a text) on a node of the last update.
    // Returns false when the node is not shown now or does not take the action.
    bool act(std::int64_t node, std::string_view action, const Value& argument);

private:
    // Asks for one update on the next turn of the event loop.
    void updateSoon();
    // Asks for one update after a drawn frame: soon, unless the last update was less than
    // kFrameUpdateInterval ago, and then when that has passed.
    void updateAfterFrame();
    void update();
    void collect(QAccessibleInterface& node, const Value& parent,
                 std::map<std::int64_t, Value>& into);
    [[nodiscard]] Value describe(QAccessibleInterface& node, const Value& parent,
                                 Value::List children);
    // What a reader may ask of the node now: what an update offers and all that act() does.
    [[nodiscard]] static std::vector<std::string_view> actionsOffered(QAccessibleInterface& node);

    std::function<double()> ratio_;
    QPointer<QQuickWindow> window_;
    std::function<void(const Value&)> onUpdate_;
    // Every node of the last update by its id, as it was sent.
    std::map<std::int64_t, Value> sent_;
    std::int64_t sentRoot_ = 0;
    Value sentFocus_;
    bool updatePending_ = false;
    bool tellingGame_ = false;
    bool tellAgain_ = false;
    QTimer* frameUpdate_;
    QElapsedTimer sinceUpdate_;
    QMetaObject::Connection frameWatch_;
    QMetaObject::Connection focusWatch_;
};

}  // namespace sdkui
