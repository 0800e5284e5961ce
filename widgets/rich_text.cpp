/*
 * Builds HTML fragments for Qt's rich text; paragraph() inserts its body unescaped, so that must
 * already be markup.
 */
#include "rich_text.h"

#include "text_style_set.h"

namespace sdkui::rich_text {

QString literal(const QString& text) {
    // Escaping comes first, or the break tags would be escaped too.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString anchor(const QString& href, const TextStyle& style, const QString& text) {
    // One arg() call fills every place in a single pass, so a "%1" inside href stays literal.
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:%3\">%4</a>")
        .arg(href.toHtmlEscaped(),
             argb(style.colour.value_or(kDefaultTextColour)).name(QColor::HexRgb),
             style.underline ? QStringLiteral("underline") : QStringLiteral("none"), literal(text));
}

QString paragraph(const QString& body) {
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(body);
}

}  // namespace sdkui::rich_text
