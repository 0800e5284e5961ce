#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "core/view_metrics.h"

class QQmlEngine;
class QJSEngine;

namespace sdkui {

// The view metrics every page lays out with: size, safe-area insets, keyboard height, and the
// compact-layout flag smallScreen, which is recomputed before any view sees a new size.
class Viewport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(double width READ width NOTIFY changed FINAL)
    Q_PROPERTY(double height READ height NOTIFY changed FINAL)
    Q_PROPERTY(bool smallScreen READ smallScreen NOTIFY changed FINAL)
    Q_PROPERTY(double insetLeft READ insetLeft NOTIFY changed FINAL)
    Q_PROPERTY(double insetTop READ insetTop NOTIFY changed FINAL)
    Q_PROPERTY(double insetRight READ insetRight NOTIFY changed FINAL)
    Q_PROPERTY(double insetBottom READ insetBottom NOTIFY changed FINAL)
    Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY changed FINAL)
    Q_PROPERTY(bool decodesAtFrameRatio READ decodesAtFrameRatio NOTIFY changed FINAL)

public:
    // Not default-constructible, so that QML takes the module's instance from create().
    explicit Viewport(QObject* parent) : QObject(parent) {}

    // The instance for an engine, as the QML singleton; set by the module that owns the engine.
    static Viewport* create(QQmlEngine* engine, QJSEngine*);
    void attachTo(QQmlEngine& engine);

    [[nodiscard]] double width() const { return width_; }
    [[nodiscard]] double height() const { return height_; }
    [[nodiscard]] bool smallScreen() const { return smallScreen_; }
    [[nodiscard]] double insetLeft() const { return insets_.left; }
    [[nodiscard]] double insetTop() const { return insets_.top; }
    [[nodiscard]] double insetRight() const { return insets_.right; }
    [[nodiscard]] double insetBottom() const { return insets_.bottom; }
    [[nodiscard]] double keyboardHeight() const { return keyboardHeight_; }
    // Whether Qt's items have the pixel ratio of the frames drawn, by which Qt multiplies a
    // picture's size when it decodes it at a size: always in the module's own window; in a game
    // frame once its window draws into the game's target, and before that only where the game's
    // ratio is the screen's, which Qt gives items without a window. A picture decoded before
    // would be decoded again in the first frame.
    [[nodiscard]] bool decodesAtFrameRatio() const { return decodesAtFrameRatio_; }

    // Each setter ignores a metric that is not a finite number from 0 to kMaxViewMetric, with
    // one console line; setSize says whether it took the size.
    bool setSize(double width, double height);
    bool setInsets(const Insets& insets);
    bool setKeyboardHeight(double height);
    // Physical pixels per logical pixel of the frames drawn (the window's own, or the game's)
    // and of the window as Qt's items see it.
    void setPixelRatios(double frame, double window);

signals:
    void changed();

private:
    double width_ = 0;
    double height_ = 0;
    bool smallScreen_ = true;
    Insets insets_;
    double keyboardHeight_ = 0;
    bool decodesAtFrameRatio_ = true;
};

}  // namespace sdkui
