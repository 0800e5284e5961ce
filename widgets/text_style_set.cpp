/*
 * Turns the core's constant text styles into values that QML can read. Each style getter builds a
 * new TextStyleValue from one constant, so views hold copies and share no state.
 */
#include "text_style_set.h"

namespace sdkui {

// The colour is read as alpha, red, green, blue: 0xFF102030 is opaque with red 0x10. A style's
// colour therefore needs its alpha byte, or the text is transparent.
TextStyleValue::TextStyleValue(const TextStyle& style)
    : size(style.size),
      weight(style.weight),
      lineHeight(style.lineHeight),
      colour(argb(style.colour.value_or(kDefaultTextColour))),
      underline(style.underline) {}

QString TextStyleSet::family() {
    // The macro must expand to a string literal, since QStringLiteral builds the string at compile
    // time.
    return QStringLiteral(SDKUI_FACE_FAMILY);
}

// The same fallback the TextStyleValue constructor uses, so unstyled text can match styles without
// a colour.
QColor TextStyleSet::defaultColour() {
    return argb(kDefaultTextColour);
}
TextStyleValue TextStyleSet::body() {
    return TextStyleValue(text_styles::body);
}
TextStyleValue TextStyleSet::heading() {
    return TextStyleValue(text_styles::heading);
}
TextStyleValue TextStyleSet::miniHeading() {
    return TextStyleValue(text_styles::miniHeading);
}
TextStyleValue TextStyleSet::error() {
    return TextStyleValue(text_styles::error);
}
TextStyleValue TextStyleSet::link() {
    return TextStyleValue(text_styles::link);
}
TextStyleValue TextStyleSet::plain() {
    return TextStyleValue(text_styles::plain);
}
TextStyleValue TextStyleSet::documentLink() {
    return TextStyleValue(text_styles::documentLink);
}
TextStyleValue TextStyleSet::documentLinkHeading() {
    return TextStyleValue(text_styles::documentLinkHeading);
}
TextStyleValue TextStyleSet::restoreLink() {
    return TextStyleValue(text_styles::restoreLink);
}
TextStyleValue TextStyleSet::footer() {
    return TextStyleValue(text_styles::footer);
}
TextStyleValue TextStyleSet::footerAddress() {
    return TextStyleValue(text_styles::footerAddress);
}
TextStyleValue TextStyleSet::buttonLabel() {
    return TextStyleValue(text_styles::buttonLabel);
}
TextStyleValue TextStyleSet::buttonSubtitle() {
    return TextStyleValue(text_styles::buttonSubtitle);
}

}  // namespace sdkui
