/*
 * Offers the core spacing constants to QML as a singleton of read-only numbers, so views and C++
 * code share one definition.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "core/spacing.h"

namespace sdkui {

// The named gaps of core/spacing.h as views read them (QML: Spacing).
class SpacingUnits : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Spacing)
    QML_SINGLETON
    Q_PROPERTY(double tight MEMBER tight CONSTANT FINAL)
    Q_PROPERTY(double small MEMBER small CONSTANT FINAL)
    Q_PROPERTY(double medium MEMBER medium CONSTANT FINAL)
    Q_PROPERTY(double large MEMBER large CONSTANT FINAL)
    Q_PROPERTY(double extraLarge MEMBER extraLarge CONSTANT FINAL)

public:
    using QObject::QObject;

    // These are const because the properties are declared CONSTANT: bindings get no change signal,
    // so a later change would go unnoticed.
    const double tight = spacing::kTight;
    const double small = spacing::kSmall;
    const double medium = spacing::kMedium;
    const double large = spacing::kLarge;
    const double extraLarge = spacing::kExtraLarge;
};

}  // namespace sdkui
