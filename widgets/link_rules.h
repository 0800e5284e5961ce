#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "core/entry_style.h"
#include "core/text_styles.h"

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

// A paragraph of host text with links, made once for both its readers: the rich text drawn
// (host text escaped, links as anchors), the pieces a screen reader reads, and the plain text
// (without markup or brackets).
class LinkedTextValue {
    Q_GADGET
    QML_VALUE_TYPE(linkedText)
    Q_PROPERTY(QString html MEMBER html FINAL)
    Q_PROPERTY(QVariantList reading MEMBER reading FINAL)
    Q_PROPERTY(QString plain MEMBER plain FINAL)

public:
    QString html;
    QVariantList reading;  // ReaderPieceValue
    QString plain;
};

// A run of a linked paragraph: plain text has no anchor; a link is read as a link of its own,
// other anchored runs (a policy line's toggling words) as part of the text.
struct LinkedRun {
    QString anchor;
    const TextStyle* style = nullptr;
    QString text;
    bool link = false;
};

// The paragraph of those runs; its reading has the plain runs too unless they are left out.
[[nodiscard]] LinkedTextValue linkedText(const std::vector<LinkedRun>& runs,
                                         bool readPlainText = true);

// Links in host texts and on link buttons, as views read them (QML: Links): the arrow of a link
// button, and the linked paragraphs of policy lines and footers.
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

    // A policy line's sentence: text between the first "[" and the last "]" is a link (anchor
    // "link"), plain text before it toggles (anchor "toggle"). Read as its links only: the
    // sentence itself is the check box's name.
    Q_INVOKABLE [[nodiscard]] static sdkui::LinkedTextValue policyLine(const QString& text);
    // A footer: each address an anchor (see addressOf), read as its plain runs and addresses.
    Q_INVOKABLE [[nodiscard]] static sdkui::LinkedTextValue footer(const QString& text);
    // Where each anchor of a laid out rich text item is drawn (anchor to the box around its
    // lines, in the item's coordinates).
    Q_INVOKABLE [[nodiscard]] static QVariantMap anchorBoxes(QQuickItem* paragraph);
    // Whether a screen reader is running.
    Q_INVOKABLE [[nodiscard]] static bool readerActive();
    // The address that a footer anchor stands for.
    Q_INVOKABLE [[nodiscard]] static QString addressOf(const QString& anchor);
};

}  // namespace sdkui
