#pragma once

#include <QString>
#include <string>

#include "core/text_styles.h"

namespace sdkui::rich_text {

// Host text as rich text that shows it literally: markup escaped, spaces and breaks kept.
[[nodiscard]] QString literal(const QString& text);
[[nodiscard]] inline QString literal(const std::string& text) {
    return literal(QString::fromStdString(text));
}
// A link to href with the colour and underline of a text style around literal text.
[[nodiscard]] QString anchor(const QString& href, const TextStyle& style, const QString& text);
// A paragraph that keeps the host's spaces and line breaks.
[[nodiscard]] QString paragraph(const QString& body);

}  // namespace sdkui::rich_text
