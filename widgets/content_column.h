#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace sdkui {

// What a child tells the content column it stands in: ContentColumn.fillWidth: true.
class ContentColumnAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool fillWidth READ fillWidth WRITE setFillWidth NOTIFY fillWidthChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] bool fillWidth() const { return fillWidth_; }
    void setFillWidth(bool fill);

signals:
    void fillWidthChanged();

private:
    bool fillWidth_ = false;
};

// The content column of a screen frame: stacks its child items top to bottom at their implicit
// heights, gives each its implicit width up to the column's (so texts wrap) or the full width
// for items that set ContentColumn.fillWidth, and places the stack by the two alignments.
class ContentColumn : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(sdkui::ContentColumnAttached)
    Q_PROPERTY(Alignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment NOTIFY
                   alignmentChanged FINAL)
    Q_PROPERTY(Alignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
                   NOTIFY alignmentChanged FINAL)

public:
    enum class Alignment { Start, Center, End };
    Q_ENUM(Alignment)

    explicit ContentColumn(QQuickItem* parent = nullptr);

    static ContentColumnAttached* qmlAttachedProperties(QObject* object);

    [[nodiscard]] Alignment verticalAlignment() const { return vertical_; }
    [[nodiscard]] Alignment horizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(Alignment alignment);
    void setHorizontalAlignment(Alignment alignment);

signals:
    void alignmentChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    Alignment vertical_ = Alignment::Start;
    Alignment horizontal_ = Alignment::Start;
};

}  // namespace sdkui
