#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/entry_style.h"

namespace sdkui {

// One piece of a linked paragraph as a screen reader reads it: plain text (no anchor) or a link
// whose anchor is the one a tap on the drawn paragraph reports.
class ReaderPieceValue {
    Q_GADGET
    QML_VALUE_TYPE(readerPiece)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QString anchor MEMBER anchor FINAL)

public:
    QString text;
    QString anchor;
};

// Links in host texts and on link buttons, as views read them (QML: Links): the arrow of a link
// button, and the rich text of policy lines and footers.
class LinkRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Links)
    QML_SINGLETON
    Q_PROPERTY(double arrowHeight MEMBER arrowHeight CONSTANT FINAL)
    Q_PROPERTY(double arrowDrop MEMBER arrowDrop CONSTANT FINAL)

public:
    using QObject::QObject;

    const double arrowHeight = kLinkArrowHeight;
    const double arrowDrop = kLinkArrowDrop;

    // Rich text for a policy line's sentence: host text escaped, links as anchors "link", plain
    // text before a link as anchors "toggle".
    Q_INVOKABLE [[nodiscard]] static QString policyLineHtml(const QString& text);
    // Rich text for a footer: host text escaped, each address an anchor (see addressOf).
    Q_INVOKABLE [[nodiscard]] static QString footerHtml(const QString& text);
    // The sentence of a policy line as read aloud: its text without the link's brackets.
    Q_INVOKABLE [[nodiscard]] static QString policyLineName(const QString& text);
    // The links of a policy line's sentence, as reader pieces (the sentence itself is the check
    // box's name).
    Q_INVOKABLE [[nodiscard]] static QVariantList policyLineReading(const QString& text);
    // A footer as reader pieces: its plain runs and each address.
    Q_INVOKABLE [[nodiscard]] static QVariantList footerReading(const QString& text);
    // Where each anchor of a laid out rich text item is drawn (anchor to the box around its
    // lines, in the item's coordinates).
    Q_INVOKABLE [[nodiscard]] static QVariantMap anchorBoxes(QQuickItem* paragraph);
    // Whether a screen reader is running.
    Q_INVOKABLE [[nodiscard]] static bool readerActive();
    // The address that a footer anchor stands for.
    Q_INVOKABLE [[nodiscard]] static QString addressOf(const QString& anchor);
};

}  // namespace sdkui
