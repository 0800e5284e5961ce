#include "linked_text_view.h"

#include <QPainter>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QRawFont>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sdkui {

namespace {

// The software scene graph draws the glyphs straight onto the window's pixels, as it draws Qt's
// own text: over the opaque picture below, Qt blends text gamma-correctly, which it cannot do
// into a transparent texture (light text there comes out a fifth dimmer).
class SoftwareGlyphsNode : public QSGRenderNode {
public:
    explicit SoftwareGlyphsNode(QQuickWindow& window) : window_(window) {}

    void setGlyphs(const std::vector<ColouredGlyphs>& glyphs, const QRectF& rect) {
        glyphs_ = glyphs;
        rect_ = rect;
        markDirty(QSGNode::DirtyMaterial);
    }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(window_.rendererInterface()->getResource(
            &window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr) {
            return;
        }
        if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty()) {
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        }
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        for (const ColouredGlyphs& run : glyphs_) {
            run.draw(*painter);
        }
    }

    [[nodiscard]] StateFlags changedStates() const override { return {}; }
    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
    [[nodiscard]] QRectF rect() const override { return rect_; }

private:
    QQuickWindow& window_;
    std::vector<ColouredGlyphs> glyphs_;
    QRectF rect_;
};

// Other scene graphs draw a picture of the glyphs.
QSGNode* pictureOfGlyphs(QQuickWindow& window, QSGNode* oldNode,
                         const std::vector<ColouredGlyphs>& glyphs, const QRectF& rect) {
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (node == nullptr) {
        node = window.createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    // A game's texture may have more pixels than the window says; and over a transparent target
    // the glyphs are greyscale (Qt's painter draws coloured fringes into ARGB32 pictures only).
    const QQuickRenderTarget target = window.renderTarget();
    const double ratio =
        target.isNull() ? window.effectiveDevicePixelRatio() : target.devicePixelRatio();
    QImage picture((rect.size() * ratio).toSize(), QImage::Format_RGBA8888_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const ColouredGlyphs& run : glyphs) {
        run.draw(painter);
    }
    painter.end();
    node->setTexture(window.createTextureFromImage(picture));
    node->setRect(rect);
    return node;
}

// From the left edge of a run's leftmost glyph to the right edge of its rightmost one.
std::pair<double, double> horizontalExtent(const QGlyphRun& run) {
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (qsizetype i = 0; i < positions.size() && i < advances.size(); ++i) {
        left = std::min(left, positions[i].x());
        right = std::max(right, positions[i].x() + advances[i].x());
    }
    return {left, right};
}

}  // namespace

void ColouredGlyphs::draw(QPainter& painter) const {
    painter.setPen(colour);
    painter.drawGlyphRun({}, glyphs);
    if (!underline.isEmpty()) {
        painter.fillRect(underline, colour);
    }
}

LinkedTextView::LinkedTextView(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void LinkedTextView::setLinked(const LinkedTextValue& linked) {
    if (linked == linked_) {
        return;
    }
    linked_ = linked;
    layOut();
    readingPieces_.setValues(linked_.reading);
    emit linkedChanged();
}

void LinkedTextView::setTextStyle(const TextStyleValue& style) {
    if (style == style_) {
        return;
    }
    style_ = style;
    layOut();
    emit textStyleChanged();
}

void LinkedTextView::setHorizontalAlignment(int alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    layOut();
    emit horizontalAlignmentChanged();
}

void LinkedTextView::componentComplete() {
    QQuickItem::componentComplete();
    layOut();
}

void LinkedTextView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) {
        layOut();
    }
}

void LinkedTextView::layOut() {
    if (!isComponentComplete()) {
        return;
    }
    // A paragraph given no room yet (its column is being made) waits for its width instead of
    // breaking after every letter.
    if (widthValid() && width() <= 0) {
        layout_.clearLayout();
        contentWidth_ = 0;
        anchorBoxes_.clear();
        drawn_.clear();
        setImplicitSize(0, 0);
        update();
        emit laidOut();
        return;
    }
    QFont font(TextStyleSet::family());
    font.setPixelSize(static_cast<int>(style_.size));
    font.setWeight(static_cast<QFont::Weight>(style_.weight));
    layout_.setFont(font);

    // The host's line breaks break the line without starting a paragraph, as in one text item.
    QString text = linked_.plain;
    text.replace(u'\n', QChar::LineSeparator);
    layout_.setText(text);

    // Left and right mean leading and trailing: a right-to-left text mirrors them, as Qt's rich
    // text does.
    const bool rightToLeft = text.isRightToLeft();
    auto alignment = Qt::Alignment::fromInt(alignment_);
    if (rightToLeft && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        alignment ^= Qt::AlignLeft | Qt::AlignRight;
    }
    QTextOption option(alignment);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Unhinted metrics, as Qt Quick's text items use: the same text takes the same room.
    option.setUseDesignMetrics(true);
    layout_.setTextOption(option);

    // Every line takes the style's fixed height with its text at the top, as in a plain text item
    // of the style: the same text takes the same room with links or without.
    const double lineHeight = style_.linePixels();
    contentWidth_ = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width());
        line.setPosition({0, line.lineNumber() * lineHeight});
        contentWidth_ = std::max(contentWidth_, line.naturalTextWidth());
    }
    layout_.endLayout();

    collectGlyphs();
    // Descenders and underlines of the last line reach below its fixed height, as in Qt's text.
    inkBottom_ = 0;
    if (const int lines = layout_.lineCount(); lines > 0) {
        const QTextLine last = layout_.lineAt(lines - 1);
        inkBottom_ = last.y() + last.height();
    }
    for (const ColouredGlyphs& run : drawn_) {
        inkBottom_ = std::max(inkBottom_, run.underline.bottom());
    }
    setImplicitSize(layout_.maximumWidth(), layout_.lineCount() * lineHeight);
    update();
    emit laidOut();
}

