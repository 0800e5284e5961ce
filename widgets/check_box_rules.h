#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "core/button_look.h"

namespace sdkui {

// The check box of a check line: a bordered square, the gap before its sentence, and the mark
// drawn inside while ticked (QML: CheckBoxes).
class CheckBoxRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CheckBoxes)
    QML_SINGLETON
    Q_PROPERTY(double size MEMBER size CONSTANT FINAL)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT FINAL)
    Q_PROPERTY(double gap MEMBER gap CONSTANT FINAL)
    Q_PROPERTY(double markSize MEMBER markSize CONSTANT FINAL)

public:
    using QObject::QObject;

    const double size = kCheckBox.size;
    const double borderWidth = kCheckBox.borderWidth;
    const double gap = kCheckBox.gap;
    const double markSize = kCheckBox.markSize;
};

}  // namespace sdkui
