#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

#include "sdkui/module.h"

class QQuickItem;
class QQuickWindow;

namespace sdkui {

// Hands the game's own input to the module's window as Qt events: pointers, wheel notches, keys,
// committed and composing text; and tells the game when a text field wants the keyboard, and where
// it is.
class GameInput : public QObject {
    Q_OBJECT

public:
    GameInput();
    ~GameInput() override;
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    // Input goes nowhere until there is a window.
    void attach(QQuickWindow& window);

    void pointer(PointerPhase phase, int id, QPointF position);
    void scroll(QPointF position, QPointF notches);
    void key(KeyCode key, bool pressed);
    void commitText(const QString& text);
    void composeText(const QString& text);

    void setTextInputCallback(std::function<void(const TextInputRequest&)> onTextInput);

private:
    void followFocus();
    // A tap (not a drag) that began and ended outside the text field with the keyboard takes
    // the keyboard from it.
    void releaseTextFieldTappedOutside(QPointF position);
    // The time of an event the game hands in: milliseconds, rising with every event, as Qt's
    // platforms stamp the events they deliver.
    quint64 timestamp();
    [[nodiscard]] QQuickItem* textField() const;

    QPointer<QQuickWindow> window_;
    // The game's pointer that is down, while one is.
    std::optional<int> pressedPointer_;
    QPointF pressedAt_;
    std::function<void(const TextInputRequest&)> onTextInput_;
    bool textInputWanted_ = false;
    bool tellingGame_ = false;
    QPointer<QQuickItem> textFieldShown_;
    QElapsedTimer clock_;
    quint64 lastTimestamp_ = 0;
};

}  // namespace sdkui
