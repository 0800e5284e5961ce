#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QQuickItem>
#include <QTextLayout>
#include <QVariantMap>
#include <vector>

#include "kept_rows_model.h"
#include "link_rules.h"
#include "text_style_set.h"

namespace sdkui {

// Glyphs of a laid out text, the colour they are drawn in and their underline, if any.
struct ColouredGlyphs {
    QGlyphRun glyphs;
    QColor colour;
    QRectF underline;

    void draw(QPainter& painter) const;
};

// A wrapping paragraph of host text with anchored runs (QML: LinkedTextView), in a base style
// with a fixed line height. It lays its text out once per change of text, style or width; that
// one layout draws it, tells which anchor a point is on and where each anchor is drawn. A tap
// (press and release on one anchor) reports the anchor; taps beside the anchors pass through.
class LinkedTextView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sdkui::LinkedTextValue linked READ linked WRITE setLinked NOTIFY linkedChanged FINAL)
    Q_PROPERTY(sdkui::TextStyleValue textStyle READ textStyle WRITE setTextStyle NOTIFY
                   textStyleChanged FINAL)
    // Text.AlignLeft, Text.AlignHCenter or Text.AlignRight; a right-to-left text mirrors left and
    // right, as Qt's text items do.
    Q_PROPERTY(int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY
                   horizontalAlignmentChanged FINAL)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut FINAL)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY laidOut FINAL)
    // Anchor to where it is drawn, in the item's coordinates: the part on the line where it starts
    // (the first time it does), so that the middle of the box is on the anchor.
    Q_PROPERTY(QVariantMap anchorBoxes READ anchorBoxes NOTIFY laidOut FINAL)
    // The reading pieces (readerPiece values, under the role "value") as a Repeater's model that
    // keeps the pieces a new text still has; told before linkedChanged, after the new layout.
    Q_PROPERTY(QObject* readingPieces READ readingPieces CONSTANT FINAL)

public:
    explicit LinkedTextView(QQuickItem* parent = nullptr);

    [[nodiscard]] const LinkedTextValue& linked() const { return linked_; }
    void setLinked(const LinkedTextValue& linked);
    [[nodiscard]] const TextStyleValue& textStyle() const { return style_; }
    void setTextStyle(const TextStyleValue& style);
    [[nodiscard]] int horizontalAlignment() const { return alignment_; }
    void setHorizontalAlignment(int alignment);
    [[nodiscard]] int lineCount() const { return layout_.lineCount(); }
    // The width of the widest line.
    [[nodiscard]] double contentWidth() const { return contentWidth_; }
    [[nodiscard]] const QVariantMap& anchorBoxes() const { return anchorBoxes_; }
    [[nodiscard]] QObject* readingPieces() { return &readingPieces_; }

    // The anchor of the run drawn at a point of the item; empty off every anchor.
    Q_INVOKABLE [[nodiscard]] QString linkAt(double x, double y) const;

signals:
    void linkedChanged();
    void textStyleChanged();
    void horizontalAlignmentChanged();
    void laidOut();
    void linkActivated(const QString& link);

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void layOut();
    // The glyphs drawn and the anchors' boxes, from the layout.
    void collectGlyphs();

    LinkedTextValue linked_;
    TextStyleValue style_;
    int alignment_ = Qt::AlignLeft;
    QTextLayout layout_;
    double contentWidth_ = 0;
    QVariantMap anchorBoxes_;
    KeptRowsModel readingPieces_;
    std::vector<ColouredGlyphs> drawn_;
    double inkBottom_ = 0;
    QString pressedAnchor_;
};

}  // namespace sdkui
