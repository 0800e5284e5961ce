#include "game_input.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTextCharFormat>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace sdkui {

namespace {

// A key of the game as a desktop platform reports it to Qt.
struct PlatformKey {
    KeyCode key;
    Qt::Key qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

// What a desktop platform reports for each key, so that text fields and navigation take the
// game's keys as they take a keyboard's. A key that types a character (Space) carries no text:
// games report the typed text apart (SDL's and LOVE's text input among them), and that text is
// what types, once.
constexpr PlatformKey kPlatformKeys[] = {
    {KeyCode::Left, Qt::Key_Left, Qt::NoModifier, ""},
    {KeyCode::Right, Qt::Key_Right, Qt::NoModifier, ""},
    {KeyCode::Up, Qt::Key_Up, Qt::NoModifier, ""},
    {KeyCode::Down, Qt::Key_Down, Qt::NoModifier, ""},
    {KeyCode::Tab, Qt::Key_Tab, Qt::NoModifier, "\t"},
    {KeyCode::Backtab, Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {KeyCode::Return, Qt::Key_Return, Qt::NoModifier, "\r"},
    {KeyCode::Escape, Qt::Key_Escape, Qt::NoModifier, "\x1b"},
    {KeyCode::Back, Qt::Key_Back, Qt::NoModifier, ""},
    {KeyCode::Backspace, Qt::Key_Backspace, Qt::NoModifier, "\b"},
    {KeyCode::Delete, Qt::Key_Delete, Qt::NoModifier, "\x7f"},
    {KeyCode::Home, Qt::Key_Home, Qt::NoModifier, ""},
    {KeyCode::End, Qt::Key_End, Qt::NoModifier, ""},
    {KeyCode::Space, Qt::Key_Space, Qt::NoModifier, ""},
};

// One notch of a mouse wheel, in eighths of a degree, and the most notches a call turns.
constexpr double kNotchAngle = 120;
constexpr double kLargestTurn = 1000;

}  // namespace

GameInput::GameInput() {
    clock_.start();
}

GameInput::~GameInput() = default;

void GameInput::attach(QQuickWindow& window) {
    window_ = &window;
    connect(&window, &QQuickWindow::activeFocusItemChanged, this, &GameInput::followFocus);
    followFocus();
}

void GameInput::pointer(PointerPhase phase, int id, QPointF position) {
    if (!window_) {
        return;
    }
    // A platform reuses the id of a finger whose up the game lost: that press ends first,
    // without its effect.
    if (phase == PointerPhase::Down && pressedPointer_ == id) {
        pointer(PointerPhase::Cancel, id, position);
    }
    // The screens have no gesture of two fingers: the pointer that went down acts until it goes
    // up, as the first finger on a phone does, and the others meanwhile are ignored. Only the
    // mouse (pointer 0) moves without being down.
    if (pressedPointer_
            ? id != *pressedPointer_
            : phase != PointerPhase::Down && !(phase == PointerPhase::Move && id == 0)) {
        return;
    }
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (phase) {
        case PointerPhase::Down:
            type = QEvent::MouseButtonPress;
            button = Qt::LeftButton;
            pressedPointer_ = id;
            break;
        case PointerPhase::Move:
            break;
        case PointerPhase::Cancel:
            // What the press began ends without its effect: the pressed control lets go first.
            if (QQuickItem* grabber = window_->mouseGrabberItem()) {
                grabber->ungrabMouse();
            }
            [[fallthrough]];
        case PointerPhase::Up:
            type = QEvent::MouseButtonRelease;
            button = Qt::LeftButton;
            pressedPointer_.reset();
            break;
    }
    const Qt::MouseButtons buttons = pressedPointer_ ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, position, position, button, buttons, Qt::NoModifier);
    event.setTimestamp(timestamp());
    QCoreApplication::sendEvent(window_, &event);
    if (phase == PointerPhase::Down) {
        pressedAt_ = position;
    } else if (phase == PointerPhase::Up) {
        releaseTextFieldTappedOutside(position);
    }
}

void GameInput::releaseTextFieldTappedOutside(QPointF position) {
    QQuickItem* field = textField();
    if (field == nullptr || QLineF(pressedAt_, position).length() >=
                                QGuiApplication::styleHints()->startDragDistance()) {
        return;
    }
    // A field inside a larger box that takes its taps names the box.
    const auto* box = field->property("tapArea").value<QQuickItem*>();
    const QQuickItem& tapped = box != nullptr ? *box : *field;
    const QRectF area = tapped.mapRectToScene(QRectF(0, 0, tapped.width(), tapped.height()));
    if (!area.contains(pressedAt_) && !area.contains(position)) {
        // As on a phone: a tap elsewhere ends the typing, and the keyboard goes.
        field->setFocus(false);
    }
}

void GameInput::scroll(QPointF position, QPointF notches) {
    if (!window_) {
        return;
    }
    // What is not a number is no turn; an endless one turns as far as kLargestTurn (both would
    // otherwise overflow the event's whole eighths of a degree).
    if (!std::isfinite(notches.x()) || !std::isfinite(notches.y())) {
        return;
    }
    const auto eighths = [](double turn) {
        return qRound(std::clamp(turn, -kLargestTurn, kLargestTurn) * kNotchAngle);
    };
    const QPoint angle(eighths(notches.x()), eighths(notches.y()));
    QWheelEvent event(position, position, QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Flickable takes a wheel event no newer than the last one it moved for as a repeat.
    event.setTimestamp(timestamp());
    QCoreApplication::sendEvent(window_, &event);
}

void GameInput::key(KeyCode key, bool pressed) {
    const auto* platformKey =
        std::find_if(std::begin(kPlatformKeys), std::end(kPlatformKeys),
                     [key](const PlatformKey& entry) { return entry.key == key; });
    if (!window_ || platformKey == std::end(kPlatformKeys)) {
        return;
    }
    QKeyEvent event(pressed ? QEvent::KeyPress : QEvent::KeyRelease, platformKey->qtKey,
                    platformKey->modifiers, QString::fromLatin1(platformKey->text));
    QCoreApplication::sendEvent(window_, &event);
}

void GameInput::commitText(const QString& text) {
    if (QQuickItem* field = textField()) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(field, &event);
    }
}

void GameInput::composeText(const QString& text) {
    if (QQuickItem* field = textField()) {
        // Underlined, as input methods show the text they have not committed yet.
        QTextCharFormat composing;
        composing.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        const auto length = static_cast<int>(text.size());
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::TextFormat, 0, length, composing},
            {QInputMethodEvent::Cursor, length, 1, QVariant()}};
        QInputMethodEvent event(text, attributes);
        QCoreApplication::sendEvent(field, &event);
    }
}

