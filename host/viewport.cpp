/*
 * Holds the layout metrics that QML binds to and signals when they change. The setters for size,
 * insets and keyboard height check the range, then compare with the stored value, and only then
 * store and emit changed(). The properties share that one signal, so skipping unchanged values
 * avoids re-evaluating bindings for nothing.
 */
#include "viewport.h"

#include <QQmlEngine>

#include "core/console.h"
#include "engine_instance.h"
#include "sdkui/value.h"

namespace sdkui {

Viewport* Viewport::create(QQmlEngine* engine, QJSEngine*) {
    return engineInstance<Viewport>(engine);
}

void Viewport::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
}

namespace {

// One console line for a metric that is not a finite number from 0 to the largest; the last
// usable value stays.
bool refuse(const std::string& what) {
    printToConsole("view metrics: ignored " + what + " (metrics are numbers from 0 to " +
                   std::to_string(int(kMaxViewMetric)) + ")");
    // The constant result lets a setter report and refuse in one return statement.
    return false;
}

std::string number(double value) {
    return describe(Value(value));
}

}  // namespace

bool Viewport::setSize(double width, double height) {
    if (!isUsableMetric(width) || !isUsableMetric(height)) {
        return refuse("the size " + number(width) + " x " + number(height));
    }
    // Returns true because the result says whether the size was accepted, not whether it changed.
    if (width == width_ && height == height_) {
        return true;
    }
    width_ = width;
    height_ = height;
    smallScreen_ = isSmallScreen(width, height);
    emit changed();
    return true;
}

bool Viewport::setInsets(const Insets& insets) {
    if (!insets.usable()) {
        return refuse("the insets " + number(insets.left) + ", " + number(insets.top) + ", " +
                      number(insets.right) + ", " + number(insets.bottom));
    }
    if (insets == insets_) {
        return true;
    }
    insets_ = insets;
    emit changed();
    return true;
}

bool Viewport::setKeyboardHeight(double height) {
    if (!isUsableMetric(height)) {
        return refuse("the keyboard height " + number(height));
    }
    if (height == keyboardHeight_) {
        return true;
    }
    keyboardHeight_ = height;
    emit changed();
    return true;
}

void Viewport::setPixelRatios(double frame, double window) {
    // Only the equality of the two ratios is kept: going from 2 and 2 to 3 and 3 emits nothing,
    // while going to 2 and 1 emits once.
    if (decodesAtFrameRatio_ == (frame == window)) {
        return;
    }
    decodesAtFrameRatio_ = frame == window;
    emit changed();
}

}  // namespace sdkui
