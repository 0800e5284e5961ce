#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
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

    friend bool operator==(const ReaderPieceValue&, const ReaderPieceValue&) = default;
};

// A run of a linked paragraph drawn in a look of its own, and the anchor a tap on it reports.
struct AnchorRun {
    qsizetype start = 0;
    qsizetype length = 0;
    QString anchor;
    QColor colour;
    bool underline = false;

    friend bool operator==(const AnchorRun&, const AnchorRun&) = default;
};

// A paragraph of host text with links, made once for both its readers: the text drawn (host
// text as written, without brackets) with its anchored runs, and the pieces a screen reader
// reads.
class LinkedTextValue {
    Q_GADGET
    QML_VALUE_TYPE(linkedText)
    Q_PROPERTY(QVariantList reading MEMBER reading FINAL)
    Q_PROPERTY(QString plain MEMBER plain FINAL)

public:
    QVariantList reading;  // ReaderPieceValue
    QString plain;
    QList<AnchorRun> anchors;  // in the order of the text

    // The reading follows from the text and its runs.
    friend bool operator==(const LinkedTextValue& a, const LinkedTextValue& b) {
        return a.plain == b.plain && a.anchors == b.anchors;
    }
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
    // The address that a footer anchor stands for.
    Q_INVOKABLE [[nodiscard]] static QString addressOf(const QString& anchor);
};

}  // namespace sdkui