void GameInput::setTextInputCallback(std::function<void(const TextInputRequest&)> onTextInput) {
    onTextInput_ = std::move(onTextInput);
    // A callback set from inside the callback is not told again what the game is being told.
    if (tellingGame_) {
        return;
    }
    textInputWanted_ = false;
    textFieldShown_ = nullptr;
    followFocus();
}

quint64 GameInput::timestamp() {
    lastTimestamp_ = std::max(lastTimestamp_ + 1, quint64(clock_.elapsed()));
    return lastTimestamp_;
}

QQuickItem* GameInput::textField() const {
    QQuickItem* item = window_ ? window_->activeFocusItem() : nullptr;
    if (item != nullptr && item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) &&
        item->inputMethodQuery(Qt::ImEnabled).toBool()) {
        return item;
    }
    return nullptr;
}

void GameInput::followFocus() {
    QQuickItem* field = textField();
    if ((field != nullptr) == textInputWanted_ && field == textFieldShown_) {
        return;
    }
    textInputWanted_ = field != nullptr;
    textFieldShown_ = field;
    if (!onTextInput_) {
        return;
    }
    TextInputRequest request;
    if (field != nullptr) {
        const QRectF area = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        request = {true, area.x(), area.y(), area.width(), area.height()};
    }
    // The game may replace the callback from inside it: the one called lives until it returns.
    const auto onTextInput = onTextInput_;
    tellingGame_ = true;
    const QScopeGuard told([this] { tellingGame_ = false; });
    onTextInput(request);
}

}  // namespace sdkui
