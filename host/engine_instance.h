#pragma once

#include <QQmlEngine>
#include <QVariant>

namespace sdkui {

// The one object of type T that a module hands to its QML engine. The module's QML singletons
// and screen states take theirs from here, so two modules in one process never share one.
template <typename T>
void attachToEngine(QQmlEngine& engine, T& instance) {
    engine.setProperty(T::staticMetaObject.className(), QVariant::fromValue(&instance));
}

// The instance attached to engine, or nullptr when there is none (a view built outside a module).
template <typename T>
[[nodiscard]] T* engineInstance(const QQmlEngine* engine) {
    if (engine == nullptr) {
        return nullptr;
    }
    auto* instance = engine->property(T::staticMetaObject.className()).template value<T*>();
    if (instance != nullptr) {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    }
    return instance;
}

}  // namespace sdkui
