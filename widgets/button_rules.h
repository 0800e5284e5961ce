/*
 * Exposes the core's button constants and rules to QML. Fixed measures are constant properties;
 * what depends on a button's state or the screen's size comes from invokable functions, with the
 * colours grouped in one value type.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "core/button_look.h"

namespace sdkui {

// The three colours of a button's look and its fill while pressed.
class ButtonLookValue {
    Q_GADGET
    QML_VALUE_TYPE(buttonLook)
    Q_PROPERTY(QColor text MEMBER text FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor pressedFill MEMBER pressedFill FINAL)

public:
    // ButtonRules::look() fills these by position. All four are QColor, so reordering them would
    // still compile and swap colours.
    QColor text;
    QColor border;
    QColor fill;
    QColor pressedFill;
};

// The look of buttons and of anything tappable, as views read it (QML: Buttons).
class ButtonRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Buttons)
    QML_SINGLETON
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius CONSTANT FINAL)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT FINAL)
    Q_PROPERTY(double spinnerRadius MEMBER spinnerRadius CONSTANT FINAL)
    Q_PROPERTY(double pressedOpacity MEMBER pressedOpacity CONSTANT FINAL)

public:
    using QObject::QObject;

    const double cornerRadius = kButtonCornerRadius;
    const double borderWidth = kButtonBorderWidth;
    const double spinnerRadius = kButtonSpinnerRadius;
    const double pressedOpacity = kPressedOpacity;

    // These calls have no change signal: a QML binding runs again when the arguments it reads
    // change, so whatever affects the result has to be passed in.
    Q_INVOKABLE [[nodiscard]] static ButtonLookValue look(bool primary, bool error, bool issue,
                                                          bool disabled);
    Q_INVOKABLE [[nodiscard]] static double height(bool smallScreen);
    Q_INVOKABLE [[nodiscard]] static double margin(bool smallScreen);
};

}  // namespace sdkui
