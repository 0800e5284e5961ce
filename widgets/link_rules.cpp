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

std::vector<LinkedRun> policyLineRuns(const QString& text) {
    std::vector<LinkedRun> runs;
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

std::vector<LinkedRun> footerRuns(const QString& text) {
    std::vector<LinkedRun> runs;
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

}  // namespace

LinkedTextValue linkedText(const std::vector<LinkedRun>& runs, bool readPlainText) {
    LinkedTextValue paragraph;
    QString html;
    QString plain;
    // Neighbouring plain runs are read as one text.
    const auto endPlain = [&] {
        if (readPlainText && !plain.trimmed().isEmpty()) {
            paragraph.reading.append(QVariant::fromValue(ReaderPieceValue{plain.trimmed(), {}}));
        }
        plain.clear();
    };
    for (const LinkedRun& run : runs) {
        html += run.anchor.isEmpty() || run.style == nullptr
                    ? rich_text::literal(run.text)
                    : rich_text::anchor(run.anchor, *run.style, run.text);
        paragraph.plain += run.text;
        if (run.link) {
            endPlain();
            if (!run.text.trimmed().isEmpty()) {
                paragraph.reading.append(
                    QVariant::fromValue(ReaderPieceValue{run.text.trimmed(), run.anchor}));
            }
        } else {
            plain += run.text;
        }
    }
    endPlain();
    paragraph.html = rich_text::paragraph(html);
    return paragraph;
}

LinkedTextValue LinkRules::policyLine(const QString& text) {
    return linkedText(policyLineRuns(text), false);
}

LinkedTextValue LinkRules::footer(const QString& text) {
    return linkedText(footerRuns(text));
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
