#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "core/text_styles.h"

namespace sdkui {

// One text style as views read it; styles without a colour get the default text colour.
class TextStyleValue {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(double size MEMBER size FINAL)
    Q_PROPERTY(int weight MEMBER weight FINAL)
    Q_PROPERTY(double lineHeight MEMBER lineHeight FINAL)
    Q_PROPERTY(double linePixels READ linePixels FINAL)
    Q_PROPERTY(QColor colour MEMBER colour FINAL)
    Q_PROPERTY(bool underline MEMBER underline FINAL)

public:
    TextStyleValue() = default;
    explicit TextStyleValue(const TextStyle& style);

    // The height of one line in pixels: the size times the line height.
    [[nodiscard]] double linePixels() const { return size * lineHeight; }

    friend bool operator==(const TextStyleValue&, const TextStyleValue&) = default;

    double size = 14;
    int weight = 400;
    double lineHeight = 1;
    QColor colour;
    bool underline = false;
};

// The text styles of every screen, defined once: T.body, T.heading, T.miniHeading, T.error,
// T.link, T.footer, T.restoreLink, T.plain, T.documentLink, T.documentLinkHeading,
// T.footerAddress and the button's label and second line.
class TextStyleSet : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TextStyles)
    QML_SINGLETON

    Q_PROPERTY(QString family READ family CONSTANT FINAL)
    Q_PROPERTY(QColor defaultColour READ defaultColour CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue body READ body CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue heading READ heading CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue miniHeading READ miniHeading CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue error READ error CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue link READ link CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue footer READ footer CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue restoreLink READ restoreLink CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue plain READ plain CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue documentLink READ documentLink CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue documentLinkHeading READ documentLinkHeading CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue footerAddress READ footerAddress CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue buttonLabel READ buttonLabel CONSTANT FINAL)
    Q_PROPERTY(sdkui::TextStyleValue buttonSubtitle READ buttonSubtitle CONSTANT FINAL)

public:
    using QObject::QObject;

    // The embedded face every text of the module is drawn in, under a family name of its own
    // (the build names it).
    [[nodiscard]] static QString family();
    [[nodiscard]] static QColor defaultColour();
    [[nodiscard]] static TextStyleValue body();
    [[nodiscard]] static TextStyleValue heading();
    [[nodiscard]] static TextStyleValue miniHeading();
    [[nodiscard]] static TextStyleValue error();
    [[nodiscard]] static TextStyleValue link();
    [[nodiscard]] static TextStyleValue footer();
    [[nodiscard]] static TextStyleValue restoreLink();
    [[nodiscard]] static TextStyleValue plain();
    [[nodiscard]] static TextStyleValue documentLink();
    [[nodiscard]] static TextStyleValue documentLinkHeading();
    [[nodiscard]] static TextStyleValue footerAddress();
    [[nodiscard]] static TextStyleValue buttonLabel();
    [[nodiscard]] static TextStyleValue buttonSubtitle();
};

[[nodiscard]] inline QColor argb(std::uint32_t colour) {
    return QColor::fromRgba(static_cast<QRgb>(colour));
}

}  // namespace sdkui
