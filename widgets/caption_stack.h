#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include "pager.h"

namespace sdkui {

// The pages' caption groups stacked in one area as large as the largest group (hidden groups too),
// each at the area's bottom centre, group i faded to ease-in-out(1 - |page - i|) on every change of
// the pager's position. The groups are its child items in page order (a Repeater's delegates,
// typically); a group lays its own views out.
class CaptionStack : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::Pager* pager READ pager WRITE setPager NOTIFY pagerChanged FINAL)

public:
    explicit CaptionStack(QQuickItem* parent = nullptr);

    [[nodiscard]] Pager* pager() const { return pager_; }
    void setPager(Pager* pager);

signals:
    void pagerChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    [[nodiscard]] QList<QQuickItem*> groups() const;
    void updateOpacities();

    QPointer<Pager> pager_;
};

}  // namespace sdkui
