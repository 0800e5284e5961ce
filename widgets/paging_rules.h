#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "core/easing.h"

namespace sdkui {

// How paged slides show where they stand (QML: Paging): page dot i at a page is white with the
// dot's alpha; caption group i has its opacity at a page.
class PagingRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Paging)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static QColor pageDotColour(double page, int index) {
        return QColor(255, 255, 255, pageDotAlpha(page, index));
    }
    Q_INVOKABLE [[nodiscard]] static double captionOpacity(double page, int index) {
        return sdkui::captionOpacity(page, index);
    }
};

}  // namespace sdkui
