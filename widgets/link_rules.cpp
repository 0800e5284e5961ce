#include "link_rules.h"

#include <QAccessible>
#include <QUrl>
#include <map>
#include <vector>

#include "core/linked_text.h"
#include "core/text_styles.h"
#include "rich_text.h"

namespace sdkui {

namespace {

constexpr auto kAddressScheme = QLatin1String("address:");

// A run of a linked paragraph as both the drawing and the reader take it: plain text has no
// anchor; a link is read as a link of its own, other anchored runs as part of the text.
struct Run {
    QString anchor;
    const TextStyle* style = nullptr;
    QString text;
    bool link = false;
};

std::vector<Run> policyLineRuns(const QString& text) {
    std::vector<Run> runs;
    for (const auto& piece : policyLinePieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        switch (piece.kind) {
            case TextPiece::Kind::Toggle:
                runs.push_back({QStringLiteral("toggle"), &text_styles::body, pieceText});
                break;
            case TextPiece::Kind::Link:
                runs.push_back({QStringLiteral("link"), &text_styles::link, pieceText, true});
                break;
            default:
                runs.push_back({{}, nullptr, pieceText});
        }
    }
    return runs;
}

std::vector<Run> footerRuns(const QString& text) {
    std::vector<Run> runs;
    for (const auto& piece : footerPieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        if (piece.kind == TextPiece::Kind::Address) {
            runs.push_back(
                {kAddressScheme + QString::fromLatin1(QUrl::toPercentEncoding(pieceText)),
                 &text_styles::footerAddress, pieceText, true});
        } else {
            runs.push_back({{}, nullptr, pieceText});
        }
    }
    return runs;
}

QString htmlOf(const std::vector<Run>& runs) {
    QString html;
    for (const Run& run : runs) {
        html += run.anchor.isEmpty() ? rich_text::literal(run.text)
                                     : rich_text::anchor(run.anchor, *run.style, run.text);
    }
    return rich_text::paragraph(html);
}

// Pieces for a reader: links as they are, neighbouring plain runs read as one text.
QVariantList readingOf(const std::vector<Run>& runs, bool withPlainText) {
    QVariantList pieces;
    QString plain;
    const auto endPlain = [&] {
        if (withPlainText && !plain.trimmed().isEmpty()) {
            pieces.append(QVariant::fromValue(ReaderPieceValue{plain.trimmed(), {}}));
        }
        plain.clear();
    };
    for (const Run& run : runs) {
        if (run.link) {
            endPlain();
            pieces.append(QVariant::fromValue(ReaderPieceValue{run.text, run.anchor}));
        } else {
            plain += run.text;
        }
    }
    endPlain();
    return pieces;
}

}  // namespace

QString LinkRules::policyLineHtml(const QString& text) {
    return htmlOf(policyLineRuns(text));
}

QString LinkRules::footerHtml(const QString& text) {
    return htmlOf(footerRuns(text));
}

QString LinkRules::policyLineName(const QString& text) {
    QString name;
    for (const Run& run : policyLineRuns(text)) {
        name += run.text;
    }
    return name;
}

QVariantList LinkRules::policyLineReading(const QString& text) {
    return readingOf(policyLineRuns(text), false);
}

QVariantList LinkRules::footerReading(const QString& text) {
    return readingOf(footerRuns(text), true);
}

QVariantMap LinkRules::anchorBoxes(QQuickItem* paragraph) {
    // Qt's text item tells which anchor is at a point; nothing tells where an anchor is, so each
    // line is walked in small steps.
    constexpr double kStep = 2;
    QVariantMap boxes;
    if (paragraph == nullptr) {
        return boxes;
    }
    const int lines = paragraph->property("lineCount").toInt();
    const double lineHeight = paragraph->property("lineHeight").toDouble();
    std::map<QString, QRectF> found;
    for (int line = 0; line < lines; ++line) {
        const double top = line * lineHeight;
        for (double x = 0; x < paragraph->width(); x += kStep) {
            QString anchor;
            QMetaObject::invokeMethod(paragraph, "linkAt", Q_RETURN_ARG(QString, anchor),
                                      Q_ARG(qreal, x), Q_ARG(qreal, top + lineHeight / 2));
            if (!anchor.isEmpty()) {
                found[anchor] |= QRectF(x, top, kStep, lineHeight);
            }
        }
    }
    for (const auto& [anchor, box] : found) {
        boxes.insert(anchor, box);
    }
    return boxes;
}

bool LinkRules::readerActive() {
    return QAccessible::isActive();
}

QString LinkRules::addressOf(const QString& anchor) {
    if (!anchor.startsWith(kAddressScheme)) {
        return {};
    }
    return QUrl::fromPercentEncoding(anchor.mid(kAddressScheme.size()).toLatin1());
}

}  // namespace sdkui