void LinkedTextView::collectGlyphs() {
    drawn_.clear();
    anchorBoxes_.clear();
    const double lineHeight = style_.linePixels();
    // Each line's part of a run of the text, in the run's look; an anchor's box is its first part.
    const auto add = [&](qsizetype from, qsizetype length, const QColor& colour, bool underline,
                         const QString& anchor) {
        for (int i = 0; i < layout_.lineCount() && length > 0; ++i) {
            const QTextLine line = layout_.lineAt(i);
            const auto start = static_cast<int>(std::max<qsizetype>(from, line.textStart()));
            const auto end = static_cast<int>(
                std::min<qsizetype>(from + length, line.textStart() + line.textLength()));
            if (start >= end) {
                continue;
            }
            double left = std::numeric_limits<double>::max();
            double right = std::numeric_limits<double>::lowest();
            const QList<QGlyphRun> runs = line.glyphRuns(start, end - start);
            for (const QGlyphRun& run : runs) {
                const auto [runLeft, runRight] = horizontalExtent(run);
                left = std::min(left, runLeft);
                right = std::max(right, runRight);
                drawn_.push_back({run, colour, {}});
            }
            if (runs.isEmpty() || right <= left) {
                continue;
            }
            if (underline) {
                // Where Qt Quick's own text draws an underline: a bar of the face's line
                // thickness, its top on the whole pixel nearest the face's underline position.
                const QRawFont face = runs.front().rawFont();
                drawn_.back().underline =
                    QRectF(left, std::round(line.y() + line.ascent() + face.underlinePosition()),
                           right - left, face.lineThickness());
            }
            if (!anchor.isEmpty() && !anchorBoxes_.contains(anchor)) {
                anchorBoxes_.insert(anchor, QRectF(left, i * lineHeight, right - left, lineHeight));
            }
        }
    };
    qsizetype plainFrom = 0;
    for (const AnchorRun& run : linked_.anchors) {
        add(plainFrom, run.start - plainFrom, style_.colour, false, {});
        add(run.start, run.length, run.colour, run.underline, run.anchor);
        plainFrom = run.start + run.length;
    }
    add(plainFrom, linked_.plain.size() - plainFrom, style_.colour, false, {});
}

QString LinkedTextView::linkAt(double x, double y) const {
    const double lineHeight = style_.linePixels();
    if (y < 0 || lineHeight <= 0) {
        return {};
    }
    const int lineNumber = static_cast<int>(y / lineHeight);
    if (lineNumber >= layout_.lineCount()) {
        return {};
    }
    const QTextLine line = layout_.lineAt(lineNumber);
    if (const QRectF drawn = line.naturalTextRect(); x < drawn.left() || x >= drawn.right()) {
        return {};
    }
    const int at = line.xToCursor(x, QTextLine::CursorOnCharacter);
    for (const AnchorRun& run : linked_.anchors) {
        if (at >= run.start && at < run.start + run.length) {
            return run.anchor;
        }
    }
    return {};
}

QSGNode* LinkedTextView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    const QRectF rect(0, 0, width(), std::max(height(), inkBottom_));
    if (drawn_.empty() || rect.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        return pictureOfGlyphs(*window(), oldNode, drawn_, rect);
    }
    auto* node = static_cast<SoftwareGlyphsNode*>(oldNode);
    if (node == nullptr) {
        node = new SoftwareGlyphsNode(*window());
    }
    node->setGlyphs(drawn_, rect);
    return node;
}

void LinkedTextView::mousePressEvent(QMouseEvent* event) {
    pressedAnchor_ = linkAt(event->position().x(), event->position().y());
    // Beside the anchors the press belongs to what lies under the paragraph.
    event->setAccepted(!pressedAnchor_.isEmpty());
}

void LinkedTextView::mouseReleaseEvent(QMouseEvent* event) {
    const QString anchor = std::exchange(pressedAnchor_, {});
    if (!anchor.isEmpty() && linkAt(event->position().x(), event->position().y()) == anchor) {
        emit linkActivated(anchor);
    }
}

void LinkedTextView::mouseUngrabEvent() {
    pressedAnchor_.clear();
}

}  // namespace sdkui
