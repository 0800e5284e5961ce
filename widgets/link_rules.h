#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "core/entry_style.h"

namespace sdkui {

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
    // The address that a footer anchor stands for.
    Q_INVOKABLE [[nodiscard]] static QString addressOf(const QString& anchor);
};

}  // namespace sdkui
