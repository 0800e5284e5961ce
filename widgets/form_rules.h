/*
 * Gathers the form constants of the core headers into one QML singleton, converted to the types
 * QML reads. The values are const members set at construction, so their properties need no change
 * signals. The one thing that varies, a field's border colour, is a function of what the view
 * passes in.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "core/form_field.h"
#include "text_style_set.h"

namespace sdkui {

// The look of a form's lines and text fields, as views read it (QML: Forms).
class FormRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Forms)
    QML_SINGLETON
    Q_PROPERTY(QColor accentColour MEMBER accentColour CONSTANT FINAL)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT FINAL)
    Q_PROPERTY(double fieldCornerRadius MEMBER fieldCornerRadius CONSTANT FINAL)
    Q_PROPERTY(double fieldBorderWidth MEMBER fieldBorderWidth CONSTANT FINAL)
    Q_PROPERTY(double fieldPadding MEMBER fieldPadding CONSTANT FINAL)
    Q_PROPERTY(int detailsVisibleLines MEMBER detailsVisibleLines CONSTANT FINAL)
    Q_PROPERTY(int emailMaxLength MEMBER emailMaxLength CONSTANT FINAL)
    Q_PROPERTY(int transactionIdMaxLength MEMBER transactionIdMaxLength CONSTANT FINAL)
    Q_PROPERTY(int detailsMaxLength MEMBER detailsMaxLength CONSTANT FINAL)
    Q_PROPERTY(int receiptPictureSide MEMBER receiptPictureSide CONSTANT FINAL)
    Q_PROPERTY(QColor placeholderFill MEMBER placeholderFill CONSTANT FINAL)
    Q_PROPERTY(QColor placeholderLine MEMBER placeholderLine CONSTANT FINAL)

public:
    using QObject::QObject;

    const QColor accentColour = argb(kFormAccentColour);
    const QColor fieldFill = argb(kFieldFill);
    const double fieldCornerRadius = kFieldCornerRadius;
    const double fieldBorderWidth = kFieldBorderWidth;
    const double fieldPadding = kFieldPadding;
    const int detailsVisibleLines = kDetailsVisibleLines;
    // The limits are cast because the properties are declared int, and braces or a narrower source
    // type are then no concern of the views.
    const int emailMaxLength = int(kEmailField.maxLength);
    const int transactionIdMaxLength = int(kTransactionIdField.maxLength);
    const int detailsMaxLength = int(kDetailsField.maxLength);
    const int receiptPictureSide = kReceiptPictureSide;
    // The crossed-out placeholder of a receipt picture that cannot be shown.
    const QColor placeholderFill = argb(palette::kPlaceholderGrey);
    const QColor placeholderLine = argb(palette::kPlaceholderLineGrey);

    // A text field's border for its line's error and its text.
    Q_INVOKABLE [[nodiscard]] static QColor fieldBorderColour(const QString& error,
                                                              const QString& text) {
        // The sdkui:: is needed: inside the class the plain name finds this two-string member and
        // hides the core function. Only emptiness counts, so a text of one space is already a
        // filled field. As error and text come in as arguments, a QML binding that passes a line's
        // properties is evaluated again when either changes.
        return argb(sdkui::fieldBorderColour(!error.isEmpty(), text.isEmpty()));
    }
};

}  // namespace sdkui
