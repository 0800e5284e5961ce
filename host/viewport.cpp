#include "viewport.h"

#include <QQmlEngine>

#include "engine_instance.h"

namespace sdkui {

Viewport* Viewport::create(QQmlEngine* engine, QJSEngine*) {
    return engineInstance<Viewport>(engine);
}

void Viewport::attachTo(QQmlEngine& engine) {
    attachToEngine(engine, *this);
}

void Viewport::setSize(double width, double height) {
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    smallScreen_ = isSmallScreen(width, height);
    emit changed();
}

void Viewport::setInsets(const Insets& insets) {
    if (insets == insets_) {
        return;
    }
    insets_ = insets;
    emit changed();
}

void Viewport::setKeyboardHeight(double height) {
    if (height == keyboardHeight_) {
        return;
    }
    keyboardHeight_ = height;
    emit changed();
}

}  // namespace sdkui
