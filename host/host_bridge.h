#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace sdkui {

// The host bridge as views see it: the close actions call Host.dismiss().
class HostBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Host)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void dismiss();
};

}  // namespace sdkui
