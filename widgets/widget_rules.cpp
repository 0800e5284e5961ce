/*
 * Gives QML views the sizes, colours and rich text of the shared components. The methods are
 * static and keep no state, so they can be called in any order. Most pass on a constant or the
 * result of a function from the included headers, turning packed colours into QColor and
 * std::string into QString. The two HTML builders do more: they take a text split into pieces,
 * escape each piece, wrap some of them in anchors and join the result. A footer anchor's href
 * carries its address in encoded form, and addressOf turns it back.
 */
#include "widget_rules.h"

#include <QUrl>

#include "core/button_look.h"
#include "core/easing.h"
#include "core/entry_style.h"
#include "core/form_field.h"
#include "core/linked_text.h"
#include "core/screen_frame.h"
#include "core/text_styles.h"
#include "text_style_set.h"

namespace sdkui {

double WidgetRules::buttonCornerRadius() {
    return kButtonCornerRadius;
}
double WidgetRules::buttonBorderWidth() {
    return kButtonBorderWidth;
}
double WidgetRules::buttonSpinnerRadius() {
    return kButtonSpinnerRadius;
}
double WidgetRules::closeButtonMargin() {
    return kCloseButtonMargin;
}
QColor WidgetRules::screenColour() {
    return argb(kScreenColour);
}
double WidgetRules::pressedOpacity() {
    return kPressedOpacity;
}
double WidgetRules::checkBoxSize() {
    return kCheckBox.size;
}
double WidgetRules::checkBoxBorderWidth() {
    return kCheckBox.borderWidth;
}
double WidgetRules::checkBoxGap() {
    return kCheckBox.gap;
}
double WidgetRules::checkMarkSize() {
    return kCheckBox.markSize;
}
double WidgetRules::busySpinnerRadius() {
    return kBusySpinnerRadius;
}
double WidgetRules::linkArrowHeight() {
    return kLinkArrowHeight;
}
double WidgetRules::linkArrowDrop() {
    return kLinkArrowDrop;
}
QColor WidgetRules::formAccentColour() {
    return argb(kFormAccentColour);
}
QColor WidgetRules::fieldFill() {
    return argb(kFieldFill);
}
double WidgetRules::fieldCornerRadius() {
    return kFieldCornerRadius;
}
double WidgetRules::fieldBorderWidth() {
    return kFieldBorderWidth;
}
double WidgetRules::fieldPadding() {
    return kFieldPadding;
}
int WidgetRules::detailsVisibleLines() {
    return kDetailsVisibleLines;
}
int WidgetRules::receiptPictureSide() {
    return kReceiptPictureSide;
}
// Only the emptiness of the two strings counts: no error and text "ab" pass (false, false). The
// sdkui:: qualifier is needed because the member of the same name hides the namespace function.
QColor WidgetRules::fieldBorderColour(const QString& error, const QString& text) {
    return argb(sdkui::fieldBorderColour(!error.isEmpty(), text.isEmpty()));
}

ButtonLookValue WidgetRules::buttonLook(bool primary, bool error, bool issue, bool disabled) {
    const ButtonLook look = sdkui::buttonLook({primary, error, issue, disabled});
    // The values fill ButtonLookValue in its declaration order; all four are QColor, so a swapped
    // pair would still compile.
    return {argb(look.text), argb(look.border), argb(look.fill), argb(look.pressedFill)};
}

double WidgetRules::buttonHeight(bool smallScreen) {
    return buttonBox(smallScreen).height;
}
double WidgetRules::buttonMargin(bool smallScreen) {
    return buttonBox(smallScreen).margin;
}

QString WidgetRules::orientImage(double viewWidth, double viewHeight, const QString& pathTemplate) {
    return QString::fromStdString(
        sdkui::orientImage(viewWidth, viewHeight, pathTemplate.toStdString()));
}

int WidgetRules::shadeAlpha(double scrollOffset) {
    return sdkui::shadeAlpha(scrollOffset);
}

QColor WidgetRules::pageDotColour(double page, int index) {
    return QColor(255, 255, 255, pageDotAlpha(page, index));
}

double WidgetRules::captionOpacity(double page, int index) {
    return sdkui::captionOpacity(page, index);
}

namespace {

// Host text as rich text that shows it literally: markup escaped, spaces and breaks kept.
QString literal(const std::string& text) {
    // Escaping comes first, as it would otherwise turn the added <br> tags into visible text:
    // "a<b", a line break and "c" become "a&lt;b<br>c".
    return QString::fromStdString(text).toHtmlEscaped().replace(QLatin1Char('\n'),
                                                                QStringLiteral("<br>"));
}

QString css(const TextStyle& style) {
    // HexRgb leaves out the alpha. The decoration is written even when it is "none", because rich
    // text underlines links by default.
    return QStringLiteral("color:%1; text-decoration:%2")
        .arg(argb(style.colour.value_or(kDefaultTextColour)).name(QColor::HexRgb),
             style.underline ? QStringLiteral("underline") : QStringLiteral("none"));
}

QString anchor(const QString& href, const TextStyle& style, const std::string& text) {
    // One arg call with three strings substitutes them in a single pass, so a "%1" inside the text
    // stays as it is.
    return QStringLiteral("<a href=\"%1\" style=\"%2\">%3</a>")
        .arg(href.toHtmlEscaped(), css(style), literal(text));
}

QString paragraph(const QString& body) {
    // Without pre-wrap, runs of spaces would collapse into one.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(body);
}

constexpr auto kAddressScheme = QLatin1String("address:");

}  // namespace

QString WidgetRules::policyLineHtml(const QString& text) {
    QString html;
    for (const auto& piece : policyLinePieces(text.toStdString())) {
        switch (piece.kind) {
            case TextPiece::Kind::Toggle:
                html += anchor(QStringLiteral("toggle"), text_styles::body, piece.text);
                break;
            case TextPiece::Kind::Link:
                html += anchor(QStringLiteral("link"), text_styles::link, piece.text);
                break;
            // Pieces of the remaining kinds become escaped text without an anchor.
            default:
                html += literal(piece.text);
        }
    }
    return paragraph(html);
}

QString WidgetRules::footerHtml(const QString& text) {
    QString html;
    for (const auto& piece : footerPieces(text.toStdString())) {
        if (piece.kind == TextPiece::Kind::Address) {
            const QString address = QString::fromStdString(piece.text);
            // Percent-encoding yields only ASCII, so Latin-1 loses nothing: "a b" gives
            // "address:a%20b".
            html += anchor(kAddressScheme + QString::fromLatin1(QUrl::toPercentEncoding(address)),
                           text_styles::footerAddress, piece.text);
        } else {
            html += literal(piece.text);
        }
    }
    return paragraph(html);
}

QString WidgetRules::addressOf(const QString& anchor) {
    // Anchors without the prefix, such as "toggle" and "link", give an empty string.
    if (!anchor.startsWith(kAddressScheme)) {
        return {};
    }
    // Undoes the encoding in footerHtml: "address:a%20b" loses its 8-character prefix and decodes
    // to "a b".
    return QUrl::fromPercentEncoding(anchor.mid(kAddressScheme.size()).toLatin1());
}

}  // namespace sdkui
