#include "text_bound.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <limits>
#include <string_view>

#include "core/form_field.h"

namespace sdkui {

namespace {

// The input method's formats and cursor, cut to a composing text of length units.
QList<QInputMethodEvent::Attribute> cutTo(const QList<QInputMethodEvent::Attribute>& attributes,
                                          qsizetype length) {
    QList<QInputMethodEvent::Attribute> cut;
    for (QInputMethodEvent::Attribute attribute : attributes) {
        if (attribute.type == QInputMethodEvent::TextFormat) {
            if (attribute.start >= length) {
                continue;
            }
            attribute.length = int(std::min<qsizetype>(attribute.length, length - attribute.start));
        } else if (attribute.type == QInputMethodEvent::Cursor) {
            attribute.start = int(std::min<qsizetype>(attribute.start, length));
        }
        cut.append(attribute);
    }
    return cut;
}

// The text a key types, as Qt's text items take it: a printable or formatting character, and
// never a Control (or Control+Shift) chord, which is a shortcut.
QString typedText(const QKeyEvent& event) {
    const QString text = event.text();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (text.isEmpty() || modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return {};
    }
    const QChar first = text.front();
    const bool types = first.isPrint() || first.isHighSurrogate() ||
                       first.category() == QChar::Other_Format ||
                       first.category() == QChar::Other_PrivateUse;
    return types ? text : QString();
}

}  // namespace

qsizetype TextBound::fittingLength(const QString& text, qsizetype room) {
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    return qsizetype(sdkui::fittingLength(units, std::size_t(std::max<qsizetype>(room, 0))));
}

TextBound::TextBound(QObject* item)
    : QObject(item), item_(item), maximumLength_(std::numeric_limits<int>::max()) {
    item_->installEventFilter(this);
}

void TextBound::setMaximumLength(int maximumLength) {
    maximumLength = std::max(maximumLength, 0);
    if (maximumLength == maximumLength_) {
        return;
    }
    maximumLength_ = maximumLength;
    // A TextInput bounds its own edits too (what no event brings, such as insert()).
    if (item_->metaObject()->indexOfProperty("maximumLength") >= 0) {
        item_->setProperty("maximumLength", maximumLength);
    }
    emit maximumLengthChanged();
}

bool TextBound::eventFilter(QObject* watched, QEvent* event) {
    if (watched != item_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::InputMethod:
            return boundInputMethod(static_cast<QInputMethodEvent&>(*event));
        case QEvent::KeyPress:
            return boundTyping(static_cast<QKeyEvent&>(*event));
        default:
            return false;
    }
}

qsizetype TextBound::room(qsizetype replaced) const {
    const qsizetype length = item_->property("length").toLongLong();
    const qsizetype selected = item_->property("selectionEnd").toLongLong() -
                               item_->property("selectionStart").toLongLong();
    return std::max<qsizetype>(0, maximumLength_ - length + selected + replaced);
}

bool TextBound::boundInputMethod(QInputMethodEvent& event) {
    const QString& commit = event.commitString();
    const QString& composing = event.preeditString();
    const qsizetype commitFits = fittingLength(commit, room(event.replacementLength()));
    const qsizetype composingFits = fittingLength(composing, qsizetype(kComposingMaxLength));
    if (commitFits == commit.size() && composingFits == composing.size()) {
        return false;
    }
    // The same event cut to size: it fits, so this filter lets it through. A commit of which
    // nothing fits replaces nothing: the text it would replace stays (an emoji offered for the
    // last character of a full field would otherwise delete it).
    QInputMethodEvent bounded(composing.left(composingFits),
                              cutTo(event.attributes(), composingFits));
    if (commitFits == 0 && !commit.isEmpty()) {
        bounded.setCommitString(QString());
    } else {
        bounded.setCommitString(commit.left(commitFits), event.replacementStart(),
                                event.replacementLength());
    }
    QCoreApplication::sendEvent(item_, &bounded);
    event.setAccepted(bounded.isAccepted());
    return true;
}

bool TextBound::boundTyping(QKeyEvent& event) {
    QString text;
    if (event.matches(QKeySequence::Paste)) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        text = clipboard != nullptr ? clipboard->text() : QString();
    } else {
        text = typedText(event);
    }
    const qsizetype fits = fittingLength(text, room(0));
    if (fits == text.size()) {
        return false;
    }
    // What fits goes in as an input method commits: over the selection, at the cursor.
    if (fits > 0) {
        QInputMethodEvent start;
        start.setCommitString(text.left(fits));
        QCoreApplication::sendEvent(item_, &start);
    }
    event.accept();
    return true;
}

}  // namespace sdkui
