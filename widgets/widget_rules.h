#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace sdkui {

// The three colours of a button's look and its fill while pressed.
class ButtonLookValue {
    Q_GADGET
    QML_VALUE_TYPE(buttonLook)
    Q_PROPERTY(QColor text MEMBER text FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor fill MEMBER fill FINAL)
    Q_PROPERTY(QColor pressedFill MEMBER pressedFill FINAL)

public:
    QColor text;
    QColor border;
    QColor fill;
    QColor pressedFill;
};

// The rules of the shared components as views call them; the rules themselves live in core.
class WidgetRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Widgets)
    QML_SINGLETON

    Q_PROPERTY(double buttonCornerRadius READ buttonCornerRadius CONSTANT FINAL)
    Q_PROPERTY(double buttonBorderWidth READ buttonBorderWidth CONSTANT FINAL)
    Q_PROPERTY(double buttonSpinnerRadius READ buttonSpinnerRadius CONSTANT FINAL)
    Q_PROPERTY(double closeButtonMargin READ closeButtonMargin CONSTANT FINAL)
    Q_PROPERTY(QColor screenColour READ screenColour CONSTANT FINAL)
    Q_PROPERTY(double pressedOpacity READ pressedOpacity CONSTANT FINAL)
    Q_PROPERTY(double checkBoxSize READ checkBoxSize CONSTANT FINAL)
    Q_PROPERTY(double checkBoxBorderWidth READ checkBoxBorderWidth CONSTANT FINAL)
    Q_PROPERTY(double checkBoxGap READ checkBoxGap CONSTANT FINAL)
    Q_PROPERTY(double checkMarkSize READ checkMarkSize CONSTANT FINAL)
    Q_PROPERTY(double busySpinnerRadius READ busySpinnerRadius CONSTANT FINAL)
    Q_PROPERTY(double linkArrowHeight READ linkArrowHeight CONSTANT FINAL)
    Q_PROPERTY(double linkArrowDrop READ linkArrowDrop CONSTANT FINAL)
    Q_PROPERTY(QColor formAccentColour READ formAccentColour CONSTANT FINAL)
    Q_PROPERTY(QColor fieldFill READ fieldFill CONSTANT FINAL)
    Q_PROPERTY(double fieldCornerRadius READ fieldCornerRadius CONSTANT FINAL)
    Q_PROPERTY(double fieldBorderWidth READ fieldBorderWidth CONSTANT FINAL)
    Q_PROPERTY(double fieldPadding READ fieldPadding CONSTANT FINAL)
    Q_PROPERTY(int detailsVisibleLines READ detailsVisibleLines CONSTANT FINAL)
    Q_PROPERTY(int receiptPictureSide READ receiptPictureSide CONSTANT FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] static double buttonCornerRadius();
    [[nodiscard]] static double buttonBorderWidth();
    [[nodiscard]] static double buttonSpinnerRadius();
    [[nodiscard]] static double closeButtonMargin();
    [[nodiscard]] static QColor screenColour();
    [[nodiscard]] static double pressedOpacity();
    [[nodiscard]] static double checkBoxSize();
    [[nodiscard]] static double checkBoxBorderWidth();
    [[nodiscard]] static double checkBoxGap();
    [[nodiscard]] static double checkMarkSize();
    [[nodiscard]] static double busySpinnerRadius();
    [[nodiscard]] static double linkArrowHeight();
    [[nodiscard]] static double linkArrowDrop();
    [[nodiscard]] static QColor formAccentColour();
    [[nodiscard]] static QColor fieldFill();
    [[nodiscard]] static double fieldCornerRadius();
    [[nodiscard]] static double fieldBorderWidth();
    [[nodiscard]] static double fieldPadding();
    [[nodiscard]] static int detailsVisibleLines();
    [[nodiscard]] static int receiptPictureSide();

    Q_INVOKABLE [[nodiscard]] static ButtonLookValue buttonLook(bool primary, bool error,
                                                                bool issue, bool disabled);
    Q_INVOKABLE [[nodiscard]] static double buttonHeight(bool smallScreen);
    Q_INVOKABLE [[nodiscard]] static double buttonMargin(bool smallScreen);

    Q_INVOKABLE [[nodiscard]] static QString orientImage(double viewWidth, double viewHeight,
                                                         const QString& pathTemplate);
    Q_INVOKABLE [[nodiscard]] static int shadeAlpha(double scrollOffset);
    // Page dot i at a page: white with the dot's alpha. Caption group i's opacity at a page.
    Q_INVOKABLE [[nodiscard]] static QColor pageDotColour(double page, int index);
    Q_INVOKABLE [[nodiscard]] static double captionOpacity(double page, int index);
    // A form text field's border for its line's error and its text.
    Q_INVOKABLE [[nodiscard]] static QColor fieldBorderColour(const QString& error,
                                                              const QString& text);

    // Rich text for a policy line's sentence: host text escaped, links as anchors "link", plain
    // text before a link as anchors "toggle".
    Q_INVOKABLE [[nodiscard]] static QString policyLineHtml(const QString& text);
    // Rich text for a footer: host text escaped, each address an anchor (see addressOf).
    Q_INVOKABLE [[nodiscard]] static QString footerHtml(const QString& text);
    // The address that a footer anchor stands for.
    Q_INVOKABLE [[nodiscard]] static QString addressOf(const QString& anchor);
};

}  // namespace sdkui
