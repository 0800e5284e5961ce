#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "core/entry_style.h"
#include "core/screen_frame.h"
#include "text_style_set.h"

namespace sdkui {

// The frame every screen stands in: its colour, its background picture and shade, the close
// button's margin, the spinner of a busy screen and the
// keyboard's focus ring (QML: ScreenFrame).
class ScreenFrameRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenFrame)
    QML_SINGLETON
    Q_PROPERTY(QColor colour MEMBER colour CONSTANT FINAL)
    Q_PROPERTY(double closeButtonMargin MEMBER closeButtonMargin CONSTANT FINAL)
    Q_PROPERTY(double busySpinnerRadius MEMBER busySpinnerRadius CONSTANT FINAL)
    Q_PROPERTY(QColor focusRingColour MEMBER focusRingColour CONSTANT FINAL)
    Q_PROPERTY(double focusRingWidth MEMBER focusRingWidth CONSTANT FINAL)
    Q_PROPERTY(double focusRingGap MEMBER focusRingGap CONSTANT FINAL)

public:
    using QObject::QObject;

    const QColor colour = argb(kScreenColour);
    const double closeButtonMargin = kCloseButtonMargin;
    const double busySpinnerRadius = kBusySpinnerRadius;
    const QColor focusRingColour = argb(kFocusRingColour);
    const double focusRingWidth = kFocusRingWidth;
    const double focusRingGap = kFocusRingGap;

    // The background's asset name for the view's orientation ("[orientation]" filled in).
    Q_INVOKABLE [[nodiscard]] static QString orientImage(double viewWidth, double viewHeight,
                                                         const QString& pathTemplate) {
        return QString::fromStdString(
            sdkui::orientImage(viewWidth, viewHeight, pathTemplate.toStdString()));
    }
    // The alpha of the shade over the background at a scroll offset.
    Q_INVOKABLE [[nodiscard]] static int shadeAlpha(double scrollOffset) {
        return sdkui::shadeAlpha(scrollOffset);
    }
};

}  // namespace sdkui
