/*
 * Hands QML the one Viewport that C++ attached to its engine as a dynamic property, and tells of a
 * new size, inset or keyboard height through one shared signal. attachTo has to run before QML
 * first asks for the object, because create only looks the property up.
 */
#include "viewport.h"

#include <QQmlEngine>

namespace sdkui {

namespace {
constexpr const char* kEngineProperty = "sdkuiViewport";
}

Viewport* Viewport::create(QQmlEngine* engine, QJSEngine*) {
    auto* viewport = engine->property(kEngineProperty).value<Viewport*>();
    Q_ASSERT_X(viewport, "Viewport", "the module attaches its viewport before loading views");
    // The engine would otherwise take over what create returns and delete an object that C++ owns.
    QJSEngine::setObjectOwnership(viewport, QJSEngine::CppOwnership);
    return viewport;
}

void Viewport::attachTo(QQmlEngine& engine) {
    engine.setProperty(kEngineProperty, QVariant::fromValue(this));
}

void Viewport::setSize(double width, double height) {
    // Setting the same size again emits nothing, so bindings on the viewport do not run for it.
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
