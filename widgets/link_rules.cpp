#include "link_rules.h"

#include <QUrl>

#include "core/linked_text.h"
#include "core/text_styles.h"
#include "rich_text.h"

namespace sdkui {

namespace {

constexpr auto kAddressScheme = QLatin1String("address:");

}  // namespace

QString LinkRules::policyLineHtml(const QString& text) {
    QString html;
    for (const auto& piece : policyLinePieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        switch (piece.kind) {
            case TextPiece::Kind::Toggle:
                html += rich_text::anchor(QStringLiteral("toggle"), text_styles::body, pieceText);
                break;
            case TextPiece::Kind::Link:
                html += rich_text::anchor(QStringLiteral("link"), text_styles::link, pieceText);
                break;
            default:
                html += rich_text::literal(pieceText);
        }
    }
    return rich_text::paragraph(html);
}

QString LinkRules::footerHtml(const QString& text) {
    QString html;
    for (const auto& piece : footerPieces(text.toStdString())) {
        const QString pieceText = QString::fromStdString(piece.text);
        if (piece.kind == TextPiece::Kind::Address) {
            html += rich_text::anchor(
                kAddressScheme + QString::fromLatin1(QUrl::toPercentEncoding(pieceText)),
                text_styles::footerAddress, pieceText);
        } else {
            html += rich_text::literal(pieceText);
        }
    }
    return rich_text::paragraph(html);
}

QString LinkRules::addressOf(const QString& anchor) {
    if (!anchor.startsWith(kAddressScheme)) {
        return {};
    }
    return QUrl::fromPercentEncoding(anchor.mid(kAddressScheme.size()).toLatin1());
}

}  // namespace sdkui
