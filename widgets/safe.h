#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace sdkui {

class Viewport;

// Keeps its child items inside the safe area: on each side the larger of the platform's inset
// and a minimum margin that depends on smallScreen. Inside another Safe the insets count as used
// up, so a nested Safe adds only its minimum margins.
class Safe : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double leftMargin READ leftMargin NOTIFY marginsChanged FINAL)
    Q_PROPERTY(double topMargin READ topMargin NOTIFY marginsChanged FINAL)
    Q_PROPERTY(double rightMargin READ rightMargin NOTIFY marginsChanged FINAL)
    Q_PROPERTY(double bottomMargin READ bottomMargin NOTIFY marginsChanged FINAL)

public:
    explicit Safe(QQuickItem* parent = nullptr);

    [[nodiscard]] double leftMargin() const { return left_; }
    [[nodiscard]] double topMargin() const { return top_; }
    [[nodiscard]] double rightMargin() const { return right_; }
    [[nodiscard]] double bottomMargin() const { return bottom_; }

signals:
    void marginsChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    void updateMargins();

    QPointer<Viewport> viewport_;
    double left_ = 0;
    double top_ = 0;
    double right_ = 0;
    double bottom_ = 0;
};

}  // namespace sdkui
