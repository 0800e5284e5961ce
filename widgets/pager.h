#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace sdkui {

// The page position of a paged view, shared by the view, its caption and its page dots. The
// view reports every change of its scroll offset; the page is the offset over the page width,
// never below 0, and there is none until the view has a width. A screen state owns its pager, so
// the page outlives redraws and layout changes.
class Pager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen state owns its pager")
    Q_PROPERTY(double page READ page NOTIFY pageChanged FINAL)
    Q_PROPERTY(QList<double> standardEase READ standardEase CONSTANT FINAL)
    Q_PROPERTY(int animationDuration READ animationDuration CONSTANT FINAL)

public:
    using QObject::QObject;

    // The page, 0 while there is none yet.
    [[nodiscard]] double page() const { return page_; }

    // The curve and duration of an animated move to a tapped dot's page, as QML's bezierCurve
    // takes it (x1, y1, x2, y2, 1, 1).
    [[nodiscard]] static QList<double> standardEase();
    [[nodiscard]] static int animationDuration();

    // The view's scroll offset and page width, on every change of either.
    Q_INVOKABLE void follow(double scrollOffset, double pageWidth);

signals:
    void pageChanged();

private:
    double page_ = 0;
    bool laidOut_ = false;
};

}  // namespace sdkui
